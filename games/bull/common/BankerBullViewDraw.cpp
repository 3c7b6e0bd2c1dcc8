// The drawing both banker-calling bull tables share: the clock disc, outlined amounts, the
// stake box frames, centred pictures, the flying card and the history panel.
#include <windows.h>

#include "games/bull/common/BankerBullView.h"

namespace
{
constexpr int kStakeFrames = 3;
constexpr int kClockCells = 10;
constexpr COLORREF kOutline = RGB(0, 0, 0);
// DT_NOCLIP lets the outline copies, which are shifted one pixel, draw past the edge of the box,
// and DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr UINT kAmountFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;
// The flying card's top below its point's centre line.
constexpr int kFlightDrop = 10;
// The history panel's rows: 20 high from y 32; name, last and total columns.
constexpr int kHistoryTop = 32;
constexpr int kHistoryRow = 20;
// Left and right edges of each column, counted from the panel's left edge.
constexpr int kHistoryColumns[3][2] = {{4, 75}, {85, 136}, {140, 191}};
} // namespace

void CBankerBullView::DrawCentred(CDC* pDC, CPngImage& image, int x, int yTop)
{
    if (image.IsNull())
        return;
    image.DrawImage(pDC, x - image.GetWidth() / 2, yTop);
}

void CBankerBullView::DrawClock(CDC* pDC, CPoint ptCentre, WORD wValue)
{
    if (!m_ImageTimeBack.IsNull())
        m_ImageTimeBack.DrawImage(pDC, ptCentre.x - m_ImageTimeBack.GetWidth() / 2,
                                  ptCentre.y - m_ImageTimeBack.GetHeight() / 2);
    if (m_ImageTimeNumber.IsNull())
        return;
    // A WORD has at most five digits (65535), so eight characters hold the digits and the
    // terminator.
    WCHAR szDigits[8];
    const int nDigits = wsprintfW(szDigits, L"%u", static_cast<unsigned>(wValue));
    const int w = m_ImageTimeNumber.GetWidth() / kClockCells;
    const int h = m_ImageTimeNumber.GetHeight();
    // Multiplying before halving loses at most half a pixel: three digits 15 wide take 45, so the
    // first starts 22 left of the centre.
    int x = ptCentre.x - nDigits * w / 2;
    // The digit picks its source cell: with cells 15 wide, a 7 is cut from x 105 of the strip.
    for (int i = 0; i < nDigits; ++i, x += w)
        m_ImageTimeNumber.DrawImage(pDC, x, ptCentre.y - h / 2, w, h, (szDigits[i] - L'0') * w, 0);
}

void CBankerBullView::DrawOutlinedText(CDC* pDC, LPCWSTR pszText, const CRect& rcText, COLORREF crText)
{
    const COLORREF crOld = pDC->SetTextColor(kOutline);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
        {
            if (dx == 0 && dy == 0)
                continue;
            CRect rcDraw = rcText;
            rcDraw.OffsetRect(dx, dy);
            DrawTextW(pDC, pszText, -1, &rcDraw, kAmountFormat, &m_FontBold);
        }
    // The coloured text comes after the loop, or the black copies would cover its edges.
    pDC->SetTextColor(crText);
    CRect rcDraw = rcText;
    DrawTextW(pDC, pszText, -1, &rcDraw, kAmountFormat, &m_FontBold);
    // Colour and background mode go back to what the caller had, so later drawing on the same DC
    // is not affected.
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

void CBankerBullView::DrawOutlinedAmount(CDC* pDC, LONGLONG lAmount, const CRect& rcText, COLORREF crText)
{
    DrawOutlinedText(pDC, FormatAmount(lAmount), rcText, crText);
}

int CBankerBullView::StakeBoxWidth() const
{
    // The cast lets this const method call GetWidth through a non-const reference. Without the
    // picture the width is 0.
    return m_ImageStakeBox.IsNull() ? 0 : const_cast<CBitImage&>(m_ImageStakeBox).GetWidth() / kStakeFrames;
}

void CBankerBullView::DrawStakeBox(CDC* pDC, CPoint pt, int nFrame)
{
    // A frame number outside 0 to 2 draws nothing, so the source rectangle below stays within the
    // strip.
    if (m_ImageStakeBox.IsNull() || nFrame < 0 || nFrame >= kStakeFrames)
        return;
    const int w = StakeBoxWidth();
    m_ImageStakeBox.TransDrawImage(pDC, pt.x, pt.y, w, m_ImageStakeBox.GetHeight(), nFrame * w, 0, RGB(255, 0, 255));
}

void CBankerBullView::DrawFlyingCard(CDC* pDC)
{
    // The upper row of chair 0 lends its card sheet to the flights of every chair, so nothing
    // flies until that row is bound.
    if (m_DealQueue.empty() || m_pUpperCards[0] == nullptr)
        return;
    CBullCardSheet& sheet = m_pUpperCards[0]->Sheet();
    // The back is drawn whatever card is queued, so the flight does not give it away. With a card
    // 100 high and the point at y 300, the top lies at 300 - 50 + 10 = 260.
    sheet.DrawBack(pDC, m_ptDealNow.x - sheet.CardWidth() / 2, m_ptDealNow.y - sheet.CardHeight() / 2 + kFlightDrop);
}

void CBankerBullView::DrawHistoryPanel(CDC* pDC, CPoint ptPanel)
{
    if (!m_bShowHistory || m_ImageHistory.IsNull())
        return;
    m_ImageHistory.DrawImage(pDC, ptPanel.x, ptPanel.y);
    int y = ptPanel.y + kHistoryTop;
    const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
    for (WORD i = 0; i < m_Setup.wChairs; ++i)
    {
        IClientUserItem* pItem = m_pClientUserItem[i];
        // A skipped chair does not advance y, so the rows close up: with only chairs 0 and 2
        // filled, their rows start at 32 and 52 below the panel's top.
        if (pItem == nullptr || m_pHistory[i] == nullptr)
            continue;
        const CString strTexts[3] = {CString(pItem->GetNickName()), FormatAmount(m_pHistory[i]->lLastScore),
                                     FormatAmount(m_pHistory[i]->lTotalScore)};
        for (int c = 0; c < 3; ++c)
        {
            CRect rc(ptPanel.x + kHistoryColumns[c][0], y, ptPanel.x + kHistoryColumns[c][1], y + kHistoryRow);
            DrawTextW(pDC, strTexts[c], &rc, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT);
        }
        y += kHistoryRow;
    }
    pDC->SetTextColor(crOld);
}
