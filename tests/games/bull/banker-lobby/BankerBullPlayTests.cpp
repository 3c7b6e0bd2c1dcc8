// A round of a banker-calling bull game as the client plays it against the scripted lobby,
// read from the real windows: the call buttons on the own turn, the stake buttons and
// their captions, the stake the timer picks, the open of a hand with or without a bull,
// the summary in the chat, and a looker-on that sends nothing.
#include <windows.h>

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "platform-data/rosterly/UserRecords.h"
#include "shared/ChannelRecords.h"
#include "tests/games/bull/banker-lobby/BankerBullRun.h"
#include "tests/support/Pump.h"
#include "tools/windriver/WinDriver.h"

using namespace BankerBullRun;
using namespace LobbyRun;

namespace
{
std::string Hex8(LONGLONG lValue)
{
    return Hex(&lValue, sizeof(lValue));
}
} // namespace

// The partner's turn shows nothing; the own turn shows call and pass, and the pressed one
// sends its answer once and hides both.
TEST_P(BankerBullEnginePlay, TheCallButtonsShowOnTheOwnTurnAndSendTheAnswerOnce)
{
    const struct
    {
        UINT nButton;
        const char* pszAnswer;
    } cases[] = {{BankerBullRes::kIdCall, "01"}, {BankerBullRes::kIdPass, "00"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszAnswer);
        CBankerBullRun run(G(), (std::wstring(L"kiv-banker-call-") + std::to_wstring(c.nButton)).c_str());
        const std::string strScript =
            run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
            run.CallTurn(G().wPartnerChair, true) + CBankerBullRun::Taken(0) + run.Cue(L"own") +
            run.CallTurn(G().wSelfChair, false) + Lines({"expect-game 200 1 " + std::string(c.pszAnswer)}) +
            CBankerBullRun::Taken(1) + run.Cue(L"done") + ClosedWhenAsked();
        ASSERT_TRUE(run.Start(strScript));
        ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
        EXPECT_TRUE(run.Hidden(BankerBullRes::kIdCall)) << "call shown on the partner's turn";
        EXPECT_TRUE(run.Hidden(BankerBullRes::kIdPass)) << "pass shown on the partner's turn";
        run.GiveCue(L"own");
        ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdCall, true)) << run.Describe();
        ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdPass, true)) << run.Describe();
        ASSERT_TRUE(WinDriver::ClickButton(run.Button(c.nButton)));
        ASSERT_TRUE(run.AnswerTaken(1)) << run.Describe();
        EXPECT_TRUE(run.Hidden(BankerBullRes::kIdCall));
        EXPECT_TRUE(run.Hidden(BankerBullRes::kIdPass));
        run.GiveCue(L"done");
        EXPECT_EQ(kPass, run.Wait()) << run.Describe();
        EXPECT_EQ((std::vector<std::string>{"game 200 1 1 " + std::string(c.pszAnswer)}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL))
            << run.Describe();
    }
}

// Nobody answers the own call turn: its clock passes once the turn's time is up, and the
// buttons go.
TEST_P(BankerBullEnginePlay, TheOwnCallTurnPassesByItselfWhenNobodyAnswers)
{
    CBankerBullRun run(G(), L"kiv-banker-call-clock");
    const std::string strScript = run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                  run.CallTurn(G().wSelfChair, true) +
                                  Lines({"timeout " + std::to_string(G().dwTurnMs + 30000), "expect-game 200 1 00"}) +
                                  run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdPass, true, 60000)) << run.Describe();
    const DWORD dwShown = ::GetTickCount();
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 1 ", G().dwTurnMs + 30000).empty()) << run.Describe();
    EXPECT_GE(::GetTickCount() - dwShown, G().dwTurnMs - 2000) << "passed before the clock ran out";
    EXPECT_TRUE(run.WaitVisible(BankerBullRes::kIdCall, false));
    EXPECT_TRUE(run.Hidden(BankerBullRes::kIdPass));
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 1 1 00"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_CALL))
        << run.Describe();
}

