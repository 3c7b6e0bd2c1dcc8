// The frame window's creation: styles, caption buttons, side panel, splitter, tooltips,
// the size at creation, the view and the Flash window.
#include <windows.h>

#include "game-frame/app/TableshellWnd.h"

#include "game-frame/app/GlobalUnits.h"
#include "game-frame/app/TableshellWndResource.h"
#include "game-frame/dialogs/GameOptionItem.h"
#include "game-frame/view/TableshellView.h"
#include "platform/keel/KivRegKey.h"
#include "ui/images/Glint.h"

namespace
{
// WS_EX_CLIENTEDGE, WS_EX_WINDOWEDGE and bit 0x00800000: the frame draws its own border.
constexpr DWORD kRemovedExStyles = 0x00800300;
constexpr COLORREF kSplitterColour = RGB(43, 120, 185);
constexpr LPCWSTR kInterfaceKey = L"Option\\Interface";
constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE;

void SetPicture(CSkinButton& button, UINT uBitmapID)
{
    button.SetButtonImage(uBitmapID, TableshellResourceModule(), false, false);
}
} // namespace

int CTableshellWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the system draws no title bar. The two
    // box bits are added in the same call.
    ModifyStyle(WS_CAPTION, WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    ModifyStyleEx(kRemovedExStyles, 0);

    // Without the global units or one of the modules, the pointers get no value here. That is why
    // each use below, and the one in RectifyControl, tests for null first.
    if (CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance())
    {
        m_pIClientKernel = pGlobalUnits->QueryGlobalModule<IClientKernel>(GLOBAL_MODULE_CLIENT_KERNEL, IID_IClientKernel);
        m_pITableshellView =
            pGlobalUnits->QueryGlobalModule<ITableshellView>(GLOBAL_MODULE_TABLESHELL_VIEW, IID_ITableshellView);
    }

    // The order matters: the tooltips attach to buttons that must already have windows. Resizing
    // in SetInitialPosition can already run OnSize, at a time when the view and the Flash window
    // do not exist yet.
    CreateCaptionButtons();
    CreateControlPanel();
    CreateSplitter();
    AddToolTips();
    SetInitialPosition();

    if (m_pITableshellView != nullptr)
        m_pITableshellView->CreateGameViewWnd(this, kGameViewID);

    m_FlashControl.CreateControl(this, CRect(0, 0, TableshellFrame::kFlashSize, TableshellFrame::kFlashSize),
                                 static_cast<IFlashControlSink*>(this));
    m_FlashControl.ShowControl(SW_HIDE);

    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SetClientPropertySink(static_cast<IClientPropertySink*>(this));
    m_SkinScrollBar.InitScroolBar(this);

    // This last pass lays out again with the view and the Flash window in place, which an earlier
    // OnSize could not have moved.
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    return 0;
}

void CTableshellWnd::CreateCaptionButtons()
{
    // The buttons start with an empty rectangle. RectifyControl later gives them a position only,
    // with SWP_NOSIZE, so the layout never sets their size.
    const CRect rcEmpty(0, 0, 0, 0);
    m_btMin.Create(L"", kButtonStyle, rcEmpty, this, IDC_BT_MIN);
    m_btMax.Create(L"", kButtonStyle, rcEmpty, this, IDC_BT_MAX);
    m_btClose.Create(L"", kButtonStyle, rcEmpty, this, IDC_BT_CLOSE);
    m_btOption.Create(L"", kButtonStyle, rcEmpty, this, IDC_BT_OPTION);
    m_btSound.Create(L"", kButtonStyle, rcEmpty, this, IDC_BT_SOUND);
    m_btPrizePool.Create(L"", kButtonStyle, rcEmpty, this, IDC_BT_PRIZE_POOL);
    // kButtonStyle contains WS_VISIBLE, so this button has to be hidden explicitly to match its
    // IDB_BT_POOL_HIDDEN picture.
    m_btPrizePool.ShowWindow(SW_HIDE);

    const CGlobalUnits* pGlobalUnits = CGlobalUnits::GetInstance();
    // Without the global units the sound counts as not muted.
    const bool bMuted = pGlobalUnits != nullptr && pGlobalUnits->m_bMuteStatuts;
    SetPicture(m_btMin, IDB_BT_MIN);
    SetPicture(m_btMax, IDB_BT_MAX);
    SetPicture(m_btClose, IDB_BT_CLOSE);
    SetPicture(m_btOption, IDB_BT_OPTION);
    SetPicture(m_btSound, bMuted ? IDB_BT_MUTE : IDB_BT_SOUND);
    SetPicture(m_btPrizePool, IDB_BT_POOL_HIDDEN);
}

void CTableshellWnd::CreateControlPanel()
{
    // The panel switches to Tableshell's resources for its template and back.
    m_TableshellControl.CreateControl(this);
}

void CTableshellWnd::CreateSplitter()
{
    m_SkinSplitter.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSplitterID);
    m_SkinSplitter.SetSplitterEvent(this);
    m_SkinSplitter.SetSplitterColor(kSplitterColour);
    m_SkinSplitter.SetSplitterType(SplitterType_Vertical);

    // The panel's toggle sits on the splitter; its clicks still reach the frame.
    m_btControl.Create(L"", kButtonStyle, CRect(0, 0, 0, 0), this, IDC_BT_CONTROL);
    // From here on the button's position is relative to the splitter, and RectifyControl centres
    // it there instead of placing it with the frame's other children.
    m_btControl.SetParent(&m_SkinSplitter);
    UpdateControlButton();
}

void CTableshellWnd::AddToolTips()
{
    m_ToolTipCtrl.Create(this);
    m_ToolTipCtrl.Activate(TRUE);
    m_ToolTipCtrl.AddTool(&m_btMin, L"最小化");
    m_ToolTipCtrl.AddTool(&m_btMax, L"最大化");
    m_ToolTipCtrl.AddTool(&m_btClose, L"关闭游戏");
}

void CTableshellWnd::SetInitialPosition()
{
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    // These halves are defaults for single values missing from an opened key. A work area of 1920
    // by 1040 gives 960 by 520. If the key itself does not open, both sizes are passed as 0 and
    // bOpened tells InitialRect so.
    const DWORD dwHalfWidth = DWORD(rcWork.right - rcWork.left) / 2;
    const DWORD dwHalfHeight = DWORD(rcWork.bottom - rcWork.top) / 2;
    // Read only: the frame never writes these.
    CKivRegKey key;
    const bool bOpened = key.OpenRegKey(kInterfaceKey, false);
    const DWORD dwWidth = bOpened ? key.GetValue(L"ScreenWidth", dwHalfWidth) : 0;
    const DWORD dwHeight = bOpened ? key.GetValue(L"ScreenHeight", dwHalfHeight) : 0;
    // The rectangle is also kept as the normal size, in screen coordinates, before the window
    // takes it.
    m_rcNormalSize = TableshellFrame::InitialRect(rcWork, bOpened, dwWidth, dwHeight);
    ::SetWindowPos(m_hWnd, nullptr, m_rcNormalSize.left, m_rcNormalSize.top, m_rcNormalSize.Width(),
                   m_rcNormalSize.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTableshellWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
    // The kernel holds a pointer to this object as its property sink, so it is taken back before
    // the object goes away. Clearing the two module pointers afterwards sends any late call down
    // the null paths.
    if (m_pIClientKernel != nullptr)
        m_pIClientKernel->SetClientPropertySink(nullptr);
    m_pIClientKernel = nullptr;
    m_pITableshellView = nullptr;
    CGlint::Delete();
}
