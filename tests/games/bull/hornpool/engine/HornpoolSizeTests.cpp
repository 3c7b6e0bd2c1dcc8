// Every game message and scene of Hornpool against a real Hornpool.exe: a record of another
// size than its row's (one byte more, one less, none), a sub without a row and a chair the
// table does not have are refused, which closes the client; records of the right size are
// taken and the client stays.
#include <windows.h>

#include <memory>

#include <gtest/gtest.h>

#include "tests/games/bull/hornpool/engine/HornpoolRun.h"

using namespace HornpoolRun;
using namespace LobbyRun;

namespace
{
struct tagRecordRow
{
    bool bScene; // sub is then the game status
    WORD wSub;
    size_t nSize;
};

// Every record the client takes, with its size.
const tagRecordRow kGameRows[] = {
    {false, SUB_S_HORNPOOL_START, sizeof(tagHornpoolStart)},
    {false, SUB_S_HORNPOOL_ADD_SCORE, sizeof(tagHornpoolAddScore)},
    {false, SUB_S_HORNPOOL_PLAYER_LEFT, sizeof(tagHornpoolPlayerLeft)},
    {false, SUB_S_HORNPOOL_SEND_CARD, sizeof(tagHornpoolSendCard)},
    {false, SUB_S_HORNPOOL_GAME_END, sizeof(tagHornpoolGameEnd)},
    {false, SUB_S_HORNPOOL_OPEN_CARD, sizeof(tagHornpoolOpenCard)},
    {false, SUB_S_HORNPOOL_ADMIN_110, sizeof(tagHornpoolAdmin110)},
    {false, SUB_S_HORNPOOL_ADMIN_112, sizeof(tagHornpoolAdmin112)},
    {false, SUB_S_HORNPOOL_ADMIN_113, sizeof(tagHornpoolAdmin113)},
    {false, SUB_S_HORNPOOL_ADMIN_114, sizeof(tagHornpoolAdmin114)},
    {false, SUB_S_HORNPOOL_ADMIN_115, sizeof(tagHornpoolAdmin115)},
};
const tagRecordRow kSceneRows[] = {
    {true, HORNPOOL_STATUS_FREE, sizeof(tagHornpoolSceneFree)},
    {true, HORNPOOL_STATUS_STARTED, sizeof(tagHornpoolSceneStarted)},
    {true, HORNPOOL_STATUS_DEALT, sizeof(tagHornpoolSceneDealt)},
};

struct tagRefusal
{
    std::string strWhat;
    std::string strLines; // what the lobby sends after the client is seated
};

// Runs each case in its own client, a few at a time, and expects each client to end on the
// case's last message without anything else told.
void ExpectEachClosesTheClient(const std::vector<tagRefusal>& cases)
{
    constexpr size_t kAtOnce = 4;
    for (size_t nFirst = 0; nFirst < cases.size(); nFirst += kAtOnce)
    {
        std::vector<std::unique_ptr<CHornpoolRun>> runs;
        for (size_t i = nFirst; i < cases.size() && i < nFirst + kAtOnce; ++i)
        {
            auto run = std::make_unique<CHornpoolRun>((L"kiv-hornpool-size-" + std::to_wstring(i)).c_str());
            EXPECT_TRUE(run->Start(run->Seated() + cases[i].strLines + "exited\n")) << cases[i].strWhat;
            runs.push_back(std::move(run));
        }
        for (size_t k = 0; k < runs.size(); ++k)
        {
            const tagRefusal& c = cases[nFirst + k];
            EXPECT_EQ(kPass, runs[k]->Wait(90000)) << c.strWhat << "\n" << runs[k]->Describe();
            // Refused before it could answer anything of the game.
            EXPECT_TRUE(runs[k]->Sent(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE).empty()) << c.strWhat;
        }
    }
}

std::vector<tagRefusal> WrongSizes(const tagRecordRow* pRows, size_t nRows)
{
    std::vector<tagRefusal> cases;
    for (size_t i = 0; i < nRows; ++i)
    {
        const tagRecordRow& row = pRows[i];
        for (size_t nSize : {row.nSize + 1, row.nSize - 1, size_t(0)})
        {
            const std::string strData = Bytes(nSize);
            cases.push_back({std::string(row.bScene ? "scene " : "sub ") + std::to_string(row.wSub) + " of " +
                                 std::to_string(nSize) + " bytes",
                             row.bScene ? Scene(BYTE(row.wSub), strData) : Game(row.wSub, strData)});
        }
    }
    return cases;
}
} // namespace

