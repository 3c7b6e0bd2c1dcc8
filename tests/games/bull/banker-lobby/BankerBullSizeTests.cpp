// Every game message and scene of the banker-calling bull games against the real program: a
// record of another size than its row's (one byte more, one less, none), a sub or status
// without a row and a chair the table does not have are refused, which closes the client;
// records of their size are taken, the subs the game ignores are taken whatever their size,
// and the client stays.
#include <windows.h>

#include <memory>

#include <gtest/gtest.h>

#include "tests/games/bull/banker-lobby/BankerBullRun.h"

using namespace BankerBullRun;
using namespace LobbyRun;

namespace
{
struct tagRefusal
{
    std::string strWhat;
    std::string strLines; // what the lobby sends after the client is seated
};

// Runs each case in its own client, a few at a time, and expects each client to end on the
// case's last message without anything else told.
void ExpectEachClosesTheClient(const tagBankerBullGame& game, const std::vector<tagRefusal>& cases)
{
    constexpr size_t kAtOnce = 4;
    for (size_t nFirst = 0; nFirst < cases.size(); nFirst += kAtOnce)
    {
        std::vector<std::unique_ptr<CBankerBullRun>> runs;
        for (size_t i = nFirst; i < cases.size() && i < nFirst + kAtOnce; ++i)
        {
            auto run = std::make_unique<CBankerBullRun>(game, (L"kiv-banker-size-" + std::to_wstring(i)).c_str());
            EXPECT_TRUE(run->Start(run->Seated() + cases[i].strLines + "exited\n")) << cases[i].strWhat;
            runs.push_back(std::move(run));
        }
        for (size_t k = 0; k < runs.size(); ++k)
        {
            const tagRefusal& c = cases[nFirst + k];
            EXPECT_EQ(kPass, runs[k]->Wait(90000)) << c.strWhat << "\n" << runs[k]->Describe();
            // Refused before it could answer anything of the game.
            EXPECT_TRUE(CLobbyRun::Starting(runs[k]->LobbyLog(), "game 200 ").empty()) << c.strWhat;
        }
    }
}

std::vector<tagRefusal> WrongSizes(const std::vector<tagRecordRow>& rows, bool bScene)
{
    std::vector<tagRefusal> cases;
    for (const tagRecordRow& row : rows)
        for (size_t nSize : {row.nSize + 1, row.nSize - 1, size_t(0)})
        {
            const std::string strData = Bytes(nSize);
            cases.push_back({std::string(bScene ? "scene " : "sub ") + std::to_string(row.wSub) + " of " +
                                 std::to_string(nSize) + " bytes",
                             bScene ? Scene(BYTE(row.wSub), strData) : Game(row.wSub, strData)});
        }
    return cases;
}

size_t SizeOf(const std::vector<tagRecordRow>& rows, WORD wSub)
{
    for (const tagRecordRow& row : rows)
        if (row.wSub == wSub)
            return row.nSize;
    return 0;
}
} // namespace

TEST_P(BankerBullEngineSizes, AGameMessageOfAnotherSizeThanItsRecordClosesTheClient)
{
    ExpectEachClosesTheClient(G(), WrongSizes(G().gameRows, false));
}

TEST_P(BankerBullEngineSizes, ASceneOfAnotherSizeOrOfAStatusWithoutARecordClosesTheClient)
{
    std::vector<tagRefusal> cases = WrongSizes(G().sceneRows, true);
    // A status the game has no scene for, at the size of a scene it has.
    for (BYTE cbStatus : {1, 99, 103})
        cases.push_back({"scene " + std::to_string(cbStatus),
                         Scene(cbStatus, Bytes(SizeOf(G().sceneRows, BANKER_BULL_STATUS_FREE)))});
    ExpectEachClosesTheClient(G(), cases);
}

TEST_P(BankerBullEngineSizes, SubsWithoutARecordAndChairsTheTableDoesNotHaveCloseTheClient)
{
    const CBankerBullRun run(G(), L"kiv-banker-lines");
    std::vector<tagRefusal> cases;
    for (WORD wSub : G().unknownSubs)
        cases.push_back({"sub " + std::to_string(wSub), Game(wSub, Bytes(8))});
    const WORD wOut = G().wChairs;
    const tagBankerBullAddStake add{wOut, 10};
    const tagBankerBullOpenCard open{wOut, 1};
    cases.push_back({"101 at chair N", Game(SUB_S_BANKER_BULL_ADD_STAKE, HexOf(add))});
    cases.push_back({"102 at chair N", run.PlayerLeft(wOut)});
    cases.push_back({"105 at chair N", Game(SUB_S_BANKER_BULL_OPEN_CARD, HexOf(open))});
    cases.push_back({"106 at chair N", run.CallTurn(wOut, true)});
    cases.push_back({"100 with banker N", run.StakeOpen(10, wOut)});
    cases.push_back({"scene 100 at chair N", Scene(BANKER_BULL_STATUS_CALL, G().records->CallScene(wOut))});
    cases.push_back({"scene 101 with banker N", Scene(BANKER_BULL_STATUS_STAKE, G().records->StakeScene(10, wOut))});
    ExpectEachClosesTheClient(G(), cases);
}

// One client takes every record of its size, and every ignored sub of any size, then
// still answers: nothing before was refused.
TEST_P(BankerBullEngineSizes, EveryRecordOfItsSizeIsTakenAndTheClientStays)
{
    CBankerBullRun run(G(), L"kiv-banker-sizes-taken");
    const CRecords& records = *G().records;
    std::string strLines = Scene(BANKER_BULL_STATUS_FREE, records.FreeScene()) +
                           Scene(BANKER_BULL_STATUS_CALL, records.CallScene(G().wPartnerChair)) +
                           Scene(BANKER_BULL_STATUS_STAKE, records.StakeScene(0, G().wSelfChair)) +
                           Scene(BANKER_BULL_STATUS_OPEN, records.OpenScene(G().wSelfChair, kNoBull, 0)) +
                           Scene(BANKER_BULL_STATUS_FREE, records.FreeScene());
    strLines += run.CallTurn(G().wPartnerChair, true) + run.StakeOpen(0, G().wSelfChair);
    const tagBankerBullAddStake add{G().wPartnerChair, 10};
    strLines += Game(SUB_S_BANKER_BULL_ADD_STAKE, HexOf(add)) +
                Game(SUB_S_BANKER_BULL_DEAL, records.Deal(kNoBull, kBullFive));
    const tagBankerBullOpenCard open{G().wPartnerChair, 1};
    strLines += Game(SUB_S_BANKER_BULL_OPEN_CARD, HexOf(open)) + run.PlayerLeft(G().wPartnerChair) +
                Game(SUB_S_BANKER_BULL_GAME_END, records.GameEnd(10, -10));
    for (WORD wSub : G().ignoredSubs)
        for (size_t nSize : {0, 1, 9, 120})
            strLines += Game(wSub, Bytes(nSize));
    // The control window's replies.
    for (const tagReplyRow& reply : G().replies)
        strLines += Game(reply.wSub, Bytes(reply.nSize));

    ASSERT_TRUE(run.Start(run.Seated() + strLines + CBankerBullRun::Taken(0) + ClosedWhenAsked()));
    ASSERT_TRUE(run.AnswerTaken(0, 90000)) << run.Describe();
    EXPECT_EQ(kPass, run.Wait(90000)) << run.Describe();
}
