#include <winsock2.h>
#include <windows.h>

#include "lobby/room/ChatHistory.h"

#include "lobby/room/ChatHistoryArchive.h"

#include <new>

namespace
{
// The pools live from before the program's main code until its end; what they hold is
// never deleted.
CKivArray<CChatMsgItem*> g_FreeMsgItems;
CKivArray<CChatHistory*> g_FreeHistories;

template <class T>
T* TakeFree(CKivArray<T*>& pool)
{
    const INT nCount = pool.GetCount();
    if (nCount == 0)
        return new (std::nothrow) T();
    T* pItem = pool[nCount - 1];
    pool.RemoveAt(nCount - 1);
    return pItem;
}

// count, then per message: two strings, colour, own, eight WORDs of the time.
constexpr size_t kCountBytes = 4;
constexpr size_t kFixedRecordBytes = 4 + 1 + 8 * 2;
} // namespace

// ---- CChatMsgItem

CChatMsgItem::CChatMsgItem() : m_crChatColor(0), m_cbMySelf(0), m_SendTime{}
{
    ::GetLocalTime(&m_SendTime);
}

CChatMsgItem::~CChatMsgItem() = default;

void* CChatMsgItem::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IChatMsgItem) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IChatMsgItem*>(this);
    return nullptr;
}

void CChatMsgItem::ResetMsgItem()
{
    m_strSendUser.clear();
    m_strChatString.clear();
    m_crChatColor = 0;
    m_cbMySelf = 0;
    ::GetLocalTime(&m_SendTime);
}

void CChatMsgItem::SetMessage(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor, bool bMySelf)
{
    ::GetLocalTime(&m_SendTime);
    m_strSendUser = pszSendUser != nullptr ? pszSendUser : L"";
    m_strChatString = pszString != nullptr ? pszString : L"";
    m_crChatColor = crColor;
    m_cbMySelf = bMySelf ? 1 : 0;
}

void CChatMsgItem::Serialize(CChatArchiveWriter& archive) const
{
    archive.WriteString(m_strSendUser);
    archive.WriteString(m_strChatString);
    archive.WriteDword(m_crChatColor);
    archive.WriteByte(m_cbMySelf);
    archive.WriteWord(m_SendTime.wYear);
    archive.WriteWord(m_SendTime.wMonth);
    archive.WriteWord(m_SendTime.wDay);
    archive.WriteWord(m_SendTime.wHour);
    archive.WriteWord(m_SendTime.wMinute);
    archive.WriteWord(m_SendTime.wSecond);
    archive.WriteWord(m_SendTime.wMilliseconds);
    archive.WriteWord(m_SendTime.wDayOfWeek);
}

bool CChatMsgItem::Serialize(CChatArchiveReader& archive)
{
    DWORD crColor = 0;
    BYTE cbMySelf = 0;
    SYSTEMTIME time{};
    archive.ReadString(m_strSendUser);
    archive.ReadString(m_strChatString);
    archive.ReadDword(crColor);
    archive.ReadByte(cbMySelf);
    archive.ReadWord(time.wYear);
    archive.ReadWord(time.wMonth);
    archive.ReadWord(time.wDay);
    archive.ReadWord(time.wHour);
    archive.ReadWord(time.wMinute);
    archive.ReadWord(time.wSecond);
    archive.ReadWord(time.wMilliseconds);
    archive.ReadWord(time.wDayOfWeek);
    if (archive.Failed())
        return false;
    m_crChatColor = crColor;
    m_cbMySelf = cbMySelf != 0 ? 1 : 0;
    m_SendTime = time;
    return true;
}

size_t CChatMsgItem::GetRecordSize() const
{
    return CChatArchiveWriter::StringSize(m_strSendUser) + CChatArchiveWriter::StringSize(m_strChatString) +
           kFixedRecordBytes;
}

CChatMsgItem* CChatMsgItem::TakeMsgItem()
{
    CChatMsgItem* pMsgItem = TakeFree(g_FreeMsgItems);
    if (pMsgItem != nullptr)
        pMsgItem->ResetMsgItem();
    return pMsgItem;
}

void CChatMsgItem::FreeMsgItem(CChatMsgItem* pMsgItem)
{
    if (pMsgItem == nullptr)
        return;
    // The texts' memory goes now; the object itself stays for the next message.
    std::wstring().swap(pMsgItem->m_strSendUser);
    std::wstring().swap(pMsgItem->m_strChatString);
    g_FreeMsgItems.Add(pMsgItem);
}

