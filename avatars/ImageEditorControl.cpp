/*
 * Fits a picture into the window and lets the mouse move or resize a crop frame over it. The frame
 * is kept in client coordinates, and GetSourceRect translates it into picture pixels for the clear
 * part on screen and for DrawEditImage. OnSetCursor stores the hit code, OnLButtonDown turns it
 * into a drag, OnMouseMove passes the drag to ResizeTo or MoveTo, and OnLButtonUp ends it. A
 * picture that is loaded or turned goes through FitImage, which resets the frame and any drag. The
 * window's drawing is done in the erase message.
 */
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "avatars/FacetModule.h"
#include "avatars/ImageEditorControl.h"
#include "platform/framework/Gdi.h"

namespace {
constexpr COLORREF kFrameColour = RGB(10, 124, 202);
constexpr COLORREF kGuideColour = RGB(117, 130, 161);
constexpr int kGrip = 4;
constexpr int kLeadBand = 3;   // the left and top bands are 4 pixels wide, the others 3

// Keeps the DC's stretch mode (and the brush origin halftone needs) inside a drawing.
class CHalftone
{
public:
    // Windows asks for the brush origin to be set after choosing HALFTONE, or the brush pattern
    // may be misaligned.
    explicit CHalftone(HDC hDC) : m_hDC(hDC), m_nOld(::SetStretchBltMode(hDC, HALFTONE))
    {
        ::SetBrushOrgEx(hDC, 0, 0, &m_ptOld);
    }
    // A copy would restore the DC a second time, possibly in the middle of another drawing.
    CHalftone(const CHalftone&) = delete;
    CHalftone& operator=(const CHalftone&) = delete;
    ~CHalftone()
    {
        ::SetStretchBltMode(m_hDC, m_nOld);
        ::SetBrushOrgEx(m_hDC, m_ptOld.x, m_ptOld.y, nullptr);
    }

private:
    HDC m_hDC;
    int m_nOld;
    POINT m_ptOld = {};
};
} // namespace

CImageEditorControl::CImageEditorControl() = default;
CImageEditorControl::~CImageEditorControl() = default;

void CImageEditorControl::Tell(bool bHasImage, bool bTracking)
{
    if (m_pIImageEditorEvent != nullptr)
        m_pIImageEditorEvent->OnEventImageEdit(bHasImage, bTracking);
}

void CImageEditorControl::RedrawNow()
{
    // RDW_ERASENOW sends the erase message before returning, and that is where the drawing
    // happens. The paint message may follow later.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
}

bool CImageEditorControl::LoadEditImage(const wchar_t* pszImagePath)
{
    // Loading into a scratch image first leaves the current picture untouched when the file cannot
    // be read.
    CImage scratch;
    if (pszImagePath == nullptr || FAILED(scratch.Load(pszImagePath)) || scratch.IsNull())
    {
        Tell(false, false);
        return false;
    }
    return LoadEditImage(scratch);
}

