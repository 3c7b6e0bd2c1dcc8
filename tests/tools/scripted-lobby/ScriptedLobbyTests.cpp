// The scripted lobby against the build's scripted game client, both real processes over the
// real channel: the start as the lobby starts a client, the configuration in the room's
// order, game traffic both ways, close and activate, what it takes from the client and what
// it refuses, strangers, and the clear end of a failed or unreadable script.
#include <windows.h>

#include <cstring>

#include <gtest/gtest.h>

#include "lobby/room/ClientLauncher.h"
#include "shared/ChannelRecords.h"
#include "tests/tools/scripted-lobby/LobbyRun.h"

using namespace LobbyRun;

namespace
{
constexpr char kClientLine[] = "client TestGameClient.exe";

// Turns pairs of hex digits into bytes: "aabb" gives AA and BB. The text must be hex, since
// std::stoi throws on a pair that does not begin with a number.
std::vector<BYTE> Bytes(const std::string& hex)
{
    std::vector<BYTE> bytes;
    // Testing i + 1 against the size skips a single digit left at the end and keeps an empty
    // string out of the loop, where size() - 1 would wrap to a huge number.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(BYTE(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// "recv <main> <sub> <size> <hex>" of the client log: the data.
std::vector<BYTE> DataOf(const std::string& line)
{
    // Finds the fourth space, the one after the size. A record without data, such as "recv 2 1 0",
    // has only three, so the search ends in npos and the result is empty. The line needs at least
    // three spaces: npos + 1 is 0 and would start the search over from the beginning.
    const size_t nAt = line.find(' ', line.find(' ', line.find(' ', line.find(' ') + 1) + 1) + 1);
    return nAt == std::string::npos ? std::vector<BYTE>() : Bytes(line.substr(nAt + 1));
}

// "<main> <sub>" of each "recv" line.
std::vector<std::string> Commands(const std::vector<std::string>& lines)
{
    std::vector<std::string> commands;
    for (const std::string& line : lines)
    {
        // Takes what lies between the first and the third space. In "recv 3 100 73" these are at 4
        // and 10, so five characters from position 5 are kept: "3 100".
        const size_t nMain = line.find(' ');
        const size_t nSize = line.find(' ', line.find(' ', nMain + 1) + 1);
        commands.push_back(line.substr(nMain + 1, nSize - nMain - 1));
    }
    return commands;
}

// Gives the rest of the first line that starts with the prefix. An empty result means either no
// such line or nothing after the prefix, so a caller that needs the value has to check for it.
std::string Field(const std::vector<std::string>& lines, const std::string& strPrefix)
{
    const std::vector<std::string> found = CLobbyRun::Starting(lines, strPrefix);
    return found.empty() ? std::string() : found.front().substr(strPrefix.size());
}

class ScriptedLobbyTest : public ::testing::Test
{
protected:
    // Googletest builds a new fixture for each test, so no run object is shared between tests.
    CLobbyRun m_Run{L"kiv-scripted-lobby"};
};

// A room of three users at table 3 (one looking on, listed first) and one elsewhere.
const std::string kRoom = Lines({
    kClientLine,
    "server kind=12 server=3 name=\"测试房\" type=1 rule=5 right=7 entry-word=9 entry-value=11",
    "user id=10002 nick=\"看 客\" table=3 chair=1 status=4",
    "user id=10001 game=880001 nick=\"试玩玩家\" table=3 chair=0 score=1250000 underwrite=好",
    "user id=10003 nick=other table=4 chair=0",
    "user id=10004 nick=partner table=3 chair=2 companion=1 note=friend",
    "self 10001",
    "level 0 新手",
    "level 100 高手",
    "column 60 1 昵称",
    "properties 2",
});
} // namespace

// Runs one script on either side and then compares the two logs. The scripts wait for each other:
// the lobby configures after the client's 2/1, and the client sends 200/5 only after the lobby's
// 2/101.
TEST_F(ScriptedLobbyTest, PlaysTheLobbySideOfAWholeSession)
{
    // The client's settings come before its announcement: the lobby answers that at once.
    m_Run.UseClientScript(Lines({"relay on", "onclose exit 7", "announce", "expect 2 101", "send 200 5 aabb",
                                 "hang"}));
    // The order of the steps matters: "config" before the announcement is a failed step, and
    // "activate" sends the 2/101 the client is waiting for. The timeout before "close" gives the
    // client as long as CClientLauncher::kCloseWait to end. Exit code 7 comes from the client's
    // "onclose exit 7", so it shows that the close message ended it and nothing else.
    const int nExit = m_Run.Run(kRoom + Lines({"start", "expect 2 1", "config", "activate", "expect-game 200 5 aabb",
                                               "send 200 6 0102", "expect-game 200 6 0102",
                                               "timeout " + std::to_string(CClientLauncher::kCloseWait), "close",
                                               "exited 7"}));
    ASSERT_EQ(kPass, nExit) << m_Run.Describe();

    const std::vector<std::string> lobby = m_Run.LobbyLog();
    const std::vector<std::string> client = m_Run.ClientLog();
    // The lobby writes its window handle into its own log; the command line the client read is
    // checked against that value, as it differs from run to run.
    const std::string strHandle = Field(lobby, "lobby ");
    ASSERT_FALSE(strHandle.empty()) << m_Run.Describe();
    // The command line the lobby gives its client, as the client read it.
    EXPECT_EQ("TestGameClient.exe /Transmittal:" + strHandle, Field(client, "cmdline "));
    EXPECT_EQ("pass", lobby.back());
    // at(0) throws when there is no exit line, which fails the test instead of reading past the
    // end of the list.
    EXPECT_EQ("exit 7", CLobbyRun::Starting(lobby, "exit ").at(0));

    // The configuration in the room's order: the tables, the room, the players of the own
    // table before the one looking on (though listed first), its end; then activate.
    const std::vector<std::string> received = CLobbyRun::Starting(client, "recv ");
    // The three 4/100 records are the users of table 3; user 10003 sits at table 4 and is left
    // out. After the 3/104 that ends the configuration come 2/101 from "activate", 1/2 for the
    // game message 200/6 and 2/100 from "close".
    EXPECT_EQ((std::vector<std::string>{"3 100", "3 101", "3 103", "3 102", "4 100", "4 100", "4 100", "3 104",
                                        "2 101", "1 2", "2 100"}),
              Commands(received))
        << m_Run.Describe();
    // Has to stop the test when it fails, since the checks below index this list up to
    // received[9].
    ASSERT_EQ(11u, received.size());
    // Thirteen characters cover the command and a two-digit size, so these three checks fix the
    // length of the records but not their contents.
    EXPECT_EQ("recv 3 100 73", received[0].substr(0, 13));
    EXPECT_EQ("recv 3 101 35", received[1].substr(0, 13));
    EXPECT_EQ("recv 3 103 77", received[2].substr(0, 13));

    tagIPCServerAttribute attribute{};
    // received[3] is the 3/102 record, by the order checked above. Its size is asserted first, so
    // the copy fills the structure exactly and does not read past the bytes.
    const std::vector<BYTE> attributeBytes = DataOf(received[3]);
    ASSERT_EQ(sizeof(attribute), attributeBytes.size());
    std::memcpy(&attribute, attributeBytes.data(), sizeof(attribute));
    // Table, chair and user id belong to user 10001, whom the "self" line picks. The values from
    // dwUserRight on come from the "server" line, the user's right included.
    EXPECT_EQ(3, attribute.wTableID);
    EXPECT_EQ(0, attribute.wChairID);
    EXPECT_EQ(10001u, attribute.dwUserID);
    EXPECT_EQ(7u, attribute.dwUserRight);
    EXPECT_EQ(12, attribute.wKindID);
    EXPECT_EQ(3, attribute.wServerID);
    EXPECT_EQ(1, attribute.wServerType);
    EXPECT_EQ(5u, attribute.dwServerRule);
    // The script's narrow, quoted text arrives as wide characters and without its quotes.
    EXPECT_STREQ(L"测试房", attribute.szServerName);
    EXPECT_EQ(9, attribute.wEntryWord);
    EXPECT_EQ(11u, attribute.dwEntryValue);

    std::vector<DWORD> users;
    std::vector<BYTE> statuses;
    // Entries 4 to 6 are the three 4/100 user records, between the 3/102 and the 3/104.
    for (size_t i = 4; i < 7; ++i)
    {
        const std::vector<BYTE> bytes = DataOf(received[i]);
        // The record may be longer than its head, so the size is only checked from below, and the
        // head alone is copied out.
        ASSERT_GE(bytes.size(), sizeof(tagIPCUserInfoHead));
        tagIPCUserInfoHead head{};
        std::memcpy(&head, bytes.data(), sizeof(head));
        users.push_back(head.UserHead.dwUserID);
        statuses.push_back(head.UserHead.cbUserStatus);
        // Only user 10004 has a companion word in the script, so the value is looked at for this
        // user alone.
        if (head.UserHead.dwUserID == 10004)
        {
            EXPECT_EQ(1, head.cbCompanion);
        }
    }
    // User 10002 is listed first in the room but has status 4, looking on, and so comes last. The
    // other two have no status word in the script and arrive as US_SIT.
    EXPECT_EQ((std::vector<DWORD>{10001, 10004, 10002}), users);
    EXPECT_EQ((std::vector<BYTE>{US_SIT, US_SIT, US_LOOKON}), statuses);

    // A game message each way, byte for byte: the client's 200/5, the lobby's 200/6 (echoed).
    EXPECT_EQ((std::vector<std::string>{"game 200 5 2 aabb", "game 200 6 2 0102"}), CLobbyRun::Starting(lobby, "game "));
    // The data of a 1/2 packet begins with the two game command numbers as 16-bit values, low byte
    // first: 200 is c800 and 6 is 0600. With the two data bytes 0102 that makes the size 6.
    EXPECT_EQ("recv 1 2 6 c80006000102", received[9]);
}

// Compares the whole sequence of commands over two configurations, then reads the last two records
// in detail.
TEST_F(ScriptedLobbyTest, ConfigurationAgainLeavesTheTablesOutAndUserChangesFollow)
{
    m_Run.UseClientScript(Lines({"announce", "expect 4 101", "close"}));
    // The "user" line after the first "config" only changes the lobby's own list: no 4/100 goes
    // out between the 3/104 and the next 3/102. The second configuration then starts at 3/102 and
    // has four users, as 10003 now sits at table 3. "enter", "status" and "score" send one record
    // each: 4/100, 4/102 and 4/101. The client waits for the 4/101, the last of them, before it
    // closes, so it has received the others by then.
    const int nExit = m_Run.Run(kRoom + Lines({"start", "expect 2 1", "config", "user id=10003 table=3 chair=3",
                                               "config again", "enter 10003", "status 10002 65535 65535 0",
                                               "score 10001 99", "expect 2 2", "exited 0"}));
    ASSERT_EQ(kPass, nExit) << m_Run.Describe();

    EXPECT_EQ((std::vector<std::string>{"3 100", "3 101", "3 103", "3 102", "4 100", "4 100", "4 100", "3 104",
                                        "3 102", "4 100", "4 100", "4 100", "4 100", "3 104", "4 100", "4 102",
                                        "4 101"}),
              Commands(CLobbyRun::Starting(m_Run.ClientLog(), "recv ")))
        << m_Run.Describe();
    // The prefix matches 4/100, 4/101 and 4/102 alike, so the last two lines are the 4/102 of the
    // status step and the 4/101 of the score step, in the order they were sent.
    const std::vector<std::string> lines = CLobbyRun::Starting(m_Run.ClientLog(), "recv 4 10");
    // Should fewer than two lines match, size() - 2 is out of range and at() throws, which fails
    // the test.
    const std::vector<BYTE> status = DataOf(lines.at(lines.size() - 2));
    tagIPCUserStatus record{};
    ASSERT_EQ(sizeof(record), status.size());
    std::memcpy(&record, status.data(), sizeof(record));
    EXPECT_EQ(10002u, record.dwUserID);
    // The script gives the table as 65535, the number that stands for no table.
    EXPECT_EQ(INVALID_TABLE, record.wTableID);
    const std::vector<BYTE> score = DataOf(lines.back());
    tagIPCUserScore scoreRecord{};
    ASSERT_EQ(sizeof(scoreRecord), score.size());
    std::memcpy(&scoreRecord, score.data(), sizeof(scoreRecord));
    EXPECT_EQ(10001u, scoreRecord.dwUserID);
    // The 99 of the "score" step replaces the 1250000 the user had in the room.
    EXPECT_EQ(99, scoreRecord.UserScore.lUserScore);
}

// Sends the client two messages from a window that is not the lobby's, a game message and a close,
// and then one from the lobby itself.
TEST_F(ScriptedLobbyTest, TheClientDropsWhatTheForeignWindowSends)
{
    // "hang" keeps the client running to the end of the lobby's script; had it ended earlier,
    // there would be an "exit" line in the log.
    m_Run.UseClientScript(Lines({"relay on", "announce", "hang"}));
    // The lobby's own message after the foreign ones comes back: the client took it, and
    // had seen the foreign ones before it.
    ASSERT_EQ(kPass, m_Run.Run(Lines({kClientLine, "start", "expect 2 1", "foreign 1 2 c8000700", "foreign 2 100",
                                      "send 200 8 01", "expect-game 200 8 01"})))
        << m_Run.Describe();
    const std::vector<std::string> client = m_Run.ClientLog();
    // The third number is the data size: c8000700 is four bytes, just the two command numbers, and
    // the close carries none.
    EXPECT_EQ((std::vector<std::string>{"drop 1 2 4", "drop 2 100 0"}), CLobbyRun::Starting(client, "drop "));
    // The script has no "config" step, so the lobby's own 200/8 is the one message the client
    // takes: four bytes of command numbers and one of data.
    EXPECT_EQ((std::vector<std::string>{"recv 1 2 5 c800080001"}), CLobbyRun::Starting(client, "recv "));
    const std::vector<std::string> lobby = m_Run.LobbyLog();
    EXPECT_EQ((std::vector<std::string>{"sent-foreign 1 2 4", "sent-foreign 2 100 0"}),
              CLobbyRun::Starting(lobby, "sent-foreign "));
    EXPECT_EQ((std::vector<std::string>{"game 200 8 1 01"}), CLobbyRun::Starting(lobby, "game "));
    // The foreign close did not end it: it still ran at the script's end.
    EXPECT_TRUE(CLobbyRun::Starting(lobby, "exit ").empty());
    // The last line is the run's result, so the record of the lobby killing the client it still
    // had running stands just before it.
    EXPECT_EQ("kill", lobby.at(lobby.size() - 2));
}

// One client sends a row of raw packets in a single run, and the lobby's log is matched with the
// table by position.
TEST_F(ScriptedLobbyTest, TheClientsPacketsGoThroughTheLobbysTable)
{
    struct Case
    {
        const char* pszSend; // a line of the client's script
        const char* pszLog;  // what the lobby writes down
    };
    // Most rows come in pairs on either side of a size limit: 5/100 is taken with 68 bytes and
    // refused with 67, 4/103 with 8 and not with 9, 6/100 only when empty. 1/1 needs the four
    // bytes of its two command numbers, so c800 alone is too short. 1/2 and 3/102 are commands the
    // lobby itself sends, and coming from a client they are unknown.
    const Case kCases[] = {
        {"raw 5 100 fill 68", "recv 5 100 68"},
        {"raw 5 100 fill 67", "refuse 5 100 67 too-short"},
        {"raw 4 103 fill 8", "recv 4 103 8"},
        {"raw 4 103 fill 9", "refuse 4 103 9 too-long"},
        {"raw 4 105 fill 4", "recv 4 105 4"},
        {"raw 4 105", "refuse 4 105 0 too-short"},
        {"raw 4 106", "recv 4 106 0"},
        {"raw 4 106 00", "refuse 4 106 1 too-long"},
        {"raw 5 104 fill 588", "recv 5 104 588"},
        {"raw 5 104 fill 587", "refuse 5 104 587 too-short"},
        {"raw 5 7 fill 3", "recv 5 7 3"},
        {"raw 6 100", "recv 6 100 0"},
        {"raw 6 100 00", "refuse 6 100 1 too-long"},
        {"raw 1 1 c800", "refuse 1 1 2 too-short"},
        {"raw 1 1 c8000900", "recv 1 1 4"},
        {"raw 1 2 c8000900", "refuse 1 2 4 unknown"},
        {"raw 3 102 fill 100", "refuse 3 102 100 unknown"},
        {"raw 9 9", "refuse 9 9 0 unknown"},
    };
    // The announcement goes first because the lobby's script waits for it before anything else.
    std::vector<std::string> client{"announce"};
    for (const Case& item : kCases)
        client.push_back(item.pszSend);
    // The lobby's script ends when it sees this marker. As it is sent after the table's packets,
    // they have been logged by then.
    client.push_back("send 200 99"); // the last one, to wait for
    client.push_back("hang");
    std::string strClient;
    for (const std::string& line : client)
        strClient += line + "\n";
    m_Run.UseClientScript(strClient);
    ASSERT_EQ(kPass, m_Run.Run(Lines({kClientLine, "start", "expect 2 1", "expect-game 200 99"})))
        << m_Run.Describe();

    // The announcement first, the marker last, each case in between.
    std::vector<std::string> logged;
    // Picks both kinds of line in one pass. Two separate lists would lose the order between taken
    // and refused packets, which the comparison by position needs.
    for (const std::string& line : m_Run.LobbyLog())
    {
        if (line.compare(0, 5, "recv ") == 0 || line.compare(0, 7, "refuse ") == 0)
            logged.push_back(line);
    }
    // Two more than the table: the announcement and the marker. Any packet logged twice or not at
    // all shows here, before the lines are indexed.
    ASSERT_EQ(std::size(kCases) + 2, logged.size()) << m_Run.Describe();
    EXPECT_EQ("recv 2 1 0", logged.front());
    // 99 is 63 in hex, so the marker reads c8006300 and has no data after the command numbers.
    EXPECT_EQ("recv 1 1 4 c8006300", logged.back());
    // logged[0] is the announcement, so case i is found at i + 1. Only the length of the expected
    // text is compared, as a taken packet's line goes on with its data.
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(kCases[i].pszLog, logged[i + 1].substr(0, std::strlen(kCases[i].pszLog))) << kCases[i].pszSend;
    const std::vector<std::string> lobby = m_Run.LobbyLog();
    // An accepted 1/1 with only its head is a server message without data.
    EXPECT_EQ(1u, CLobbyRun::Starting(lobby, "game 200 9 0").size());
}

// While the lobby waits for a file, the test starts a second client process on the same window and
// then lets the lobby go on with its own client.
TEST_F(ScriptedLobbyTest, AStrangersPacketsAreNotTaken)
{
    m_Run.UseClientScript(Lines({"relay on", "announce", "hang"}));
    // Start returns while the lobby is still running, unlike Run, so the test can act in the
    // middle of the script. "waitfile" holds the script until the test writes the file "go".
    ASSERT_TRUE(m_Run.Start(Lines({kClientLine, "start", "expect 2 1", "timeout 30000",
                                   "waitfile " + m_Run.ScriptPath(L"go"), "send 200 4 05", "expect-game 200 4 05"})));
    // Waits until the lobby has logged its own client's announcement, so that the other process
    // can only come after it. It also makes sure that the handle read next is already in the log.
    ASSERT_FALSE(m_Run.WaitForLine(L"lobby.log", "recv 2 1 0").empty()) << m_Run.Describe();
    const std::string strHandle = Field(m_Run.LobbyLog(), "lobby ");

    // Another process aimed at the lobby's window: its announcement and traffic are a
    // stranger's.
    m_Run.WriteText(L"rogue.txt", Lines({"announce", "send 200 1 01", "exit 0"}));
    ::SetEnvironmentVariableW(L"KIV_CLIENT_SCRIPT", m_Run.Path(L"rogue.txt").c_str());
    ::SetEnvironmentVariableW(L"KIV_CLIENT_LOG", m_Run.Path(L"rogue.log").c_str());
    WCHAR szPath[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring strProgram(szPath, n);
    // Replaces the name of the test program in its own path, so TestGameClient.exe has to lie in
    // the same folder.
    strProgram = strProgram.substr(0, strProgram.find_last_of(L"\\/")) + L"\\TestGameClient.exe";
    // Widening the handle character by character is enough because it is plain ASCII text.
    std::wstring strCommandLine = L"TestGameClient.exe --rogue " + std::wstring(strHandle.begin(), strHandle.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // The environment argument is null, so the new process inherits the two variables set above.
    // The lobby and its client got their copies earlier and do not see the change. The command
    // line is passed through data() because CreateProcessW may write into that buffer.
    ASSERT_TRUE(::CreateProcessW(strProgram.c_str(), strCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                 nullptr, &startup, &process));
    ::CloseHandle(process.hThread);
    // A limit on the wait, so that a process that hangs fails the test instead of blocking it.
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.hProcess, 20000));
    ::CloseHandle(process.hProcess);
    // The end of the sending process does not show that the lobby has dealt with its packets, so
    // the log is watched for the second one before the script goes on.
    ASSERT_FALSE(m_Run.WaitForLine(L"lobby.log", "stranger 1 1 5").empty()) << m_Run.Describe();

    // Releases the "waitfile" step; the lobby then exchanges 200/4 with its own client, which
    // shows that the stranger did not take that client's place.
    m_Run.WriteText(L"go", "cue");
    ASSERT_EQ(kPass, m_Run.Wait()) << m_Run.Describe();
    const std::vector<std::string> lobby = m_Run.LobbyLog();
    // The second size is 5: four bytes of command numbers and the one data byte 01.
    EXPECT_EQ((std::vector<std::string>{"stranger 2 1 0", "stranger 1 1 5"}), CLobbyRun::Starting(lobby, "stranger "));
    // The stranger's 200/1 does not appear as a game message; only the echo of the lobby's own
    // 200/4 does.
    EXPECT_EQ((std::vector<std::string>{"game 200 4 1 05"}), CLobbyRun::Starting(lobby, "game "));
}

// Plays a failing script for each case and checks the exit code, the single "fail line" record and
// the last line of the log.
TEST_F(ScriptedLobbyTest, AFailedStepEndsTheRunWithAClearLine)
{
    struct Case
    {
        const char* pszName;
        const char* pszClient; // the client's script, lines split by '|'
        const char* pszLobby;  // after the client and start lines
        int nExit;
        const char* pszFail;   // the lobby's "fail line" record
    };
    const Case kCases[] = {
        {"an expect that times out", "announce|hang", "expect 2 1|timeout 300|expect 1 1",
         kStepFailed, "fail line 5: expect 1 1 (timed out)"},
        {"an expect whose client ended", "announce|exit 5", "expect 2 1|timeout 30000|expect 1 1", kStepFailed,
         "fail line 5: expect 1 1 (the client ended)"},
        {"another exit code", "announce|exit 5", "expect 2 1|exited 6", kStepFailed,
         "fail line 4: exited 6 (exit code 5)"},
        {"a client that ignores the close", "onclose ignore|announce|hang",
         "expect 2 1|timeout 1000|close|exited", kStepFailed, "fail line 6: exited (still running)"},
        {"a send before the announcement", "hang", "config", kStepFailed,
         "fail line 3: config (the client has not announced itself)"},
    };
    for (const Case& item : kCases)
    {
        SCOPED_TRACE(item.pszName);
        // A run object for each case, destroyed before the next case starts its processes.
        CLobbyRun run(L"kiv-scripted-lobby-fail");
        std::string strClient = item.pszClient;
        std::string strLobby = std::string(kClientLine) + "\nstart\n" + item.pszLobby + "\n";
        // Replaces '|' by a line break in both texts at once; this means that a script in the
        // table cannot hold a '|' of its own.
        for (std::string* pText : {&strClient, &strLobby})
            for (char& ch : *pText)
                ch = ch == '|' ? '\n' : ch;
        run.UseClientScript(strClient + "\n");
        // The difference of two tick counts is unsigned, so it stays right even when the counter
        // wraps between them.
        const DWORD dwStart = ::GetTickCount();
        EXPECT_EQ(item.nExit, run.Run(strLobby)) << run.Describe();
        // A client that ended is noticed at once, not at the end of the wait.
        EXPECT_LT(::GetTickCount() - dwStart, 20000u);
        const std::vector<std::string> lobby = run.LobbyLog();
        // Comparing with a list of one also shows that the run stopped at the first failed step
        // and logged no second one.
        EXPECT_EQ(std::vector<std::string>{item.pszFail}, CLobbyRun::Starting(lobby, "fail line")) << run.Describe();
        ASSERT_FALSE(lobby.empty());
        // The last line names the exit code too, where a run that went well ends in "pass".
        EXPECT_EQ("fail exit " + std::to_string(item.nExit), lobby.back());
    }
}

TEST_F(ScriptedLobbyTest, AClientThatCannotStartIsASetupFailure)
{
    EXPECT_EQ(kSetupFailed, m_Run.Run(Lines({"client Missing.exe", "start", "expect 2 1"})));
    // The prefix stops inside the bracket, so the rest of the reason, which is not fixed here, is
    // left out of the comparison.
    const std::vector<std::string> fails = CLobbyRun::Starting(m_Run.LobbyLog(), "fail line 2: start (cannot start ");
    EXPECT_EQ(1u, fails.size()) << m_Run.Describe();
}

// Shows that the script is read as a whole before its first step: in several cases a good "start"
// stands before the bad line, and still no client runs.
TEST_F(ScriptedLobbyTest, AnUnreadableScriptEndsBeforeTheClientStarts)
{
    struct Case
    {
        const char* pszScript; // lines split by '|'
        const char* pszFail;
    };
    // The line numbers here count from the script's own first line, as nothing is put in front.
    // The two size cases meet at one limit: a game message of 10229 bytes grows by four bytes of
    // command numbers to 10233, the same size that the "raw" case is refused for.
    const Case kCases[] = {
        {"start", "fail script line 1: start before a client line"},
        {"client ..\\Foyer.exe|start", "fail script line 1: not a bare program name of the work folder: ..\\Foyer.exe"},
        {"client TestGameClient.exe", "fail script: no start"},
        {"client TestGameClient.exe|config|start", "fail script line 2: before start"},
        {"client TestGameClient.exe|start|start", "fail script line 3: the client is started once"},
        {"client TestGameClient.exe|start|send 200", "fail script line 3: unknown command or wrong words: send"},
        {"client TestGameClient.exe|start|send 200 1 0g", "fail script line 3: bad data (hex byte pairs or fill <n>, "
                                                          "at most one packet)"},
        {"client TestGameClient.exe|start|send 200 1 fill 10229",
         "fail script line 3: a server message the room would not relay (too long for one packet)"},
        {"client TestGameClient.exe|start|raw 3 102 fill 10233",
         "fail script line 3: bad data (hex byte pairs or fill <n>, at most one packet)"},
        {"client TestGameClient.exe|start|expect 2 1 x", "fail script line 3: expect takes main, sub and a size"},
        {"client TestGameClient.exe|start|expect 70000 1", "fail script line 3: unknown command or wrong words: expect"},
        {"client TestGameClient.exe|user nick=a", "fail script line 2: user without id"},
        {"client TestGameClient.exe|user id=1 colour=3", "fail script line 2: unknown user key colour"},
        {"client TestGameClient.exe|user id=1 table=x", "fail script line 2: bad value of table: x"},
        {"client TestGameClient.exe|user id=1 id=2", "fail script line 2: user takes key=value words, each key once"},
        {"client TestGameClient.exe|self 5", "fail script line 2: no user 5"},
        {"client TestGameClient.exe|start|enter 5", "fail script line 3: no user 5"},
        {"client TestGameClient.exe|server port=1", "fail script line 2: unknown server key port"},
        {"client TestGameClient.exe|user id=1 nick=\"open", "fail script line 2: unclosed quote"},
        {"client TestGameClient.exe|timeout soon", "fail script line 2: timeout takes milliseconds"},
        {"client TestGameClient.exe|start|frobnicate", "fail script line 3: unknown command or wrong words: frobnicate"},
    };
    // Set once for all cases; should a client start by mistake, it would announce itself and leave
    // a log.
    m_Run.UseClientScript("announce\nhang\n");
    for (const Case& item : kCases)
    {
        SCOPED_TRACE(item.pszScript);
        std::string strScript = item.pszScript;
        for (char& ch : strScript)
            ch = ch == '|' ? '\n' : ch;
        EXPECT_EQ(kBadScript, m_Run.Run(strScript + "\n"));
        // The reason is the whole log: not even the line with the lobby's handle is written.
        EXPECT_EQ(std::vector<std::string>{item.pszFail}, m_Run.LobbyLog());
        EXPECT_TRUE(m_Run.ClientLog().empty()) << "no client was started";
    }
}
