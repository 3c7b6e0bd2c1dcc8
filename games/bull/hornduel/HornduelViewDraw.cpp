// Hornduel's table drawing, bottom to top: ground and table, seats, centre pictures, the
// banker's flag, stake boxes, the opponent's open mark, the flying card, bull values, the
// history panel and the frame's own drawing.
#include <windows.h>

#include "games/bull/hornduel/HornduelView.h"

namespace
{
constexpr COLORREF kSeatText = RGB(255, 255, 255);
// The digit strip holds 1 to 9 without a zero, so a value's cell is the value minus one.
constexpr int kNumberCells = 9;
// A bull value's digit on its plate.
const CPoint kDigitOffset(40, 7);
// The name and score lines below the nickname point.
constexpr int kNameLeft = 90;
constexpr int kNameTop = 18;
constexpr int kScoreLeft = 20;
constexpr int kScoreTop = 30;
constexpr int kScoreBottom = 56;
// The amount inside a stake box.
constexpr int kAmountTop = 8;
constexpr int kAmountWidth = 111;
constexpr int kAmountBottom = 31;
constexpr UINT kNameFormat = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP | DT_LEFT;
// Every digit of a score shows, however narrow its column.
constexpr UINT kScoreFormat = DT_SINGLELINE | DT_NOCLIP | DT_LEFT;
} // namespace

// Later draws cover earlier ones, so moving a call changes what lies on top.
void CHornduelView::DrawGameView(CDC* pDC, int cx, int cy)
{
    const int x = cx / 2;
    DrawViewImage(pDC, m_ImageGround, 0);
    DrawViewImage(pDC, m_ImageTable, 1);
    // Names and amounts are written without a background box; the old mode goes back before the
    // frame draws.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    for (WORD i = 0; i < kChairs; ++i)
        DrawSeat(pDC, i);

    // The three waiting pictures share one spot 24 pixels above the middle; if two conditions hold
    // at once, the later picture covers the earlier.
    if (m_bBetWait)
        DrawCentred(pDC, m_ImageWaitBet, x, cy / 2 - 24);
    if (m_bOpenWait)
        DrawCentred(pDC, m_ImageWaitOpen, x, cy / 2 - 24);
    if (m_cbCallWait != kNone)
        DrawCentred(pDC, m_ImageCallBanker, x, cy / 2 - 24);
    if (m_bAutoOpen)
        DrawCentred(pDC, m_ImageAutoOpen, x, cy / 2 + 90);

    // The range test comes first because the banker's chair is used as an index right after it.
    if (m_wBanker < kChairs && m_pClientUserItem[m_wBanker] != nullptr && !m_ImageBankerFlag.IsNull())
        m_ImageBankerFlag.DrawImage(pDC, m_ptBanker[m_wBanker].x, m_ptBanker[m_wBanker].y);

    DrawStakeBoxes(pDC);

    // The mark takes the same point as the opponent's bull value and is drawn before it, so a
    // revealed value lands on top of the mark.
    if (m_cbOpenMark[kUpperSeat] != 0 && !m_ImageOpenTag.IsNull())
        m_ImageOpenTag.DrawImage(pDC, m_ptBullValue[kUpperSeat].x, m_ptBullValue[kUpperSeat].y);

    DrawFlyingCard(pDC);

    // The own value shows as soon as it is known; the opponent's waits for m_bRevealAll.
    for (WORD i = 0; i < kChairs; ++i)
        if (m_cbBullValue[i] != kNone && (i == kOwnSeat || m_bRevealAll))
            DrawBullValue(pDC, i);

    if (!m_ImageHistory.IsNull())
        DrawHistoryPanel(pDC, CPoint(cx - m_ImageHistory.GetWidth() - 35, 5));
    pDC->SetBkMode(nOldMode);
    CTableshellViewGDI::DrawGameView(pDC, cx, cy);
}

