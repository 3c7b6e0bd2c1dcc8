// The frame service inside the minimal frame client (FrameClient.exe), fed by the scripted
// lobby over the real channel and the real kernel: the table's players in the view, the
// game clock in the view before the engine hears it, the table banner, the prize pool, the
// match records and the award certificate, the bank replies in the view and the engine's
// bank save and take on the wire; the side panel of the frame window with the server's
// columns, its advert page, the table's system message in its chat and its reset; a frame
// command or bank reply of a wrong size closes the client.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game-frame/view/MatchRecords.h"
#include "shared/ChannelRecords.h"
#include "tests/game-frame/support/FrameClientRun.h"

using namespace LobbyRun;

namespace
{
// The own user at table 3 chair 1, a partner and one looking on at the own chair; a room of
// these server rules.
std::string Room(DWORD dwServerRule)
{
    return FrameClientRun::Room("FrameClient.exe", " rule=" + std::to_string(dwServerRule)) +
           FrameClientRun::TableThree() + Configured(10001, 30000) + Lines({"expect-game 100 1"});
}
const std::string kRoom = Room(0);

template <class Record>
std::string HexOf(const Record& record)
{
    return Hex(&record, sizeof(record));
}

std::string Send(WORD wMain, WORD wSub, const std::string& strHex = "")
{
    return "send " + std::to_string(wMain) + " " + std::to_string(wSub) + (strHex.empty() ? "" : " " + strHex);
}

std::string Probe()
{
    return Send(MDM_GF_GAME, 900);
}

std::string ProbePanel()
{
    return Send(MDM_GF_GAME, 904);
}

std::string SystemMessage(WORD wType, const std::wstring& text)
{
    const tagSystemMessageHead head{wType, static_cast<WORD>(text.size())};
    return HexOf(head) + Hex(text.data(), text.size() * sizeof(WCHAR));
}

std::string PrizePool(LPCWSTR pszNickName, LONGLONG lChange, LONGLONG lPool, DWORD dwFlag = 0)
{
    tagPrizePoolMessage message{};
    lstrcpynW(message.szNickName, pszNickName, ARRAYSIZE(message.szNickName));
    lstrcpynW(message.szText, L"中奖", ARRAYSIZE(message.szText));
    message.dwFlag = dwFlag;
    message.lChangeScore = lChange;
    message.lPrizePool = lPool;
    return HexOf(message);
}

// The value of key in a view line ("key=value"), empty when it has none.
std::string Field(const std::string& line, const std::string& key)
{
    const std::string strAt = " " + key + "=";
    const size_t nAt = line.find(strAt);
    if (nAt == std::string::npos)
        return "";
    const size_t nBegin = nAt + strAt.size();
    const size_t nEnd = line.find(' ', nBegin);
    return line.substr(nBegin, nEnd == std::string::npos ? std::string::npos : nEnd - nBegin);
}

// What follows key= up to the end of the line (the panel's chat text is last).
std::string Rest(const std::string& line, const std::string& key)
{
    const size_t nAt = line.find(" " + key + "=");
    return nAt == std::string::npos ? "" : line.substr(nAt + key.size() + 2);
}

std::string FrameLog(const std::vector<std::string>& frame)
{
    std::string text = "frame log:\n";
    for (const std::string& line : frame)
        text += "  " + line.substr(0, 200) + "\n";
    return text;
}

// The last view line before the close: the lobby's close request is handled at once and
// would pass the packets still queued before it, so the run closes only once this one is in.
std::string LastProbe()
{
    return Send(MDM_GF_GAME, 900, "00");
}
const std::string kLastProbeLine = "game 900 1";

class FrameServiceOnTheScriptedLobby : public ::testing::Test
{
protected:
    // Runs the script, whose last packet is LastProbe(), then closes the client.
    int RunAndClose(const std::string& strScript)
    {
        if (!m_Run.StartThenClose(strScript + Lines({m_Run.Cue(L"close")})))
            return kSetupFailed;
        m_Run.WaitForLine(L"frame.log", kLastProbeLine, 30000);
        m_Run.GiveCue(L"close");
        return m_Run.Wait();
    }

    FrameClientRun::CFrameClientRun m_Run{L"kiv-frame-service"};
};
} // namespace