bool CImageEditorControl::LoadEditImage(CImage& image)
{
    // Non-zero sizes are needed further on, since FitImage divides by both the width and the
    // height.
    if (image.IsNull() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    // From here to a successful Attach no image object owns the bitmap, so the failure path has to
    // delete it.
    HBITMAP hBitmap = image.Detach();
    m_Image.Destroy();
    if (!m_Image.Attach(hBitmap))
    {
        ::DeleteObject(hBitmap);
        return false;
    }
    // Must follow Attach, because it reads the new picture's size, and precede the redraw, which
    // uses the fitted values.
    FitImage();
    RedrawNow();
    Tell(true, false);
    return true;
}

// Works out the scale, the displayed size and a centred square frame. Load a picture once the
// window has its size: with an empty client area the displayed size stays 0 and nothing of the
// picture is drawn until the next load or turn.
void CImageEditorControl::FitImage()
{
    CRect rc;
    if (m_hWnd != nullptr)
        GetClientRect(&rc);
    const int cw = rc.Width(), ch = rc.Height();
    m_nImageWidth = m_Image.GetWidth();
    m_nImageHeight = m_Image.GetHeight();
    m_cbDragKind = 0;
    m_cbDragMode = DRAG_NONE;
    m_cbHitCode = HIT_NONE;
    if (cw <= 0 || ch <= 0)
    {
        m_dScale = 1.0;
        m_nDisplayWidth = m_nDisplayHeight = 0;
        m_rcCrop.SetRectEmpty();
        return;
    }
    const double dImage = static_cast<double>(m_nImageWidth) / m_nImageHeight;
    const double dClient = static_cast<double>(cw) / ch;
    // The relatively wider picture is limited by the client's width, the other by its height. A
    // 400 x 200 picture in a 300 x 300 client has ratio 2 against 1, so the scale is 300 / 400 =
    // 0.75 and it shows as 300 x 150. Small pictures are enlarged in the same way.
    m_dScale = dImage > dClient ? static_cast<double>(cw) / m_nImageWidth : static_cast<double>(ch) / m_nImageHeight;
    m_nDisplayWidth = static_cast<int>(m_nImageWidth * m_dScale);
    m_nDisplayHeight = static_cast<int>(m_nImageHeight * m_dScale);
    // Four fifths of the shorter side: for 300 x 150 that is 120, which puts the frame at (90, 90,
    // 210, 210).
    const int s = 4 * std::min(m_nDisplayWidth, m_nDisplayHeight) / 5;
    m_rcCrop.SetRect((cw - s) / 2, (ch - s) / 2, (cw + s) / 2, (ch + s) / 2);
}

CRect CImageEditorControl::GetDisplayArea() const
{
    CRect rc;
    if (m_hWnd != nullptr)
        GetClientRect(&rc);
    const int cw = rc.Width(), ch = rc.Height();
    // Both ends lose the same half pixel when the difference is odd, so the width stays exact: 150
    // in a client of 301 runs from 75 to 225.
    return CRect((cw - m_nDisplayWidth) / 2, (ch - m_nDisplayHeight) / 2, (cw + m_nDisplayWidth) / 2,
                 (ch + m_nDisplayHeight) / 2);
}

// Maps the frame to picture pixels. With a 400 x 200 picture shown as 300 x 150 at (0, 75), the
// frame (90, 90, 210, 210) starts at 90 * 400 / 300 = 120 and 15 * 200 / 150 = 20, and is 160 x
// 160 in size.
CRect CImageEditorControl::GetSourceRect() const
{
    if (m_nDisplayWidth <= 0 || m_nDisplayHeight <= 0)
        return CRect();
    const CRect area = GetDisplayArea();
    // 64-bit values let the multiplication come before the division without overflowing, which
    // keeps the precision.
    const long long iw = m_nImageWidth, ih = m_nImageHeight, W = m_nDisplayWidth, H = m_nDisplayHeight;
    const int x = static_cast<int>((m_rcCrop.left - area.left) * iw / W);
    const int y = static_cast<int>((m_rcCrop.top - area.top) * ih / H);
    // The size comes from the frame's own size, not from two rounded edges, so moving the frame
    // does not change it. Rounding down also keeps start plus size within the picture.
    const int cx = static_cast<int>((m_rcCrop.right - m_rcCrop.left) * iw / W);
    const int cy = static_cast<int>((m_rcCrop.bottom - m_rcCrop.top) * ih / H);
    return CRect(x, y, x + cx, y + cy);
}

// Returns to the state without a picture, even in mid-drag. The sink is not told, and the result
// is true in every case.
bool CImageEditorControl::DestoryImage()
{
    m_Image.Destroy();
    m_cbHitCode = HIT_NONE;
    m_ptAnchor = CPoint();
    m_ptMoveOrigin = CPoint();
    m_cbDragKind = 0;
    m_cbDragMode = DRAG_NONE;
    m_rcCrop.SetRectEmpty();
    m_nImageWidth = m_nImageHeight = 0;
    m_nDisplayWidth = m_nDisplayHeight = 0;
    m_dScale = 1.0;
    // Releases the capture only if this window holds it, so another window's capture is not
    // disturbed.
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    RedrawNow();
    return true;
}

void CImageEditorControl::SetRoundImage(BYTE cbDirection)
{
    if (m_Image.IsNull())
        return;
    const int iw = m_Image.GetWidth(), ih = m_Image.GetHeight();
    CImage source, turned;
    // 32 bits per pixel in both images, so that a pixel can be copied as one DWORD whatever the
    // format of the picture. The turned one has width and height exchanged.
    if (!source.Create(iw, ih, 32) || !turned.Create(ih, iw, 32))
        return;
    HDC hSource = source.GetDC();
    m_Image.BitBlt(hSource, 0, 0, SRCCOPY);
    source.ReleaseDC();
    for (int i = 0; i < ih; ++i)
    {
        const auto* pRow = static_cast<const DWORD*>(source.GetPixelAddress(0, i));
        for (int j = 0; j < iw; ++j)
        {
            // In a picture 3 wide and 2 high, the top left pixel (j = 0, i = 0) goes clockwise to
            // column 1, row 0, the top right; counter-clockwise it goes to column 0, row 2, the
            // bottom left.
            const int nRow = cbDirection != 0 ? j : iw - 1 - j;
            const int nColumn = cbDirection != 0 ? ih - 1 - i : i;
            *static_cast<DWORD*>(turned.GetPixelAddress(nColumn, nRow)) = pRow[j];
        }
    }
    // Hands the bitmap over as a fresh load, so the frame returns to its centred default and the
    // sink hears (true, false).
    LoadEditImage(turned);
}

void CImageEditorControl::SetVLineStatus(bool bShowVLine)
{
    if (bShowVLine == m_bShowVLine)
        return;
    m_bShowVLine = bShowVLine;
    RedrawNow();
}

// Reads from the picture itself rather than the window, so the veil, frame and guide lines are not
// in the result and the full resolution is used. A box that is not square distorts the picture.
void CImageEditorControl::DrawEditImage(CDC* pDC, int x, int y, int cx, int cy)
{
    if (m_Image.IsNull() || pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    const CRect src = GetSourceRect();
    if (src.Width() <= 0 || src.Height() <= 0)
        return;
    CHalftone halftone(pDC->GetSafeHdc());
    m_Image.StretchBlt(pDC->GetSafeHdc(), x, y, cx, cy, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
}

BYTE CImageEditorControl::OnEventHitTest(CPoint& point)
{
    // Right and bottom are exclusive. An empty frame therefore contains no point, so no drag can
    // start without a picture.
    if (point.x < m_rcCrop.left || point.x >= m_rcCrop.right || point.y < m_rcCrop.top || point.y >= m_rcCrop.bottom)
        return HIT_NONE;
    // Bands add up, so a corner is the sum of its two sides. With the frame (90, 90, 210, 210),
    // the point (92, 150) gives HIT_LEFT, and (92, 91) gives HIT_TOP | HIT_LEFT, 5.
    BYTE cbCode = 0;
    if (point.y <= m_rcCrop.top + kLeadBand)
        cbCode |= HIT_TOP;
    if (point.y >= m_rcCrop.bottom - 3)
        cbCode |= HIT_BOTTOM;
    if (point.x <= m_rcCrop.left + kLeadBand)
        cbCode |= HIT_LEFT;
    if (point.x >= m_rcCrop.right - 3)
        cbCode |= HIT_RIGHT;
    return cbCode == 0 ? BYTE{HIT_INSIDE} : cbCode;
}

void CImageEditorControl::DrawLineFrame(CDC* pDC)
{
    const HDC hDC = pDC->GetSafeHdc();
    const CRect& rc = m_rcCrop;
    HPEN hPen = ::CreatePen(PS_SOLID, 1, kFrameColour);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    // The empty brush keeps Rectangle from filling over the clear part of the picture.
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hDC, rc.left, rc.top, rc.right, rc.bottom);
    const int mx = rc.left + (rc.right - rc.left) / 2, my = rc.top + (rc.bottom - rc.top) / 2;
    // Corners and edge middles, moved outwards by a pixel or two so that the grips straddle the
    // line.
    const POINT grips[8] = {{rc.left - 2, rc.top - 2},  {rc.right - 1, rc.top - 2},    {mx - 1, rc.top - 2},
                            {rc.left - 2, rc.bottom - 2}, {rc.right - 1, rc.bottom - 2}, {mx - 1, rc.bottom - 2},
                            {rc.left - 2, my},           {rc.right - 2, my}};
    for (const POINT& grip : grips)
        pDC->FillSolidRect(grip.x, grip.y, kGrip, kGrip, kFrameColour);
    if (m_bShowVLine)
    {
        HPEN hDot = ::CreatePen(PS_DOT, 1, kGuideColour);
        ::SelectObject(hDC, hDot);
        // Transparent mode leaves the picture visible in the gaps of the dotted pen.
        const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
        const int w3 = (rc.right - rc.left) / 3, h3 = (rc.bottom - rc.top) / 3;
        for (int k = 1; k <= 2; ++k)
        {
            ::MoveToEx(hDC, rc.left + k * w3, rc.top, nullptr);
            ::LineTo(hDC, rc.left + k * w3, rc.bottom);
            ::MoveToEx(hDC, rc.left, rc.top + k * h3, nullptr);
            ::LineTo(hDC, rc.right, rc.top + k * h3);
        }
        ::SetBkMode(hDC, nOldMode);
        ::SelectObject(hDC, hPen);
        ::DeleteObject(hDot);
    }
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);
}

BOOL CImageEditorControl::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // TRUE also on the early exits: Windows then takes the erasing as done and does not ask for it
    // again in the next paint.
    if (rc.IsRectEmpty())
        return TRUE;
    // The whole window composed off the screen and copied in one go, so drags do not flicker.
    CImage buffer;
    if (!buffer.Create(rc.Width(), rc.Height(), 32))
        return TRUE;
    HDC hBuffer = buffer.GetDC();
    CDC* pBuffer = CDC::FromHandle(hBuffer);
    pBuffer->FillSolidRect(&rc, RGB(255, 255, 255));
    if (!m_Image.IsNull() && m_nDisplayWidth > 0 && m_nDisplayHeight > 0)
    {
        const CRect area = GetDisplayArea();
        {
            // The block ends the halftone mode before the frame is drawn.
            CHalftone halftone(hBuffer);
            m_Image.StretchBlt(hBuffer, area.left, area.top, m_nDisplayWidth, m_nDisplayHeight, 0, 0, m_nImageWidth,
                               m_nImageHeight, SRCCOPY);
            CImage veil;
            // The veil is a resource of this library, hence its own module handle. If it cannot be
            // loaded, the picture simply shows without it.
            if (veil.LoadFromResource(Facet::GetModule(), L"FACE_EDIT_GRAY", L"PNG"))
                veil.Draw(hBuffer, area.left, area.top, m_nDisplayWidth, m_nDisplayHeight, 0, 0, veil.GetWidth(),
                          veil.GetHeight());
            // Drawn after the veil, and from the picture again, so this part appears clear on top
            // of the veiled one.
            const CRect src = GetSourceRect();
            if (src.Width() > 0 && src.Height() > 0 && m_rcCrop.Width() > 0 && m_rcCrop.Height() > 0)
                m_Image.StretchBlt(hBuffer, m_rcCrop.left, m_rcCrop.top, m_rcCrop.Width(), m_rcCrop.Height(), src.left,
                                   src.top, src.Width(), src.Height(), SRCCOPY);
        }
        DrawLineFrame(pBuffer);
    }
    buffer.BitBlt(pDC->GetSafeHdc(), 0, 0, SRCCOPY);
    buffer.ReleaseDC();
    return TRUE;
}

