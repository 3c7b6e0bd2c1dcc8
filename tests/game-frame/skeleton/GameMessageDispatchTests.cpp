#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game-frame/skeleton/GameMessageDispatch.h"
#include "shared/games/HornpoolRecords.h"

namespace
{
// An engine's handlers, over Hornpool's table: each writes what it read.
struct CRecordingEngine
{
    std::vector<std::string> calls;
    bool bAnswer = true;

    bool OnStart(const CWireMessage& message)
    {
        calls.push_back("start " + std::to_string(message.Head<tagHornpoolStart>().lBaseScore));
        return bAnswer;
    }
    bool OnSceneFree(const CWireMessage& message)
    {
        calls.push_back("free " + std::to_string(message.Head<tagHornpoolSceneFree>().dwDealInterval));
        return bAnswer;
    }
    // A server-bound record: never reaches a client.
    bool OnOpenRequest(const CWireMessage&)
    {
        calls.push_back("open-request");
        return bAnswer;
    }
    // A sub the table has no row for.
    bool OnNoRow(const CWireMessage&)
    {
        calls.push_back("no-row");
        return bAnswer;
    }
};

constexpr CWireDispatcher<CRecordingEngine>::tagEntry kEntries[] = {
    {MDM_GF_GAME, SUB_S_HORNPOOL_START, &CRecordingEngine::OnStart},
    {MDM_GF_GAME, SUB_C_HORNPOOL_OPEN_CARD, &CRecordingEngine::OnOpenRequest},
    {MDM_GF_GAME, 108, &CRecordingEngine::OnNoRow},
    {MDM_GAME_SCENE, HORNPOOL_STATUS_FREE, &CRecordingEngine::OnSceneFree},
};

enum class Kind
{
    Game,
    Scene,
};

struct DispatchCase
{
    const char* pszName;
    Kind eKind;
    WORD wSub; // the sub, or the scene's game status
    WORD wSize;
    bool bHandlerAnswer;
    bool bBull;    // the answer with unknown subs refused
    bool bBetting; // the answer with unknown subs ignored
    const char* pszCall; // what the handler read, or "" when no handler ran
};

void PrintTo(const DispatchCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class GameMessageDispatchTest : public ::testing::TestWithParam<DispatchCase>
{
};

TEST_P(GameMessageDispatchTest, SizeAndHandlerDecide)
{
    const DispatchCase& c = GetParam();
    // The record at the start of the data: base score 77 for the round start, a deal
    // interval of 250 at offset 8 for the free scene.
    BYTE cbData[256] = {};
    const LONGLONG lBaseScore = 77;
    std::memcpy(cbData, &lBaseScore, sizeof(lBaseScore));
    if (c.eKind == Kind::Scene)
    {
        std::memset(cbData, 0, sizeof(cbData));
        const DWORD dwInterval = 250;
        std::memcpy(cbData + offsetof(tagHornpoolSceneFree, dwDealInterval), &dwInterval, sizeof(dwInterval));
    }

    for (GameUnknownSub unknown : {GameUnknownSub::Refuse, GameUnknownSub::Ignore})
    {
        const CGameMessageDispatch<CRecordingEngine> dispatch(GetHornpoolMessageTable(), unknown, kEntries);
        CRecordingEngine engine;
        engine.bAnswer = c.bHandlerAnswer;
        const bool bResult = c.eKind == Kind::Game
                                 ? dispatch.OnGameMessage(engine, c.wSub, cbData, c.wSize)
                                 : dispatch.OnSceneMessage(engine, static_cast<BYTE>(c.wSub), cbData, c.wSize);
        const bool bBetting = unknown == GameUnknownSub::Ignore;
        EXPECT_EQ(bResult, bBetting ? c.bBetting : c.bBull) << (bBetting ? "betting" : "bull");
        if (c.pszCall[0] == 0)
            EXPECT_TRUE(engine.calls.empty()) << engine.calls.front();
        else
            EXPECT_EQ(engine.calls, std::vector<std::string>{c.pszCall});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameMessageDispatchTest,
    ::testing::Values(
        DispatchCase{"right size reaches its handler", Kind::Game, 100, 8, true, true, true, "start 77"},
        DispatchCase{"the handler's false stands", Kind::Game, 100, 8, false, false, false, "start 77"},
        DispatchCase{"one byte larger is refused", Kind::Game, 100, 9, true, false, false, ""},
        DispatchCase{"one byte short is refused", Kind::Game, 100, 7, true, false, false, ""},
        DispatchCase{"empty is refused", Kind::Game, 100, 0, true, false, false, ""},
        DispatchCase{"a row without a handler", Kind::Game, SUB_S_HORNPOOL_OPEN_CARD, 3, true, false, true, ""},
        DispatchCase{"a sub without row or handler", Kind::Game, 107, 0, true, false, true, ""},
        DispatchCase{"a sub beyond the table", Kind::Game, 200, 4, true, false, true, ""},
        DispatchCase{"a handler without a row is refused", Kind::Game, 108, 0, true, false, false, ""},
        DispatchCase{"a server-bound record is refused", Kind::Game, SUB_C_HORNPOOL_OPEN_CARD, 1, true, false,
                     false, ""},
        DispatchCase{"a scene of its size", Kind::Scene, HORNPOOL_STATUS_FREE, 76, true, true, true, "free 250"},
        DispatchCase{"a scene one byte larger", Kind::Scene, HORNPOOL_STATUS_FREE, 77, true, false, false, ""},
        DispatchCase{"a scene status without a handler", Kind::Scene, HORNPOOL_STATUS_STARTED, 66, true, false,
                     false, ""},
        DispatchCase{"a status the game does not have", Kind::Scene, 50, 0, true, false, false, ""}));

TEST(GameMessageDispatchNullTest, NoDataIsAnEmptyMessage)
{
    const CGameMessageDispatch<CRecordingEngine> dispatch(GetHornpoolMessageTable(), GameUnknownSub::Refuse,
                                                          kEntries);
    CRecordingEngine engine;
    EXPECT_FALSE(dispatch.OnGameMessage(engine, SUB_S_HORNPOOL_START, nullptr, 8));
    EXPECT_FALSE(dispatch.OnSceneMessage(engine, HORNPOOL_STATUS_FREE, nullptr, 76));
    EXPECT_TRUE(engine.calls.empty());
}
} // namespace
