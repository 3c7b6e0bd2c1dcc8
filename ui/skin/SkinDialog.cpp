/*
 * Paints a dialog's frame, title and caption buttons inside its client area and handles their
 * mouse input itself. RectifyResource runs at start, on resize and on new caption images: it
 * resets hover, press and fades, places the buttons and cuts the window's shape from an off-screen
 * painting. Drawing and hit testing share the button rectangles and state bytes. The mouse
 * handlers set the hovered or pressed index, and a timer moves the fade steps and redraws the
 * buttons. Colours, frame pictures and the fallback cell size sit in one static attribute object.
 */
#include <windows.h>

#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinDraw.h"
#include "ui/skin/VeneerModule.h"

namespace {

// Veneer's caption strips: close, maximise, restore, minimise.
constexpr UINT kCaptionStrip[4] = {2031, 2018, 2020, 2019};
constexpr UINT kCloseStrip = 2031;

// The band the title is centred in, and the caption buttons' top.
constexpr int kTitleTop = 20;
constexpr int kTitleBottom = 65;
constexpr int kButtonTop = 21;
constexpr int kButtonGap = 2;

// The region scan: magenta is looked for in the left 17 columns and the top 36 rows.
constexpr int kScanRight = 16;
constexpr int kScanBottom = 35;

// RDW_ERASENOW is enough for an immediate repaint, because the dialog does all its drawing in
// OnEraseBkgnd.
constexpr UINT kRedrawWhole = RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_ERASENOW;

SIZE CloseCellSize()
{
    // Reads the size of the whole strip; a 200 x 20 strip gives a cell of 40 x 20.
    SIZE size = {0, 0};
    Veneer::GetBitmapResourceSize(Veneer::GetModule(), MAKEINTRESOURCEW(kCloseStrip), size);
    return {size.cx / 5, size.cy};
}

// Carries SetWndFont's arguments through the enumeration's LPARAM. It may live on the stack, as
// EnumChildWindows returns only after the last callback.
struct FontTarget
{
    HWND hParent;
    HFONT hFont;
};

// The table order must match the button indexes, and the index must be 0 to 2, since it is not
// checked.
UINT HitCodeOf(int nIndex)
{
    static const UINT codes[3] = {HTCLOSE, HTMAXBUTTON, HTMINBUTTON};
    return codes[nIndex];
}

// Gives -1 for the caption and client codes, which callers read as "no button".
int IndexOfHitCode(UINT uHit)
{
    switch (uHit)
    {
    case HTCLOSE: return CSkinDialog::BUTTON_CLOSE;
    case HTMAXBUTTON: return CSkinDialog::BUTTON_MAX;
    case HTMINBUTTON: return CSkinDialog::BUTTON_MIN;
    default: return -1;
    }
}

} // namespace

// ---- CSkinDialogAttribute

CSkinDialogAttribute::CSkinDialogAttribute()
    : m_crTitleText(0), m_crSpareColor(0), m_crBackGround(0), m_crControlText(0),
      m_nButtonWidth(0), m_nButtonHeight(0), m_EncircleInfoView{}, m_EncircleInfoFrame{}
{
    // Constructed while Veneer.dll loads: sizes come from the resource headers only.
    m_DefaultFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH, L"宋体");
    const SIZE cell = CloseCellSize();
    m_nButtonWidth = cell.cx;
    m_nButtonHeight = cell.cy;

    tagEncircleResource resource = {L"SKIN_WND_TL", L"SKIN_WND_TM", L"SKIN_WND_TR", L"SKIN_WND_ML",
                                    L"SKIN_WND_MR", L"SKIN_WND_BL", L"SKIN_WND_BM", L"SKIN_WND_BR"};
    m_EncirclePNG.InitEncircleResource(resource, Veneer::GetModule());
    m_EncirclePNG.GetEncircleInfo(m_EncircleInfoFrame);
    m_EncircleInfoView = m_EncircleInfoFrame;
    // Only this copy gets the changed bottom border: drawing uses the frame record, while hit
    // testing reads the top border from the view record.
    m_EncircleInfoView.nBBorder = 8;
}

