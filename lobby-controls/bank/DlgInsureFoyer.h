// The lobby's bank: the bank window with its own mission connection to the logon server
// (main 3). Deposits and withdrawals go through an open room of their kind when the host
// has one (main 5), else over the mission. A money request is sent once: a link that
// drops while it waits shows the failure, and the user may try again; read-only queries
// are asked again once on a new link. UI thread only.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/bank/DlgInsureMain.h"
#include "lobby-controls/mission/MissionManager.h"
#include "shared/wire/WireDispatch.h"

class COMMONKIT_API CDlgInsureFoyer : public CDlgInsureMain, public CMissionItem
{
public:
    CDlgInsureFoyer();
    ~CDlgInsureFoyer() override;

    void PerformQueryInfo() override;
    void PerformQueryGameScore(WORD wKindID) override;
    void PerformSaveScore(WORD wKindID, INT64 lAmount) override;
    void PerformTakeScore(WORD wKindID, INT64 lAmount) override;
    void PerformModifyInsurePassword(LPCWSTR pszOld, LPCWSTR pszNew) override;
    void PerformLogon(LPCWSTR pszPassword) override;
    // A gift asks the server for the receiver first (3/407), and gives (3/402) only after the
    // user agreed to the receiver the server named; never sent twice.
    void PerformTransferScore(BYTE cbByName, LPCWSTR pszTarget, INT64 lAmount) override;
    void PerformQueryRecord(const SYSTEMTIME& day, BYTE cbAllDays) override;
    void PerformQueryAgentRecord(SYSTEMTIME day, BYTE cbAllDays) override;
    // A claim while a claim or commit waits does nothing.
    void PerformQueryAgentScore(BYTE cbAction) override;
    void PerformAuctionRefresh() override;
    void PerformAuctionCommit(const tagPresellCommodityInfo (&rows)[3], LPCWSTR pszAccount) override;

    // A room's bank message (main 5); another main is ignored (true). False for a
    // message its table refuses.
    bool OnServerInsureMessage(WORD wMainCmdID, WORD wSubCmdID, const void* pData, WORD wDataSize);

    bool OnEventMissionLink(INT nErrorCode) override;
    bool OnEventMissionShut(BYTE cbShutReason) override;
    bool OnEventMissionRead(TCP_Command Command, VOID* pData, WORD wDataSize) override;

    CMissionManager& GetMissionManager() { return m_MissionManager; }
    // The logon server's replies the bank takes (main 3).
    static const CWireDispatcher<CDlgInsureFoyer>& Replies();

private:
    static const CWireDispatcher<CDlgInsureFoyer>& RoomReplies();

    // Starts the mission for the pending request; false (the pane back on) when no
    // connect could start.
    bool StartMission(CDlgInsureItem* pPane);
    void SendAmountRequest(WORD wSubCmdID, WORD wKindID, INT64 lAmount);
    void Conclude();
    // The pending request's pane (or dialog) back on after a failure, with the text.
    void FailPending(bool bShut);
    // New amounts: stored, told to the lobby (2704), shown.
    void StoreAmounts(INT64 lCarried, INT64 lSafe, bool bNotify);
    void NotifyAmounts(INT64 lCarried, INT64 lSafe);
    void ShowReplyText(const std::wstring& text, UINT uType);

    bool OnInsureInfo(const CWireMessage& message);
    bool OnInsureDone(const CWireMessage& message);
    bool OnInsureFailure(const CWireMessage& message);
    bool OnLogonAccepted(const CWireMessage& message);
    bool OnLogonRefused(const CWireMessage& message);
    bool OnInsureGame(const CWireMessage& message);
    bool OnOperateSuccess(const CWireMessage& message);
    bool OnOperateFailure(const CWireMessage& message);
    bool OnRoomInfo(const CWireMessage& message);
    bool OnRoomDone(const CWireMessage& message);
    bool OnRoomFailure(const CWireMessage& message);
    bool OnRoomTarget(const CWireMessage& message);
    bool OnTransferTarget(const CWireMessage& message);
    bool OnTransferReceipt(const CWireMessage& message);
    bool OnRecordRow(const CWireMessage& message);
    bool OnRecordEnd(const CWireMessage& message);
    // The rebate and the auction (DlgInsureFoyerRebate.cpp).
    bool OnRebateState(const CWireMessage& message);
    bool OnRebateFailure(const CWireMessage& message);
    bool OnRebateLogEnd(const CWireMessage& message);
    bool OnRebateLogLine(const CWireMessage& message);
    bool OnAuctionInfo(const CWireMessage& message);
    bool OnAuctionResult(const CWireMessage& message);
    // A claim or commit is on its way and must not go out again.
    bool MoneyRequestWaiting() const;
    // Builds and sends the pending rebate or auction request; false when none is pending.
    bool SendRebateRequest(bool& bSent);
    // The rebate or auction pane back on after a failure; its text, or null.
    LPCWSTR FailRebatePending(bool bShut);
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CMissionManager m_MissionManager;
    INT64 m_lAmount = 0;
    WORD m_wKindID = INSURE_ANY_KIND;
    // MD5 texts only: the plain passwords are never kept.
    WCHAR m_szPassword[33] = {};
    WCHAR m_szPasswordNew[33] = {};
    // The info query after a safe logon carries the address.
    bool m_bQueryWithAddress = false;
    // Read-only queries are asked once more on a new link.
    bool m_bRetried = false;
    // The pending gift; the pending gift-log or rebate-log query's day; the auction commit
    // waiting for its link.
    BYTE m_cbByName = 0;
    WCHAR m_szTarget[32] = {};
    bool m_bTargetTaken = false; // the receiver was named: no second 3/408 is asked about
    SYSTEMTIME m_RecordDay = {};
    BYTE m_cbAllDays = 0;
    tagPresellCommodityInfo m_AuctionRows[3] = {};
    WCHAR m_szAuctionAccount[64] = {};
};
