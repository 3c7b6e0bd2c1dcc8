// One mission connection shared by the lobby jobs inserted into a manager.
// A job activates itself to get the link, sends through the manager in its
// link handler and concludes once it has its answer; when no job is left
// active the link closes, at once or after the lobby's close delay.
// Every read reaches every job, active or not. UI thread only.
//
// Handlers may call back into the manager (send, insert, delete, activate,
// conclude), and may delete their own item: each event goes to the items
// still in the list when their turn comes, and an item activated while an
// event is handed out waits for the next event instead of hearing this one.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/mission/MissionSocket.h"
#include "platform/framework/Wnd.h"
#include "shared/KivArray.h"

#include <vector>

class CMissionManager;

class COMMONKIT_API CMissionItem : public IMissionSocketSink
{
    friend class CMissionManager;

public:
    CMissionItem() = default;
    CMissionItem(const CMissionItem&) = delete;
    CMissionItem& operator=(const CMissionItem&) = delete;
    // An item still inserted leaves its manager (concluded with the delayed
    // close when it was active).
    virtual ~CMissionItem();

    bool GetActiveStatus() const { return m_bActiveStatus; }
    CMissionManager* GetMissionManager() const { return m_pMissionManager; }

private:
    bool m_bActiveStatus = false;
    CMissionManager* m_pMissionManager = nullptr;
    DWORD m_dwActivation = 0; // the manager's activation count when this item was last activated
};

// Timer and control id of the manager's window, which exists only while a
// delayed close is pending.
constexpr UINT MISSION_CLOSE_TIMER = 100;
constexpr UINT MISSION_WINDOW_ID = 100;

class COMMONKIT_API CMissionManager : public CWnd, public IMissionSocketSink
{
public:
    CMissionManager();
    ~CMissionManager() override;

    void SetCustomServer(LPCWSTR pszCustomServer);
    LPCWSTR GetCurrentServer() const;

    // True when the item is in the list afterwards. A new item starts inactive;
    // one that was inserted into another manager leaves that one first.
    bool InsertMissionItem(CMissionItem* pMissionItem);
    // False when the item was not in the list.
    bool DeleteMissionItem(CMissionItem* pMissionItem);
    // Makes the item active and gets it the link: connected, its link handler
    // runs with 0 inside this call; idle, a connect starts (false, and the item
    // inactive, when none could); connecting, the link event will come.
    // Cancels a pending delayed close. False for an item of another manager.
    bool AvtiveMissionItem(CMissionItem* pMissionItem, bool bContinue);
    // Makes the item inactive; when it was the last active one and a link
    // exists, closes it: after the close delay (CParameterGlobal's
    // wMissionCloseDelay, seconds) when bDelayed and the delay is set, else at
    // once. Always false.
    bool ConcludeMissionItem(CMissionItem* pMissionItem, bool bDelayed);

    // False when the command was dropped (no link up, or the socket refused it).
    bool SendData(WORD wMainCmdID, WORD wSubCmdID);
    bool SendData(WORD wMainCmdID, WORD wSubCmdID, VOID* pData, WORD wDataSize);

    // The connection itself, for its status and diagnostics.
    CMissionSocket& GetMissionSocket() { return m_MissionSocket; }
    INT GetItemCount() const { return m_MissionItemArray.GetCount(); }
    bool IsClosePending() const { return m_hWnd != nullptr; }

    // IMissionSocketSink: the socket's events, handed to the items.
    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    bool Contains(const CMissionItem* pMissionItem) const;
    // The items of the list now; a handler may change the list meanwhile.
    std::vector<CMissionItem*> Snapshot() const;
    // Items active now that were activated before the event began.
    bool TakesEvent(const CMissionItem* pMissionItem, DWORD dwActivationLimit) const;

    CMissionSocket m_MissionSocket;
    CKivArray<CMissionItem*> m_MissionItemArray;
    DWORD m_dwActivationCount = 0;
};