CSkinDialogAttribute::~CSkinDialogAttribute() = default;

bool CSkinDialogAttribute::Initialization(CSkinRenderManager*)
{
    m_crTitleText = RGB(255, 255, 255);
    m_crSpareColor = RGB(255, 255, 255);
    m_crBackGround = RGB(215, 241, 254);
    m_crControlText = RGB(10, 10, 10);
    // The constructor has normally made the font already; this is a second try if it holds no
    // handle.
    if (!m_DefaultFont.GetSafeHandle())
        m_DefaultFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH, L"宋体");
    // The old brush goes first, so a repeated call neither leaks it nor creates over a live
    // handle.
    m_brBackGround.DeleteObject();
    m_brBackGround.CreateSolidBrush(m_crBackGround);
    return true;
}

// ---- CSkinDialog

CSkinDialogAttribute CSkinDialog::m_SkinAttribute;

CSkinDialog::CSkinDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : CDialog(nIDTemplate, pParentWnd), m_cbHoverIndex(BUTTON_NONE), m_cbButtonDown(BUTTON_NONE),
      m_cbButtonState{}, m_bFadeTimer(false), m_wFadeStep{}, m_uTemplateID(nIDTemplate),
      m_rcButton{}
{
}

// The DPI helper was attached to this window's handle, so it lets go before the window is
// destroyed. Any derived part is already gone here, so virtual calls made during DestroyWindow
// stop at this class.
CSkinDialog::~CSkinDialog()
{
    m_SkinDPI.Detach();
    DestroyWindow();
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The title is drawn in the client area, so the system's caption is removed; SWP_FRAMECHANGED
    // makes the system work out the client area anew.
    ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);

    LPCWSTR pszTemplate = MAKEINTRESOURCEW(m_uTemplateID);
    m_SkinDPI.Attach(AfxFindResourceHandle(pszTemplate, RT_DIALOG), m_hWnd, pszTemplate, 96.0);
    SetWndFont(this, &m_SkinAttribute.m_DefaultFont);

    m_cbHoverIndex = BUTTON_NONE;
    m_cbButtonDown = BUTTON_NONE;
    m_cbButtonState[0] = m_cbButtonState[1] = m_cbButtonState[2] = 0;
    const DWORD dwStyle = GetStyle();
    // Without WS_SYSMENU no button is shown. With it alone, on a dialog that has a parent,
    // maximise and minimise would both be disabled, so both are hidden and only close remains.
    // Adding WS_MINIMIZEBOX shows all three, with maximise disabled.
    if (dwStyle & WS_SYSMENU)
    {
        m_cbButtonState[BUTTON_CLOSE] = STATE_SHOWN;
        m_cbButtonState[BUTTON_MAX] = STATE_SHOWN | ((dwStyle & WS_MAXIMIZEBOX) ? 0 : STATE_DISABLED);
        // GetParent also returns a popup's owner, so a dialog opened over another window counts as
        // having a parent.
        const bool bMinEnabled = (dwStyle & WS_MINIMIZEBOX) || ::GetParent(m_hWnd) == nullptr;
        m_cbButtonState[BUTTON_MIN] = STATE_SHOWN | (bMinEnabled ? 0 : STATE_DISABLED);
        if ((m_cbButtonState[BUTTON_MAX] & STATE_DISABLED) && (m_cbButtonState[BUTTON_MIN] & STATE_DISABLED))
            m_cbButtonState[BUTTON_MAX] = m_cbButtonState[BUTTON_MIN] = 0;
    }

    CRect rc;
    GetClientRect(&rc);
    // Must follow the button states, because the shape is cut from a painting that includes the
    // buttons.
    RectifyResource(rc.Width(), rc.Height());
    // FALSE keeps the dialog manager from setting the focus to its default control.
    return FALSE;
}

