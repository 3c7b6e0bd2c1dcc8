/*
 * Paints the whole face of a combo box, and the frame and items of its drop list, in place of the
 * system's look. Initialization takes over the edit part and the list; RectifyControl then places
 * the drop button and the edit part from the client size and the strip's cell size. OnPaint draws
 * from that stored rectangle and the hover flag, which the mouse and timer handlers change before
 * they repaint the button's area. Colours come from one static attribute object shared by the
 * combo boxes and their lists.
 */
#include <windows.h>

#include "ui/images/BitImage.h"
#include "ui/skin/SkinComboBox.h"
#include "ui/skin/SkinControlSupport.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinResourceManager.h"
#include "ui/skin/VeneerModule.h"

CSkinComboBoxAttribute CSkinComboBox::m_SkinAttribute;

namespace {

constexpr UINT_PTR kHoverTimer = 10;
constexpr UINT kDefaultStrip = 2025;
constexpr int kStripCells = 5;

// The owner's strip when it named one, else the library's.
void LoadStrip(CBitImage& strip, HINSTANCE hResInstance, UINT uButtonImage)
{
    // Both must be given: an id without a module, or a module with id 0, picks the default strip.
    if (hResInstance && uButtonImage)
        strip.LoadFromResource(hResInstance, uButtonImage);
    else
        strip.LoadFromResource(Veneer::GetModule(), kDefaultStrip);
}

} // namespace

CSkinComboBoxAttribute::CSkinComboBoxAttribute()
    : m_uButtonWidth(0), m_crEnableBack(0), m_crDisableBack(0), m_crEnableBorder(0), m_crDisableBorder(0)
{
}

CSkinComboBoxAttribute::~CSkinComboBoxAttribute() = default;

// The argument is ignored: these are fixed values, not scheme colours, and a second call sets them
// back.
bool CSkinComboBoxAttribute::Initialization(CSkinRenderManager*)
{
    m_uButtonWidth = 16;
    m_crEnableBack = RGB(255, 255, 255);
    m_crDisableBack = RGB(125, 125, 125);
    m_crEnableBorder = RGB(92, 100, 105);
    m_crDisableBorder = RGB(92, 100, 105);
    return true;
}

// ---- Drop list

CSkinComboBoxList::CSkinComboBoxList() = default;
CSkinComboBoxList::~CSkinComboBoxList() = default;

void CSkinComboBoxList::OnNcPaint()
{
    // The system paints its own border and scroll bars first; a frame drawn before this would be
    // painted over.
    Default();
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    // A window DC has its origin at the window's corner, so the screen rectangle is moved there:
    // (300,200)-(420,320) becomes (0,0)-(120,120).
    rcWindow.OffsetRect(-rcWindow.left, -rcWindow.top);
    if (HDC hDC = ::GetWindowDC(m_hWnd))
    {
        VeneerControls::FrameSolid(hDC, rcWindow, CSkinComboBox::m_SkinAttribute.m_crEnableBorder);
        ::ReleaseDC(m_hWnd, hDC);
    }
}

void CSkinComboBoxList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // An empty list can ask for drawing with item -1, which has no text to fetch.
    if (!lpDrawItemStruct || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CRect rcItem(lpDrawItemStruct->rcItem);
    CBufferDC buffer(lpDrawItemStruct->hDC, rcItem);
    if (!buffer.IsValid())
        return;
    HDC hDC = buffer.GetSafeHdc();
    // Declared after the buffer, so the font is deselected while the buffer's DC still exists.
    CScopedSelect font(hDC, CSkinResourceManager::GetSkinFont(m_hWnd));

    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    const CRect rcFill = buffer.GetRect();
    buffer.FillSolidRect(&rcFill, bSelected ? RGB(10, 36, 106) : RGB(255, 255, 255));
    ::SetTextColor(hDC, bSelected ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ::SetBkMode(hDC, TRANSPARENT);

    CString strText;
    GetText(static_cast<int>(lpDrawItemStruct->itemID), strText);
    // Measured from the item's own corner, not the list's: in an item 100 wide the text runs from
    // x 4 to 92.
    CRect rcText(4, 0, rcItem.Width() - 8, rcItem.Height());
    ::DrawTextW(hDC, strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER);
}

// ---- Combo box

CSkinComboBox::CSkinComboBox()
    : m_bHovering(false), m_bDrawBorder(true), m_bRenderImage(false), m_uButtonImage(0),
      m_hResInstance(nullptr)
{
}

CSkinComboBox::~CSkinComboBox() = default;

void CSkinComboBox::SetButtonImage(HINSTANCE hResInstance, UINT uButtonImage, CSize& size)
{
    m_hResInstance = hResInstance;
    m_uButtonImage = uButtonImage;
    if (!::IsWindow(m_hWnd))
        return;
    // Index -1 addresses the selection field, not the list items. The button is placed again below
    // even if the height stays the same, since the new strip can have another cell size.
    SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), size.cy);
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinComboBox::SetHeight(int nHeight)
{
    if (!::IsWindow(m_hWnd))
        return;
    SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), LOWORD(nHeight));
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinComboBox::SetDrawBorad(bool bDrawBorder)
{
    m_bDrawBorder = bDrawBorder;
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CSkinComboBox::SetRenderImage(bool bRenderImage)
{
    m_bRenderImage = bRenderImage;
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CSkinComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    lpMeasureItemStruct->itemWidth = 0;
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(GetItemHeight(-1));
}

void CSkinComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    Initialization();
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
}

