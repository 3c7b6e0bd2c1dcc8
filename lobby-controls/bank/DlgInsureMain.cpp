#include <windows.h>

#include "lobby-controls/bank/DlgInsureMain.h"

#include "lobby-controls/CommonkitModule.h"
#include "lobby-controls/bank/BankGiftResource.h"
#include "lobby-controls/bank/BankResource.h"
#include "lobby-controls/information/Information.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"

#include <commctrl.h>

#include <cwchar>

namespace
{
constexpr int kWindowWidth = 532;
constexpr int kWindowHeight = 388;
constexpr int kPaneHeight = 275;
constexpr COLORREF kTreeBack = RGB(215, 241, 254);
// The longest wait a window timer takes, in whole minutes.
constexpr LONG kLongestMinutes = USER_TIMER_MAXIMUM / 60000;

struct tagModeItem
{
    BYTE cbMode;
    LPCWSTR pszText;
};
// The panes this bank has, in the tree's order.
constexpr tagModeItem kModes[] = {
    {INSURE_MODE_TRANSFER, L"元宝赠送"},
    {INSURE_MODE_RECORD, L"赠送日志"},
    {INSURE_MODE_ACCESS, L"游戏存取"},
    {INSURE_MODE_PASSWORD, L"密码修改"},
    {INSURE_MODE_OPTION, L"选项"},
};
} // namespace

CDlgInsureMain::CDlgInsureMain()
    : CSkinDialog(IDD_INSURE_MAIN, nullptr), m_UserInsureInfo{}, m_DlgInsureAccess(this), m_DlgInsurePassword(this),
      m_DlgInsureOption(this), m_DlgInsureClose(this), m_DlgInsureLogon(this), m_DlgInsureRebate(this),
      m_DlgInsureAuction(this), m_DlgInsureTransfer(this), m_DlgInsureRecord(this)
{
}

CDlgInsureMain::~CDlgInsureMain()
{
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_DlgInsureLogon), static_cast<CWnd*>(&m_DlgInsureClose),
                       static_cast<CWnd*>(&m_DlgInsureAccess), static_cast<CWnd*>(&m_DlgInsurePassword),
                       static_cast<CWnd*>(&m_DlgInsureOption), static_cast<CWnd*>(&m_DlgInsureRebate),
                       static_cast<CWnd*>(&m_DlgInsureAuction), static_cast<CWnd*>(&m_DlgInsureTransfer),
                       static_cast<CWnd*>(&m_DlgInsureRecord)})
        if (pWnd->m_hWnd != nullptr)
            pWnd->DestroyWindow();
    if (m_hWnd != nullptr)
        DestroyWindow();
}