INT CChatMsgItem::GetFreeCount()
{
    return g_FreeMsgItems.GetCount();
}

// ---- CChatHistory

CChatHistory::CChatHistory() : m_dwTargetGameID(0), m_pStore(nullptr) {}

CChatHistory::~CChatHistory() = default;

void CChatHistory::Release()
{
    if (m_pStore != nullptr)
        m_pStore->RemoveChatHistory(m_dwTargetGameID);
}

void* CChatHistory::QueryInterface(REFGUID guid, DWORD version)
{
    if (InterfaceMatches(guid, version, IID_IChatHistory) || InterfaceMatches(guid, version, IID_IUnknownEx))
        return static_cast<IChatHistory*>(this);
    return nullptr;
}

IChatMsgItem* CChatHistory::GetMsgItem(INT nIndex)
{
    if (nIndex < 0 || nIndex >= m_MsgItemArray.GetCount())
        return nullptr;
    return m_MsgItemArray[nIndex];
}

void CChatHistory::ResetChatHistory()
{
    m_dwTargetGameID = 0;
    m_pStore = nullptr;
    DeleteAllMessage();
}

bool CChatHistory::DeleteAllMessage()
{
    for (INT i = 0; i < m_MsgItemArray.GetCount(); ++i)
        CChatMsgItem::FreeMsgItem(m_MsgItemArray[i]);
    m_MsgItemArray.RemoveAll();
    return true;
}

CChatMsgItem* CChatHistory::AppendMsgItem()
{
    CChatMsgItem* pMsgItem = CChatMsgItem::TakeMsgItem();
    if (pMsgItem == nullptr)
        return nullptr;
    m_MsgItemArray.Add(pMsgItem);
    return pMsgItem;
}

bool CChatHistory::InsertChatMessage(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor, bool bMySelf)
{
    CChatMsgItem* pMsgItem = AppendMsgItem();
    if (pMsgItem == nullptr)
        return false;
    pMsgItem->SetMessage(pszSendUser, pszString, crColor, bMySelf);
    // A history that never ends would outgrow what the store reads back.
    if (m_MsgItemArray.GetCount() > kMaxMessages)
    {
        CChatMsgItem::FreeMsgItem(m_MsgItemArray[0]);
        m_MsgItemArray.RemoveAt(0);
    }
    return true;
}

bool CChatHistory::SaveChatHistory()
{
    return m_pStore != nullptr && m_pStore->SaveChatHistory(m_dwTargetGameID);
}

void CChatHistory::BindStore(DWORD dwTargetGameID, CChatHistoryManager* pStore)
{
    m_dwTargetGameID = dwTargetGameID;
    m_pStore = pStore;
}

void CChatHistory::Serialize(CChatArchiveWriter& archive, size_t nMaxBytes) const
{
    // The newest messages that fit: the oldest are the ones to lose.
    INT nFirst = m_MsgItemArray.GetCount();
    size_t nBytes = kCountBytes;
    while (nFirst > 0)
    {
        const size_t nRecord = m_MsgItemArray[nFirst - 1]->GetRecordSize();
        if (nBytes + nRecord > nMaxBytes)
            break;
        nBytes += nRecord;
        --nFirst;
    }
    archive.WriteDword(static_cast<DWORD>(m_MsgItemArray.GetCount() - nFirst));
    for (INT i = nFirst; i < m_MsgItemArray.GetCount(); ++i)
        m_MsgItemArray[i]->Serialize(archive);
}

bool CChatHistory::Serialize(CChatArchiveReader& archive)
{
    DWORD dwCount = 0;
    if (!archive.ReadDword(dwCount))
        return false;
    // Every record takes at least its fixed part and two empty (8-bit) strings.
    if (dwCount > static_cast<DWORD>(kMaxMessages) || dwCount > archive.Remaining() / (kFixedRecordBytes + 2))
        return false;
    for (DWORD i = 0; i < dwCount; ++i)
    {
        CChatMsgItem* pMsgItem = AppendMsgItem();
        if (pMsgItem == nullptr)
            break;
        if (!pMsgItem->Serialize(archive))
        {
            DeleteAllMessage();
            return false;
        }
    }
    return true;
}

CChatHistory* CChatHistory::TakeHistory()
{
    return TakeFree(g_FreeHistories);
}

void CChatHistory::FreeHistory(CChatHistory* pHistory)
{
    if (pHistory != nullptr)
        g_FreeHistories.Add(pHistory);
}

INT CChatHistory::GetFreeCount()
{
    return g_FreeHistories.GetCount();
}