TEST_F(FrameServiceOnTheScriptedLobby, TheViewShowsTheTableTheBannerThePrizePoolTheMatchAndTheBank)
{
    CMD_GR_Match_Info info{};
    lstrcpyW(info.szTitle[0], L"第一轮");
    info.wGameCount = 3;
    CMD_GR_Match_Wait_Tip tip{};
    tip.wRank = 7;
    CMD_GR_MatchResult result{};
    lstrcpyW(result.szDescribe, L"恭喜");
    result.dwIngot = 50;
    tagBankInfo bank{};
    bank.cbGame = ROOM_BANK_GAME;
    bank.wReserved[0] = 15;
    bank.lCarried = 12345;
    bank.lSafe = 678;
    tagBankDone done{};
    done.cbGame = ROOM_BANK_GAME;
    done.lCarried = 100;
    done.lSafe = 999;

    const std::string strScript =
        Room(SR_PRIZE_POOL) + Lines({
                    // The server looks for a table; the banner; the pool: another player's
                    // payout, the own one, a gain.
                    Send(MDM_GF_FRAME, SUB_GF_WAIT_DISTRIBUTE),
                    Send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE, SystemMessage(SMT_TABLE_ROLL | SMT_CHAT, L"欢迎来到本桌")),
                    Send(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(L"甲", -500, 9500)),
                    Send(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(L"me", -200, 9300)),
                    Send(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(L"me", -1, 9299, 1)),
                    Send(MDM_GF_FRAME, SUB_GF_PRIZE_POOL, PrizePool(L"乙", 300, 9600)),
                    // The match: its title, the wait tip, the ranking; the bank's amounts.
                    Send(MDM_GF_FRAME, SUB_GF_MATCH_INFO, HexOf(info)),
                    Send(MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, HexOf(tip)),
                    Send(MDM_GF_FRAME, SUB_GF_RANK_TIP, "fill 450"),
                    Send(MDM_GR_INSURE, SUB_GR_BANK_INFO, HexOf(bank)),
                    Probe(),
                    // Seated and ready: no more waiting; the partner leaves; the result
                    // clears the tip.
                    "status 10001 3 1 3",
                    "status 10004 65535 65535 1",
                    Send(MDM_GR_INSURE, SUB_GR_BANK_DONE, HexOf(done)),
                    Send(MDM_GF_FRAME, SUB_GF_MATCH_RESULT, HexOf(result)),
                    Probe(),
                    // A tip, then none.
                    Send(MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, HexOf(tip)),
                    Send(MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP),
                    LastProbe(),
                });
    ASSERT_EQ(kPass, RunAndClose(strScript)) << m_Run.Describe();
    const std::vector<std::string> frame = m_Run.FrameLog();
    const std::vector<std::string> views = CLobbyRun::Starting(frame, "view ");
    ASSERT_EQ(3u, views.size()) << FrameLog(frame);

    const std::string& first = views[0];
    EXPECT_EQ("1", Field(first, "wait")) << first;
    EXPECT_EQ("欢迎来到本桌", Field(first, "banner")) << first;
    EXPECT_EQ("9600", Field(first, "pool")) << first;
    EXPECT_EQ("3", Field(first, "winners")) << "every payout is listed: " << first;
    EXPECT_EQ("me", Field(first, "last")) << first;
    EXPECT_EQ("200/200", Field(first, "own")) << "a payout of flag 1 is not the own one: " << first;
    EXPECT_EQ("3", Field(first, "info")) << first;
    EXPECT_EQ("7", Field(first, "tip")) << first;
    EXPECT_EQ("1", Field(first, "rank")) << first;
    EXPECT_EQ("-", Field(first, "result")) << first;
    EXPECT_EQ("0", Field(first, "awards")) << first;
    EXPECT_EQ("12345/678/15", Field(first, "bank")) << first;
    EXPECT_EQ("1", Field(first, "pool-on")) << "the room has the prize pool: " << first;
    // The two players sit at their view chairs; the looker-on has none.
    const std::string strChairs = Field(first, "chairs");
    EXPECT_NE(std::string::npos, strChairs.find("10001")) << first;
    EXPECT_NE(std::string::npos, strChairs.find("10004")) << first;
    EXPECT_EQ(std::string::npos, strChairs.find("10002")) << first;

    const std::string& second = views[1];
    EXPECT_EQ("0", Field(second, "wait")) << second;
    EXPECT_EQ("50", Field(second, "result")) << second;
    EXPECT_EQ("1", Field(second, "awards")) << "the certificate is shown: " << second;
    EXPECT_EQ("-", Field(second, "tip")) << "a result ends the wait: " << second;
    EXPECT_EQ("100/999/15", Field(second, "bank")) << second;
    EXPECT_NE(std::string::npos, Field(second, "chairs").find("10001")) << second;
    EXPECT_EQ(std::string::npos, Field(second, "chairs").find("10004")) << "the partner left: " << second;

    EXPECT_EQ("-", Field(views[2], "tip")) << views[2];

    // The looker-on still reached the engine.
    EXPECT_EQ(1u, CLobbyRun::Starting(frame, "enter 10002 3 1 4 1").size()) << FrameLog(frame);
}

