// The one-to-one whisper history of the logged-on user with each partner: in memory while
// a whisper window holds it, on disk between runs, one file a partner under the work
// directory: Users\<own game id>\<partner game id>.kivc. Every room view owns one store
// and hands it to its whisper windows. Messages and histories are never freed while the
// program runs: they go back to two process-wide pools and are taken from there again.
//
// A save writes the new file beside the old one and renames it over, so a failed save
// leaves what was stored before; it answers whether the file was written. A file that is
// damaged or larger than the store reads loads as an empty history and stays as it is
// until a save for that partner replaces it.
#pragma once

#include <windows.h>

#include "platform-data/rosterly/UserItem.h"
#include "platform/framework/Collections.h"
#include "shared/IUnknownEx.h"
#include "shared/KivArray.h"

#include <string>

class CChatArchiveReader;
class CChatArchiveWriter;

// {3A168AC6-D09C-4D26-AA45-1B0A62062966}
inline constexpr GUID IID_IChatMsgItem = {
    0x3A168AC6, 0xD09C, 0x4D26, {0xAA, 0x45, 0x1B, 0x0A, 0x62, 0x06, 0x29, 0x66}};
// {B0A24DA4-7E14-47EF-ABDC-D0C36548C8F9}
inline constexpr GUID IID_IChatHistory = {
    0xB0A24DA4, 0x7E14, 0x47EF, {0xAB, 0xDC, 0xD0, 0xC3, 0x65, 0x48, 0xC8, 0xF9}};
// {94AFC65F-2C55-46D3-A084-6C178466F015}
inline constexpr GUID IID_IChatHistoryManager = {
    0x94AFC65F, 0x2C55, 0x46D3, {0xA0, 0x84, 0x6C, 0x17, 0x84, 0x66, 0xF0, 0x15}};

// One message. Release does nothing: a message belongs to its history.
struct IChatMsgItem : public IUnknownEx
{
    virtual void ResetMsgItem() = 0;
    virtual LPCWSTR GetSendUser() = 0;
    virtual LPCWSTR GetChatString() = 0;
    virtual COLORREF GetChatColor() = 0;
    virtual bool IsMySelfString() = 0;
    virtual SYSTEMTIME* GetSendTime() = 0;

protected:
    ~IChatMsgItem() = default;
};

// The history with one partner. Release gives it back to its store.
struct IChatHistory : public IUnknownEx
{
    virtual DWORD GetTargetGameID() = 0;
    virtual INT GetMsgItemCount() = 0;
    // Null for an index outside the messages.
    virtual IChatMsgItem* GetMsgItem(INT nIndex) = 0;
    virtual void ResetChatHistory() = 0;
    // Stamped with the local time; false when no message can be had.
    virtual bool InsertChatMessage(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor, bool bMySelf) = 0;
    virtual bool DeleteAllMessage() = 0;
    // The store's save for this partner; false without a store.
    virtual bool SaveChatHistory() = 0;

protected:
    ~IChatHistory() = default;
};

// The store. Release does nothing: it is a member of its room view.
struct IChatHistoryManager : public IUnknownEx
{
    virtual void SetMySelfUserItem(IClientUserItem* pIMySelfUserItem) = 0;
    virtual IClientUserItem* GetMySelfUserItem() = 0;
    // The held history of the partner, else one loaded from its file (empty when there is
    // none, or when the file is damaged or too large); null without an own user item.
    virtual IChatHistory* LoadChatHistory(DWORD dwTargetGameID) = 0;
    // False when the partner's history is not held.
    virtual bool RemoveChatHistory(DWORD dwTargetGameID) = 0;
    // True only when the file was written and put in place.
    virtual bool SaveChatHistory(DWORD dwTargetGameID) = 0;

protected:
    ~IChatHistoryManager() = default;
};

class CChatHistoryManager;

class CChatMsgItem : public IChatMsgItem
{
public:
    CChatMsgItem();
    virtual ~CChatMsgItem();

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;

    void ResetMsgItem() override;
    LPCWSTR GetSendUser() override { return m_strSendUser.c_str(); }
    LPCWSTR GetChatString() override { return m_strChatString.c_str(); }
    COLORREF GetChatColor() override { return m_crChatColor; }
    bool IsMySelfString() override { return m_cbMySelf != 0; }
    SYSTEMTIME* GetSendTime() override { return &m_SendTime; }

