#include <windows.h>

#include "games/bull/hornquad/HornquadEngine.h"

#include "games/bull/hornquad/HornquadHandSplit.h"
#include "games/bull/hornquad/HornquadSetup.h"

CHornquadEngine::CHornquadEngine() : CBankerBullEngine<HORNQUAD_CHAIRS>(HornquadGameSetup(), m_GameView) {}

CHornquadEngine::~CHornquadEngine() = default;

bool CHornquadEngine::ArrangeHand(BYTE* cbCards, BYTE cbCount) const
{
    return m_GameLogic.ArrangeBull(cbCards, cbCount);
}

BYTE CHornquadEngine::DealtHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS])
{
    // Sorts and arranges the stored hand; at most bull-bull (10), so nothing opens by itself.
    return m_GameLogic.GetBullValue(cbHand, BANKER_BULL_HAND_CARDS);
}

BYTE CHornquadEngine::OpenedHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS])
{
    m_GameLogic.ArrangeBull(cbHand, BANKER_BULL_HAND_CARDS);
    return m_GameLogic.GetBullValue(cbHand, BANKER_BULL_HAND_CARDS);
}

void CHornquadEngine::OnSplit()
{
    // A hand the selection split already stays as it is.
    if (m_cbSplit != 0)
        return;
    CBankerBullCardControl& upper = View().UpperCards(OwnViewChair());
    CBankerBullCardControl& lower = View().LowerCards(OwnViewChair());
    // Only the five cards of an unsplit hand are split: a second split would load the
    // lower row over the two cards it holds.
    BYTE cbLowerNow[BANKER_BULL_HAND_CARDS] = {};
    if (lower.GetCards(cbLowerNow) != 0)
        return;
    BYTE cbRaised[BANKER_BULL_HAND_CARDS] = {};
    BYTE cbDown[BANKER_BULL_HAND_CARDS] = {};
    const BYTE cbRaisedCount = upper.CollectCards(cbRaised, 1);
    const BYTE cbDownCount = upper.CollectCards(cbDown, 0);
    const tagHornquadHandSplit split = HornquadSplitHand(cbRaised, cbRaisedCount, cbDown, cbDownCount);
    lower.LoadCards(split.cbLower, split.cbLowerCount);
    upper.LoadCards(split.cbUpper, split.cbUpperCount);
}

void CHornquadEngine::OnUndoSplit()
{
    CBankerBullEngine<HORNQUAD_CHAIRS>::OnUndoSplit();
    // The five cards are back with none raised: there is no bull to declare.
    if (IsOwnOpenPending())
        View().m_btBull.EnableWindow(FALSE);
}