// Hook for derived dialogs, called last so that it draws over the frame and buttons. It also runs
// for the off-screen shape painting, so magenta drawn in the scanned strips is cut out of the
// window.
void CSkinDialog::OnDrawClientArea(CDC*, int, int) {}

void CSkinDialog::SetWndFont(CWnd* pWnd, CFont* pFont)
{
    if (!pWnd || !pWnd->m_hWnd)
        return;
    if (!pFont)
        pFont = &m_SkinAttribute.m_DefaultFont;
    FontTarget target = {pWnd->m_hWnd, static_cast<HFONT>(pFont->GetSafeHandle())};
    ::SendMessageW(target.hParent, WM_SETFONT, reinterpret_cast<WPARAM>(target.hFont), TRUE);
    ::EnumChildWindows(target.hParent, EnumChildProc, reinterpret_cast<LPARAM>(&target));
}

BOOL CALLBACK CSkinDialog::EnumChildProc(HWND hWnd, LPARAM lParam)
{
    const auto* pTarget = reinterpret_cast<const FontTarget*>(lParam);
    // EnumChildWindows also walks grandchildren; this check leaves the inner windows of a control
    // alone. TRUE continues the enumeration.
    if (!pTarget || ::GetParent(hWnd) != pTarget->hParent)
        return TRUE;
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    // Controls with no area are passed over and keep their font.
    if (rc.right - rc.left > 0 && rc.bottom - rc.top > 0)
        ::SendMessageW(hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pTarget->hFont), TRUE);
    return TRUE;
}

void CSkinDialog::SetCaptionImage(HINSTANCE hInstance, UINT uClose, UINT uMax, UINT uRestore, UINT uMin)
{
    m_hCaptionInstance = hInstance;
    m_uCaptionImage[0] = uClose;
    m_uCaptionImage[1] = uMax;
    m_uCaptionImage[2] = uRestore;
    m_uCaptionImage[3] = uMin;
    // Before the window exists the ids are only stored; OnInitDialog then places the buttons with
    // them.
    if (m_hWnd)
    {
        CRect rc;
        GetClientRect(&rc);
        RectifyResource(rc.Width(), rc.Height());
    }
}

// Slots run close, maximise, restore, minimise, so minimise is slot 3 and a maximised window moves
// the middle button to slot 2. Each slot falls back on its own: with only a close image set, the
// other buttons use Veneer's strips. Module and id are always replaced as a pair.
void CSkinDialog::GetCaptionStrip(int nIndex, HINSTANCE& hInstance, UINT& uImage) const
{
    int nSlot = nIndex == BUTTON_CLOSE ? 0 : nIndex == BUTTON_MIN ? 3 : 1;
    if (nIndex == BUTTON_MAX && m_hWnd && ::IsZoomed(m_hWnd))
        nSlot = 2;
    if (m_hCaptionInstance && m_uCaptionImage[nSlot])
    {
        hInstance = m_hCaptionInstance;
        uImage = m_uCaptionImage[nSlot];
        return;
    }
    hInstance = Veneer::GetModule();
    uImage = kCaptionStrip[nSlot];
}

bool CSkinDialog::LoadCaptionStrip(int nIndex, CBitImage& image) const
{
    HINSTANCE hInstance = nullptr;
    UINT uImage = 0;
    GetCaptionStrip(nIndex, hInstance, uImage);
    return image.LoadFromResource(hInstance, uImage);
}

// Each strip is cut with its own cell size (read from the bitmap's header, no image is
// loaded for it); a strip that is missing takes the close strip's cell, which only places
// the (empty) button.
SIZE CSkinDialog::GetCaptionCellSize(int nIndex) const
{
    HINSTANCE hInstance = nullptr;
    UINT uImage = 0;
    GetCaptionStrip(nIndex, hInstance, uImage);
    SIZE size = {0, 0};
    // A strip narrower than 5 would give a cell of width 0 by integer division, so it takes the
    // fallback too.
    if (Veneer::GetBitmapResourceSize(hInstance, MAKEINTRESOURCEW(uImage), size) && size.cx >= 5)
        return {size.cx / 5, size.cy};
    return {m_SkinAttribute.m_nButtonWidth, m_SkinAttribute.m_nButtonHeight};
}