void CImageEditorControl::OnPaint()
{
    // Its constructor validates the window; without that, paint messages would keep coming.
    CPaintDC dc(this);   // the erase message does all the drawing
}

BOOL CImageEditorControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // During a drag the hit code must stay that of the grabbed part, even when the pointer has
    // left it.
    if (m_cbDragMode != DRAG_NONE)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    CPoint point(pt.x, pt.y);
    // OnLButtonDown depends on this value. Windows sends the cursor message ahead of the mouse
    // message, so the code is up to date when the button goes down.
    m_cbHitCode = OnEventHitTest(point);
    LPCWSTR pszCursor = nullptr;
    switch (m_cbHitCode)
    {
    case HIT_LEFT:
    case HIT_RIGHT: pszCursor = IDC_SIZEWE; break;
    case HIT_TOP:
    case HIT_BOTTOM: pszCursor = IDC_SIZENS; break;
    case HIT_TOP | HIT_LEFT:
    case HIT_BOTTOM | HIT_RIGHT: pszCursor = IDC_SIZENWSE; break;
    case HIT_TOP | HIT_RIGHT:
    case HIT_BOTTOM | HIT_LEFT: pszCursor = IDC_SIZENESW; break;
    case HIT_INSIDE: pszCursor = IDC_SIZEALL; break;
    default: break;
    }
    if (pszCursor == nullptr)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(::LoadCursorW(nullptr, pszCursor));
    return TRUE;
}

void CImageEditorControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    const CRect& rc = m_rcCrop;
    const int mx = rc.left + (rc.right - rc.left) / 2, my = rc.top + (rc.bottom - rc.top) / 2;
    // The fixed side or corner is the one across from the grabbed one.
    struct tagGrab
    {
        BYTE cbHit, cbKind;
        int ax, ay;
    };
    // Each row holds the part hit, the part that stays fixed and the fixed point. Grabbing the
    // right edge of (90, 90, 210, 210) gives kind HIT_LEFT and anchor (90, 150), the middle of the
    // left edge.
    const tagGrab grabs[] = {
        {HIT_LEFT, HIT_RIGHT, rc.right, my},
        {HIT_RIGHT, HIT_LEFT, rc.left, my},
        {HIT_TOP, HIT_BOTTOM, mx, rc.bottom},
        {HIT_BOTTOM, HIT_TOP, mx, rc.top},
        {HIT_TOP | HIT_LEFT, HIT_BOTTOM | HIT_RIGHT, rc.right, rc.bottom},
        {HIT_TOP | HIT_RIGHT, HIT_BOTTOM | HIT_LEFT, rc.left, rc.bottom},
        {HIT_BOTTOM | HIT_LEFT, HIT_TOP | HIT_RIGHT, rc.right, rc.top},
        {HIT_BOTTOM | HIT_RIGHT, HIT_TOP | HIT_LEFT, rc.left, rc.top},
    };
    if (m_cbHitCode == HIT_INSIDE)
    {
        m_cbDragMode = DRAG_MOVE;
        m_ptMoveOrigin = point;
        // With the capture, moves and the release of the button arrive even when the pointer is
        // outside the window.
        SetCapture();
        return;
    }
    // HIT_NONE matches no row, so a click outside the frame starts nothing.
    for (const tagGrab& grab : grabs)
    {
        if (grab.cbHit != m_cbHitCode)
            continue;
        m_cbDragMode = DRAG_SIZE;
        m_cbDragKind = grab.cbKind;
        m_ptAnchor = CPoint(grab.ax, grab.ay);
        SetCapture();
        return;
    }
}

