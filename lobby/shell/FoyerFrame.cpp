#include <winsock2.h>
#include <windows.h>

#include "lobby/shell/FoyerFrame.h"

#include "lobby/shell/DlgOptions.h"

#include "lobby/account/DlgSafePrompt.h"
// The user-service centre (command 503).
#include "lobby/account/UserCenterLink.h"

#include "lobby-controls/information/Information.h"
#include "lobby-controls/web/WebAddress.h"
#include "lobby/room/RoomView.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/shell/DlgQuitEnquire.h"
#include "lobby/shell/FrameLayout.h"
#include "lobby/shell/LobbyEventHub.h"
#include "lobby/shell/LobbyUnits.h"
#include "lobby/shell/res/FoyerResource.h"
#include "platform-data/groundwork/GlobalUserInfo.h"
#include "platform-data/groundwork/ParameterGlobal.h"
#include "platform/framework/ModuleState.h"
#include "platform/framework/WinApp.h"
#include "platform/keel/KivRegKey.h"
#include "platform/keel/KivService.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinResourceManager.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

CFoyerFrame* CFoyerFrame::m_pFoyerFrame = nullptr;

namespace
{
constexpr LPCWSTR kFrameTitle = L"Quenby游戏中心";
constexpr COLORREF kSplitterColor = RGB(43, 120, 185);
constexpr UINT kSplitterWidth = 8;
// The task bar's request for a window's system menu.
constexpr UINT kPopupSystemMenu = 0x0313;

tagEncircleResource MakeResource(UINT tl, UINT tm, UINT tr, UINT ml, UINT mr, UINT bl, UINT bm, UINT br)
{
    return tagEncircleResource{MAKEINTRESOURCEW(tl), MAKEINTRESOURCEW(tm), MAKEINTRESOURCEW(tr),
                               MAKEINTRESOURCEW(ml), MAKEINTRESOURCEW(mr), MAKEINTRESOURCEW(bl),
                               MAKEINTRESOURCEW(bm), MAKEINTRESOURCEW(br)};
}

tagEncircleInfo BordersOf(CEncircleBMP& encircle)
{
    tagEncircleInfo info{};
    encircle.GetEncircleInfo(info);
    return info;
}

bool IsUserLoggedOn()
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    return pUserInfo != nullptr && pUserInfo->GetGlobalUserData()->dwUserID != 0;
}

void BringToFront(HWND hWnd)
{
    if (::IsIconic(hWnd))
        ::ShowWindow(hWnd, SW_RESTORE);
    ::ShowWindow(hWnd, SW_SHOW);
    ::SetActiveWindow(hWnd);
    ::BringWindowToTop(hWnd);
    ::SetForegroundWindow(hWnd);
}

HICON LoadProgramIcon(UINT uIconID)
{
    return static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(uIconID), IMAGE_ICON,
                                           GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}
} // namespace

CFoyerFrame::CFoyerFrame() : m_pRoomViewKit(CRoomViewKit::GetDefaultKit())
{
    m_MissionManager.InsertMissionItem(&m_ListMission);
    m_MissionManager.InsertMissionItem(&m_AccountMission);
    if (m_pFoyerFrame == nullptr)
        m_pFoyerFrame = this;

    HINSTANCE hInstance = AfxGetInstanceHandle();
    tagEncircleResource view = MakeResource(IDB_VIEW_TL, IDB_VIEW_TM, IDB_VIEW_TR, IDB_VIEW_ML, IDB_VIEW_MR,
                                            IDB_VIEW_BL, IDB_VIEW_BM, IDB_VIEW_BR);
    tagEncircleResource item = MakeResource(IDB_LIST_TL, IDB_LIST_TM, IDB_LIST_TR, IDB_LIST_ML, IDB_LIST_MR,
                                            IDB_LIST_BL, IDB_LIST_BM, IDB_LIST_BR);
    tagEncircleResource main = MakeResource(IDB_MAIN_TL, IDB_MAIN_TM, IDB_MAIN_TR, IDB_MAIN_ML, IDB_MAIN_MR,
                                            IDB_MAIN_BL, IDB_MAIN_BM, IDB_MAIN_BR);
    m_EncircleView.InitEncircleResource(view, hInstance);
    m_EncircleItem.InitEncircleResource(item, hInstance);
    m_EncircleMain.InitEncircleResource(main, hInstance);
}

CFoyerFrame::~CFoyerFrame()
{
    m_MissionManager.DeleteMissionItem(&m_AccountMission);
    m_MissionManager.DeleteMissionItem(&m_ListMission);
    if (m_pFoyerFrame == this)
        m_pFoyerFrame = nullptr;
}

void CFoyerFrame::SetButtonBitmap(CSkinButton& button, UINT uBitmapID)
{
    button.SetButtonImage(uBitmapID, AfxGetInstanceHandle(), true, false);
}

int CFoyerFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    ModifyStyle(WS_CAPTION, WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    ModifyStyleEx(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME, 0, SWP_FRAMECHANGED);

    CreateChildren();

    m_Banner.LoadFromResource(AfxGetInstanceHandle(), L"IDR_PALTFROM_TOP", 50);
    m_Banner.SetCurrentIndex(0);
    SetTimer(IDT_BANNER, 100);

    m_Splitter.SetSplitterEvent(this);
    m_Splitter.SetSplitterColor(kSplitterColor);
    m_Splitter.SetSplitterType(SplitterType_Vertical);

    m_GameListTree.InitGameListTree();
    m_GameListStore.SetGameListSink(&m_GameListTree);

    m_ToolTip.Create(this);
    m_ToolTip.Activate(TRUE);
    struct
    {
        CWnd* pWnd;
        LPCWSTR pszTip;
    } const tips[] = {
        {&m_btMin, L"最小化"},       {&m_btMax, L"最大化"},           {&m_btSkin, L"界面换肤"},
        {&m_btClose, L"关闭游戏"},   {&m_btNavigation[0], L"重新登录"}, {&m_btNavigation[1], L"帐号充值"},
        {&m_btNavigation[2], L"保险柜服务"}, {&m_btNavigation[3], L"Rosterly"}, {&m_btNavigation[4], L"退出"},
        {&m_btGameList, L"隐藏（显示）游戏列表"},
    };
    for (const auto& tip : tips)
        m_ToolTip.AddTool(tip.pWnd, tip.pszTip);

    m_ViewTabBar.SetTabSink(this);
    m_ViewTabBar.SetImageList(m_GameListTree.GetImageList());
    m_ViewTabBar.InsertViewItem(&m_BrowserPane, L"游戏大厅", static_cast<WORD>(m_GameListTree.GetLobbyImageIndex()));

    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->AddEventWindow(m_hWnd);

    // The restored size: stored settings within the work area, centred.
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    FrameLayout::tagScreenSetting setting{false, -1, -1};
    CKivRegKey key;
    if (key.OpenRegKey(L"Option\\Interface", false))
    {
        setting.bKeyOpened = true;
        setting.nWidth = static_cast<int>(key.GetValue(L"ScreenWidth", static_cast<DWORD>(-1)));
        setting.nHeight = static_cast<int>(key.GetValue(L"ScreenHeight", static_cast<DWORD>(-1)));
    }
    m_rcNormal = FrameLayout::NormalRect(rcWork.Width(), rcWork.Height(), setting);
    SetWindowPos(nullptr, m_rcNormal.left, m_rcNormal.top, m_rcNormal.Width(), m_rcNormal.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);

    MaximizeFrame();
    PostMessage(WM_COMMAND, IDM_OPEN_LOGON, 0);

    if (CParameterGlobal* pParameter = CParameterGlobal::GetInstance())
    {
        CKivService::RegisterHotKey(m_hWnd, IDH_BOSS_KEY, pParameter->wBossHotKey);
        CKivService::RegisterHotKey(m_hWnd, IDH_WHISPER_KEY, pParameter->wWhisperHotKey);
    }

    m_SystemTrayIcon.InitTrayIcon(m_hWnd, IDC_TRAY_ICON, WM_TRAY_NOTIFY);
    m_SystemTrayIcon.ShowTrayIcon(LoadProgramIcon(IDI_FOYER), kFrameTitle);

    SetTimer(IDT_ONLINE_TOTAL, 10000);
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
    {
        CFont& font = pResource->GetDefaultFont();
        if (font.m_hObject != nullptr)
        {
            SetFont(&font, FALSE);
            for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
                ::SendMessageW(hChild, WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
        }
    }
    return 0;
}

void CFoyerFrame::CreateChildren()
{
    CRect rcEmpty(0, 0, 0, 0);
    DWORD dwChild = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

    m_BrowserPane.Create(IDD_BROWSER_PANE, this);
    m_GameListTree.Create(dwChild | TVS_HASBUTTONS | TVS_SHOWSELALWAYS | TVS_TRACKSELECT, rcEmpty, this,
                          IDC_GAME_LIST_TREE);
    m_Splitter.Create(nullptr, nullptr, dwChild, CRect(0, 0, kSplitterWidth, 0), this, IDC_FRAME_SPLITTER);
    m_ViewTabBar.Create(nullptr, nullptr, dwChild, rcEmpty, this, IDC_VIEW_TAB_BAR);
    m_UserInfoPanel.Create(nullptr, nullptr, dwChild, rcEmpty, this, IDC_USER_INFO_PANEL);

    DWORD dwButton = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    m_btMin.Create(L"", dwButton, rcEmpty, this, IDM_FRAME_MIN);
    m_btMax.Create(L"", dwButton, rcEmpty, this, IDM_FRAME_MAX);
    m_btSkin.Create(L"", dwButton, rcEmpty, this, IDM_FRAME_SKIN);
    m_btClose.Create(L"", dwButton, rcEmpty, this, IDM_FRAME_CLOSE);
    m_btGameList.Create(L"", dwButton, rcEmpty, this, IDM_GAME_LIST_TOGGLE);

    SetButtonBitmap(m_btMin, IDB_BT_MIN);
    SetButtonBitmap(m_btMax, IDB_BT_MAX);
    SetButtonBitmap(m_btSkin, IDB_BT_SKIN);
    SetButtonBitmap(m_btClose, IDB_BT_CLOSE);
    // The toggle lives on the splitter bar; its clicks still reach the frame.
    m_btGameList.SetParent(&m_Splitter);
    m_btGameList.SetButtonImage(IDB_BT_GAME_LIST, L"BT_GAME_LIST_HIDE", AfxGetInstanceHandle(), true, false);

    static const UINT navigationBitmaps[5] = {IDB_NAV_RELOGON, IDB_NAV_RECHARGE, IDB_NAV_BANK, IDB_NAV_CENTER,
                                              IDB_NAV_EXIT};
    for (UINT i = 0; i < 5; ++i)
    {
        m_btNavigation[i].Create(L"", dwButton, rcEmpty, this, IDM_NAV_RELOGON + i);
        SetButtonBitmap(m_btNavigation[i], navigationBitmaps[i]);
    }
}

void CFoyerFrame::MaximizeFrame()
{
    if (m_bMaximised)
        return;
    m_bMaximised = 1;
    m_bLayoutPlaced = 0;
    GetWindowRect(&m_rcNormal);
    SetButtonBitmap(m_btMax, IDB_BT_RESTORE);
    m_btMax.Invalidate(FALSE);

    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    CRect rcFrame = FrameLayout::MaximisedRect(rcWork);
    LockWindowUpdate();
    SetWindowPos(nullptr, rcFrame.left, rcFrame.top, rcFrame.Width(), rcFrame.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    UnlockWindowUpdate();
}

void CFoyerFrame::RestoreFrame()
{
    if (!m_bMaximised)
        return;
    m_bMaximised = 0;
    m_bLayoutPlaced = 0;
    SetButtonBitmap(m_btMax, IDB_BT_MAX);
    m_btMax.Invalidate(FALSE);
    SetWindowPos(nullptr, m_rcNormal.left, m_rcNormal.top, m_rcNormal.Width(), m_rcNormal.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFoyerFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
    HRGN hRegion = ::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    if (SetWindowRgn(hRegion, TRUE) == 0)
        ::DeleteObject(hRegion);
}

void CFoyerFrame::RectifyControl(int cx, int cy)
{
    if (cx == 0 || cy == 0 || m_Splitter.m_hWnd == nullptr)
        return;
    const tagEncircleInfo outer = BordersOf(m_EncircleMain);
    const tagEncircleInfo list = BordersOf(m_EncircleItem);
    const tagEncircleInfo view = BordersOf(m_EncircleView);

    CRect rcSplitter;
    m_Splitter.GetWindowRect(&rcSplitter);
    ScreenToClient(&rcSplitter);
    int nSplitterWidth = rcSplitter.Width();
    int nSplitterLeft = rcSplitter.left;
    if (m_bGameListHidden)
    {
        nSplitterLeft = outer.nLBorder;
    }
    else
    {
        int nMinPos = 0;
        int nMaxPos = 0;
        FrameLayout::SplitterLimits(cx, nMinPos, nMaxPos);
        m_Splitter.SetSplitterRange(nMinPos, nMaxPos);
        if (!m_bLayoutPlaced)
        {
            m_bLayoutPlaced = 1;
            nSplitterLeft = nMinPos;
        }
        nSplitterLeft = std::min(std::max(nSplitterLeft, nMinPos), nMaxPos);
    }
    int nSplitterRight = nSplitterLeft + nSplitterWidth;
    int nSplitterHeight = cy - outer.nTBorder - outer.nBBorder;

    CRect rcPanel;
    m_UserInfoPanel.GetWindowRect(&rcPanel);
    int nPanelHeight = rcPanel.Height();
    CSize sizeTabBar = m_ViewTabBar.GetTabBarSize();

    HDWP hDwp = ::BeginDeferWindowPos(16);
    UINT uFlags = SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOCOPYBITS;
    hDwp = ::DeferWindowPos(hDwp, m_Splitter, nullptr, nSplitterLeft, outer.nTBorder, nSplitterWidth,
                            nSplitterHeight, uFlags);
    hDwp = ::DeferWindowPos(hDwp, m_btSkin, nullptr, cx - 126, 0, 0, 0, uFlags | SWP_NOSIZE);
    hDwp = ::DeferWindowPos(hDwp, m_btMin, nullptr, cx - 83, 0, 0, 0, uFlags | SWP_NOSIZE);
    hDwp = ::DeferWindowPos(hDwp, m_btMax, nullptr, cx - 55, 0, 0, 0, uFlags | SWP_NOSIZE);
    hDwp = ::DeferWindowPos(hDwp, m_btClose, nullptr, cx - 27, 0, 0, 0, uFlags | SWP_NOSIZE);
    for (int i = 0; i < 5; ++i)
        hDwp = ::DeferWindowPos(hDwp, m_btNavigation[i], nullptr, FrameLayout::NavButtonX(cx, i), 21, 0, 0,
                                uFlags | SWP_NOSIZE);
    hDwp = ::DeferWindowPos(hDwp, m_ViewTabBar, nullptr, nSplitterRight + 2,
                            outer.nTBorder + view.nTBorder - sizeTabBar.cy - 28, 0, 0, uFlags | SWP_NOSIZE);
    hDwp = ::DeferWindowPos(hDwp, m_UserInfoPanel, nullptr, outer.nLBorder, outer.nTBorder - 32,
                            nSplitterLeft - outer.nLBorder, nPanelHeight, uFlags);
    hDwp = ::DeferWindowPos(hDwp, m_GameListTree, nullptr, outer.nLBorder + list.nLBorder,
                            outer.nTBorder + list.nTBorder + nPanelHeight - 32,
                            nSplitterLeft - list.nLBorder - list.nRBorder - outer.nLBorder - 1,
                            cy - list.nTBorder - list.nBBorder - outer.nTBorder - nPanelHeight - outer.nBBorder + 32,
                            uFlags);
    LockWindowUpdate();
    ::EndDeferWindowPos(hDwp);
    UnlockWindowUpdate();

    m_ViewTabBar.SetViewArea(nSplitterRight, outer.nTBorder, cx - outer.nRBorder - nSplitterRight,
                             cy - outer.nBBorder - outer.nTBorder);

    CRect rcToggle;
    m_btGameList.GetWindowRect(&rcToggle);
    m_btGameList.SetWindowPos(nullptr, (nSplitterWidth - rcToggle.Width()) / 2,
                              (nSplitterHeight - rcToggle.Height()) / 2, 0, 0,
                              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CFoyerFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CRect rcWork;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    lpMMI->ptMinTrackSize.x = std::min(FrameLayout::kMinWidth, static_cast<int>(rcWork.Width()));
    lpMMI->ptMinTrackSize.y = std::min(FrameLayout::kMinHeight, static_cast<int>(rcWork.Height()));
}

LRESULT CFoyerFrame::OnNcHitTest(CPoint point)
{
    if (!m_bMaximised)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        CPoint ptClient = point;
        ScreenToClient(&ptClient);
        LRESULT nHit = FrameLayout::HitTest(ptClient, rcClient.Width(), rcClient.Height());
        if (nHit != HTNOWHERE)
            return nHit;
    }
    return CFrameWnd::OnNcHitTest(point);
}

void CFoyerFrame::OnLButtonDown(UINT nFlags, CPoint point)
{
    CFrameWnd::OnLButtonDown(nFlags, point);
    if (point.y < FrameLayout::kCaptionHeight && !IsZoomed())
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CFoyerFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CFrameWnd::OnLButtonDblClk(nFlags, point);
    if (point.y >= FrameLayout::kCaptionHeight)
        return;
    if (m_bMaximised)
        RestoreFrame();
    else
        MaximizeFrame();
}

void CFoyerFrame::OnSettingChange(UINT uFlags, LPCWSTR lpszSection)
{
    CFrameWnd::OnSettingChange(uFlags, lpszSection);
    if (m_bMaximised)
    {
        // Fit the new work area.
        m_bMaximised = 0;
        MaximizeFrame();
    }
    else
    {
        m_bMaximised = 1;
        RestoreFrame();
    }
}

BOOL CFoyerFrame::OnEraseBkgnd(CDC* pDC)
{
    DrawFrame(pDC);
    return TRUE;
}

void CFoyerFrame::DrawFrame(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    const tagEncircleInfo outer = BordersOf(m_EncircleMain);
    CRect rcSplitter;
    m_Splitter.GetWindowRect(&rcSplitter);
    ScreenToClient(&rcSplitter);
    CRect rcPanel;
    m_UserInfoPanel.GetWindowRect(&rcPanel);

    CBufferDC buffer(pDC, rcClient);
    if (!buffer.IsValid())
        return;
    CDC* pBufferDC = &buffer;
    // Before the first scheme the memory DC keeps its own font.
    CSkinResourceManager* pResource = CSkinResourceManager::GetInstance();
    CScopedSelect font(pBufferDC, pResource ? pResource->GetDefaultFont().GetSafeHandle() : nullptr);

    if (!m_bGameListHidden)
    {
        CRect rcList(outer.nLBorder, outer.nTBorder + rcPanel.Height() - 32, rcSplitter.left,
                     rcClient.Height() - outer.nBBorder);
        m_EncircleItem.DrawEncircleFrame(pBufferDC, rcList);
    }
    CRect rcView(rcSplitter.right, outer.nTBorder, rcClient.Width() - outer.nRBorder,
                 rcClient.Height() - outer.nBBorder);
    m_EncircleView.DrawEncircleFrame(pBufferDC, rcView);
    m_EncircleMain.DrawEncircleFrame(pBufferDC, rcClient, RGB(255, 0, 255),
                                     m_Banner.IsNull() ? nullptr : &m_Banner,
                                     rcClient.Width() / 1024 * 260, 50);
}

void CFoyerFrame::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case IDT_BANNER:
    {
        if (m_Banner.IsNull())
            return;
        m_Banner.SwitchNextIndex();
        CRect rcClient;
        GetClientRect(&rcClient);
        CRect rcBanner(rcClient.Width() / 1024 * 250, 64, 0, 0);
        rcBanner.right = rcBanner.left + 246;
        rcBanner.bottom = rcBanner.top + 40;
        InvalidateRect(&rcBanner, TRUE);
        return;
    }
    case IDT_ONLINE_TOTAL:
        UpdateOnlineTotal();
        return;
    case IDT_TRAY_BLINK:
        m_cbBlinkPhase = m_cbBlinkPhase ? 0 : 1;
        m_SystemTrayIcon.ShowTrayIcon(LoadProgramIcon(m_cbBlinkPhase ? IDI_TRAY_BLINK : IDI_TRAY_BLANK));
        return;
    default:
        CFrameWnd::OnTimer(nIDEvent);
    }
}

void CFoyerFrame::UpdateOnlineTotal()
{
    DWORD dwTotal = m_GameListStore.GetOnlineTotal();
    if (dwTotal == m_dwOnlineTotal)
        return;
    m_dwOnlineTotal = dwTotal;
    Invalidate(TRUE);
}

void CFoyerFrame::OnHotKey(UINT nHotKeyId, UINT, UINT)
{
    if (nHotKeyId == IDH_BOSS_KEY)
    {
        if (!IsUserLoggedOn())
            return;
        const bool bWasVisible = IsWindowVisible() != FALSE;
        if (bWasVisible)
        {
            ShowWindow(SW_MINIMIZE);
            ShowWindow(SW_HIDE);
            m_SystemTrayIcon.HideTrayIcon();
        }
        else
        {
            BringToFront(m_hWnd);
            // Added anew: with its tip and callback, or clicks on it would reach nothing.
            m_SystemTrayIcon.ShowTrayIcon(LoadProgramIcon(IDI_FOYER), kFrameTitle);
        }
        for (INT i = 0; i < m_RoomViewItems.GetCount(); ++i)
            m_RoomViewItems[i]->NotifyBossKey(bWasVisible);
        return;
    }
    if (nHotKeyId == IDH_WHISPER_KEY)
        ShowPendingWhisper();
}

void CFoyerFrame::OnClose()
{
    if (IsUserLoggedOn() && !m_AccountMission.GetActiveStatus())
    {
        CDlgQuitEnquire enquire(this);
        INT_PTR nResult = enquire.DoModal();
        if (nResult == 4)
        {
            CloseRoomOfCurrentTab();
            return;
        }
        if (nResult == 1080)
        {
            PostMessage(WM_COMMAND, IDM_SWITCH_ACCOUNT, 0);
            return;
        }
        if (nResult != 5)
            return;
    }
    ::UnregisterHotKey(m_hWnd, IDH_BOSS_KEY);
    ::UnregisterHotKey(m_hWnd, IDH_WHISPER_KEY);
    m_SystemTrayIcon.HideTrayIcon();
    CFrameWnd::OnClose();
}

BOOL CFoyerFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDM_FRAME_MIN:
    case IDM_FRAME_MIN_MENU:
        ShowWindow(SW_MINIMIZE);
        return TRUE;
    case IDM_FRAME_MAX:
        if (m_bMaximised)
            RestoreFrame();
        else
            MaximizeFrame();
        Invalidate(TRUE);
        return TRUE;
    case IDM_FRAME_SKIN:
    {
        if (m_ColorPopup.m_hWnd == nullptr)
            m_ColorPopup.Create(IDD_SKIN_COLOR_POPUP, this);
        CRect rcButton;
        m_btSkin.GetWindowRect(&rcButton);
        CRect rcPopup;
        m_ColorPopup.GetWindowRect(&rcPopup);
        m_ColorPopup.SetWindowPos(nullptr, rcButton.right - rcPopup.Width(), rcButton.bottom, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        m_ColorPopup.SetFocus();
        return TRUE;
    }
    case IDM_FRAME_CLOSE:
    case IDM_NAV_EXIT:
        PostMessage(WM_CLOSE);
        return TRUE;
    case IDM_GAME_LIST_TOGGLE:
        ShowGameList(2);
        return TRUE;
    case IDM_NAV_RELOGON:
        if (ShowInformationEx(L"系统提示", L"所有的游戏服务即将关闭，确实要“重新登录账号”吗？ ",
                              MB_ICONQUESTION | MB_YESNO, 0) == IDYES)
            PerformRelogon();
        return TRUE;
    case IDM_NAV_RECHARGE:
    {
        CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
        if (pUserInfo == nullptr)
            return TRUE;
        CString url = CLobbyUnits::GetRechargeAddress();
        url += L"?account=";
        url += CLobbyUnits::PercentEncode(pUserInfo->GetGlobalUserData()->szAccounts);
        if (::IsWebAddress(url))
            ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, SW_SHOWDEFAULT);
        return TRUE;
    }
    case IDM_NAV_BANK:
        m_FoyerBank.OpenBank();
        return TRUE;
    case IDM_NAV_CENTER:
        // The user-service centre, modal, on its first page.
        RunUserCenter(USER_CENTER_PAGE_ACCOUNT);
        return TRUE;
    case IDM_FRAME_RESTORE_MENU:
        if (IsIconic())
            ShowWindow(SW_RESTORE);
        return TRUE;
    case IDM_FRAME_MAX_MENU:
        if (IsIconic())
            ShowWindow(SW_RESTORE);
        MaximizeFrame();
        return TRUE;
    case IDM_OPEN_LOGON:
        m_AccountMission.OpenLogonDialog();
        return TRUE;
    case IDM_SWITCH_ACCOUNT:
        PerformRelogon();
        return TRUE;
    case IDM_OPEN_OPTIONS:
    {
        CDlgOptions options(this);
        options.DoModal();
        return TRUE;
    }
    default:
        return CFrameWnd::OnCommand(wParam, lParam);
    }
}

