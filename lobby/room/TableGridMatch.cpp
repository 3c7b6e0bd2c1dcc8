// The match page of a match room: its pictures, the values the room sets, the sign-up
// button and the drawing.
#include "lobby/room/TableGridView.h"

#include <algorithm>
#include <ctime>

#include "platform/framework/Gdi.h"
#include "lobby/room/res/RoomResource.h"
#include "platform/framework/ModuleState.h"
#include "ui/skin/SkinResourceManager.h"

namespace {

constexpr COLORREF kTransparentKey = RGB(255, 0, 255);

// One number from a picture of ten digits side by side, centred on y.
void DrawDigits(CDC* pDC, CPngImage& digits, const TableGrid::tagDigitRun& run, INT y)
{
    if (digits.IsNull())
        return;
    // Each digit is a tenth of the picture, so in a 200-pixel strip digit 7 is copied from x 140.
    // The callers place the run with the same tenth as digit width; another width would spread the
    // digits or make them overlap.
    const INT cx = digits.GetWidth() / 10, cy = digits.GetHeight();
    for (INT i = 0; i < run.nCount; ++i)
        digits.DrawImage(pDC, run.nXDigit[i], y - cy / 2, cx, cy, run.cbDigit[i] * cx, 0);
}

} // namespace

// Loads a picture only while it is null, so ConfigTableGrid can call this at each configuration
// and a picture that failed is tried again. The result covers just the left head picture and the
// back picture; DrawMatchPage tests the others itself.
bool CTableGridView::LoadMatchImages()
{
    const HINSTANCE hInstance = AfxGetResourceHandle();
    auto loadBitmap = [hInstance](CBitImage& image, UINT uID) {
        if (image.IsNull())
            image.LoadFromResource(hInstance, uID);
    };
    auto loadPng = [hInstance](CPngImage& image, LPCWSTR pszName) {
        if (image.IsNull())
            image.LoadImageW(hInstance, pszName);
    };
    loadBitmap(m_ImageMatchButton[0], IDB_MATCH_SIGNUP);
    loadBitmap(m_ImageMatchButton[1], IDB_MATCH_WITHDRAW);
    loadBitmap(m_ImageMatchLeft, IDB_MATCH_HEAD_L);
    loadBitmap(m_ImageMatchMiddle, IDB_MATCH_HEAD_M);
    loadBitmap(m_ImageMatchRight, IDB_MATCH_HEAD_R);
    loadPng(m_PngNumberGreen, L"MATCH_NUM_GREEN");
    loadPng(m_PngNumberOrange, L"MATCH_NUM_ORANGE");
    loadPng(m_PngTimerDot, L"TIMER_DOT");
    loadPng(m_PngMatchLine, L"MATCH_LINE");
    loadPng(m_PngSignupFlag, L"MATCH_SIGNUP_FLAG");
    loadPng(m_PngMatchBack, L"MATCH_BACK");
    return !m_ImageMatchLeft.IsNull() && !m_PngMatchBack.IsNull();
}

