// Hornquad's engine: the banker-calling bull game of four chairs on the shared engine. What
// is Hornquad's own: the own seat at view chair 2, 30-second clocks and timers, no special
// hands and no deal animation, the hand split as soon as a selection forms a bull (the
// re-arrange button undoes it), "GAME_PASS" on a passed call turn, the own stake shown when
// the server confirms it, and its administrator subs.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullEngine.h"
#include "games/bull/hornquad/HornquadLogic.h"
#include "games/bull/hornquad/HornquadView.h"
#include "shared/games/HornquadRecords.h"

// The score history of the four chairs.
using CHornquadScoreHistory = CBullScoreHistory<HORNQUAD_CHAIRS>;

class CHornquadEngine : public CBankerBullEngine<HORNQUAD_CHAIRS>
{
public:
    CHornquadEngine();
    ~CHornquadEngine() override;

protected:
    bool ArrangeHand(BYTE* cbCards, BYTE cbCount) const override;
    BYTE DealtHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS]) override;
    BYTE OpenedHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS]) override;

    // A new round of stakes starts from an unsplit hand and no stakes shown.
    void OnStakeOpen(LONGLONG lMaxStake, WORD wBankerUser) override;
    // A selection that splits the hand declares its bull: opening it (the open button, the
    // open timer or the server) sends the bull it shows and leaves the split as it is.
    void OnSelection(bool bBull, bool bThreeRaised) override;
    // Hornquad's split (HornquadHandSplit.h), once: a split hand stays as it is.
    void OnSplit() override;
    // The five cards back, unsplit and undeclared; nothing is selected, so no bull to declare.
    void OnUndoSplit() override;

private:
    CHornquadLogic m_GameLogic;
    CHornquadView m_GameView;
};
