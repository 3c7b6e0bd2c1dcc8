/*
 * Runs the close enquiry as a window the size of its background picture and ends it with the id of
 * the button pressed. OnInitDialog loads the picture first, because the window size, the place of
 * the close button and the cut-out shape are all taken from it. OnEraseBkgnd paints the same
 * picture, and OnLButtonDown lets the user drag the window by its upper part.
 */
#include <windows.h>

#include "lobby/shell/DlgQuitEnquire.h"

#include "lobby/shell/ViewTabBar.h"
#include "lobby/shell/WindowShape.h"
#include "platform/framework/ModuleState.h"

namespace
{
constexpr LPCWSTR kBackground = L"DLG_ENQUIRE_BACK";

HINSTANCE BitmapModule(UINT uID)
{
    // When the search finds no module with the bitmap, the program's own instance is used.
    HINSTANCE hInstance = AfxFindResourceHandle(MAKEINTRESOURCEW(uID), RT_BITMAP);
    return hInstance ? hInstance : AfxGetInstanceHandle();
}
} // namespace

CDlgQuitEnquire::CDlgQuitEnquire(CWnd* pParentWnd) : CDialog(IDD_QUIT_ENQUIRE, pParentWnd)
{
}

CDlgQuitEnquire::~CDlgQuitEnquire() = default;

bool CDlgQuitEnquire::IsRoomTabCurrent()
{
    CViewTabBar* pBar = CViewTabBar::GetInstance();
    if (pBar == nullptr)
        return false;
    // With a room's tab at index 2 the answer is true; index 0 and INVALID_INDEX both give false.
    const WORD wCurrent = pBar->GetCurrentIndex();
    return wCurrent != 0 && wCurrent != CViewTabBar::INVALID_INDEX;
}

BOOL CDlgQuitEnquire::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(L"温馨提示");

    HINSTANCE hBack = AfxFindResourceHandle(kBackground, L"PNG");
    if (hBack && m_ImageBack.IsNull())
        m_ImageBack.LoadImageW(hBack, kBackground);
    const int cx = m_ImageBack.IsNull() ? 0 : m_ImageBack.GetWidth();
    const int cy = m_ImageBack.IsNull() ? 0 : m_ImageBack.GetHeight();
    if (cx > 0 && cy > 0)
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_btCancel.SubclassDlgItem(IDCANCEL, this);
    m_btQuitLobby.SubclassDlgItem(IDC_QUIT_LOBBY, this);
    m_btQuitRoom.SubclassDlgItem(IDC_QUIT_ROOM, this);
    m_btSwitchAccount.SubclassDlgItem(IDC_SWITCH_ACCOUNT, this);
    // Decided once, at opening: the button does not follow later tab changes.
    m_btQuitRoom.EnableWindow(IsRoomTabCurrent());

    m_btCancel.SetButtonImage(IDB_ENQUIRE_CLOSE, BitmapModule(IDB_ENQUIRE_CLOSE), false, true);
    m_btQuitLobby.SetButtonImage(IDB_ENQUIRE_QUIT, BitmapModule(IDB_ENQUIRE_QUIT), false, true);
    const UINT uFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    m_btCancel.SetWindowPos(nullptr, cx - 27, 36, 0, 0, uFlags);
    m_btQuitLobby.SetWindowPos(nullptr, 374, 190, 0, 0, uFlags);
    m_btQuitRoom.SetWindowPos(nullptr, 288, 190, 0, 0, uFlags);
    m_btSwitchAccount.SetWindowPos(nullptr, 202, 190, 0, 0, uFlags);

    CenterWindow();
    ShapeWindow();
    return FALSE;
}

void CDlgQuitEnquire::ShapeWindow()
{
    if (m_ImageBack.IsNull())
        return;
    // Only the two bands are shaped: below and right of them the key stays visible.
    const LONG cx = m_ImageBack.GetWidth();
    const LONG cy = m_ImageBack.GetHeight();
    // The second band starts at row 131, where the first ends, so no pixel is covered twice.
    ShapeWindowFromPicture(*this, m_ImageBack, kShapeKey,
                           {RECT{0, 0, cx, kShapeTopBand}, RECT{0, kShapeTopBand, kShapeLeftBand, cy}});
}

BOOL CDlgQuitEnquire::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam))
    {
    case IDC_QUIT_LOBBY:
    case IDC_QUIT_ROOM:
    case IDC_SWITCH_ACCOUNT:
        if (HIWORD(wParam) == BN_CLICKED)
        {
            // The button's id is itself the dialog's result, so these ids must stay distinct from
            // IDCANCEL.
            EndDialog(LOWORD(wParam));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// Empty so that IDOK does not reach the base class's handler.
void CDlgQuitEnquire::OnOK()
{
}

BOOL CDlgQuitEnquire::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // White shows wherever the picture is transparent or does not reach.
    pDC->FillSolidRect(&rcClient, RGB(255, 255, 255));
    if (!m_ImageBack.IsNull())
        m_ImageBack.DrawImage(pDC, 0, 0);
    return TRUE;
}

void CDlgQuitEnquire::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
    // Only client rows 0 to 160 act as a caption.
    if (point.y > 160)
        return;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    // A caption press makes Windows run its own move loop; that message carries screen
    // coordinates, hence the conversion.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
}