// Lays the buttons out from the right edge. At width 400 with cells 30 wide, close covers x 370 to
// 400, maximise 338 to 368 and minimise 306 to 336. Hidden buttons get a rectangle too, so users
// of these rectangles must check STATE_SHOWN.
void CSkinDialog::CaleTitleButton(int nWidth, int)
{
    int nRight = nWidth;
    for (int i = BUTTON_CLOSE; i <= BUTTON_MIN; ++i)
    {
        const SIZE cell = GetCaptionCellSize(i);
        m_rcButton[i] = {nRight - cell.cx, kButtonTop, nRight, kButtonTop + cell.cy};
        nRight = m_rcButton[i].left - kButtonGap;
    }
}

// Buttons are tested before the caption band, which may overlap them. A disabled button still
// returns its own code, so pressing it does not start a window move.
UINT CSkinDialog::ControlHitTest(CPoint point)
{
    for (int i = BUTTON_CLOSE; i <= BUTTON_MIN; ++i)
        if ((m_cbButtonState[i] & STATE_SHOWN) && ::PtInRect(&m_rcButton[i], point))
            return HitCodeOf(i);
    return point.y <= m_SkinAttribute.m_EncircleInfoView.nTBorder ? HTCAPTION : HTCLIENT;
}

void CSkinDialog::DrawControlView(CDC* pDC, int nWidth, int nHeight)
{
    if (!pDC)
        return;
    pDC->SetBkMode(TRANSPARENT);
    HFONT hFont = nullptr;
    if (CSkinResourceManager* pResource = CSkinResourceManager::GetInstance())
        hFont = static_cast<HFONT>(pResource->GetDefaultFont().GetSafeHandle());
    // This font is the one OnDrawClientArea finds selected; the title selects its own for the
    // length of its call.
    CScopedSelect font(pDC, hFont);

    const tagEncircleInfo& frame = m_SkinAttribute.m_EncircleInfoFrame;
    pDC->FillSolidRect(CRect(frame.nLBorder, frame.nTBorder, nWidth - frame.nRBorder,
                             nHeight - frame.nBBorder),
                       m_SkinAttribute.m_crBackGround);
    CRect rcFrame(0, 0, nWidth, nHeight);
    m_SkinAttribute.m_EncirclePNG.DrawEncircleFrame(pDC, rcFrame);
    DrawSystemTitle(pDC, nWidth, nHeight);
    DrawSystemButton(pDC, nWidth, nHeight);
    OnDrawClientArea(pDC, nWidth, nHeight);
}

