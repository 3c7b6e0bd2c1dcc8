#include <windows.h>

#include "game-frame/app/TableshellWnd.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellWndResource.h"
#include "game-frame/dialogs/DlgGameSetting.h"
#include "game-frame/dialogs/GameOptionItem.h"
#include "game-frame/view/PrizePool.h"
#include "game-frame/view/TableshellView.h"
#include "lobby-controls/information/Information.h"

namespace
{
constexpr LPCWSTR kForceCloseQuestion = L"您正在游戏中，强行退出将被扣分，确实要强退吗？";
// The server type whose lobby wants to hear of the close first, and what it hears.
constexpr WORD kServerTypeAnnounceClose = 4;
constexpr WORD kMainCloseNotice = 6;
constexpr WORD kSubCloseNotice = 100;
} // namespace

CTableshellWnd::CTableshellWnd()
    : m_bMaxShow(FALSE), m_bShowControl(TRUE), m_nFrameWidth(0), m_nFrameHeight(0), m_pIClientKernel(nullptr),
      m_pITableshellView(nullptr)
{
    tagEncircleResource resource{MAKEINTRESOURCEW(IDB_FRAME_TL), MAKEINTRESOURCEW(IDB_FRAME_TM),
                                 MAKEINTRESOURCEW(IDB_FRAME_TR), MAKEINTRESOURCEW(IDB_FRAME_ML),
                                 MAKEINTRESOURCEW(IDB_FRAME_MR), MAKEINTRESOURCEW(IDB_FRAME_BL),
                                 MAKEINTRESOURCEW(IDB_FRAME_BM), MAKEINTRESOURCEW(IDB_FRAME_BR)};
    m_FrameEncircle.InitEncircleResource(resource, TableshellResourceModule());
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->RegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, static_cast<ITableshellWnd*>(this));
}

CTableshellWnd::~CTableshellWnd()
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->UnRegisterGlobalModule(GLOBAL_MODULE_TABLESHELL_WND, static_cast<ITableshellWnd*>(this));
}

void CTableshellWnd::Release()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
    else
        delete this;
}

void* CTableshellWnd::QueryInterface(REFGUID Guid, DWORD dwQueryVer)
{
    if (InterfaceMatches(Guid, dwQueryVer, IID_ITableshellWnd) ||
        InterfaceMatches(Guid, dwQueryVer, IID_IUnknownEx))
        return static_cast<ITableshellWnd*>(this);
    if (InterfaceMatches(Guid, dwQueryVer, IID_IFlashControlSink))
        return static_cast<IFlashControlSink*>(this);
    if (InterfaceMatches(Guid, dwQueryVer, IID_IClientPropertySink))
        return static_cast<IClientPropertySink*>(this);
    return nullptr;
}

TableshellFrame::Border CTableshellWnd::GetBorder() const
{
    tagEncircleInfo info{};
    const_cast<CFrameEncircle&>(m_FrameEncircle).GetEncircleInfo(info);
    return TableshellFrame::Border{info.nTBorder, info.nBBorder, info.nLBorder, info.nRBorder};
}

bool CTableshellWnd::ShowGameRule()
{
    return false;
}

bool CTableshellWnd::MaxSizeWindow()
{
    if (m_bMaxShow)
        return true;
    m_bMaxShow = TRUE;
    GetWindowRect(&m_rcNormalSize);
    m_btMax.SetButtonImage(IDB_BT_RESTORE, TableshellResourceModule(), false, false);
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    LockWindowUpdate();
    ::SetWindowPos(m_hWnd, nullptr, rcWork.left - 2, rcWork.top - 2, rcWork.right - rcWork.left + 4,
                   rcWork.bottom - rcWork.top + 4, SWP_NOZORDER);
    UnlockWindowUpdate();
    return true;
}

bool CTableshellWnd::RestoreWindow()
{
    if (!m_bMaxShow)
        return true;
    m_bMaxShow = FALSE;
    m_btMax.SetButtonImage(IDB_BT_MAX, TableshellResourceModule(), false, false);
    LockWindowUpdate();
    ::SetWindowPos(m_hWnd, nullptr, m_rcNormalSize.left, m_rcNormalSize.top, m_rcNormalSize.Width(),
                   m_rcNormalSize.Height(), SWP_NOZORDER);
    UnlockWindowUpdate();
    return true;
}

bool CTableshellWnd::AllowGameSound(bool bAllowSound)
{
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
        pGlobalUnits->m_bAllowSound = bAllowSound;
    return true;
}

bool CTableshellWnd::AllowGameLookon(DWORD dwUserID, bool bAllowLookon)
{
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SendUserLookon(dwUserID, bAllowLookon);
    return true;
}