// The four stake buttons show M/1 .. M/4 (each at least 1, 64-bit) and the pressed one
// sends its stake; a max stake of 0 shows none.
TEST_P(BankerBullEnginePlay, TheStakeButtonsShowTheFourStakesOfTheMaxStakeAndSendThePressedOne)
{
    const struct
    {
        LONGLONG lMaxStake;
        std::vector<std::wstring> captions; // none shown when empty
        int nPressed;                       // index into kIdStake
        LONGLONG lSent;
    } cases[] = {
        {7, {L"7", L"3", L"2", L"1"}, 1, 3},
        {1, {L"1", L"1", L"1", L"1"}, 3, 1},
        {0, {}, 0, 0},
        {5000000000LL, {L"5000000000", L"2500000000", L"1666666666", L"1250000000"}, 0, 5000000000LL},
    };
    std::vector<std::unique_ptr<CBankerBullRun>> runs;
    for (const auto& c : cases)
    {
        auto run = std::make_unique<CBankerBullRun>(G(), (L"kiv-banker-stakes-" + std::to_wstring(runs.size())).c_str());
        const std::string strScript =
            run->Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
            run->CallTurn(G().wPartnerChair, true) + run->Cue(L"stakes") +
            run->StakeOpen(c.lMaxStake, G().wPartnerChair) + CBankerBullRun::Taken(0) +
            (c.captions.empty() ? std::string() : run->Stake(c.lSent)) + run->Cue(L"done") + ClosedWhenAsked();
        ASSERT_TRUE(run->Start(strScript));
        runs.push_back(std::move(run));
    }
    // One at a time from the stakes on, each well inside its stake timer.
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const auto& c = cases[i];
        CBankerBullRun& run = *runs[i];
        SCOPED_TRACE(c.lMaxStake);
        ASSERT_NE(nullptr, run.EngineWindow(60000)) << run.Describe();
        run.GiveCue(L"stakes");
        ASSERT_TRUE(run.AnswerTaken(0, 90000)) << run.Describe();
        if (c.captions.empty())
        {
            for (UINT nID : kIdStake)
                EXPECT_TRUE(run.Hidden(nID)) << nID;
        }
        else
        {
            for (size_t k = 0; k < 4; ++k)
            {
                EXPECT_TRUE(run.Visible(kIdStake[k])) << kIdStake[k];
                EXPECT_EQ(c.captions[k], run.Caption(kIdStake[k])) << kIdStake[k];
            }
            ASSERT_TRUE(WinDriver::ClickButton(run.Button(kIdStake[c.nPressed])));
            EXPECT_TRUE(run.WaitVisible(kIdStake[c.nPressed], false));
        }
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const auto& c = cases[i];
        CBankerBullRun& run = *runs[i];
        SCOPED_TRACE(c.lMaxStake);
        run.GiveCue(L"done");
        EXPECT_EQ(kPass, run.Wait()) << run.Describe();
        const std::vector<std::string> expected =
            c.captions.empty() ? std::vector<std::string>{} : std::vector<std::string>{"game 200 2 8 " + Hex8(c.lSent)};
        EXPECT_EQ(expected, run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE)) << run.Describe();
    }
}

// Nobody presses: the stake timer sends the smallest stake, M/4, and hides the buttons.
TEST_P(BankerBullEnginePlay, TheStakeTimerSendsTheSmallestStakeWhenNobodyPresses)
{
    CBankerBullRun run(G(), L"kiv-banker-stake-timer");
    const std::string strScript =
        run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
        run.CallTurn(G().wPartnerChair, true) + run.StakeOpen(41, G().wPartnerChair) + CBankerBullRun::Taken(0) +
        Lines({"timeout " + std::to_string(G().dwTurnMs + 30000)}) + run.Stake(10) + run.Cue(L"done") +
        ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.AnswerTaken(0, 90000)) << run.Describe();
    const DWORD dwShown = ::GetTickCount();
    EXPECT_TRUE(run.Visible(kIdStake[3]));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 2 ", G().dwTurnMs + 30000).empty()) << run.Describe();
    EXPECT_GE(::GetTickCount() - dwShown, G().dwTurnMs - 2000) << "sent before the timer ran out";
    EXPECT_TRUE(run.WaitVisible(kIdStake[3], false));
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait(90000)) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 2 8 " + Hex8(10)}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_STAKE)) << run.Describe();
}