void CSkinDialog::DrawSystemTitle(CDC* pDC, int nWidth, int)
{
    if (!pDC || !m_hWnd)
        return;
    const CString strTitle = GetWindowText();
    if (strTitle.IsEmpty())
        return;
    CFont font;
    font.CreateFont(-16, 0, 0, 0, 800, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
    // Declared after the font, so the font is deselected before its destructor deletes it.
    CScopedSelect scope(pDC, font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(m_SkinAttribute.m_crTitleText);
    CRect rc(0, kTitleTop, nWidth, kTitleBottom);
    pDC->DrawText(strTitle, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CSkinDialog::DrawSystemButton(CDC* pDC, int, int)
{
    if (!pDC)
        return;
    const HDC hDC = pDC->GetSafeHdc();
    for (int i = BUTTON_CLOSE; i <= BUTTON_MIN; ++i)
    {
        if (!(m_cbButtonState[i] & STATE_SHOWN))
            continue;
        CBitImage strip;
        if (!LoadCaptionStrip(i, strip))
            continue;
        const int w = strip.GetWidth() / 5;
        const int h = strip.GetHeight();
        const RECT& rc = m_rcButton[i];

        const bool bDisabled = (m_cbButtonState[i] & STATE_DISABLED) != 0;
        const bool bPressed = m_cbButtonDown == i;
        const bool bHovered = m_cbHoverIndex == i;
        // Disabled beats pressed, and pressed beats hover. Hover is cell 2 in these strips.
        const int nCell = bDisabled ? 4 : bPressed ? 1 : bHovered ? 2 : 0;
        const WORD wStep = m_wFadeStep[i];

        // Copies one cell when no mixing is needed: the fade is at rest, or the button is disabled
        // or pressed, states that do not fade.
        if ((bHovered && wStep == FADE_STEPS) || (!bHovered && wStep == 0) || bDisabled || bPressed)
        {
            strip.BitBlt(hDC, rc.left, rc.top, w, h, nCell * w, 0, SRCCOPY);
            continue;
        }
        // Half-way through a fade: the two cells are mixed off screen, in 16 bits.
        CBufferDC scratch(hDC, CRect(rc.left, rc.top, rc.left + w, rc.top + h), 16);
        if (!scratch.IsValid())
            continue;
        // At the last step the hover cell is drawn at full strength, so the normal cell beneath it
        // is not needed.
        if (wStep < FADE_STEPS)
            strip.BitBlt(scratch, 0, 0, w, h, 0, 0, SRCCOPY);
        // Alpha grows evenly with the step and is exactly 255 at FADE_STEPS. A button just entered
        // at step 0 shows its normal cell alone, so the fade begins without a jump.
        if (wStep > 0)
            strip.AlphaDrawImage(&scratch, 0, 0, w, h, 2 * w, 0, static_cast<BYTE>((wStep * 255) / FADE_STEPS));
    }
}

void CSkinDialog::RectifyResource(int nWidth, int nHeight)
{
    m_cbHoverIndex = BUTTON_NONE;
    m_cbButtonDown = BUTTON_NONE;
    // A timer still running is not killed here: its next tick finds the steps at 0 and stops it.
    m_bFadeTimer = false;
    m_wFadeStep[0] = m_wFadeStep[1] = m_wFadeStep[2] = 0;
    // A minimised window reports size 0 and keeps its previous shape.
    if (nWidth == 0 || nHeight == 0 || !m_hWnd)
        return;
    // Needed before the painting below, which draws the buttons at these rectangles.
    CaleTitleButton(nWidth, nHeight);

    CImage view;
    if (!view.Create(nWidth, nHeight, 32))
        return;
    {
        // The inner block ends this DC's life before the pixels are read.
        Veneer::CImageDC viewDC(view);
        DrawControlView(&viewDC, nWidth, nHeight);
    }

    CRgn region;
    region.CreateRectRgn(0, 0, nWidth, nHeight);
    CRgn pixel;
    pixel.CreateRectRgn(0, 0, 1, 1);
    for (int y = 0; y < nHeight; ++y)
    {
        const auto* row = static_cast<const DWORD*>(view.GetPixelAddress(0, y));
        for (int x = 0; x < nWidth; ++x)
        {
            // Row 10 is scanned in full, row 100 only from x 0 to 16. Leaving the row is right
            // because x only grows.
            if (x > kScanRight && y > kScanBottom)
                break;
            // The mask drops the fourth byte, which is not part of the colour.
            if ((row[x] & 0x00FFFFFF) == 0x00FF00FF)
            {
                pixel.SetRectRgn(x, y, x + 1, y + 1);
                // The region starts as the full rectangle and each pixel is visited once, so XOR
                // removes it; a second visit would put it back.
                region.CombineRgn(&region, &pixel, RGN_XOR);
            }
        }
    }
    // The region is in window coordinates: a frame left by the style shifts the client.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CPoint ptClient(0, 0);
    ClientToScreen(&ptClient);
    // With the window at (100,100) and the client's corner at (108,130) on screen, the region
    // moves by (8,30).
    region.OffsetRgn(ptClient.x - rcWindow.left, ptClient.y - rcWindow.top);
    // The system owns the region after this call, so Detach keeps the destructor from deleting it.
    SetWindowRgn(static_cast<HRGN>(region.Detach()), TRUE);
}

void CSkinDialog::StartFadeTimer()
{
    // Setting a running timer again would restart its interval, and quick mouse moves could hold
    // back the ticks.
    if (m_bFadeTimer)
        return;
    m_bFadeTimer = true;
    SetTimer(FADE_TIMER, FADE_ELAPSE);
}

void CSkinDialog::RedrawWhole()
{
    RedrawWindow(nullptr, nullptr, kRedrawWhole);
}

void CSkinDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // The button rectangles move with the width, so a resize also ends any hover, press or fade.
    RectifyResource(cx, cy);
}

void CSkinDialog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != FADE_TIMER)
        return CDialog::OnTimer(nIDEvent);
    bool bMoving = false;
    for (int i = BUTTON_CLOSE; i <= BUTTON_MIN; ++i)
    {
        // Each button has its own step, so moving from one to the next fades the first out while
        // the second fades in.
        if (m_cbHoverIndex == i)
        {
            if (m_wFadeStep[i] < FADE_STEPS)
                ++m_wFadeStep[i];
        }
        else if (m_wFadeStep[i] > 0)
        {
            --m_wFadeStep[i];
        }
        // Checked after the step, so the tick that reaches either end also stops the timer.
        if (m_wFadeStep[i] > 0 && m_wFadeStep[i] < FADE_STEPS)
            bMoving = true;
    }
    if (!bMoving)
    {
        KillTimer(FADE_TIMER);
        m_bFadeTimer = false;
    }
    // Draws straight to the client, without invalidating, so a tick does not repaint the whole
    // dialog. It runs after the timer is stopped too, or the final cell would not appear.
    CClientDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawSystemButton(&dc, rc.Width(), rc.Height());
}

int CSkinDialog::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CDialog::OnCreate(lpCreateStruct);
}