void CFoyerFrame::PerformRelogon()
{
    if (CLobbyUnits* pUnits = CLobbyUnits::GetInstance())
        pUnits->DeleteUserCookie();
    if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        pUserInfo->ResetUserInfoData();
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->SendLobbyEvent(LOBBY_EVENT_LOGOFF, 0);
}

BOOL CFoyerFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message)
    {
    case WM_TRAY_NOTIFY:
        if (lParam == WM_LBUTTONDOWN || lParam == WM_LBUTTONDBLCLK)
            ShowPendingWhisper();
        else if (lParam == WM_RBUTTONDOWN || lParam == WM_RBUTTONDBLCLK)
            ShowFrameMenu();
        *pResult = 0;
        return TRUE;
    case WM_LOBBY_EVENT:
        OnLobbyEvent(LOWORD(wParam), lParam);
        *pResult = 0;
        return TRUE;
    case WM_SHOW_LOGON:
        m_AccountMission.OpenLogonDialog();
        *pResult = 0;
        return TRUE;
    case WM_BANK_AMOUNTS:
    {
        // The amounts come as a pointer, so only a send from this thread (the bank window
        // lives on it) is taken; posted ones never get here (PreTranslateMessage).
        *pResult = 0;
        if (wParam == 0 || ::InSendMessage())
            return TRUE;
        const INT64* pAmounts = reinterpret_cast<const INT64*>(wParam);
        if (CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance())
        {
            pUserInfo->GetGlobalUserData()->lUserScore = pAmounts[0];
            pUserInfo->GetGlobalUserData()->lUserInsure = pAmounts[1];
        }
        m_UserInfoPanel.Invalidate(TRUE);
        return TRUE;
    }
    case WM_UPDATE_FINISHED:
        m_AccountMission.OnUpdateFinished(wParam == 1);
        *pResult = 0;
        return TRUE;
    case kPopupSystemMenu:
        ShowFrameMenu();
        *pResult = 0;
        return TRUE;
    default:
        return CFrameWnd::OnMessage(message, wParam, lParam, pResult);
    }
}

