// The server-list job on the frame's mission connection (main command 2). Every main-2
// message on the connection is taken, asked for or not: the logon server pushes the
// whole list right after a logon success. The job asks for the online counts of all
// rooms (sub 3) and for the rooms of kinds the user opens (sub 2). A failed link or a
// lost connection with kinds still to ask for turns into one retry 10 minutes later
// (a hidden window's timer). A failed online query is not retried: the tree's next
// 30-second tick asks again.
//
// Every main-2 message is checked against the logon server's message table first, and one
// that breaks its rule is refused whole (a record message whose size is no whole multiple of
// its record, a count message whose count disagrees with its size, an odd kind-end message,
// a room-entry message of another size than its record). A refused message changes nothing.
#pragma once

#include <winsock2.h>
#include <windows.h>

#include "lobby-controls/mission/MissionManager.h"
#include "platform/framework/Collections.h"
#include "platform/framework/Wnd.h"
#include "shared/wire/WireDispatch.h"

constexpr UINT LIST_MISSION_RETRY_TIMER = 100;
constexpr UINT LIST_MISSION_WINDOW_ID = 100;
constexpr UINT LIST_MISSION_RETRY_MS = 600000;

class CListMission : public CWnd, public CMissionItem
{
public:
    CListMission();
    ~CListMission() override;

    static CListMission* GetInstance() { return m_pListMission; }

    // Asks for the online counts of every room in the store; nothing while a query is
    // due or its answer is awaited.
    void QueryOnline();
    void RequestKindServers(WORD wKindID);

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    // False for a refused main-2 message.
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

    // The main-2 messages the mission handles, over GetServerMessageTable().
    static const CWireDispatcher<CListMission>& Replies();

    // The two room-entry values of sub 105 (0 until they came); the frame is handed them too.
    WORD GetRoomEntryWord() const { return m_wRoomEntryWord; }
    DWORD GetRoomEntryValue() const { return m_dwRoomEntryValue; }

    bool IsOnlineQueryDue() const { return m_cbOnlineQuery != 0; }
    bool IsOnlineReplyAwaited() const { return m_bOnlineAwaited; }
    bool IsRetryPending() const { return m_hWnd != nullptr; }
    INT_PTR GetPendingKindCount() const { return m_PendingKinds.GetCount(); }
    INT_PTR GetRequestedKindCount() const { return m_RequestedKinds.GetCount(); }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    using CKindIDMap = CMap<WORD, WORD, WORD, WORD>;

    // Activates the item; when no connect can start, what is left to ask for waits for
    // the retry.
    void Activate();
    void StartRetry();
    void EndRetry();
    bool IsOutstanding() const;
    void ConcludeWhenDone();
    void SendOnlineQuery();
    void SendKindRequest();

    bool OnListCategory(const CWireMessage& message);
    bool OnListKind(const CWireMessage& message);
    bool OnListNode(const CWireMessage& message);
    bool OnListPage(const CWireMessage& message);
    bool OnListServer(const CWireMessage& message);
    bool OnRoomEntry(const CWireMessage& message);
    bool OnListFinish(const CWireMessage& message);
    bool OnKindFinish(const CWireMessage& message);
    bool OnKindOnline(const CWireMessage& message);
    bool OnServerOnline(const CWireMessage& message);

    BYTE m_cbOnlineQuery = 0;
    CKindIDMap m_PendingKinds;
    CKindIDMap m_RequestedKinds;
    // The sub-3 request is out and its sub 301 has not come; a peer that never answers
    // blocks counts only for this long.
    bool m_bOnlineAwaited = false;
    DWORD m_dwOnlineSentTick = 0;
    WORD m_wRoomEntryWord = 0;
    DWORD m_dwRoomEntryValue = 0;

    static CListMission* m_pListMission;
};

// How long a sent online query blocks the next one when its answer does not come.
constexpr DWORD LIST_MISSION_ONLINE_REPLY_MS = 60000;