HBRUSH CSkinDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Empty until the attribute's Initialization has run; the base then answers. The brush stays
    // owned by the shared attribute, and the system only borrows it.
    HBRUSH hBrush = m_SkinAttribute.m_brBackGround;
    if (hBrush && pDC &&
        (nCtlColor == CTLCOLOR_BTN || nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC))
    {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_SkinAttribute.m_crControlText);
        return hBrush;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CSkinDialog::OnEraseBkgnd(CDC* pDC)
{
    if (!pDC)
        return TRUE;
    CRect rc;
    GetClientRect(&rc);
    CBufferDC buffer(pDC, rc);
    if (buffer.IsValid())
        DrawControlView(&buffer, rc.Width(), rc.Height());
    // TRUE, even without a buffer, stops the system from filling the background itself.
    return TRUE;
}

void CSkinDialog::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CDialog::OnShowWindow(bShow, nStatus);
}

void CSkinDialog::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CDialog::OnWindowPosChanged(lpwndpos);
}

void CSkinDialog::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    const UINT uHit = ControlHitTest(point);
    const int nIndex = IndexOfHitCode(uHit);
    if (m_cbButtonDown == BUTTON_NONE && nIndex >= 0 && !(m_cbButtonState[nIndex] & STATE_DISABLED))
    {
        m_cbButtonDown = static_cast<BYTE>(nIndex);
        // Capture makes the release arrive here even when the pointer has left the window.
        SetCapture();
        RedrawWhole();
        return;
    }
    // A maximised dialog is not dragged by its caption.
    if (!IsZoomed() && uHit == HTCAPTION)
    {
        // The system's move loop measures from this point: it wants screen coordinates.
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        // The point lies in the client area, so the system would not start a move by itself; this
        // message makes it act as if its own caption were pressed.
        PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(ptScreen.x, ptScreen.y));
        return;
    }
    CDialog::OnLButtonDown(nFlags, point);
}