// Builds the new frame from the anchor and the pointer, both limited to the displayed picture. The
// lengths are signed: negative means the pointer is left of or above the anchor.
void CImageEditorControl::ResizeTo(CPoint point)
{
    const CRect area = GetDisplayArea();
    const int ax = m_ptAnchor.x, ay = m_ptAnchor.y;
    CRect frame;
    if (m_cbDragKind == HIT_LEFT || m_cbDragKind == HIT_RIGHT)
    {
        // An edge drag grows the other dimension evenly around the anchor, so half the width must
        // fit above and below it. With anchor (90, 150), area (0, 75, 300, 225) and the pointer at
        // x = 290, w is 200, but only 75 pixels are free above, so it becomes 150 and the frame
        // (90, 75, 240, 225).
        int w = std::clamp(static_cast<int>(point.x), static_cast<int>(area.left), static_cast<int>(area.right)) - ax;
        const int e = w > 0 ? 1 : -1;
        if (ay - e * w / 2 < area.top)
            w = (ay - area.top) * e * 2;
        if (ay + e * w / 2 > area.bottom)
            w = (area.bottom - ay) * e * 2;
        frame.SetRect(ax, ay - w / 2, ax + w, ay + w / 2);
    }
    else if (m_cbDragKind == HIT_TOP || m_cbDragKind == HIT_BOTTOM)
    {
        // The same with the axes exchanged: the width grows evenly to both sides of the anchor.
        int h = std::clamp(static_cast<int>(point.y), static_cast<int>(area.top), static_cast<int>(area.bottom)) - ay;
        const int e = h > 0 ? 1 : -1;
        if (ax - e * h / 2 < area.left)
            h = (ax - area.left) * e * 2;
        if (ax + e * h / 2 > area.right)
            h = (area.right - ax) * e * 2;
        frame.SetRect(ax - h / 2, ay, ax + h / 2, ay + h);
    }
    else
    {
        // A corner follows the pointer's x alone; its y plays no part, as the height must equal
        // the width.
        int l = std::clamp(static_cast<int>(point.x), static_cast<int>(area.left), static_cast<int>(area.right)) - ax;
        // The sign links the axes: 1 where x and y grow together from the anchor, -1 on the other
        // diagonal.
        const int m = (m_cbDragKind == (HIT_TOP | HIT_RIGHT) || m_cbDragKind == (HIT_BOTTOM | HIT_LEFT)) ? -1 : 1;
        // Shortens the side where the height would leave the picture. With anchor (90, 90), m = 1
        // and the pointer at x = 250, l is 160; 90 + 160 passes the bottom at 225, so l becomes
        // 135.
        if (ay + m * l < area.top)
            l = m * (area.top - ay);
        if (ay + m * l > area.bottom)
            l = m * (area.bottom - ay);
        frame.SetRect(ax, ay, ax + l, ay + m * l);
    }
    // Negative lengths, also after the pointer crosses the anchor, give reversed edges. They are
    // put in order because the hit test and GetSourceRect expect left below right and top below
    // bottom.
    if (frame.left > frame.right)
        std::swap(frame.left, frame.right);
    if (frame.top > frame.bottom)
        std::swap(frame.top, frame.bottom);
    // Pointer moves that leave the frame as it was cause neither a redraw nor a message to the
    // sink.
    if (::EqualRect(&frame, &m_rcCrop))
        return;
    m_rcCrop = frame;
    RedrawNow();
    Tell(true, true);
}