int CDlgInsureMain::ShowInsureMessage(CWnd* pOwner, LPCWSTR pszText, UINT uType, UINT nElapse)
{
    if (m_bRetired)
        return (uType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDCANCEL;
    CWnd* pParent = pOwner != nullptr && pOwner->m_hWnd != nullptr ? pOwner : (m_hWnd != nullptr ? this : nullptr);
    ++m_nOpenBoxes;
    int nResult = 0;
    if (m_pIMessageSink != nullptr)
        nResult = m_pIMessageSink->ShowInsureMessage(pParent, pszText, uType, nElapse);
    else
    {
        CInformation information(pParent);
        nResult = information.ShowMessageBox(pszText, uType, nElapse);
    }
    --m_nOpenBoxes;
    return nResult;
}

namespace
{
struct tagBankWindows
{
    HWND hWnds[3];
};

// The open boxes are owned by the bank's windows; a close ends each one's modal loop.
BOOL CALLBACK CloseBankBox(HWND hWnd, LPARAM lParam)
{
    const HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
    bool bOwned = false;
    for (HWND hBank : reinterpret_cast<const tagBankWindows*>(lParam)->hWnds)
    {
        if (hBank == hWnd)
            return TRUE;
        bOwned = bOwned || (hOwner != nullptr && hBank == hOwner);
    }
    if (bOwned)
        ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
    return TRUE;
}
} // namespace

void CDlgInsureMain::Retire()
{
    m_bRetired = true;
    ClearPending();
    if (m_hWnd != nullptr)
        KillTimer(IDT_AUTO_LOGOUT);
    tagBankWindows bank{{m_hWnd, m_DlgInsureLogon.m_hWnd, m_DlgInsureClose.m_hWnd}};
    for (HWND hWnd : bank.hWnds)
        if (hWnd != nullptr)
            ::ShowWindow(hWnd, SW_HIDE);
    ::EnumThreadWindows(::GetCurrentThreadId(), CloseBankBox, reinterpret_cast<LPARAM>(&bank));
}

HWND CDlgInsureMain::GetAmountsWindow() const
{
    if (m_hAmountsWnd != nullptr)
        return m_hAmountsWnd;
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr ? pMain->m_hWnd : nullptr;
}

void CDlgInsureMain::ClearPending()
{
    m_bSavePending = m_bTakePending = m_bInfoPending = m_bGamePending = m_bPasswordPending = m_bLogonPending = 0;
    m_bTransferPending = m_bRecordPending = m_bRebatePending = m_bAuctionPending = 0;
}

void CDlgInsureMain::QueryUserInsureInfo()
{
    ClearPending();
    m_bInfoPending = 1;
    OnMissionStart();
    PerformQueryInfo();
}

void CDlgInsureMain::UpdateUserScore(WORD, INT64 lScore)
{
    m_DlgInsureAccess.SetGameAmount(lScore);
    m_DlgInsureAccess.ShowAmounts();
}

void CDlgInsureMain::SetOption(BYTE cbOption, LONG lMinutes)
{
    m_cbCloseOption = cbOption;
    m_lAutoLogoutMinutes = lMinutes;
    m_DlgInsureOption.ShowOption(m_cbCloseOption, m_lAutoLogoutMinutes);
}

void CDlgInsureMain::ShowInsureView()
{
    if (m_hWnd == nullptr)
    {
        CResourceSwitch useOwn(CommonkitModule());
        if (!Create(IDD_INSURE_MAIN, nullptr))
            return;
    }
    if (IsWindowVisible())
        return;
    KillTimer(IDT_AUTO_LOGOUT);
    if (!m_bNeedLogon)
    {
        CenterWindow();
        ShowWindow(SW_SHOW);
        SetForegroundWindow();
        return;
    }
    if (m_DlgInsureLogon.m_hWnd == nullptr)
    {
        CResourceSwitch useOwn(CommonkitModule());
        if (!m_DlgInsureLogon.Create(IDD_INSURE_LOGON, this))
            return;
    }
    m_DlgInsureLogon.ShowLogon();
}

BOOL CDlgInsureMain::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    SetWindowText(L"个人保管箱");
    SetWindowPos(nullptr, 0, 0, kWindowWidth, kWindowHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    m_ModeTree.Create(WS_CHILD | WS_VISIBLE | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT, CRect(20, 90, 144, 350), this,
                      IDC_INSURE_MODE_TREE);
    m_ModeTree.SendMessage(TVM_SETITEMHEIGHT, 20, 0);
    m_ModeTree.SendMessage(TVM_SETBKCOLOR, 0, kTreeBack);
    for (const tagModeItem& item : kModes)
    {
        HTREEITEM hItem = m_ModeTree.InsertItem(item.pszText);
        m_ModeTree.SetItemData(hItem, item.cbMode);
    }
    // The rebate pane is offered only to a user with the rebate switch.
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo != nullptr && pUserInfo->GetGlobalUserData()->dwRebateSwitch != 0)
        m_ModeTree.SetItemData(m_ModeTree.InsertItem(L"元宝返还"), INSURE_MODE_REBATE);
    if (HWND hClose = ::GetDlgItem(m_hWnd, IDCANCEL))
        ::SetWindowPos(hClose, nullptr, 447, 360, 62, 23, SWP_NOZORDER | SWP_NOACTIVATE);
    SwitchInsureModeView(m_cbCurrentMode);
    return FALSE;
}

