// Names of member orders and administrator (master) orders.
#pragma once
#include <windows.h>

#include "platform-data/rosterly/LevelParser.h"
#include "shared/KivArray.h"

// Order -> name, hashed into 23 buckets.
class COrderNameMap
{
public:
    struct Entry
    {
        BYTE cbOrder;
        WCHAR szName[17]; // up to 16 characters, as the order records carry them
    };

private:
    static constexpr INT kBuckets = 23;
    CKivArray<Entry> m_Buckets[kBuckets];
    INT m_nCount = 0;

public:
    void RemoveAll();
    // A name given again for an order replaces the first.
    void SetFromField(BYTE order, const WCHAR (&name)[16]);
    void SetAt(BYTE order, LPCWSTR name);
    LPCWSTR Lookup(BYTE order) const;
    INT GetCount() const { return m_nCount; }

    template <class VISIT>
    void ForEach(VISIT visit) const
    {
        for (const CKivArray<Entry>& bucket : m_Buckets)
        {
            for (INT i = 0; i < bucket.GetCount(); ++i)
            {
                if (!visit(bucket[i]))
                    return;
            }
        }
    }

private:
    Entry* Find(BYTE order);
};

class CUserOrderParser final : public IUserOrderParser
{
    COrderNameMap m_MemberParser;
    COrderNameMap m_MasterParser;

public:
    CUserOrderParser();
    ~CUserOrderParser() override = default;

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    BYTE GetMemberParserItemCount() override;
    BYTE GetMasterParserItemCount() override;
    void SetMemberParser(const tagMemberItem* items, WORD count) override;
    void SetMasterParser(const tagMasterItem* items, WORD count) override;
    LPCWSTR GetMemberDescribe(BYTE order) override { return m_MemberParser.Lookup(order); }
    LPCWSTR GetMasterDescribe(BYTE order) override { return m_MasterParser.Lookup(order); }
    BYTE GetMemberParser(tagMemberItem* items, WORD capacity) override;
    BYTE GetMasterParser(tagMasterItem* items, WORD capacity) override;
};