TEST_F(FrameServiceOnTheScriptedLobby, TheClockShowsInTheViewUntilItRunsOutAndTheEngineHearsTheKill)
{
    // Chair 1 (the own), clock id 5, two seconds.
    const WORD wClock[3] = {1, 5, 2};
    ASSERT_TRUE(m_Run.StartThenClose(kRoom + Lines({
                                                 Send(MDM_GF_GAME, 903, Hex(wClock, sizeof(wClock))),
                                                 m_Run.Cue(L"clock"),
                                             })));
    const std::string strKill = m_Run.WaitForLine(L"frame.log", "clock-kill ", 30000);
    m_Run.GiveCue(L"clock");
    ASSERT_EQ(kPass, m_Run.Wait()) << m_Run.Describe();
    const std::vector<std::string> frame = m_Run.FrameLog();
    // Each tick is in the view at the chair before the engine hears it; at 0 the frame
    // clears the view's clock and then tells the engine.
    EXPECT_EQ((std::vector<std::string>{"clock-info 1 2 5 2", "clock-info 1 1 5 1", "clock-info 1 0 5 0"}),
              CLobbyRun::Starting(frame, "clock-info ")) << FrameLog(frame);
    EXPECT_EQ("clock-kill 1 0", strKill) << FrameLog(frame);
}

TEST_F(FrameServiceOnTheScriptedLobby, TheEnginesBankSaveAndTakeGoToTheServerAsMainFive)
{
    const LONGLONG lSave = 1234567;
    const LONGLONG lTake = 890;
    // A 40-character text: only the first 33 go.
    const std::wstring strText = L"0123456789abcdef0123456789abcdefXYZWVUTS";
    std::vector<BYTE> take(sizeof(LONGLONG) + strText.size() * sizeof(WCHAR));
    std::memcpy(take.data(), &lTake, sizeof(lTake));
    std::memcpy(take.data() + sizeof(lTake), strText.data(), strText.size() * sizeof(WCHAR));

    tagBankAmount save{};
    save.cbGame = ROOM_BANK_GAME;
    save.lAmount = lSave;
    tagBankGameTake taken{};
    taken.cbGame = ROOM_BANK_GAME;
    taken.lAmount = lTake;
    std::memcpy(taken.szPassword, strText.data(), sizeof(taken.szPassword));

    ASSERT_EQ(kPass, RunAndClose(kRoom + Lines({
                                             Send(MDM_GF_GAME, 901, Hex(&lSave, sizeof(lSave))),
                                             "expect-game 5 2 " + HexOf(save),
                                             Send(MDM_GF_GAME, 902, Hex(take.data(), take.size())),
                                             "expect-game 5 6 " + HexOf(taken),
                                             LastProbe(),
                                         })))
        << m_Run.Describe();
    const std::vector<std::string> lobby = m_Run.LobbyLog();
    EXPECT_EQ(1u, CLobbyRun::Starting(lobby, "game 5 2 9 ").size()) << m_Run.Describe();
    EXPECT_EQ(1u, CLobbyRun::Starting(lobby, "game 5 6 75 ").size()) << m_Run.Describe();
    // Nor is there a prize pool in a room without one.
    const std::vector<std::string> views = CLobbyRun::Starting(m_Run.FrameLog(), "view ");
    ASSERT_EQ(1u, views.size());
    EXPECT_EQ("0", Field(views[0], "pool-on")) << views[0];
}