// The open button opens a hand with a bull with flag 1 (the client finds the bull itself,
// nothing raised) and one without with flag 0.
TEST_P(BankerBullEnginePlay, TheOpenButtonSendsFlagOneForAHandWithABullAndZeroWithout)
{
    const struct
    {
        const tagHand* pHand;
        const char* pszFlag;
    } cases[] = {{&kBullThree, "01"}, {&kNoBull, "00"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszFlag);
        CBankerBullRun run(G(), L"kiv-banker-open");
        const std::string strScript = run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                      run.CallTurn(G().wPartnerChair, true) + run.StakeOpen(0, G().wSelfChair) +
                                      Game(SUB_S_BANKER_BULL_DEAL, G().records->Deal(*c.pHand, kBullFive)) +
                                      Lines({"expect-game 200 3 " + std::string(c.pszFlag)}) + ClosedWhenAsked();
        ASSERT_TRUE(run.Start(strScript));
        ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdOpen, true, 60000)) << run.Describe();
        ASSERT_TRUE(WinDriver::ClickButton(run.Button(BankerBullRes::kIdOpen)));
        EXPECT_EQ(kPass, run.Wait()) << run.Describe();
        EXPECT_EQ((std::vector<std::string>{"game 200 3 1 " + std::string(c.pszFlag)}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN))
            << run.Describe();
    }
}

// Nobody opens after the deal: the open timer arranges the hand and opens it, with the
// bull it has.
TEST_P(BankerBullEnginePlay, TheOpenTimerOpensTheHandWithItsBullWhenNobodyPresses)
{
    CBankerBullRun run(G(), L"kiv-banker-open-timer");
    const std::string strScript = run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                  run.CallTurn(G().wPartnerChair, true) + run.StakeOpen(0, G().wSelfChair) +
                                  Game(SUB_S_BANKER_BULL_DEAL, G().records->Deal(kBullThree, kBullFive)) +
                                  Lines({"timeout " + std::to_string(G().dwTurnMs + 30000), "expect-game 200 3 01"}) +
                                  run.Cue(L"done") + ClosedWhenAsked();
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_TRUE(run.WaitVisible(BankerBullRes::kIdOpen, true, 60000)) << run.Describe();
    const DWORD dwShown = ::GetTickCount();
    const int nFiveWide = CBankerBullRun::Width(run.OwnCards(true));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", "game 200 3 ", G().dwTurnMs + 30000).empty()) << run.Describe();
    EXPECT_GE(::GetTickCount() - dwShown, G().dwTurnMs - 2000) << "opened before the timer ran out";
    EXPECT_TRUE(run.WaitVisible(BankerBullRes::kIdOpen, false));
    // Arranged as three above and two below.
    EXPECT_EQ((std::pair<int, int>{3, 2}), run.OwnRows(nFiveWide));
    run.GiveCue(L"done");
    EXPECT_EQ(kPass, run.Wait()) << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"game 200 3 1 01"}), run.Sent(MDM_GF_GAME, SUB_C_BANKER_BULL_OPEN))
        << run.Describe();
}