void CFoyerFrame::OnLobbyEvent(WORD wEventID, LPARAM lParam)
{
    switch (wEventID)
    {
    case LOBBY_EVENT_LOGON:
        ShowWindow(SW_SHOW);
        SetForegroundWindow();
        ShowGameList(1);
        if (CLobbyUnits* pUnits = CLobbyUnits::GetInstance())
            pUnits->WriteUserCookie();
        // Safety tip: modal inside the logon's send, for an account not bound to this machine.
        RunSafePromptAfterLogon();
        return;
    case LOBBY_EVENT_ENTER_SERVER:
    {
        WORD wKindID = LOWORD(lParam);
        WORD wServerID = HIWORD(lParam);
        m_GameListStore.RefreshKindVersion(wKindID);
        if (wKindID == 0 || wServerID == 0)
            return;
        if (CGameServerEntry* pServerEntry = m_GameListStore.FindServer(wServerID))
            EnterRoomServer(pServerEntry);
        return;
    }
    case LOBBY_EVENT_LOGOFF:
        m_ViewTabBar.SelectViewWindow(&m_BrowserPane);
        if (!DeleteAllRoomViews())
            return;
        m_FoyerBank.DeleteBank();
        ShowWindow(SW_HIDE);
        m_AccountMission.OpenLogonDialog();
        return;
    default:
        return;
    }
}

