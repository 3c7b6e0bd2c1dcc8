#include <windows.h>

#include "games/bull/hornquad/HornquadEngine.h"

#include "game-frame/skeleton/ClientControlWnd.h"
#include "games/bull/hornquad/HornquadHandSplit.h"

namespace
{
constexpr tagBankerBullReply kReplies[] = {
    {SUB_S_HORNQUAD_ADMIN_109, BankerBullReplyOp::StockInfo24},
    {SUB_S_HORNQUAD_ADMIN_111, BankerBullReplyOp::UserUpdate73},
    {SUB_S_HORNQUAD_ADMIN_112, BankerBullReplyOp::UserList73},
    {SUB_S_HORNQUAD_ADMIN_113, BankerBullReplyOp::StockValue4},
    {SUB_S_HORNQUAD_ADMIN_114, BankerBullReplyOp::UserInfo74},
};

constexpr tagBankerBullRequest kRequests[] = {
    {WM_CONTROL_REQUEST_FIRST + 0, SUB_C_HORNQUAD_CONTROL_5, ControlRequestForm::Record},
    {WM_CONTROL_REQUEST_FIRST + 1, SUB_C_HORNQUAD_CONTROL_6, ControlRequestForm::Record},
    {WM_CONTROL_REQUEST_FIRST + 2, SUB_C_HORNQUAD_CONTROL_7, ControlRequestForm::Record},
    {WM_CONTROL_REQUEST_FIRST + 3, SUB_C_BANKER_BULL_CONTROL_13, ControlRequestForm::Empty},
    {WM_CONTROL_REQUEST_FIRST + 4, SUB_C_BANKER_BULL_CONTROL_12, ControlRequestForm::Value},
};

constexpr WORD kIgnoredSubs[] = {SUB_S_BANKER_BULL_IGNORED, SUB_S_HORNQUAD_IGNORED_108};
} // namespace

const tagBankerBullGame& CHornquadEngine::Setup()
{
    static const tagBankerBullGame game = {
        &TABLE_GAME_HORNQUAD,
        &GetHornquadMessageTable(),
        kOwnViewChair,
        kClockSeconds,
        kClockSeconds,
        kTimerElapse,
        kTimerElapse,
        false, // all cards at once
        true,  // a selection that forms a bull splits the hand
        true,  // the re-arrange button restores the five cards
        true,  // "GAME_PASS" when the previous player passed
        false, // the own stake shows when the server confirms it
        true,  // only the banker waits on "WAIT_BET"
        true,  // "GAME_OXOX" for a revealed chair's bull-bull, never the own
        BankerBullAdminButton::FreeSceneOnRight,
        kReplies,
        BYTE(ARRAYSIZE(kReplies)),
        kRequests,
        BYTE(ARRAYSIZE(kRequests)),
        kIgnoredSubs,
        BYTE(ARRAYSIZE(kIgnoredSubs)),
    };
    return game;
}

CHornquadEngine::CHornquadEngine() : CBankerBullEngine<HORNQUAD_CHAIRS>(Setup(), m_GameView) {}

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