void CDlgInsureMain::CreatePane(CDlgInsureItem& pane, UINT nIDTemplate)
{
    if (pane.m_hWnd != nullptr)
        return;
    {
        CResourceSwitch useOwn(CommonkitModule());
        if (!pane.Create(nIDTemplate, this))
            return;
    }
    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    CRect rcClient;
    GetClientRect(&rcClient);
    pane.SetWindowPos(nullptr, frame.nLBorder + 147, frame.nTBorder + 8,
                      rcClient.Width() - frame.nLBorder - frame.nRBorder - 157, kPaneHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDlgInsureMain::SwitchInsureModeView(BYTE cbMode)
{
    if (m_hWnd == nullptr)
    {
        m_cbCurrentMode = cbMode;
        return;
    }
    CDlgInsureItem* pShown = nullptr;
    if (cbMode == INSURE_MODE_ACCESS)
        pShown = &m_DlgInsureAccess, CreatePane(m_DlgInsureAccess, IDD_INSURE_ACCESS);
    else if (cbMode == INSURE_MODE_PASSWORD)
        pShown = &m_DlgInsurePassword, CreatePane(m_DlgInsurePassword, IDD_INSURE_PASSWORD);
    else if (cbMode == INSURE_MODE_OPTION)
        pShown = &m_DlgInsureOption, CreatePane(m_DlgInsureOption, IDD_INSURE_OPTION);
    else if (cbMode == INSURE_MODE_TRANSFER)
        pShown = &m_DlgInsureTransfer, CreatePane(m_DlgInsureTransfer, IDD_INSURE_TRANSFER);
    else if (cbMode == INSURE_MODE_RECORD)
        pShown = &m_DlgInsureRecord, CreatePane(m_DlgInsureRecord, IDD_INSURE_RECORD);
    else if (cbMode == INSURE_MODE_REBATE)
        pShown = &m_DlgInsureRebate, CreatePane(m_DlgInsureRebate, IDD_INSURE_REBATE);
    else if (cbMode == INSURE_MODE_AUCTION)
        pShown = &m_DlgInsureAuction, CreatePane(m_DlgInsureAuction, IDD_INSURE_AUCTION);
    if (pShown == nullptr || pShown->m_hWnd == nullptr)
        return;
    m_cbCurrentMode = cbMode;
    for (HTREEITEM hItem = m_ModeTree.GetRootItem(); hItem != nullptr; hItem = m_ModeTree.GetNextItem(hItem, TVGN_NEXT))
        if (m_ModeTree.GetItemData(hItem) == cbMode && m_ModeTree.GetNextItem(nullptr, TVGN_CARET) != hItem)
            m_ModeTree.SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem));
    pShown->ShowWindow(SW_SHOW);
    for (CDlgInsureItem* pPane : {static_cast<CDlgInsureItem*>(&m_DlgInsureAccess),
                                  static_cast<CDlgInsureItem*>(&m_DlgInsurePassword),
                                  static_cast<CDlgInsureItem*>(&m_DlgInsureOption),
                                  static_cast<CDlgInsureItem*>(&m_DlgInsureRebate),
                                  static_cast<CDlgInsureItem*>(&m_DlgInsureAuction),
                                  static_cast<CDlgInsureItem*>(&m_DlgInsureTransfer),
                                  static_cast<CDlgInsureItem*>(&m_DlgInsureRecord)})
        if (pPane != pShown && pPane->m_hWnd != nullptr)
            pPane->ShowWindow(SW_HIDE);
    pShown->SetFocus();
    if (cbMode == INSURE_MODE_OPTION)
        m_DlgInsureOption.ShowOption(m_cbCloseOption, m_lAutoLogoutMinutes);
    else if (cbMode == INSURE_MODE_TRANSFER)
        m_DlgInsureTransfer.ApplyByMoney();
    else if (cbMode == INSURE_MODE_AUCTION)
    {
        // Nothing is typed over by the rows on their way.
        m_DlgInsureAuction.DisableControls();
        QueryUserInsureInfo();
    }
}

void CDlgInsureMain::OnChangeAgent(DWORD)
{
    SwitchInsureModeView(INSURE_MODE_RECORD);
}

void CDlgInsureMain::OnChangeAgent(LPCWSTR)
{
    SwitchInsureModeView(INSURE_MODE_RECORD);
}