void CSkinComboBox::Initialization()
{
    m_bHovering = false;
    COMBOBOXINFO info{};
    // While the window is still being made the parts do not exist: WM_CREATE comes back here.
    if (!::IsWindow(m_hWnd) || !GetComboBoxInfo(&info))
        return;
    // This can run twice for one window, so a part that is already taken over is left alone.
    // Without an edit part the item handle can be the combo box itself, which must not be
    // subclassed as an edit.
    if (info.hwndItem && info.hwndItem != m_hWnd && !m_SkinComboBoxEdit.GetSafeHwnd())
        m_SkinComboBoxEdit.SubclassWindow(info.hwndItem);
    if (info.hwndList && !m_SkinComboBoxList.GetSafeHwnd())
        m_SkinComboBoxList.SubclassWindow(info.hwndList);
}

// The arguments are ignored in favour of the current client size. With a client of 120 x 24 and a
// strip of 80 x 16, a cell is 16 x 16 and the margin 4, so the button covers x 100 to 116 and y 4
// to 20. The edit part starts at 6,6 and is 94 wide, ending where the button begins.
void CSkinComboBox::RectifyControl(int, int)
{
    if (!::IsWindow(m_hWnd))
        return;
    CBitImage strip;
    LoadStrip(strip, m_hResInstance, m_uButtonImage);

    CRect rcClient;
    GetClientRect(&rcClient);
    const int nWidth = rcClient.Width();
    const int nHeight = rcClient.Height();
    const int cxCell = strip.GetWidth() / kStripCells;
    const int cyCell = strip.GetHeight();
    const int nMargin = (nHeight - cyCell) / 2;
    m_rcDropButton.SetRect(nWidth - nMargin - cxCell, nMargin, nWidth - nMargin, nMargin + cyCell);

    if (m_SkinComboBoxEdit.GetSafeHwnd())
        m_SkinComboBoxEdit.MoveWindow(6, (nHeight - 12) / 2, nWidth - cxCell - 10, 12);
}