void CSkinDialog::OnLButtonUp(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonUp(nFlags, point);
    if (m_cbButtonDown == BUTTON_NONE)
        return;
    // Kept in a local because ReleaseCapture sends WM_CAPTURECHANGED at once, and OnMessage then
    // clears the member.
    const BYTE cbDown = m_cbButtonDown;
    ::ReleaseCapture();
    // The button acts only if the release is over the one that was pressed; dragging off it
    // cancels the click.
    if (IndexOfHitCode(ControlHitTest(point)) == cbDown)
    {
        switch (cbDown)
        {
        // Posted rather than sent, so this handler finishes before the dialog starts to close.
        case BUTTON_CLOSE: PostMessage(WM_CLOSE); break;
        case BUTTON_MAX: ShowWindow(IsZoomed() ? SW_RESTORE : SW_MAXIMIZE); break;
        case BUTTON_MIN: ShowWindow(SW_MINIMIZE); break;
        default: break;
        }
    }
    m_cbButtonDown = BUTTON_NONE;
    RedrawWhole();
}

void CSkinDialog::OnMouseMove(UINT nFlags, CPoint point)
{
    CDialog::OnMouseMove(nFlags, point);
    // Hover stays frozen while a button is held.
    if (m_cbButtonDown != BUTTON_NONE)
        return;
    // Leaving the window straight from a button sends no move over "no button".
    if (!m_bTrackingLeave)
    {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        // One request gives one leave message, so the flag stays set until OnMouseLeave; after a
        // failure the next move tries again.
        m_bTrackingLeave = ::TrackMouseEvent(&track) != FALSE;
    }
    const int nIndex = IndexOfHitCode(ControlHitTest(point));
    if (nIndex >= 0)
    {
        if (m_cbHoverIndex == nIndex)
            return;
        // A disabled button counts as no hover, so the button left behind still fades out.
        m_cbHoverIndex = (m_cbButtonState[nIndex] & STATE_DISABLED) ? BYTE(BUTTON_NONE)
                                                                     : static_cast<BYTE>(nIndex);
        StartFadeTimer();
        return;
    }
    if (m_cbHoverIndex != BUTTON_NONE)
    {
        m_cbHoverIndex = BUTTON_NONE;
        StartFadeTimer();
    }
}

void CSkinDialog::OnMouseLeave()
{
    m_bTrackingLeave = false;
    CDialog::OnMouseLeave();
    if (m_cbButtonDown == BUTTON_NONE && m_cbHoverIndex != BUTTON_NONE)
    {
        m_cbHoverIndex = BUTTON_NONE;
        StartFadeTimer();
    }
}

LRESULT CSkinDialog::OnSetTextMesage(WPARAM, LPARAM)
{
    // The new text must be stored first, because the redraw reads the title back from the window.
    const LRESULT lResult = Default();
    RedrawWhole();
    return lResult;
}

BOOL CSkinDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_SETTEXT)
    {
        *pResult = OnSetTextMesage(wParam, lParam);
        // Already handled through Default, so the base must not process the text a second time.
        return TRUE;
    }
    // The mouse went elsewhere while a caption button was held (another program came to
    // the front): the press ends, or the next release over the button would act.
    if (message == WM_CAPTURECHANGED && m_cbButtonDown != BUTTON_NONE && reinterpret_cast<HWND>(lParam) != m_hWnd)
    {
        // The message's lParam is the window that gains the capture. OnLButtonUp's own
        // ReleaseCapture passes through here as well.
        m_cbButtonDown = BUTTON_NONE;
        RedrawWhole();
    }
    return CDialog::OnMessage(message, wParam, lParam, pResult);
}
