// Hornduel's engine: the shared banker-calling engine over two chairs with Hornduel's
// settings (own seat view chair 1, 10-second clocks, the deal flying card by card, the
// special hands opened at once) and its card logic, view and registration.
#pragma once

#include <windows.h>

#include "games/bull/common/BankerBullEngine.h"
#include "games/bull/hornduel/HornduelLogic.h"
#include "games/bull/hornduel/HornduelView.h"
#include "shared/games/HornduelRecords.h"

// The score history of the two chairs.
using CHornduelScoreHistory = CBullScoreHistory<HORNDUEL_CHAIRS>;

class CHornduelEngine : public CBankerBullEngine<HORNDUEL_CHAIRS>
{
public:
    static constexpr UINT kClockSeconds = 10;
    static constexpr UINT kStartSeconds = 30;
    static constexpr UINT kTimerElapse = 10000;

    CHornduelEngine();
    ~CHornduelEngine() override;

    // The game's settings: the table, the control window's subs and the differences from
    // Hornquad.
    static const tagBankerBullGame& GameSettings();

protected:
    bool ArrangeHand(BYTE* cbCards, BYTE cbCount) const override;
    BYTE DealtHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS]) override;
    BYTE OpenedHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS]) override;

private:
    CHornduelLogic m_GameLogic;
    CHornduelView m_GameView;
};