void CImageEditorControl::MoveTo(CPoint point)
{
    const CRect area = GetDisplayArea();
    int dx = point.x - m_ptMoveOrigin.x, dy = point.y - m_ptMoveOrigin.y;
    // Cuts the step so that the frame stops at the edge of the displayed picture.
    if (m_rcCrop.left + dx < area.left)
        dx = area.left - m_rcCrop.left;
    if (m_rcCrop.right + dx > area.right)
        dx = area.right - m_rcCrop.right;
    if (m_rcCrop.top + dy < area.top)
        dy = area.top - m_rcCrop.top;
    if (m_rcCrop.bottom + dy > area.bottom)
        dy = area.bottom - m_rcCrop.bottom;
    if (dx == 0 && dy == 0)
        return;
    // The origin advances by the step really made, not to the pointer, so the frame keeps its
    // place under the mouse. If the pointer goes 120 left where only 90 are free, it must come
    // back 30 before the frame moves again.
    m_ptMoveOrigin.Offset(dx, dy);
    m_rcCrop.OffsetRect(dx, dy);
    RedrawNow();
    Tell(true, true);
}

void CImageEditorControl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    if (m_cbDragMode == DRAG_SIZE)
        ResizeTo(point);
    else if (m_cbDragMode == DRAG_MOVE)
        MoveTo(point);
}

void CImageEditorControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
    // A load or DestoryImage during the drag has already reset the mode, so no end is reported for
    // it.
    if (m_cbDragMode == DRAG_NONE)
        return;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_cbDragKind = 0;
    m_cbDragMode = DRAG_NONE;
    // Sent after a click without movement too, so the sink may hear this with an unchanged frame.
    Tell(true, false);
}