void CSkinComboBox::DrawControlView(CDC* pDC)
{
    // Loaded afresh for each paint, so recolouring always starts from the resource's own colours
    // and never builds up on an earlier scheme.
    CBitImage strip;
    LoadStrip(strip, m_hResInstance, m_uButtonImage);
    CSkinRenderManager* pRender = CSkinRenderManager::GetInstance();
    if (m_bRenderImage && pRender && !strip.IsNull())
        pRender->RenderImage(strip);

    const CSkinComboBoxAttribute& attr = m_SkinAttribute;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nWidth = rcClient.Width();
    const int nHeight = rcClient.Height();
    const DWORD dwType = GetStyle() & 0x0003;
    const bool bEnabled = IsWindowEnabled() != FALSE;

    if (dwType == CBS_DROPDOWN || GetCurSel() == CB_ERR)
        pDC->FillSolidRect(1, 1, nWidth - 2, nHeight - 2,
                           bEnabled ? attr.m_crEnableBack : CSkinDialog::m_SkinAttribute.m_crBackGround);

    if (dwType == CBS_DROPDOWNLIST)
    {
        // With the focus the fill stops two rows above the bottom, so the look depends on focus;
        // OnKillFocus invalidates for that reason.
        const bool bFocus = ::GetFocus() == m_hWnd;
        pDC->FillSolidRect(0, 0, nWidth, bFocus ? nHeight - 2 : nHeight, attr.m_crEnableBack);
        CString strText = GetWindowText();
        CScopedSelect font(pDC, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        CRect rcText(4, 0, nWidth, nHeight);
        pDC->DrawText(strText, &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(nOldMode);
    }

    // The first match wins: a border switched off takes the face colour and blends in, and a
    // disabled box keeps its fixed colour even when scheme recolouring is on.
    COLORREF crBorder = attr.m_crEnableBorder;
    if (!m_bDrawBorder)
        crBorder = attr.m_crEnableBack;
    else if (!bEnabled)
        crBorder = attr.m_crDisableBorder;
    else if (m_bRenderImage)
        crBorder = VeneerControls::SchemeColor(0.77, 0.65);
    // Comes after the fills, because the drop-down list's fill also covers the edge pixels.
    pDC->Draw3dRect(&rcClient, crBorder, crBorder);

    if (strip.IsNull())
        return;
    // Disabled beats dropped, and dropped beats hover. With 16-pixel cells, hover reads the strip
    // from x = 48.
    int nCell = 0;
    if (!bEnabled)
        nCell = 4;
    else if (GetDroppedState())
        nCell = 1;
    else if (m_bHovering)
        nCell = 3;
    const int cxCell = strip.GetWidth() / kStripCells;
    strip.BitBlt(pDC->GetSafeHdc(), m_rcDropButton.left, m_rcDropButton.top, m_rcDropButton.Width(),
                 m_rcDropButton.Height(), nCell * cxCell, 0, SRCCOPY);
}

bool CSkinComboBox::VerdictOverButton(CPoint point, bool bScreenPoint)
{
    if (bScreenPoint)
        ScreenToClient(&point);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (!rcClient.PtInRect(point))
        return false;
    // Simple and drop-list combo boxes: the whole face opens the list.
    if (GetStyle() & CBS_SIMPLE)
        return true;
    // Reached for CBS_DROPDOWN only: its value 2 lacks the CBS_SIMPLE bit, while simple (1) and
    // drop-down list (3) both have it. Clicks beside the button then do not open the list.
    return m_rcDropButton.PtInRect(point);
}

void CSkinComboBox::RedrawDropButton()
{
    // OnPaint still runs the full drawing, but the paint DC clips it to this rectangle.
    RedrawWindow(&m_rcDropButton, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CSkinComboBox::OnSize(UINT nType, int cx, int cy)
{
    CComboBox::OnSize(nType, cx, cy);
    RectifyControl(cx, cy);
}

void CSkinComboBox::OnPaint()
{
    CPaintDC dc(this);
    DrawControlView(&dc);
}

// Polls the cursor while the button is hovered, since moves stop arriving once the pointer is over
// another window, the edit part included. The tick that sees the pointer gone clears the flag and
// redraws; the following tick finds the flag clear and stops the timer.
void CSkinComboBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kHoverTimer)
    {
        CComboBox::OnTimer(nIDEvent);
        return;
    }
    if (!m_bHovering)
    {
        KillTimer(kHoverTimer);
        return;
    }
    CPoint point;
    ::GetCursorPos(&point);
    if (!VerdictOverButton(point, true))
    {
        m_bHovering = false;
        RedrawDropButton();
    }
}

int CSkinComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base goes first so that the edit part and list exist when Initialization looks for them;
    // -1 is passed on to abort the creation.
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    Initialization();
    CRect rcClient;
    GetClientRect(&rcClient);
    RectifyControl(rcClient.Width(), rcClient.Height());
    return 0;
}

void CSkinComboBox::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    Invalidate(FALSE);
}

void CSkinComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    CComboBox::OnMouseMove(nFlags, point);
    // The flag lets one entry cause one redraw and one SetTimer, however many moves follow.
    if (m_bHovering || !VerdictOverButton(point, false))
        return;
    m_bHovering = true;
    RedrawDropButton();
    SetTimer(kHoverTimer, 10);
}

BOOL CSkinComboBox::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased; OnPaint draws the face, and a separate erase would
    // flicker.
    return TRUE;
}

void CSkinComboBox::OnLButtonDown(UINT, CPoint point)
{
    // Taken first: moving the focus off the edit part rolls an open list up, and the click
    // must then leave it closed instead of opening it again.
    const BOOL bDropped = GetDroppedState();
    SetFocus();
    if (!VerdictOverButton(point, false))
        return;
    // Asks for the opposite of the state read before the focus moved. The base handler is not
    // called, so the system's own toggle cannot undo this one.
    ShowDropDown(!bDropped);
    RedrawDropButton();
}

void CSkinComboBox::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The second click of a quick pair arrives as a double click; treating it as a press makes it
    // toggle the list too.
    OnLButtonDown(nFlags, point);
}

BOOL CSkinComboBox::ReflectCommand(UINT nCode)
{
    if (nCode == CBN_CLOSEUP)
        OnCbnCloseup();
    // The owner still hears of it.
    return FALSE;
}

void CSkinComboBox::OnCbnCloseup()
{
    // The button leaves its pressed cell and the selected text may have changed, so the whole face
    // is repainted.
    Invalidate(FALSE);
}