// The round's end writes the heading and, for each chair whose score is not 0, its name
// and the signed 64-bit score.
TEST_P(BankerBullEnginePlay, TheRoundsEndWritesTheSummaryIntoTheChat)
{
    const struct
    {
        LONGLONG lOwn;
        LONGLONG lPartner;
        std::vector<std::wstring> present;
        std::vector<std::wstring> absent;
    } cases[] = {
        {5000000000LL, -5000000000LL, {L"me：+5000000000", L"partner：-5000000000"}, {}},
        {0, 20, {L"partner：+20"}, {L"me："}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.lOwn);
        CBankerBullRun run(G(), L"kiv-banker-summary");
        const std::string strScript = run.Seated() + Scene(BANKER_BULL_STATUS_FREE, G().records->FreeScene()) +
                                      run.CallTurn(G().wPartnerChair, true) + run.StakeOpen(0, G().wSelfChair) +
                                      Game(SUB_S_BANKER_BULL_DEAL, G().records->Deal(kNoBull, kBullFive)) +
                                      Game(SUB_S_BANKER_BULL_GAME_END, G().records->GameEnd(c.lOwn, c.lPartner)) +
                                      CBankerBullRun::Taken(0) + run.Cue(L"read") + ClosedWhenAsked();
        ASSERT_TRUE(run.Start(strScript));
        ASSERT_TRUE(run.AnswerTaken(0)) << run.Describe();
        const std::wstring strChat = run.Chat();
        run.GiveCue(L"read");
        EXPECT_EQ(kPass, run.Wait()) << run.Describe();

        const size_t nHeading = strChat.find(L"本局结束,成绩统计");
        ASSERT_NE(std::wstring::npos, nHeading) << testing::PrintToString(strChat);
        for (const std::wstring& strLine : c.present)
            EXPECT_NE(std::wstring::npos, strChat.find(strLine, nHeading)) << testing::PrintToString(strLine);
        for (const std::wstring& strLine : c.absent)
            EXPECT_EQ(std::wstring::npos, strChat.find(strLine, nHeading)) << testing::PrintToString(strLine);
    }
}

// A looker-on at the own chair goes through every scene and a whole round, and its buttons'
// messages come in: it sends the server nothing. A record of a wrong size at the end
// closes it, so everything before was taken.
TEST_P(BankerBullEnginePlay, ALookerOnSendsNothing)
{
    CBankerBullRun run(G(), L"kiv-banker-lookon");
    tagTable table;
    table.cbSelfStatus = US_LOOKON;
    const CRecords& records = *G().records;
    const std::string strScript =
        run.Seated(table) + Scene(BANKER_BULL_STATUS_CALL, records.CallScene(G().wSelfChair)) +
        Scene(BANKER_BULL_STATUS_STAKE, records.StakeScene(10, G().wPartnerChair)) +
        Scene(BANKER_BULL_STATUS_OPEN, records.OpenScene(G().wPartnerChair, kFaceCards, BANKER_BULL_NOT_OPENED)) +
        Scene(BANKER_BULL_STATUS_FREE, records.FreeScene()) + run.CallTurn(G().wSelfChair, true) +
        run.StakeOpen(10, G().wPartnerChair) + Game(SUB_S_BANKER_BULL_DEAL, records.Deal(kFaceCards, kBullFive)) +
        run.Cue(L"buttons") + Game(SUB_S_BANKER_BULL_GAME_END, records.GameEnd(10, -10)) + run.Cue(L"start") +
        Game(SUB_S_BANKER_BULL_DEAL, Bytes(0)) + Lines({"exited"});
    ASSERT_TRUE(run.Start(strScript));
    ASSERT_NE(nullptr, run.EngineWindow()) << run.Describe();
    ASSERT_TRUE(run.PostToEngine(CBankerBullView::kMsgCall, 1));
    ASSERT_TRUE(run.PostToEngine(CBankerBullView::kMsgStake, 4));
    ASSERT_TRUE(run.PostToEngine(CBankerBullView::kMsgOpen));
    run.GiveCue(L"buttons");
    // Once the end went out, the start button.
    const std::string strEndSent = "sent 1 2 " + std::to_string(4 + G().SizeOf(SUB_S_BANKER_BULL_GAME_END));
    ASSERT_FALSE(run.WaitForLine(L"lobby.log", strEndSent, 60000).empty()) << run.Describe();
    ASSERT_TRUE(run.PostToEngine(CBankerBullView::kMsgStart));
    run.GiveCue(L"start");
    ASSERT_EQ(kPass, run.Wait(90000)) << run.Describe();
    EXPECT_TRUE(CLobbyRun::Starting(run.LobbyLog(), "game 200 ").empty()) << run.Describe();
    EXPECT_TRUE(run.Sent(MDM_GF_FRAME, SUB_GF_USER_READY).empty()) << run.Describe();
}