TEST_F(FrameServiceOnTheScriptedLobby, ThePanelHasTheColumnsTheAdvertAndTheTableChatAndIsEmptiedOnTheReset)
{
    const std::string strScript = Lines({"column 90 1 昵称", "column 70 2 积分"}) + kRoom +
                                  Lines({
                                      // A banner only, then a banner that is chat too.
                                      Send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE,
                                           SystemMessage(SMT_TABLE_ROLL, L"只在横幅")),
                                      Send(MDM_GF_FRAME, SUB_GF_SYSTEM_MESSAGE,
                                           SystemMessage(SMT_TABLE_ROLL | SMT_CHAT, L"欢迎来到本桌")),
                                      Probe(),
                                      ProbePanel(),
                                      // The own user leaves the table: the client resets and then closes.
                                      "status 10001 65535 65535 1",
                                      "exited 0",
                                  });
    ASSERT_EQ(kPass, m_Run.Run(strScript)) << m_Run.Describe();
    const std::vector<std::string> frame = m_Run.FrameLog();
    const std::vector<std::string> panels = CLobbyRun::Starting(frame, "panel ");
    ASSERT_EQ(2u, panels.size()) << FrameLog(frame);

    const std::string& before = panels[0];
    const std::string strColumns = Field(before, "columns");
    EXPECT_NE(std::string::npos, strColumns.find("昵称|积分")) << "the server's columns, in order: " << before;
    const std::string strRows = Field(before, "rows");
    for (const char* pszNick : {"me", "looker", "partner"})
        EXPECT_NE(std::string::npos, strRows.find(pszNick)) << pszNick << ": " << before;
    EXPECT_EQ("1", Field(before, "advert")) << "the configuration's end gave the advert its page: " << before;
    const std::string strChat = Rest(before, "chat");
    EXPECT_NE(std::string::npos, strChat.find("欢迎来到本桌")) << before;
    EXPECT_EQ(std::string::npos, strChat.find("只在横幅")) << "a banner alone is no chat: " << before;
    const std::vector<std::string> views = CLobbyRun::Starting(frame, "view ");
    ASSERT_EQ(1u, views.size()) << FrameLog(frame);
    EXPECT_EQ("欢迎来到本桌", Field(views[0], "banner")) << views[0];

    // Written when the engine hears the reset: the panel was emptied before it, while the
    // kernel still held the table's users.
    const auto itReset = std::find(frame.begin(), frame.end(), "reset");
    ASSERT_TRUE(itReset != frame.end() && itReset + 1 != frame.end()) << FrameLog(frame);
    const std::string& after = *(itReset + 1);
    ASSERT_EQ(panels[1], after) << FrameLog(frame);
    EXPECT_EQ("", Field(after, "rows")) << after;
    EXPECT_EQ(strColumns, Field(after, "columns")) << "the columns stay: " << after;
}

// Neither the service nor the kernel takes these: the client closes on each.
TEST_F(FrameServiceOnTheScriptedLobby, AFrameCommandOrBankReplyOfAWrongSizeClosesTheClient)
{
    const struct
    {
        WORD wMain;
        WORD wSub;
        size_t nSize;
    } cases[] = {
        {MDM_GF_FRAME, SUB_GF_MATCH_WAIT_TIP, 10}, {MDM_GF_FRAME, SUB_GF_PRIZE_POOL, 147},
        {MDM_GF_FRAME, SUB_GF_MATCH_INFO, 513},    {MDM_GF_FRAME, SUB_GF_MATCH_RESULT, 589},
        {MDM_GF_FRAME, SUB_GF_RANK_TIP, 449},      {MDM_GR_INSURE, SUB_GR_BANK_INFO, 30},
        {MDM_GR_INSURE, SUB_GR_BANK_FAILURE, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.wMain << "/" << c.wSub << " of " << c.nSize << " bytes");
        FrameClientRun::CFrameClientRun run(L"kiv-frame-service-size");
        // The client ends by itself, told nothing else.
        EXPECT_EQ(kPass, run.Run(kRoom + Lines({Send(c.wMain, c.wSub, "fill " + std::to_string(c.nSize)), "exited"})))
            << run.Describe();
        const std::vector<std::string> frame = run.FrameLog();
        EXPECT_TRUE(CLobbyRun::Starting(frame, "reset").empty()) << "it closed on the record: " << FrameLog(frame);
        EXPECT_EQ("exit", frame.empty() ? "" : frame.back()) << FrameLog(frame);
        EXPECT_EQ(1u, CLobbyRun::Starting(run.LobbyLog(), "exit ").size()) << run.Describe();
    }
}
