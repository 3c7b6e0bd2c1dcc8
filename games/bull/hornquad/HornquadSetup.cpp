#include <windows.h>

#include "games/bull/hornquad/HornquadSetup.h"

#include "game-frame/skeleton/ClientControlWnd.h"
#include "shared/games/HornquadRecords.h"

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

const tagBankerBullGame& HornquadGameSetup()
{
    static const tagBankerBullGame game = {
        &TABLE_GAME_HORNQUAD,
        &GetHornquadMessageTable(),
        HORNQUAD_OWN_VIEW_CHAIR,
        HORNQUAD_CLOCK_SECONDS,
        HORNQUAD_CLOCK_SECONDS,
        HORNQUAD_TIMER_ELAPSE,
        HORNQUAD_TIMER_ELAPSE,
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
