// The bank window "个人保管箱": a mode tree on the left, one pane at a time on the right,
// the pending request, the bank record every pane reads, and the entry through the
// safe-logon dialog. The requests themselves are the lobby's bank's (CDlgInsureFoyer).
// UI thread only.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "lobby-controls/bank/DlgInsureAuction.h"
#include "lobby-controls/bank/DlgInsureDetail.h"
#include "lobby-controls/bank/DlgInsureLogon.h"
#include "lobby-controls/bank/DlgInsureOption.h"
#include "lobby-controls/bank/DlgInsurePanes.h"
#include "lobby-controls/bank/DlgInsureRebate.h"
#include "lobby-controls/bank/DlgInsureRecord.h"
#include "lobby-controls/bank/DlgInsureTransfer.h"
#include "lobby-controls/bank/InsureHostLink.h"
#include "platform/framework/CommonCtrls.h"
#include "shared/BankRecords.h"
#include "ui/skin/SkinDialog.h"

// The bank record, as the server last told it.
struct tagUserInsureInfo
{
    WORD wReserved[3];
    INT64 lUserScore;     // carried into games
    INT64 lUserInsure;    // in the safe
    INT64 lTransferLeast; // the least a transfer may move
    WCHAR szAuctionAccount[64];
    tagPresellCommodityInfo Rows[3];
};

// Modes of the tree.
enum : BYTE
{
    INSURE_MODE_TRANSFER = 0,
    INSURE_MODE_RECORD = 1,
    INSURE_MODE_ACCESS = 2,
    INSURE_MODE_PASSWORD = 3,
    INSURE_MODE_OPTION = 5,
    INSURE_MODE_REBATE = 6,  // only for a user with the rebate switch
    INSURE_MODE_AUCTION = 7, // no tree item: SwitchInsureModeView alone reaches it
};

// The requests a pane asks for.
struct IInsureCounterAction
{
    virtual void PerformQueryInfo() = 0;
    virtual void PerformQueryGameScore(WORD wKindID) = 0;
    virtual void PerformSaveScore(WORD wKindID, INT64 lAmount) = 0;
    virtual void PerformTakeScore(WORD wKindID, INT64 lAmount) = 0;
    virtual void PerformModifyInsurePassword(LPCWSTR pszOld, LPCWSTR pszNew) = 0;
    virtual void PerformLogon(LPCWSTR pszPassword) = 0;
    // Gifts: by-name 1 for a user name, 0 for a game id; the gift log of a day or of the
    // seven days up to it.
    virtual void PerformTransferScore(BYTE cbByName, LPCWSTR pszTarget, INT64 lAmount) = 0;
    virtual void PerformQueryRecord(const SYSTEMTIME& day, BYTE cbAllDays) = 0;
    // The rebate and the auction: a claim and a commit move money and are sent once.
    virtual void PerformQueryAgentRecord(SYSTEMTIME day, BYTE cbAllDays) = 0;
    virtual void PerformQueryAgentScore(BYTE cbAction) = 0;
    virtual void PerformAuctionRefresh() = 0;
    virtual void PerformAuctionCommit(const tagPresellCommodityInfo (&rows)[3], LPCWSTR pszAccount) = 0;

protected:
    ~IInsureCounterAction() = default;
};

class COMMONKIT_API CDlgInsureMain : public CSkinDialog, public IInsureCounterAction
{
public:
    static constexpr UINT IDT_AUTO_LOGOUT = 6918;

    CDlgInsureMain();
    ~CDlgInsureMain() override;

    // Makes the window on first use; asks for the safe password first while need-logon.
    void ShowInsureView();
    // The info flag alone, then the query.
    void QueryUserInsureInfo();
    void SwitchInsureModeView(BYTE cbMode);
    // A room's new carried amount for the deposit pane.
    void UpdateUserScore(WORD wKindID, INT64 lScore);
    // What closing does (INSURE_CLOSE_*) and the auto-logout minutes; the options pane shows them.
    void SetOption(BYTE cbOption, LONG lMinutes);
    BYTE GetCloseOption() const { return m_cbCloseOption; }
    LONG GetAutoLogoutMinutes() const { return m_lAutoLogoutMinutes; }
    virtual void OnMissionStart() {}
    virtual void OnMissionConclude() {}