    void SetMessage(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor, bool bMySelf);
    // The file's message record.
    void Serialize(CChatArchiveWriter& archive) const;
    bool Serialize(CChatArchiveReader& archive);
    size_t GetRecordSize() const;

    // From the pool of free messages (reset), else new; null when none can be had.
    static CChatMsgItem* TakeMsgItem();
    static void FreeMsgItem(CChatMsgItem* pMsgItem);
    static INT GetFreeCount();

private:
    std::wstring m_strSendUser;
    std::wstring m_strChatString;
    DWORD m_crChatColor;
    BYTE m_cbMySelf;
    SYSTEMTIME m_SendTime;
};

class CChatHistory : public IChatHistory
{
public:
    // Messages a history keeps in memory and writes; the oldest go first.
    static constexpr INT kMaxMessages = 5000;

    CChatHistory();
    virtual ~CChatHistory();

    void Release() override;
    void* QueryInterface(REFGUID guid, DWORD version) override;

    DWORD GetTargetGameID() override { return m_dwTargetGameID; }
    INT GetMsgItemCount() override { return m_MsgItemArray.GetCount(); }
    IChatMsgItem* GetMsgItem(INT nIndex) override;
    void ResetChatHistory() override;
    bool InsertChatMessage(LPCWSTR pszSendUser, LPCWSTR pszString, COLORREF crColor, bool bMySelf) override;
    bool DeleteAllMessage() override;
    bool SaveChatHistory() override;

    void BindStore(DWORD dwTargetGameID, CChatHistoryManager* pStore);
    // The file's form: the count, then the newest messages that fit in nMaxBytes.
    void Serialize(CChatArchiveWriter& archive, size_t nMaxBytes) const;
    // False, with whatever was read moved back to the pool, on damage.
    bool Serialize(CChatArchiveReader& archive);

    static CChatHistory* TakeHistory();
    static void FreeHistory(CChatHistory* pHistory);
    static INT GetFreeCount();

private:
    CChatMsgItem* AppendMsgItem();

    DWORD m_dwTargetGameID;
    CKivArray<CChatMsgItem*> m_MsgItemArray;
    CChatHistoryManager* m_pStore;
};

class CChatHistoryManager : public IChatHistoryManager
{
public:
    // The largest history file the store reads or writes.
    static constexpr DWORD kMaxFileBytes = 4 * 1024 * 1024;

    CChatHistoryManager();
    virtual ~CChatHistoryManager();
    CChatHistoryManager(const CChatHistoryManager&) = delete;
    CChatHistoryManager& operator=(const CChatHistoryManager&) = delete;

    void Release() override {}
    void* QueryInterface(REFGUID guid, DWORD version) override;

    void SetMySelfUserItem(IClientUserItem* pIMySelfUserItem) override { m_pIMySelfUserItem = pIMySelfUserItem; }
    IClientUserItem* GetMySelfUserItem() override { return m_pIMySelfUserItem; }
    IChatHistory* LoadChatHistory(DWORD dwTargetGameID) override;
    bool RemoveChatHistory(DWORD dwTargetGameID) override;
    bool SaveChatHistory(DWORD dwTargetGameID) override;

    // "<work>\Users\<own game id>\<partner>.kivc"; false when it does not fit.
    bool GetHistoryPath(DWORD dwTargetGameID, WCHAR szPath[MAX_PATH]) const;
    INT GetHeldCount() const { return m_HistoryArray.GetCount(); }

private:
    // Fills the history from its file: false for damage (the file stays as it is).
    bool ReadHistoryFile(LPCWSTR pszPath, CChatHistory* pHistory);
    bool WriteHistoryFile(LPCWSTR pszPath, const CChatHistory* pHistory);
    // Users and Users\<own game id> under the work directory.
    bool CreateHistoryFolder();

    IClientUserItem* m_pIMySelfUserItem;
    CKivArray<CChatHistory*> m_HistoryArray;
    CMap<DWORD, DWORD, CChatHistory*, CChatHistory*> m_HistoryMap;
};
