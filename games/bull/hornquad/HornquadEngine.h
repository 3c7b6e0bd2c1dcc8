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

    // Hornquad's split (HornquadHandSplit.h): every card stays on the table.
    void OnSplit() override;
    // The five cards back, unsplit and undeclared; nothing is selected, so no bull to declare.
    void OnUndoSplit() override;

private:
    CHornquadLogic m_GameLogic;
    CHornquadView m_GameView;
};
