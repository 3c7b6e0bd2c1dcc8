// The engine base as a game meets it before (or without) the kernel: the operations answer
// their defaults and sends answer false; the first engine made is the process's; the bank's
// records carry the take's 33 characters and no more.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game-frame/app/TableshellEngine.h"
#include "tests/game-frame/app/QuietEngine.h"

namespace
{
class CBareEngine : public CQuietEngine
{
public:
    bool OnInitClientEngine() override { return true; }
};
} // namespace

TEST(TableshellEngine, WithoutAKernelEveryOperationAnswersItsDefaultAndNothingIsSent)
{
    CBareEngine engine;
    EXPECT_TRUE(engine.IsSingleMode());
    EXPECT_TRUE(engine.IsLookonMode());
    EXPECT_FALSE(engine.IsAllowLookon());
    EXPECT_EQ(0, engine.GetGameStatus());
    EXPECT_EQ(0, engine.GetMeChairID());
    EXPECT_EQ(nullptr, engine.GetMeUserItem());
    EXPECT_EQ(nullptr, engine.GetTableUserItem(0));
    EXPECT_EQ(nullptr, engine.SearchTableUserItem(10001));
    EXPECT_EQ(INVALID_CHAIR, engine.SwitchViewChairID(1));
    EXPECT_EQ(0u, engine.GetClockID());
    EXPECT_EQ(0, engine.GetClockChairID());
    BYTE cbData[4] = {1, 2, 3, 4};
    EXPECT_FALSE(engine.SendSocketData(1));
    EXPECT_FALSE(engine.SendSocketData(1, cbData, sizeof(cbData)));
    EXPECT_FALSE(engine.SendUserReady(nullptr, 0));
    EXPECT_FALSE(engine.SendUserExpression(10002, 3));
    EXPECT_FALSE(engine.SendUserChatMessage(10002, L"你好", RGB(1, 2, 3)));
    EXPECT_FALSE(engine.PerformSaveScore(100));
    EXPECT_FALSE(engine.PerformTakeScore(100, L"0123456789abcdef0123456789abcdef"));
    // These do nothing without a kernel, and must not fail.
    engine.SetGameStatus(3);
    engine.SetGameClock(0, 1, 10);
    engine.KillGameClock(1);
    engine.ActiveTableshell();
    EXPECT_TRUE(engine.OnEventInsureMessage(100, cbData, sizeof(cbData)));
}

TEST(TableshellEngine, TheFirstEngineIsTheProcessesAndAnswersOnlyItsOwnInterfaces)
{
    ASSERT_EQ(nullptr, CTableshellEngine::GetInstance());
    {
        CBareEngine first;
        CBareEngine second;
        EXPECT_EQ(&first, CTableshellEngine::GetInstance());
        EXPECT_EQ(static_cast<ITableshellEngine*>(&first), first.QueryInterface(IID_ITableshellEngine, KIV_INTERFACE_VERSION));
        EXPECT_EQ(static_cast<ITableshellEngine*>(&first), first.QueryInterface(IID_IUnknownEx, KIV_INTERFACE_VERSION));
        // So the kernel hears no user events from the base: only a game's engine may ask.
        EXPECT_EQ(nullptr, first.QueryInterface(IID_IUserEventSink, KIV_INTERFACE_VERSION));
    }
    EXPECT_EQ(nullptr, CTableshellEngine::GetInstance()) << "the singleton outlived its engine";
}

TEST(TableshellEngine, TheBankRecordsAreMainFivesWithTheTakesFirst33Characters)
{
    const tagBankAmount save = CTableshellEngine::MakeSaveRecord(1234567);
    EXPECT_EQ(ROOM_BANK_GAME, save.cbGame);
    EXPECT_EQ(1234567, save.lAmount);

    const struct
    {
        std::wstring text;
        size_t nKept;
    } cases[] = {
        {L"0123456789abcdef0123456789abcdefXYZWVUTS", 33}, // 40 characters: the 33rd goes too
        {L"0123456789abcdef0123456789abcdef", 32},         // the dialog's digest, its terminator after
        {L"abc", 3},                                      // shorter: not read past its end
        {L"", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        const tagBankGameTake take = CTableshellEngine::MakeTakeRecord(890, c.text.c_str());
        EXPECT_EQ(ROOM_BANK_GAME, take.cbGame);
        EXPECT_EQ(890, take.lAmount);
        EXPECT_EQ(0, std::memcmp(take.szPassword, c.text.data(), c.nKept * sizeof(WCHAR)));
        for (size_t i = c.nKept; i < ARRAYSIZE(take.szPassword); ++i)
            EXPECT_EQ(L'\0', take.szPassword[i]) << "character " << i;
    }
}
