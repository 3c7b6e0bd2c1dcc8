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

void CHornquadEngine::OnStakeOpen(LONGLONG lMaxStake, WORD wBankerUser)
{
    m_cbSplit = 0;
    View().ShowStake(kChairs, 0, false);
    CBankerBullEngine<HORNQUAD_CHAIRS>::OnStakeOpen(lMaxStake, wBankerUser);
}

void CHornquadEngine::OnSelection(bool bBull, bool bThreeRaised)
{
    CBankerBullEngine<HORNQUAD_CHAIRS>::OnSelection(bBull, bThreeRaised);
    View().UpperCards(OwnViewChair()).MarkDeclared(m_cbSplit != 0);
}

void CHornquadEngine::OnSplit()
{
    if (m_cbSplit != 0)
        return;
    CBankerBullCardControl& upper = View().UpperCards(OwnViewChair());
    BYTE cbRaised[BANKER_BULL_HAND_CARDS] = {};
    BYTE cbDown[BANKER_BULL_HAND_CARDS] = {};
    const BYTE cbRaisedCount = upper.CollectCards(cbRaised, 1);
    const BYTE cbDownCount = upper.CollectCards(cbDown, 0);
    const tagHornquadHandSplit split = HornquadSplitHand(cbRaised, cbRaisedCount, cbDown, cbDownCount);
    View().LowerCards(OwnViewChair()).LoadCards(split.cbLower, split.cbLowerCount);
    upper.LoadCards(split.cbUpper, split.cbUpperCount);
    m_cbSplit = 1;
}

void CHornquadEngine::OnUndoSplit()
{
    if (!IsOwnOpenPending())
        return;
    CBankerBullEngine<HORNQUAD_CHAIRS>::OnUndoSplit();
    m_cbSplit = 0;
    View().m_btBull.EnableWindow(FALSE);
}