// The values are kept even without a window and show at its first paint.
void CTableGridView::SetMatchNumber(DWORD dwMatchNumberA, DWORD dwMatchNumberB)
{
    m_dwMatchNumberA = dwMatchNumberA;
    m_dwMatchNumberB = dwMatchNumberB;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CTableGridView::SetMatchCountdown(DWORD dwSeconds)
{
    // Capped at the largest INT, as a greater DWORD would turn negative in the cast and hide the
    // clock. OnTimer counts the value down from here.
    m_nMatchCountdown = static_cast<INT>(std::min<DWORD>(dwSeconds, 0x7FFFFFFF));
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

// The status picks both the button's picture and the value a click reports. Above 1 there is no
// button, so a press under way is dropped and OnLButtonUp then reports nothing.
void CTableGridView::SetMatchStatus(BYTE cbMatchStatus)
{
    m_cbMatchStatus = cbMatchStatus;
    m_dwMatchStatusTime = static_cast<DWORD>(::time(nullptr));
    if (m_cbMatchStatus > 1)
        m_cbButtonHover = m_cbButtonDown = 0;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}


// The left edge comes from m_nMatchX0, which DrawMatchPage writes, so the test follows the page as
// last painted. The size is taken from the first picture in both statuses, which therefore have to
// share one size.
BYTE CTableGridView::MatchButtonFromPoint(CPoint point)
{
    if (m_ImageMatchButton[0].IsNull())
        return 0;
    const CSize sizeFrame(m_ImageMatchButton[0].GetWidth() / 5, m_ImageMatchButton[0].GetHeight());
    return TableGrid::MatchButtonFromPoint(point, m_nMatchX0, sizeFrame, m_cbMatchStatus);
}

// Draws from back to front: ground, head, back picture, numbers, clock, button. The order matters,
// as each step paints over the one before.
void CTableGridView::DrawMatchPage(CDC* pDC, int cx, int cy)
{
    DrawGround(pDC, CRect(0, 0, cx, cy));
    const int nBackWidth = m_PngMatchBack.IsNull() ? 0 : m_PngMatchBack.GetWidth();
    const int nBackHeight = m_PngMatchBack.IsNull() ? 0 : m_PngMatchBack.GetHeight();
    m_nMatchX0 = (cx - nBackWidth) / 2;
    m_nMatchY0 = (cy - nBackHeight) / 2;
    const int x0 = m_nMatchX0;

    // The numbers and the clock depend on these four pictures too; the button below has a test of
    // its own.
    if (!m_ImageMatchLeft.IsNull() && !m_ImageMatchMiddle.IsNull() && !m_ImageMatchRight.IsNull() &&
        !m_PngMatchBack.IsNull())
    {
        const int nMiddle = m_ImageMatchMiddle.GetWidth();
        const int xMiddle = (cx - nMiddle) / 2;
        // The side pictures are tiled over what the middle leaves free: a 1000-pixel page with a
        // 400-pixel middle has strips from 0 to 300 and from 700 on. On a page narrower than the
        // middle xMiddle is negative, and the max with 0 empties both strips.
        m_ImageMatchLeft.DrawImageTile(pDC, 0, 0, std::max(0, xMiddle), m_ImageMatchLeft.GetHeight());
        m_ImageMatchRight.DrawImageTile(pDC, xMiddle + nMiddle, 0, std::max(0, cx - xMiddle - nMiddle),
                                        m_ImageMatchRight.GetHeight());
        m_ImageMatchMiddle.BitBlt(pDC->m_hDC, xMiddle, 0);
        m_PngMatchBack.DrawImage(pDC, x0, 0);

        CScopedSelect font(pDC, CSkinResourceManager::GetSkinFont());
        const INT nOrange = m_PngNumberOrange.IsNull() ? 0 : m_PngNumberOrange.GetWidth() / 10;
        const INT nGreen = m_PngNumberGreen.IsNull() ? 0 : m_PngNumberGreen.GetWidth() / 10;
        // The first number grows leftwards from its last digit and the second rightwards from its
        // first, so neither runs into the other as it gains digits.
        DrawDigits(pDC, m_PngNumberOrange, TableGrid::PlaceDigits(m_dwMatchNumberA, x0 + 160, nOrange, false), 150);
        if (!m_PngMatchLine.IsNull())
            m_PngMatchLine.DrawImage(pDC, x0 + 175, 1110);
        DrawDigits(pDC, m_PngNumberGreen, TableGrid::PlaceDigits(m_dwMatchNumberB, x0 + 200, nGreen, true), 150);
        // A countdown of 0 hides the clock altogether instead of showing zeros.
        if (m_nMatchCountdown > 0)
        {
            INT nHours = 0, nMinutes = 0, nSeconds = 0;
            TableGrid::SplitCountdown(m_nMatchCountdown, nHours, nMinutes, nSeconds);
            const INT nFields[3] = {nHours, nMinutes, nSeconds};
            const INT nFieldX[3] = {52, 122, 192};
            for (INT i = 0; i < 3; ++i)
                DrawDigits(pDC, m_PngNumberGreen,
                           TableGrid::PlaceDigits(static_cast<DWORD>(nFields[i]), x0 + nFieldX[i], nGreen, true, 2),
                           175);
            if (!m_PngTimerDot.IsNull())
            {
                const int yDot = 175 - m_PngTimerDot.GetHeight() / 2;
                m_PngTimerDot.DrawImage(pDC, x0 + 104, yDot);
                m_PngTimerDot.DrawImage(pDC, x0 + 174, yDot);
            }
        }
    }

    // The status test also keeps the index into the two button pictures in range.
    if (!m_ImageMatchButton[0].IsNull() && !m_ImageMatchButton[1].IsNull() && m_cbMatchStatus <= 1)
    {
        CBitImage& button = m_ImageMatchButton[m_cbMatchStatus];
        // The strip is five frames wide, of which MatchButtonFrame picks 0, 1 or 2.
        const int nFrameWidth = button.GetWidth() / 5;
        const INT nFrame = TableGrid::MatchButtonFrame(m_cbButtonDown != 0, m_cbButtonHover != 0);
        button.TransDrawImage(pDC, x0 + 260, 120, nFrameWidth, button.GetHeight(), nFrameWidth * nFrame, 0,
                              kTransparentKey);
    }
}