BOOL CDlgInsureMain::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (wParam == IDC_INSURE_MODE_TREE && pHeader->code == TVN_SELCHANGEDW)
    {
        const NMTREEVIEWW* pView = reinterpret_cast<const NMTREEVIEWW*>(lParam);
        if (pView->itemNew.hItem != nullptr)
            SwitchInsureModeView(static_cast<BYTE>(m_ModeTree.GetItemData(pView->itemNew.hItem)));
        *pResult = 0;
        return TRUE;
    }
    return CSkinDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CDlgInsureMain::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return TRUE;
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void CDlgInsureMain::OnOK()
{
    // Enter in the deposit pane is not a deposit: the buttons say which way.
    if (m_cbCurrentMode == INSURE_MODE_TRANSFER && m_DlgInsureTransfer.m_hWnd != nullptr)
        m_DlgInsureTransfer.OnGive();
}

void CDlgInsureMain::OnCancel()
{
    KillTimer(IDT_AUTO_LOGOUT);
    if (m_cbCloseOption == INSURE_CLOSE_ASK)
    {
        if (m_DlgInsureClose.m_hWnd == nullptr)
        {
            CResourceSwitch useOwn(CommonkitModule());
            if (!m_DlgInsureClose.Create(IDD_INSURE_CLOSE, this))
                return;
        }
        m_DlgInsureClose.Reset();
        m_DlgInsureClose.CenterWindow();
        m_DlgInsureClose.ShowWindow(SW_SHOW);
        m_DlgInsureClose.SetForegroundWindow();
        return;
    }
    if ((m_cbCloseOption & INSURE_CLOSE_AT_ONCE) != 0)
        m_bNeedLogon = true;
    else if ((m_cbCloseOption & INSURE_CLOSE_TIMED) != 0)
    {
        m_bNeedLogon = false;
        LONG lMinutes = m_lAutoLogoutMinutes < 0 ? 0 : m_lAutoLogoutMinutes;
        if (lMinutes > kLongestMinutes)
            lMinutes = kLongestMinutes;
        SetTimer(IDT_AUTO_LOGOUT, static_cast<UINT>(lMinutes) * 60000u, nullptr);
    }
    else if ((m_cbCloseOption & INSURE_CLOSE_WITH_LOBBY) != 0)
        m_bNeedLogon = false;
    else
        return;
    ShowWindow(SW_HIDE);
    // A choice from the prompt without "ask no more" holds for this close only.
    if ((m_cbCloseOption & INSURE_CLOSE_KEEP) == 0)
        m_cbCloseOption = INSURE_CLOSE_ASK;
}

void CDlgInsureMain::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == IDT_AUTO_LOGOUT)
    {
        KillTimer(IDT_AUTO_LOGOUT);
        m_bNeedLogon = true;
    }
    CSkinDialog::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------------------------------
// Gifts.

void CDlgInsureMain::OnChangeUser(DWORD dwGameID)
{
    WCHAR szTarget[16] = {};
    std::swprintf(szTarget, 16, L"%lu", static_cast<unsigned long>(dwGameID));
    SwitchInsureModeView(INSURE_MODE_TRANSFER);
    m_DlgInsureTransfer.SetTarget(false, szTarget);
}

void CDlgInsureMain::OnChangeUser(LPCWSTR pszName)
{
    SwitchInsureModeView(INSURE_MODE_TRANSFER);
    m_DlgInsureTransfer.SetTarget(true, pszName);
}

void CDlgInsureMain::ShowReceipt(const tagInsureRecord& record)
{
    // One receipt at a time: none is stacked over an open one.
    if (m_pShownReceipt != nullptr || m_bRetired)
        return;
    CDlgInsureDetail receipt(record, m_hWnd != nullptr ? static_cast<CWnd*>(this) : nullptr);
    m_pShownReceipt = &receipt;
    ++m_nOpenBoxes;
    {
        CResourceSwitch useOwn(CommonkitModule());
        receipt.DoModal();
    }
    --m_nOpenBoxes;
    m_pShownReceipt = nullptr;
}