CWnd* CFoyerFrame::EnterRoomServer(CGameServerEntry* pServerEntry)
{
    if (pServerEntry == nullptr || !IsUserLoggedOn())
        return nullptr;
    const tagGameServer& server = pServerEntry->GetGameServer();
    for (INT i = 0; i < m_RoomViewItems.GetCount(); ++i)
    {
        if (m_RoomViewItems[i]->GetServerID() == server.wServerID)
        {
            ActiveRoomView(m_RoomViewItems[i]);
            return m_RoomViewItems[i];
        }
    }
    if (m_pRoomViewEnter != nullptr)
    {
        if (m_pRoomViewEnter->GetServerID() == server.wServerID)
            return nullptr;
        WCHAR szText[128];
        _snwprintf(szText, ARRAYSIZE(szText), L"正在进入 [ %s ] 游戏房间中，请稍后等待片刻...",
                   m_pRoomViewEnter->GetServerName());
        szText[ARRAYSIZE(szText) - 1] = 0;
        m_pRoomViewKit->ShowMessage(this, nullptr, szText, MB_ICONEXCLAMATION, 30);
        return m_pRoomViewEnter;
    }
    if (m_RoomViewItems.GetCount() > 0)
    {
        m_pRoomViewKit->ShowMessage(this, nullptr, L"您已经在游戏房间中了，请关闭当前游戏房间后再次尝试！",
                                    MB_ICONQUESTION, 60);
        return nullptr;
    }

    CGameKindEntry* pKindEntry = pServerEntry->GetGameKindEntry();
    if (pKindEntry == nullptr)
        return nullptr;
    if (!pKindEntry->IsClientInstalled() && pKindEntry->ReadClientVersion() == 0)
    {
        const tagGameKind& kind = pKindEntry->GetGameKind();
        if (CLobbyUnits* pUnits = CLobbyUnits::GetInstance())
            pUnits->QueueClientDownload(kind.szKindName, kind.szProcessName, kind.wKindID, server.wServerID);
        return nullptr;
    }
    if (IGameListSink* pSink = m_GameListStore.GetGameListSink())
        pSink->OnGameItemUpdate(pKindEntry);

    // The room's template holds a rich edit.
    AfxInitRichEdit2();
    CRoomView* pRoomView = m_pRoomViewKit->CreateRoomView();
    if (pRoomView == nullptr)
        return nullptr;
    m_pRoomViewEnter = pRoomView;
    bool bStarted = pRoomView->Create(IDD_ROOM_VIEW, this) != FALSE && pRoomView->GetRaisedText()[0] == 0;
    if (bStarted)
        bStarted = pRoomView->ConnectServer(pServerEntry, m_wRoomEntryWord, m_dwRoomEntryValue);
    if (bStarted)
        return pRoomView;

    WCHAR szRaised[128];
    lstrcpynW(szRaised, pRoomView->GetRaisedText()[0] != 0 ? pRoomView->GetRaisedText() : L"游戏房间创建失败！",
              ARRAYSIZE(szRaised));
    m_pRoomViewEnter = nullptr;
    if (pRoomView->m_hWnd != nullptr)
        pRoomView->DestroyWindow(); // the view deletes itself with its window
    else
        delete pRoomView;
    m_pRoomViewKit->ShowMessage(this, server.szServerName, szRaised, MB_ICONERROR, 0);
    return nullptr;
}