TEST(HornpoolEngineSizes, AGameMessageOfAnotherSizeThanItsRecordClosesTheClient)
{
    ExpectEachClosesTheClient(WrongSizes(kGameRows, ARRAYSIZE(kGameRows)));
}

TEST(HornpoolEngineSizes, ASceneOfAnotherSizeOrOfAStatusWithoutARecordClosesTheClient)
{
    std::vector<tagRefusal> cases = WrongSizes(kSceneRows, ARRAYSIZE(kSceneRows));
    // A status the game has no scene for, whatever its size.
    cases.push_back({"scene 100", Scene(100, Bytes(sizeof(tagHornpoolSceneFree)))});
    cases.push_back({"scene 103", Scene(103, Bytes(sizeof(tagHornpoolSceneDealt)))});
    ExpectEachClosesTheClient(cases);
}

TEST(HornpoolEngineSizes, SubsWithoutARecordAndChairsTheTableDoesNotHaveCloseTheClient)
{
    std::vector<tagRefusal> cases;
    for (WORD wSub : {106, 107, 108, 109, 116})
        cases.push_back({"sub " + std::to_string(wSub), Game(wSub, Bytes(8))});
    tagHornpoolAddScore add{HORNPOOL_CHAIRS, 10};
    tagHornpoolPlayerLeft left{HORNPOOL_CHAIRS};
    tagHornpoolOpenCard open{HORNPOOL_CHAIRS, 0};
    tagHornpoolGameEnd end = GameEnd(10);
    end.wStartChair = HORNPOOL_CHAIRS;
    cases.push_back({"101 at chair 6", Game(SUB_S_HORNPOOL_ADD_SCORE, HexOf(add))});
    cases.push_back({"102 at chair 6", Game(SUB_S_HORNPOOL_PLAYER_LEFT, HexOf(left))});
    cases.push_back({"105 at chair 6", Game(SUB_S_HORNPOOL_OPEN_CARD, HexOf(open))});
    cases.push_back({"104 starting at chair 6", Game(SUB_S_HORNPOOL_GAME_END, HexOf(end))});
    ExpectEachClosesTheClient(cases);
}

// One client takes every record of the right size, each followed by a round start it
// still answers.
TEST(HornpoolEngineSizes, EveryRecordOfItsSizeIsTakenAndTheClientStays)
{
    CHornpoolRun run(L"kiv-hornpool-sizes-taken");
    LONGLONG lProbe = 100;
    std::string strLines;
    auto then = [&](const std::string& strLine) { strLines += strLine + StillThere(++lProbe); };
    then(Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())));
    then(Scene(HORNPOOL_STATUS_STARTED, HexOf(StartedScene(50))));
    then(Scene(HORNPOOL_STATUS_DEALT, HexOf(DealtScene(50, 0))));
    then(Scene(HORNPOOL_STATUS_FREE, HexOf(FreeScene())));
    tagHornpoolAddScore add{kPartnerChair, 50};
    then(Game(SUB_S_HORNPOOL_ADD_SCORE, HexOf(add)));
    then(Game(SUB_S_HORNPOOL_SEND_CARD, HexOf(Deal())));
    tagHornpoolOpenCard open{kPartnerChair, 1};
    then(Game(SUB_S_HORNPOOL_OPEN_CARD, HexOf(open)));
    tagHornpoolPlayerLeft left{kPartnerChair};
    then(Game(SUB_S_HORNPOOL_PLAYER_LEFT, HexOf(left)));
    then(Game(SUB_S_HORNPOOL_GAME_END, HexOf(GameEnd(20))));
    // The control window's replies; 111 carries anything, nothing too.
    for (const tagRecordRow& row : kGameRows)
        if (row.wSub >= SUB_S_HORNPOOL_ADMIN_110)
            then(Game(row.wSub, Bytes(row.nSize)));
    then(Game(SUB_S_HORNPOOL_ADMIN_111, Bytes(0)));
    then(Game(SUB_S_HORNPOOL_ADMIN_111, Bytes(7)));

    ASSERT_EQ(kPass, run.Run(run.Seated() + strLines + ClosedWhenAsked(), 90000)) << run.Describe();
    EXPECT_EQ(size_t(lProbe - 100), run.Sent(MDM_GF_GAME, SUB_C_HORNPOOL_ADD_SCORE).size()) << run.Describe();
}