    void SetHostLink(IInsureHostLink* pHostLink) { m_pIInsureHostLink = pHostLink; }
    IInsureHostLink* GetHostLink() const { return m_pIInsureHostLink; }
    void SetMessageSink(IInsureMessageSink* pSink) { m_pIMessageSink = pSink; }
    // Where message 2704 goes: this window, else the program's main window.
    void SetAmountsWindow(HWND hWnd) { m_hAmountsWnd = hWnd; }
    HWND GetAmountsWindow() const;
    // The bank's box over pOwner (null: this window when it is made).
    int ShowInsureMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse);

    tagUserInsureInfo& GetUserInsureInfo() { return m_UserInsureInfo; }
    bool IsInfoReceived() const { return m_bInfoReceived; }
    bool IsNeedLogon() const { return m_bNeedLogon; }
    BYTE GetCurrentMode() const { return m_cbCurrentMode; }
    CDlgInsureAccess& GetAccessPane() { return m_DlgInsureAccess; }
    CDlgInsurePassword& GetPasswordPane() { return m_DlgInsurePassword; }
    CDlgInsureLogon& GetLogonDialog() { return m_DlgInsureLogon; }
    CDlgInsureOption& GetOptionPane() { return m_DlgInsureOption; }
    CDlgInsureClose& GetClosePrompt() { return m_DlgInsureClose; }
    CTreeCtrl& GetModeTree() { return m_ModeTree; }
    // Gifts: the gift pane with a new target, the gift log, the receipt of one gift (modal).
    void OnChangeUser(DWORD dwGameID);
    void OnChangeUser(LPCWSTR pszName);
    virtual void ShowReceipt(const tagInsureRecord& record);
    CDlgInsureTransfer& GetTransferPane() { return m_DlgInsureTransfer; }
    CDlgInsureRecord& GetRecordPane() { return m_DlgInsureRecord; }
    // The receipt while its modal loop runs, else null.
    CDlgInsureDetail* GetShownReceipt() const { return m_pShownReceipt; }
    // The rebate and auction panes; a rebate log's give links open the gift log, its
    // detail links the receipt.
    CDlgInsureRebate& GetRebatePane() { return m_DlgInsureRebate; }
    CDlgInsureAuction& GetAuctionPane() { return m_DlgInsureAuction; }
    // Both open the gift log (mode 1); the argument is not used.
    virtual void OnChangeAgent(DWORD dwGameID);
    virtual void OnChangeAgent(LPCWSTR pszName);

    // Logoff while a box of the bank is open (a modal loop inside one of its handlers): the
    // host retires the bank, which hides, ends its open boxes, shows no more and asks
    // nothing more; the host deletes it once no box is open.
    void Retire();
    bool IsRetired() const { return m_bRetired; }
    bool IsInBox() const { return m_nOpenBoxes > 0; }

    // Escape never closes the bank; the close button does.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Closing asks with the close prompt, or hides the window as the close option says.
    void OnCancel() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnTimer(UINT_PTR nIDEvent) override;

    // The pending request: one flag per kind, set alone.
    void ClearPending();
    void CreatePane(CDlgInsureItem& pane, UINT nIDTemplate);

    BYTE m_bSavePending = 0;
    BYTE m_bTakePending = 0;
    BYTE m_bInfoPending = 0;
    BYTE m_bGamePending = 0;
    BYTE m_bPasswordPending = 0;
    BYTE m_bLogonPending = 0;
    BYTE m_bTransferPending = 0;
    BYTE m_bRecordPending = 0;
    BYTE m_bRebatePending = 0;
    BYTE m_bAuctionPending = 0;
    BYTE m_cbRebateAction = 0;
    BYTE m_cbCloseOption = INSURE_CLOSE_ASK;
    LONG m_lAutoLogoutMinutes = 0;
    bool m_bNeedLogon = true;
    bool m_bInfoReceived = false;
    BYTE m_cbCurrentMode = INSURE_MODE_ACCESS;
    tagUserInsureInfo m_UserInsureInfo;

    CTreeCtrl m_ModeTree;
    CDlgInsureAccess m_DlgInsureAccess;
    CDlgInsurePassword m_DlgInsurePassword;
    CDlgInsureOption m_DlgInsureOption;
    CDlgInsureClose m_DlgInsureClose;
    CDlgInsureLogon m_DlgInsureLogon;
    CDlgInsureRebate m_DlgInsureRebate;
    CDlgInsureAuction m_DlgInsureAuction;
    CDlgInsureTransfer m_DlgInsureTransfer;
    CDlgInsureRecord m_DlgInsureRecord;
    CDlgInsureDetail* m_pShownReceipt = nullptr;
    int m_nOpenBoxes = 0;
    bool m_bRetired = false;
    IInsureHostLink* m_pIInsureHostLink = nullptr;
    IInsureMessageSink* m_pIMessageSink = nullptr;
    HWND m_hAmountsWnd = nullptr;
};
