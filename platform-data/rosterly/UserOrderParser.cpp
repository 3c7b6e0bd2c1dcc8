#include <windows.h>

#include "platform-data/rosterly/RosterlyText.h"
#include "platform-data/rosterly/UserOrderParser.h"

namespace
{
// A BYTE answers for at most 255 names.
BYTE CountByte(INT count)
{
    return count > 255 ? BYTE(255) : BYTE(count);
}
} // namespace

void COrderNameMap::RemoveAll()
{
    for (CKivArray<Entry>& bucket : m_Buckets)
        bucket.RemoveAll();
    m_nCount = 0;
}

COrderNameMap::Entry* COrderNameMap::Find(BYTE order)
{
    CKivArray<Entry>& bucket = m_Buckets[order % kBuckets];
    for (INT i = 0; i < bucket.GetCount(); ++i)
    {
        if (bucket[i].cbOrder == order)
            return &bucket[i];
    }
    return nullptr;
}

void COrderNameMap::SetAt(BYTE order, LPCWSTR name)
{
    Entry* entry = Find(order);
    if (entry == nullptr)
    {
        Entry fresh = {};
        fresh.cbOrder = order;
        CKivArray<Entry>& bucket = m_Buckets[order % kBuckets];
        entry = &bucket[bucket.Add(fresh)];
        ++m_nCount;
    }
    Rosterly::CopyText(entry->szName, 16, name);
}

void COrderNameMap::SetFromField(BYTE order, const WCHAR (&name)[16])
{
    // The record's field may be full to its last slot.
    WCHAR text[17];
    for (size_t i = 0; i < 16; ++i)
        text[i] = name[i];
    text[16] = 0;
    SetAt(order, static_cast<LPCWSTR>(text));
}

LPCWSTR COrderNameMap::Lookup(BYTE order) const
{
    const CKivArray<Entry>& bucket = m_Buckets[order % kBuckets];
    for (INT i = 0; i < bucket.GetCount(); ++i)
    {
        if (bucket[i].cbOrder == order)
            return bucket[i].szName;
    }
    return L"";
}

CUserOrderParser::CUserOrderParser()
{
    m_MemberParser.SetAt(1, L"蓝钻会员");
    m_MemberParser.SetAt(2, L"黄钻会员");
    m_MemberParser.SetAt(3, L"白钻会员");
    m_MemberParser.SetAt(4, L"红钻会员");
    m_MemberParser.SetAt(5, L"VIP会员");
    m_MasterParser.SetAt(1, L"游戏管理员");
    m_MasterParser.SetAt(2, L"中级管理员");
    m_MasterParser.SetAt(3, L"高级管理员");
}

void CUserOrderParser::Release()
{
    delete this;
}

void* CUserOrderParser::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IUserOrderParser))
        return static_cast<IUserOrderParser*>(this);
    if (InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IUnknownEx*>(static_cast<IUserOrderParser*>(this));
    return nullptr;
}

BYTE CUserOrderParser::GetMemberParserItemCount()
{
    return CountByte(m_MemberParser.GetCount());
}

BYTE CUserOrderParser::GetMasterParserItemCount()
{
    return CountByte(m_MasterParser.GetCount());
}

void CUserOrderParser::SetMemberParser(const tagMemberItem* items, WORD count)
{
    m_MemberParser.RemoveAll();
    if (items == nullptr)
        return;
    try
    {
        for (WORD i = 0; i < count; ++i)
            m_MemberParser.SetFromField(items[i].cbMemberOrder, items[i].szMemberName);
    }
    catch (const CException&)
    {
        // Out of memory: the names stored so far stay.
    }
}

void CUserOrderParser::SetMasterParser(const tagMasterItem* items, WORD count)
{
    m_MasterParser.RemoveAll();
    if (items == nullptr)
        return;
    try
    {
        for (WORD i = 0; i < count; ++i)
            m_MasterParser.SetFromField(items[i].cbMasterOrder, items[i].szMasterName);
    }
    catch (const CException&)
    {
    }
}

BYTE CUserOrderParser::GetMemberParser(tagMemberItem* items, WORD capacity)
{
    if (items == nullptr)
        return 0;
    INT limit = capacity > 255 ? 255 : capacity;
    INT written = 0;
    m_MemberParser.ForEach([&](const COrderNameMap::Entry& entry) {
        if (written >= limit)
            return false;
        items[written].cbMemberOrder = entry.cbOrder;
        Rosterly::CopyText(items[written].szMemberName, 15, entry.szName);
        ++written;
        return true;
    });
    return BYTE(written);
}

BYTE CUserOrderParser::GetMasterParser(tagMasterItem* items, WORD capacity)
{
    if (items == nullptr)
        return 0;
    INT limit = capacity > 255 ? 255 : capacity;
    INT written = 0;
    m_MasterParser.ForEach([&](const COrderNameMap::Entry& entry) {
        if (written >= limit)
            return false;
        items[written].cbMasterOrder = entry.cbOrder;
        Rosterly::CopyText(items[written].szMasterName, 15, entry.szName);
        ++written;
        return true;
    });
    return BYTE(written);
}