bool CFoyerFrame::ActiveRoomView(CRoomView* pRoomView)
{
    if (pRoomView == nullptr)
        return true;
    if (pRoomView == m_pRoomViewEnter)
    {
        m_pRoomViewEnter = nullptr;
        m_RoomViewItems.Add(pRoomView);
        m_ViewTabBar.InsertViewItem(pRoomView, pRoomView->GetKindName(),
                                    static_cast<WORD>(m_GameListTree.GetKindImageIndex(pRoomView->GetKindID())));
    }
    m_ViewTabBar.SelectViewWindow(pRoomView);
    return true;
}

bool CFoyerFrame::DeleteRoomView(CRoomView* pRoomView)
{
    INT nIndex = -1;
    for (INT i = 0; i < m_RoomViewItems.GetCount(); ++i)
        if (m_RoomViewItems[i] == pRoomView)
            nIndex = i;
    const bool bEntering = pRoomView != nullptr && pRoomView == m_pRoomViewEnter;
    if (!bEntering && nIndex < 0)
        return false;

    if (pRoomView->IsPlayingGame())
    {
        if (m_pRoomViewKit->ShowMessage(this, nullptr, L"您正在游戏中，强行退出将被扣分，确实要强退吗？",
                                        MB_ICONQUESTION | MB_YESNO, 0) != IDYES)
            return false;
        pRoomView->OnEventProcessClose(0);
    }
    if (bEntering)
    {
        m_pRoomViewEnter = nullptr;
        pRoomView->DestroyWindow();
        return true;
    }
    m_RoomViewItems.RemoveAt(nIndex);
    m_ViewTabBar.DeleteViewItem(pRoomView);
    // The view deletes itself with its window.
    pRoomView->DestroyWindow();
    m_ViewTabBar.SelectViewWindow(&m_BrowserPane);
    return true;
}

