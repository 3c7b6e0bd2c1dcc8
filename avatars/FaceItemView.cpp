/*
 * Keeps either a system face number or a custom face's pixels, and paints the one that is set.
 * Each face setter resets the other's mark, and OnPaint picks the drawing from the two marks. With
 * no window yet, the setters just store their values for the first paint.
 */
#include <windows.h>

#include <cstring>

#include "avatars/FaceControl.h"
#include "avatars/FaceItemView.h"
#include "platform/framework/Gdi.h"

CFaceItemView::CFaceItemView() = default;
CFaceItemView::~CFaceItemView() = default;

void CFaceItemView::SetControlColor(COLORREF crBackColor)
{
    if (crBackColor == m_crBackColor)
        return;
    m_crBackColor = crBackColor;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CFaceItemView::SetSystemFace(WORD wFaceID)
{
    if (wFaceID == m_wFaceID)
        return;
    m_wFaceID = wFaceID;
    m_dwCustomID = kNoCustomFace;
    std::memset(m_dwCustomFace, 0, sizeof(m_dwCustomFace));
    RedrawNow();
}

// The pixels are copied, so the caller may free its array after the call.
void CFaceItemView::SetCustomFace(DWORD dwCustomID, const DWORD dwCustomFace[KIV_CUSTOM_FACE_PIXELS])
{
    if (dwCustomID == m_dwCustomID || dwCustomFace == nullptr)
        return;
    m_dwCustomID = dwCustomID;
    std::memcpy(m_dwCustomFace, dwCustomFace, sizeof(m_dwCustomFace));
    m_wFaceID = kNoSystemFace;
    RedrawNow();
}

void CFaceItemView::RedrawNow()
{
    // RDW_UPDATENOW paints before the call returns, where Invalidate in SetControlColor waits for
    // the next paint message.
    if (m_hWnd != nullptr)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CFaceItemView::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows the ground is done, so it does not flash before OnPaint covers it.
    return TRUE;
}

void CFaceItemView::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Composed off the screen and copied once, so a change does not flicker.
    CDC buffer;
    CBitmap bitmap;
    if (!buffer.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
        return;
    CGdiObject* pOld = buffer.SelectObject(&bitmap);
    buffer.FillSolidRect(&rc, m_crBackColor);
    if (CFaceItemControl* pControl = CFaceItemControl::GetInstance())
    {
        if (m_wFaceID != kNoSystemFace && m_dwCustomID == kNoCustomFace)
            pControl->DrawFaceNormal(&buffer, 5, 5, 64, 64, m_wFaceID, WORD{0});
        // Centred by the client size: in a client 74 wide the left edge is (74 - 32) / 2 = 21.
        if (m_dwCustomID != kNoCustomFace && m_wFaceID == kNoSystemFace)
            pControl->DrawFaceNormal(&buffer, (rc.Width() - 32) / 2, (rc.Height() - 32) / 2, 32, 32, m_dwCustomFace);
        pControl->DrawFaceItemFrame(&buffer, 5, 5, FACE_FRAME_HOVER);
    }
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &buffer, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the buffer, so it must be out of the DC by then.
    buffer.SelectObject(pOld);
}
