// Hornquad's table drawing, back to front: ground and table, the seats (names, scores, the
// clock, ready marks), the centre pictures, the call wait, the banker mark, the stake boxes,
// the opened marks, the bull values once all are revealed, the history panel, the frame's own.
#include <windows.h>

#include "games/bull/hornquad/HornquadView.h"

#include "games/bull/hornquad/HornquadResource.h"

#include <climits>

namespace
{
constexpr COLORREF kNameText = RGB(255, 255, 255);
constexpr int kNameHeight = 18;
// The score's box: from 80 right of the name's start to 90 past the name's width, 56 high.
constexpr int kScoreIndent = 80;
constexpr int kScoreRightPast = 90;
constexpr int kScoreHeight = 56;
// The call-wait picture left of the ready point: top seat, side seats.
constexpr int kCallShiftTop = 15;
constexpr int kCallShiftSide = 35;
} // namespace

void CHornquadView::DrawGameView(CDC* pDC, int cx, int cy)
{
    DrawViewImage(pDC, m_ImageGround, 0);
    DrawViewImage(pDC, m_ImageTable, 1);
    for (WORD i = 0; i < kChairs; ++i)
        DrawSeat(pDC, i);

    // Only the banker waits on the others' stakes.
    if (m_bBetWait && m_wBanker == kOwnChair)
        DrawCentred(pDC, m_ImageWaitBet, m_Layout.ptWaitBet.x, m_Layout.ptWaitBet.y);
    if (m_bAutoOpen)
        DrawCentred(pDC, m_ImageAutoOpen, m_Layout.ptAutoOpen.x, m_Layout.ptAutoOpen.y);
    DrawMarks(pDC);
    DrawStakeBoxes(pDC);

    for (WORD i = 0; i < kChairs; ++i)
        if (m_cbOpenMark[i] != 0)
            DrawNumberCell(pDC, m_Layout.ptOpened[i], HornquadRes::kCellOpened);
    DrawFlyingCard(pDC);
    if (m_bRevealAll)
        for (WORD i = 0; i < kChairs; ++i)
            if (m_cbBullValue[i] <= kValueBullBull)
                DrawNumberCell(pDC, m_Layout.ptBullValue[i], m_cbBullValue[i]);

    if (!m_ImageHistory.IsNull())
        DrawHistoryPanel(pDC, CPoint(cx - m_ImageHistory.GetWidth() - kHistoryRightGap, 5));
    CTableshellViewGDI::DrawGameView(pDC, cx, cy);
}

CString CHornquadView::FormatSeatScore(LONGLONG lScore, LONGLONG lTableStake, bool bPlaying)
{
    // Scores and stakes stay far from the INT64 limits, but a hostile pair must not wrap.
    LONGLONG lShown = lScore;
    if (bPlaying && __builtin_sub_overflow(lScore, lTableStake, &lShown))
        lShown = lTableStake > 0 ? LLONG_MIN : LLONG_MAX;
    CString strScore;
    strScore.Format(L"[%I64d]", lShown);
    return strScore;
}

void CHornquadView::DrawSeat(CDC* pDC, WORD wViewChair)
{
    IClientUserItem* pItem = m_pClientUserItem[wViewChair];
    if (pItem == nullptr)
        return;
    const CPoint pt = m_Layout.ptNickName[wViewChair];
    const int nWidth = wViewChair == 0 || wViewChair == kOwnChair ? kNameWidthWide : kNameWidthSide;
    const COLORREF crOld = pDC->SetTextColor(kNameText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcName(pt.x, pt.y, pt.x + nWidth, pt.y + kNameHeight);
    DrawTextW(pDC, pItem->GetNickName(), -1, &rcName, DT_LEFT | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP,
              &m_FontName);

    const CString strScore =
        FormatSeatScore(pItem->GetUserScore(), m_lStake[wViewChair], pItem->GetUserStatus() == US_PLAYING);
    pDC->SetTextColor(kGoldText);
    CRect rcScore(pt.x + kScoreIndent, pt.y, pt.x + nWidth + kScoreRightPast, pt.y + kScoreHeight);
    DrawTextW(pDC, strScore, &rcScore, DT_LEFT | DT_SINGLELINE | DT_NOCLIP, &m_FontName);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);

    if (m_wUserClock[wViewChair] != 0)
        DrawClock(pDC, m_Layout.ptCentreClock, m_wUserClock[wViewChair]);
    if (pItem->GetUserStatus() == US_READY)
        DrawNumberCell(pDC, m_Layout.ptReady[wViewChair], HornquadRes::kCellReady);
}

void CHornquadView::DrawMarks(CDC* pDC)
{
    // The own seat deciding has the call and pass buttons instead.
    if (m_cbCallWait < kChairs && m_cbCallWait != kOwnChair && !m_ImageCallBanker.IsNull())
    {
        CPoint pt = m_Layout.ptReady[m_cbCallWait];
        pt.x -= m_cbCallWait == 0 ? kCallShiftTop : kCallShiftSide;
        m_ImageCallBanker.DrawImage(pDC, pt.x, pt.y);
    }
    if (m_wBanker < kChairs && m_pClientUserItem[m_wBanker] != nullptr && !m_ImageBankerFlag.IsNull())
        m_ImageBankerFlag.DrawImage(pDC, m_Layout.ptBanker[m_wBanker].x, m_Layout.ptBanker[m_wBanker].y);
}

void CHornquadView::DrawStakeBoxes(CDC* pDC)
{
    for (WORD i = 0; i < kChairs; ++i)
    {
        if (m_pClientUserItem[i] == nullptr)
            continue;
        const bool bFlying = m_ChipFlight.IsFlying(i);
        const bool bResult = m_cbStakeBox[i] != 0;
        if (m_lStake[i] == 0 && !bFlying && !bResult)
            continue;
        // The banker stakes nothing; the box shows only the result.
        if (i == m_wBanker && !bResult)
            continue;
        const int nFrame = !bResult ? kFrameGreen : m_lStake[i] > 0 ? kFrameRed : kFrameGrey;
        const CPoint pt = GetStakeBoxDrawPoint(i);
        DrawStakeBox(pDC, pt, nFrame);
        DrawOutlinedAmount(pDC, m_lStake[i], CRect(pt.x, pt.y + kAmountTop, pt.x + kAmountWidth, pt.y + kAmountBottom));
    }
}

void CHornquadView::DrawNumberCell(CDC* pDC, CPoint pt, int nCell)
{
    if (m_ImageNumber.IsNull() || nCell < 0 || nCell >= HornquadRes::kNumberCells)
        return;
    const int w = m_ImageNumber.GetWidth() / HornquadRes::kNumberCells;
    m_ImageNumber.DrawImage(pDC, pt.x, pt.y, w, m_ImageNumber.GetHeight(), nCell * w, 0);
}