bool CFoyerFrame::DeleteAllRoomViews()
{
    if (m_pRoomViewEnter != nullptr && !DeleteRoomView(m_pRoomViewEnter))
        return false;
    while (m_RoomViewItems.GetCount() > 0)
    {
        if (!DeleteRoomView(m_RoomViewItems[0]))
            return false;
    }
    return true;
}

void CFoyerFrame::CloseRoomOfCurrentTab()
{
    const WORD wCurrent = m_ViewTabBar.GetCurrentIndex();
    if (wCurrent == 0 || wCurrent == CViewTabBar::INVALID_INDEX || wCurrent > m_RoomViewItems.GetCount())
        return;
    DeleteRoomView(m_RoomViewItems[wCurrent - 1]);
}

CRoomView* CFoyerFrame::GetRoomViewItem(INT nIndex) const
{
    return nIndex >= 0 && nIndex < m_RoomViewItems.GetCount() ? m_RoomViewItems[nIndex] : nullptr;
}

void CFoyerFrame::SetRoomViewKit(CRoomViewKit* pKit)
{
    m_pRoomViewKit = pKit != nullptr ? pKit : CRoomViewKit::GetDefaultKit();
}

bool CFoyerFrame::DeleteRoomServer(WORD wKindID, WORD wServerID)
{
    m_GameListStore.DeleteServer(wServerID);
    CGameKindEntry* pKindEntry = m_GameListStore.FindKind(wKindID);
    IGameListSink* pSink = m_GameListStore.GetGameListSink();
    if (pKindEntry != nullptr && pSink != nullptr && m_GameListTree.IsKindItemEmpty(wKindID))
    {
        pSink->OnGameItemDelete(pKindEntry);
        pSink->OnGameItemInsert(pKindEntry);
        pSink->OnGameKindFinish(wKindID);
    }
    return true;
}

void CFoyerFrame::UpdateInsureScore(WORD wKindID, INT64 lScore)
{
    m_FoyerBank.UpdateScore(wKindID, lScore);
}

void CFoyerFrame::Release()
{
    if (m_hWnd != nullptr)
        DestroyWindow(); // the frame deletes itself with its window
    else
        delete this;
}

void* CFoyerFrame::QueryInterface(REFGUID, DWORD)
{
    return nullptr;
}

void CFoyerFrame::UpdateUserFace(DWORD dwUserID, WORD wFaceID)
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr || dwUserID == 0 || pUserInfo->GetGlobalUserData()->dwUserID != dwUserID)
        return;
    tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
    pUserData->wFaceID = wFaceID;
    pUserData->dwCustomID = 0;
    std::memset(&pUserData->CustomFaceInfo, 0, sizeof(pUserData->CustomFaceInfo));
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->PostLobbyEvent(LOBBY_EVENT_USER_UPDATE, 0);
}

void CFoyerFrame::UpdateUserCustomFace(DWORD dwUserID, DWORD dwCustomID, const tagCustomFaceInfo& CustomFaceInfo)
{
    CGlobalUserInfo* pUserInfo = CGlobalUserInfo::GetInstance();
    if (pUserInfo == nullptr || dwUserID == 0 || pUserInfo->GetGlobalUserData()->dwUserID != dwUserID)
        return;
    tagGlobalUserData* pUserData = pUserInfo->GetGlobalUserData();
    pUserData->dwCustomID = dwCustomID;
    pUserData->CustomFaceInfo = CustomFaceInfo;
    if (CLobbyEventHub* pHub = CLobbyEventHub::GetInstance())
        pHub->PostLobbyEvent(LOBBY_EVENT_USER_UPDATE, 0);
    if (m_pRoomViewEnter != nullptr)
        m_pRoomViewEnter->UpdateUserCustomFace(dwUserID, dwCustomID, CustomFaceInfo);
    for (INT i = 0; i < m_RoomViewItems.GetCount(); ++i)
        m_RoomViewItems[i]->UpdateUserCustomFace(dwUserID, dwCustomID, CustomFaceInfo);
}

