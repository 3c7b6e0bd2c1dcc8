#include <windows.h>

#include "games/bull/hornduel/HornduelEngine.h"

#include "game-frame/skeleton/ClientControlWnd.h"
#include "game-frame/skeleton/TableGameSkeleton.h"

namespace
{
// The server's administrator replies and the control window's operation for each.
constexpr tagBankerBullReply kReplies[] = {
    {SUB_S_HORNDUEL_ADMIN_108, BankerBullReplyOp::Result22},
    {SUB_S_HORNDUEL_ADMIN_111, BankerBullReplyOp::ResultNone},
    {SUB_S_HORNDUEL_ADMIN_112, BankerBullReplyOp::UserUpdate73},
    {SUB_S_HORNDUEL_ADMIN_113, BankerBullReplyOp::UserList73},
    {SUB_S_HORNDUEL_ADMIN_114, BankerBullReplyOp::StockValue4},
    {SUB_S_HORNDUEL_ADMIN_115, BankerBullReplyOp::UserInfo74},
    {SUB_S_HORNDUEL_ADMIN_116, BankerBullReplyOp::StockInfo24},
};

// The control window's requests and the command each becomes.
constexpr tagBankerBullRequest kRequests[] = {
    {WM_CONTROL_REQUEST_FIRST + 0, SUB_C_HORNDUEL_CONTROL_5, ControlRequestForm::Record},
    {WM_CONTROL_REQUEST_FIRST + 1, SUB_C_HORNDUEL_CONTROL_6, ControlRequestForm::Record},
    {WM_CONTROL_REQUEST_FIRST + 2, SUB_C_HORNDUEL_CONTROL_8, ControlRequestForm::Record},
    {WM_CONTROL_REQUEST_FIRST + 3, SUB_C_BANKER_BULL_CONTROL_13, ControlRequestForm::Empty},
    {WM_CONTROL_REQUEST_FIRST + 4, SUB_C_BANKER_BULL_CONTROL_12, ControlRequestForm::Value},
};

constexpr WORD kIgnoredSubs[] = {SUB_S_BANKER_BULL_IGNORED};
} // namespace

const tagBankerBullGame& CHornduelEngine::GameSettings()
{
    static const tagBankerBullGame game = {
        &TABLE_GAME_HORNDUEL,
        &GetHornduelMessageTable(),
        CHornduelView::kOwnSeat,
        kClockSeconds,
        kStartSeconds,
        kTimerElapse,
        kTimerElapse,
        true,  // the deal flies card by card
        false, // a selection only checks
        false, // button 130 arranges
        false, // no pass sound
        true,  // the own stake shows when chosen
        false, // "WAIT_BET" for everyone
        false, // any chair's bull-bull plays "GAME_OXOX"
        BankerBullAdminButton::EverySceneWithWindow,
        kReplies,
        BYTE(ARRAYSIZE(kReplies)),
        kRequests,
        BYTE(ARRAYSIZE(kRequests)),
        kIgnoredSubs,
        BYTE(ARRAYSIZE(kIgnoredSubs)),
    };
    return game;
}

CHornduelEngine::CHornduelEngine() : CBankerBullEngine(GameSettings(), m_GameView)
{
}

CHornduelEngine::~CHornduelEngine() = default;

bool CHornduelEngine::ArrangeHand(BYTE* cbCards, BYTE cbCount) const
{
    return m_GameLogic.ArrangeBull(cbCards, cbCount);
}

BYTE CHornduelEngine::DealtHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS])
{
    return m_GameLogic.GetHandType(cbHand, BANKER_BULL_HAND_CARDS);
}

BYTE CHornduelEngine::OpenedHandType(BYTE cbHand[BANKER_BULL_HAND_CARDS])
{
    const BYTE cbType = m_GameLogic.GetHandType(cbHand, BANKER_BULL_HAND_CARDS);
    // A special hand is shown as it was dealt.
    if (cbType < kSpecialHandType)
        m_GameLogic.ArrangeBull(cbHand, BANKER_BULL_HAND_CARDS);
    return cbType;
}