void CHornduelView::DrawSeat(CDC* pDC, WORD wViewChair)
{
    IClientUserItem* pItem = m_pClientUserItem[wViewChair];
    if (pItem == nullptr)
        return;
    const CPoint& ptName = m_ptNickName[wViewChair];
    // With names starting 90 pixels left of the point, the opponent's name gets 154 pixels and the
    // own one 190.
    const int nRight = ptName.x + (wViewChair == kUpperSeat ? 64 : 100);
    const COLORREF crOld = pDC->SetTextColor(kSeatText);
    CRect rcName(ptName.x - kNameLeft, ptName.y + kNameTop, nRight, ptName.y + kScoreTop);
    DrawTextW(pDC, pItem->GetNickName(), -1, &rcName, kNameFormat, &m_Font);
    const bool bPlaying = pItem->GetUserStatus() == US_PLAYING;
    if (bPlaying)
    {
        CRect rcScore(ptName.x + kScoreLeft, ptName.y + kScoreTop, nRight, ptName.y + kScoreBottom);
        // The stake is taken off the score on display only: a score of 1000 with a stake of 200
        // shows 800.
        DrawTextW(pDC, FormatAmount(pItem->GetUserScore() - m_lStake[wViewChair]), &rcScore, kScoreFormat, &m_Font);
    }
    pDC->SetTextColor(crOld);

    const WORD wClock = m_wUserClock[wViewChair];
    if (wClock != 0)
    {
        // The clock starts at the seat's own point. With no banker call running it moves to the
        // table centre for a playing or late-joined user; failing that, the own seat's clock
        // stands left of the avatar while that user is not playing. During a call, a playing
        // user's clock therefore stays at the seat.
        CPoint ptClock = m_ptClock[wViewChair];
        if (m_cbCallWait == kNone && (bPlaying || m_bLateJoin))
            ptClock = GetClockCentre();
        else if (wViewChair == kOwnSeat && !bPlaying)
            ptClock = m_ptAvatar[wViewChair] + CPoint(-99, 17);
        DrawClock(pDC, ptClock, wClock);
    }
    if (pItem->GetUserStatus() == US_READY && !m_ImageReady.IsNull())
        m_ImageReady.DrawImage(pDC, m_ptReady[wViewChair].x, m_ptReady[wViewChair].y);
}

void CHornduelView::DrawStakeBoxes(CDC* pDC)
{
    for (WORD i = 0; i < kChairs; ++i)
    {
        if (m_pClientUserItem[i] == nullptr || m_lStake[i] == 0)
            continue;
        // Red until m_cbStakeBox is set; from then on the sign decides, so 500 gets green and -500
        // grey. Zero never comes this far.
        int nFrame = kFrameRed;
        if (m_cbStakeBox[i] != 0)
            nFrame = m_lStake[i] > 0 ? kFrameGreen : kFrameGrey;
        const CPoint& pt = m_ptStakeBox[i];
        DrawStakeBox(pDC, pt, nFrame);
        DrawOutlinedAmount(pDC, m_lStake[i], CRect(pt.x, pt.y + kAmountTop, pt.x + kAmountWidth, pt.y + kAmountBottom));
    }
}

void CHornduelView::DrawBullValue(CDC* pDC, WORD wViewChair)
{
    const CPoint& pt = m_ptBullValue[wViewChair];
    const BYTE cbValue = m_cbBullValue[wViewChair];
    if (cbValue == kValueNoBull)
    {
        if (!m_ImageCowValueZero.IsNull())
            m_ImageCowValueZero.DrawImage(pDC, pt.x, pt.y);
        return;
    }
    if (!m_ImageCowValue.IsNull())
        m_ImageCowValue.DrawImage(pDC, pt.x, pt.y);
    // The special hands, 102 and above, share the bull-bull picture.
    if (cbValue == kValueBullBull || cbValue > 101)
    {
        if (!m_ImageDoubleCow.IsNull())
            m_ImageDoubleCow.DrawImage(pDC, pt.x, pt.y);
        return;
    }
    // A value from 11 to 101 keeps the bare plate. The test also keeps the cell offset below
    // inside the strip.
    if (cbValue < 1 || cbValue > 9 || m_ImageNumber.IsNull())
        return;
    // A value of 7 is cut from the seventh cell, which starts at 6 * w.
    const int w = m_ImageNumber.GetWidth() / kNumberCells;
    m_ImageNumber.DrawImage(pDC, pt.x + kDigitOffset.x, pt.y + kDigitOffset.y, w, m_ImageNumber.GetHeight(),
                            (cbValue - 1) * w, 0);
}