bool CTableshellWnd::OnGameOptionChange()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (m_pIClientKernel == nullptr || pGlobalUnits == nullptr)
        return true;
    AllowGameSound(pGlobalUnits->m_bAllowSound);
    AllowGameLookon(0, pGlobalUnits->m_bAllowLookon);
    m_pIClientKernel->GameOptionChange();
    return true;
}

void CTableshellWnd::OnEventFlashFinish()
{
    m_FlashControl.ShowControl(SW_HIDE);
}

bool CTableshellWnd::OnPropertySuccess(LPCWSTR, DWORD, DWORD, WORD, WORD)
{
    return true;
}

bool CTableshellWnd::OnPropertyFailure(LONG, LPCWSTR pszDescribeString)
{
    ShowPropertyFailure(pszDescribeString != nullptr ? pszDescribeString : L"");
    return true;
}

void CTableshellWnd::ShowPropertyFailure(LPCWSTR pszText)
{
    CInformation information(nullptr);
    information.ShowMessageBox(pszText, MB_ICONINFORMATION, 0);
}

void CTableshellWnd::OnSplitterEvent(UINT, int, int)
{
    ToggleControl();
}

void CTableshellWnd::ToggleControl()
{
    m_bShowControl = m_bShowControl ? FALSE : TRUE;
    UpdateControlButton();
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
}

void CTableshellWnd::UpdateControlButton()
{
    m_btControl.SetButtonImage(IDB_BT_CONTROL, m_bShowControl ? PNG_BT_CONTROL_SHOW : PNG_BT_CONTROL_HIDE,
                               TableshellResourceModule(), false, false);
}

void CTableshellWnd::ToggleSound()
{
    CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    if (pGlobalUnits == nullptr)
        return;
    pGlobalUnits->m_bMuteStatuts = !pGlobalUnits->m_bMuteStatuts;
    m_btSound.SetButtonImage(pGlobalUnits->m_bMuteStatuts ? IDB_BT_MUTE : IDB_BT_SOUND, TableshellResourceModule(),
                             false, false);
    if (pGlobalUnits->m_bMuteStatuts)
        pGlobalUnits->StopSound();
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->GameOptionChange();
}

void CTableshellWnd::TogglePrizePool()
{
    tagPrizePoolState& state = GetPrizePoolState();
    state.dwShowList = state.dwShowList ? 0 : 1;
    m_btPrizePool.SetButtonImage(state.dwShowList ? IDB_BT_POOL_SHOWN : IDB_BT_POOL_HIDDEN,
                                 TableshellResourceModule(), false, false);
    if (m_pITableshellView != nullptr)
        if (HWND hView = m_pITableshellView->GetGameViewHwnd())
            ::InvalidateRect(hView, nullptr, FALSE);
}

void CTableshellWnd::ShowGameOption()
{
    CDlgGameSetting dialog;
    dialog.RunGameSetting(nullptr, 0);
}

int CTableshellWnd::AskForceClose(LPCWSTR pszText)
{
    CInformation information(nullptr);
    return information.ShowMessageBox(pszText, MB_YESNO | MB_ICONQUESTION, 0);
}

void CTableshellWnd::PerformClose()
{
    if (m_pIClientKernel != nullptr)
    {
        IClientUserItem* pMeUserItem = m_pIClientKernel->GetMeUserItem();
        if (pMeUserItem != nullptr && pMeUserItem->GetUserStatus() == kStatusPlaying &&
            AskForceClose(kForceCloseQuestion) != IDYES)
            return;
        const tagServerAttribute* pServerAttribute = m_pIClientKernel->GetServerAttribute();
        if (pServerAttribute != nullptr && pServerAttribute->wServerType == kServerTypeAnnounceClose)
            m_pIClientKernel->SendProcessData(kMainCloseNotice, kSubCloseNotice);
    }
    PostMessage(WM_CLOSE);
}

BOOL CTableshellWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_BT_MIN:
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    case IDC_BT_MAX:
        if (m_bMaxShow)
            RestoreWindow();
        else
            MaxSizeWindow();
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return TRUE;
    case IDC_BT_CLOSE:
        PerformClose();
        return TRUE;
    case IDC_BT_OPTION:
        ShowGameOption();
        return TRUE;
    case IDC_BT_SOUND:
        ToggleSound();
        return TRUE;
    case IDC_BT_PRIZE_POOL:
        TogglePrizePool();
        return TRUE;
    case IDC_BT_CONTROL:
        ToggleControl();
        return TRUE;
    default:
        return CFrameWnd::OnCommand(wParam, lParam);
    }
}

BOOL CTableshellWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_ToolTipCtrl.m_hWnd != nullptr)
        m_ToolTipCtrl.RelayEvent(pMsg);
    if (m_btPrizePool.m_hWnd != nullptr && !m_btPrizePool.IsWindowVisible() && GetPrizePoolState().dwEnabled != 0)
        m_btPrizePool.ShowWindow(SW_SHOW);
    return CFrameWnd::PreTranslateMessage(pMsg);
}