void CFoyerFrame::UpdateRecentGame(WORD wKindID)
{
    m_GameListTree.UpdateRecentGame(wKindID, m_GameListStore.FindKind(wKindID));
}

void CFoyerFrame::SetRoomEntryValues(WORD wEntryWord, DWORD dwEntryValue)
{
    m_wRoomEntryWord = wEntryWord;
    m_dwRoomEntryValue = dwEntryValue;
}

void CFoyerFrame::ShowGameList(BYTE cbMode)
{
    BYTE bHide = m_bGameListHidden;
    if (cbMode == 0)
        bHide = 1;
    else if (cbMode == 1)
        bHide = 0;
    else
        bHide = bHide ? 0 : 1;
    if (bHide == m_bGameListHidden)
        return;
    m_bGameListHidden = bHide;
    m_bLayoutPlaced = 0;
    m_btGameList.SetButtonImage(IDB_BT_GAME_LIST, bHide ? L"BT_GAME_LIST_SHOW" : L"BT_GAME_LIST_HIDE",
                                AfxGetInstanceHandle(), true, false);
    m_btGameList.Invalidate(FALSE);
    m_GameListTree.ShowWindow(bHide ? SW_HIDE : SW_SHOW);
    m_UserInfoPanel.ShowWindow(bHide ? SW_HIDE : SW_SHOW);
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
}

void CFoyerFrame::OpenBrowserPage(LPCWSTR pszURL, BYTE bHideList)
{
    m_BrowserPane.Navigate(pszURL);
    m_ViewTabBar.SelectViewWindow(&m_BrowserPane);
    CParameterGlobal* pParameter = CParameterGlobal::GetInstance();
    if (bHideList == 1 && pParameter && pParameter->bFullScreenBrowse == 1)
        ShowGameList(0);
}

bool CFoyerFrame::AddPendingWhisper(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || pWnd->IsWindowVisible())
        return false;
    for (int i = 0; i < m_PendingWhisper.GetCount(); ++i)
        if (m_PendingWhisper[i] == pWnd)
            return false;
    m_PendingWhisper.Add(pWnd);
    if (m_PendingWhisper.GetCount() == 1)
    {
        m_cbBlinkPhase = 1;
        SetTimer(IDT_TRAY_BLINK, 500);
        m_SystemTrayIcon.ShowTrayIcon(LoadProgramIcon(IDI_TRAY_BLINK));
    }
    return true;
}

bool CFoyerFrame::RemovePendingWhisper(CWnd* pWnd)
{
    for (int i = 0; i < m_PendingWhisper.GetCount(); ++i)
    {
        if (m_PendingWhisper[i] != pWnd)
            continue;
        m_PendingWhisper.RemoveAt(i);
        if (m_PendingWhisper.GetCount() == 0)
            StopTrayBlink();
        return true;
    }
    return false;
}

bool CFoyerFrame::ShowPendingWhisper()
{
    if (m_PendingWhisper.GetCount() == 0)
        return false;
    CWnd* pWnd = m_PendingWhisper[0];
    m_PendingWhisper.RemoveAt(0);
    if (pWnd->m_hWnd != nullptr)
        BringToFront(pWnd->m_hWnd);
    if (m_PendingWhisper.GetCount() == 0)
        StopTrayBlink();
    return true;
}

void CFoyerFrame::StopTrayBlink()
{
    m_cbBlinkPhase = 0;
    KillTimer(IDT_TRAY_BLINK);
    m_SystemTrayIcon.ShowTrayIcon(LoadProgramIcon(IDI_FOYER));
}

void CFoyerFrame::ShowFrameMenu()
{
    CSkinMenu menu;
    if (!menu.CreateMenu())
        return;
    bool bShown = IsWindowVisible() && !IsIconic();
    menu.AppendMenuW(IDM_FRAME_RESTORE_MENU, L"还原", bShown ? MF_GRAYED : 0);
    menu.AppendMenuW(IDM_FRAME_MIN_MENU, L"最小化", (IsIconic() && !IsWindowVisible()) ? MF_GRAYED : 0);
    menu.AppendMenuW(IDM_FRAME_MAX_MENU, L"最大化");
    menu.AppendSeparator();
    menu.AppendMenuW(IDM_OPEN_OPTIONS, L"系统设置");
    menu.AppendSeparator();
    menu.AppendMenuW(IDM_FRAME_CLOSE, L"退出游戏");
    SetForegroundWindow();
    menu.TrackPopupMenu(this);
}

void CFoyerFrame::OnSplitterEvent(UINT, int, int)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
}

void CFoyerFrame::OnViewTabSelect(WORD, CWnd*)
{
}

BOOL CFoyerFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_BANK_AMOUNTS)
        return TRUE;
    if (m_ToolTip.m_hWnd != nullptr)
        m_ToolTip.RelayEvent(pMsg);
    return CFrameWnd::PreTranslateMessage(pMsg);
}
