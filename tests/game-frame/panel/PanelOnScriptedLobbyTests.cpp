// The side panel in a real window over the real kernel (PanelHost.exe), started by the
// scripted lobby as the lobby starts a game: the table's users entering, changing and
// leaving in the list and the view, typed chat out as the channel's socket data with the
// chat rules' refusals shown and nothing sent for them, the table's chat and a system
// message in the view, the user menu's actions as the lobby receives them, the phrase
// file, the layout, and the reset when the own user leaves.
#include <windows.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/ChannelRecords.h"
#include "tests/tools/scripted-lobby/LobbyRun.h"
#include "tools/support/ToolLog.h"

using namespace LobbyRun;

namespace
{
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// The kernel's chat request as the lobby takes it out of 1/1: the head, then twice the
// text's length with its terminator in characters, the text first and zeros after it.
std::string ChatRequestHex(const std::wstring& text, COLORREF crColor, DWORD dwTargetUserID)
{
    const WORD wCount = static_cast<WORD>(2 * (text.size() + 1));
    tagIPCUserChatRequest head{wCount, crColor, dwTargetUserID};
    std::vector<BYTE> bytes(sizeof(head) + wCount * sizeof(WCHAR), 0);
    memcpy(bytes.data(), &head, sizeof(head));
    memcpy(bytes.data() + sizeof(head), text.data(), text.size() * sizeof(WCHAR));
    return std::to_string(bytes.size()) + " " + Hex(bytes.data(), bytes.size());
}

// A chat of the table as the room relays it (100/10): the head and the text with its
// terminator, the count in characters.
std::string TableChatHex(DWORD dwSendUserID, const std::wstring& text, COLORREF crColor)
{
    tagIPCUserChat head{static_cast<WORD>(text.size() + 1), crColor, dwSendUserID, 0};
    std::vector<BYTE> bytes(sizeof(head) + (text.size() + 1) * sizeof(WCHAR), 0);
    memcpy(bytes.data(), &head, sizeof(head));
    memcpy(bytes.data() + sizeof(head), text.data(), text.size() * sizeof(WCHAR));
    return Hex(bytes.data(), bytes.size());
}

std::string SystemMessageHex(const std::wstring& text)
{
    tagSystemMessageHead head{SMT_CHAT, static_cast<WORD>(text.size() + 1)};
    std::vector<BYTE> bytes(sizeof(head) + (text.size() + 1) * sizeof(WCHAR), 0);
    memcpy(bytes.data(), &head, sizeof(head));
    memcpy(bytes.data() + sizeof(head), text.data(), text.size() * sizeof(WCHAR));
    return Hex(bytes.data(), bytes.size());
}

std::string Utf8(const std::wstring& text)
{
    return ToolLog::Utf8(text);
}

const std::string kRoom = Lines({
    "client PanelHost.exe",
    "server kind=302 server=3 name=\"测试房\"",
    "column 80 3 昵称",
});
// The own user at table 3 chair 1 and a partner at chair 2.
const std::string kOwnAndPartner = Lines({
    "user id=10001 nick=me table=3 chair=1",
    "user id=10004 nick=partner table=3 chair=2",
});

class PanelRun
{
public:
    explicit PanelRun(LPCWSTR pszTag) : m_Run(pszTag)
    {
        m_Run.SetEnvironment(L"KIV_PANEL_LOG", m_Run.Path(L"panel.log"));
        m_Run.SetEnvironment(L"KIV_PANEL_SCRIPT", m_Run.Path(L"panel.txt"));
    }

    CLobbyRun& Run() { return m_Run; }
    std::string Cue(LPCWSTR pszName) const { return "waitfile " + m_Run.ScriptPath(L"panel.log") + "." + ToolLog::Utf8(pszName); }
    // The lobby's script: the room and the table, the host started as the own user 10001
    // and brought to the front, the play, and the close once the panel's script cued done.
    std::string Lobby(const std::string& strTable, const std::string& strPlay) const
    {
        return kRoom + strTable + Activated(10001, 40000) + strPlay + Lines({Cue(L"done")}) + ClosedWithinTheWait();
    }

    // Runs both scripts; the lobby's exit code.
    int Play(const std::string& strPanel, const std::string& strLobby)
    {
        m_Run.WriteText(L"panel.txt", strPanel);
        if (!m_Run.Start(strLobby))
            return kSetupFailed;
        return m_Run.Wait(90000);
    }

    std::vector<std::string> Panel() const { return m_Run.Log(L"panel.log"); }
    std::string Describe() const { return m_Run.Describe() + "panel log:\n" + Joined(Panel()); }

private:
    CLobbyRun m_Run;
};

// "layout <cx>x<cy> <id>=<l>,<t>,<w>,<h> ..." as id -> rectangle (left, top, width,
// height); the panel's client size under id 0.
std::map<int, std::vector<int>> Layout(const std::string& line)
{
    std::map<int, std::vector<int>> rects;
    std::istringstream words(line);
    std::string word;
    words >> word >> word;
    int cx = 0, cy = 0;
    sscanf(word.c_str(), "%dx%d", &cx, &cy);
    rects[0] = {0, 0, cx, cy};
    while (words >> word)
    {
        int id = 0, l = 0, t = 0, w = 0, h = 0;
        if (sscanf(word.c_str(), "%d=%d,%d,%d,%d", &id, &l, &t, &w, &h) == 5)
            rects[id] = {l, t, w, h};
    }
    return rects;
}

// The work directory's folder of the host program, where its own phrase file lives.
std::wstring HostPhraseFolder()
{
    WCHAR szPath[MAX_PATH] = L"";
    const DWORD n = ::GetModuleFileNameW(nullptr, szPath, MAX_PATH);
    std::wstring path(szPath, n);
    return path.substr(0, path.find_last_of(L"\\/")) + L"\\PanelHost";
}

// A phrase file in UTF-16 with its mark, as the profile functions read it.
void WritePhrases(const std::wstring& folder, const std::vector<std::wstring>& phrases)
{
    ::CreateDirectoryW(folder.c_str(), nullptr);
    std::wstring text = L"\xFEFF[GameChatShort]\r\n";
    for (size_t i = 0; i < phrases.size(); ++i)
        text += L"Phrase" + std::to_wstring(i + 1) + L"=" + phrases[i] + L"\r\n";
    HANDLE hFile = ::CreateFileW((folder + L"\\PhraseInfo.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                                 nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD dwWritten = 0;
    ::WriteFile(hFile, text.data(), DWORD(text.size() * sizeof(WCHAR)), &dwWritten, nullptr);
    ::CloseHandle(hFile);
}

void RemovePhrases(const std::wstring& folder)
{
    ::DeleteFileW((folder + L"\\PhraseInfo.ini").c_str());
    ::RemoveDirectoryW(folder.c_str());
}
} // namespace

TEST(PanelOnTheScriptedLobby, ListsTheTableSendsChatWithItsRulesAndShowsTheTablesChat)
{
    PanelRun run(L"kiv-panel-chat");
    const std::wstring kFirst = L"你好，各位";
    const std::wstring k63(63, L'好');
    const std::wstring k64(64, L'长');
    const std::string strPanel = Lines({
        "rows 3",
        "cue listed",
        "no-row looker",
        "rows 3",
        "view latecomer",
        // Red (the first chat colour) for what follows.
        "command 1224",
        "type   " + Utf8(kFirst) + "  ",
        "enter",
        "type 再说一句",
        "enter",
        "view 您的说话速度太快了",
        "next-second 3",
        "type " + Utf8(k63),
        "enter",
        "type " + Utf8(k64),
        "enter",
        "view 过长",
        "state",
        "cue typed",
        "view 你们好",
        "view 马上开局",
        "dump",
        // The options are the player's and outlive the run: back to black.
        "command 1232",
        "cue done",
    });
    const std::string strTable = kOwnAndPartner + Lines({"user id=10002 nick=looker table=3 chair=1 status=4"});
    const std::string strLobby = run.Lobby(strTable, Lines({
        run.Cue(L"listed"),
        "user id=10005 nick=latecomer table=3 chair=3",
        "enter 10005",
        "status 10004 3 2 3",
        "status 10002 65535 65535 1",
        "expect-game 100 10",
        "expect-game 100 10",
        run.Cue(L"typed"),
        "send 100 10 " + TableChatHex(10004, L"你们好", RGB(0, 0, 255)),
        "send 100 200 " + SystemMessageHex(L"马上开局"),
    }));
    ASSERT_EQ(kPass, run.Play(strPanel, strLobby)) << run.Describe();

    const std::vector<std::string> panel = run.Panel();
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ("panel 0 module14 1 module2 1 output 1", panel.front()) << "registered, and the kernel writes to its view";
    const std::vector<std::string> rows = CLobbyRun::Starting(panel, "rows ");
    ASSERT_EQ(2u, rows.size()) << run.Describe();
    // The own user first; the looker-on is listed too, then gone; the partner's new status.
    EXPECT_NE(std::string::npos, rows[0].find("me:2")) << rows[0];
    EXPECT_NE(std::string::npos, rows[0].find("looker:4")) << rows[0];
    EXPECT_NE(std::string::npos, rows[0].find("partner:2")) << rows[0];
    EXPECT_EQ(0u, rows[1].rfind("rows me:2", 0)) << rows[1];
    EXPECT_NE(std::string::npos, rows[1].find("partner:3")) << rows[1];
    EXPECT_NE(std::string::npos, rows[1].find("latecomer:2")) << rows[1];
    EXPECT_EQ(std::string::npos, rows[1].find("looker")) << rows[1];

    // Only the accepted lines went out, trimmed, in the chosen colour, to everybody.
    const std::vector<std::string> chats = CLobbyRun::Starting(run.Run().LobbyLog(), "game 100 10 ");
    ASSERT_EQ(2u, chats.size()) << run.Describe();
    EXPECT_EQ("game 100 10 " + ChatRequestHex(kFirst, RGB(255, 0, 0), 0), chats[0]);
    EXPECT_EQ("game 100 10 " + ChatRequestHex(k63, RGB(255, 0, 0), 0), chats[1]);

    const std::vector<std::string> state = CLobbyRun::Starting(panel, "state ");
    ASSERT_EQ(1u, state.size());
    EXPECT_EQ(0u, state[0].rfind("state input  target 0", 0)) << "the input line is emptied after each send: " << state[0];
    const std::vector<std::string> dump = CLobbyRun::Starting(panel, "dump ");
    ASSERT_EQ(1u, dump.size());
    const std::string& view = dump[0];
    EXPECT_NE(std::string::npos, view.find("latecomer")) << view;
    EXPECT_NE(std::string::npos, view.find("进来了")) << view;
    EXPECT_NE(std::string::npos, view.find("离开了")) << view;
    EXPECT_NE(std::string::npos, view.find("“再说一句”发送失败")) << view;
    EXPECT_NE(std::string::npos, view.find("抱歉，您输入的聊天内容过长，请缩短后再发送！")) << view;
    EXPECT_NE(std::string::npos, view.find("partner")) << view;
    EXPECT_NE(std::string::npos, view.find("你们好")) << view;
    EXPECT_NE(std::string::npos, view.find("马上开局")) << view;
    EXPECT_EQ("exit", panel.back());
}

TEST(PanelOnTheScriptedLobby, TheUserMenuOffersAndSendsWhatTheUserMayDo)
{
    PanelRun run(L"kiv-panel-menu");
    const std::string strPanel = Lines({
        "rows 3",
        "menu 10004",
        "command 32782",
        "command 32784",
        "command 32779",
        "state",
        "layout",
        "command 32820",
        "state",
        "layout",
        "menu 10004",
        "command 32819",
        "state",
        "layout",
        "menu 10004",
        "command 32772",
        "menu 10006",
        "post 32772",
        "box",
        "menu 10001",
        "command 32793",
        "state",
        "command 32792",
        "state",
        "post 1047",
        // The horn's notice counts down in its caption: it closes by itself.
        "box 系统提示 （",
        // The options are the player's and outlive the run: back to the usual filter.
        "command 32791",
        "cue done",
    });
    const std::string strTable = Lines({
        "server kind=302 server=3 name=\"测试房\" right=512",
        "user id=10001 nick=me table=3 chair=1 member=3",
        "user id=10004 nick=partner table=3 chair=2 companion=1",
        "user id=10006 nick=player table=3 chair=0 status=5",
    });
    const std::string strLobby = run.Lobby(strTable, "");
    ASSERT_EQ(kPass, run.Play(strPanel, strLobby)) << run.Describe();
    const std::vector<std::string> panel = run.Panel();

    const std::vector<std::string> menus = CLobbyRun::Starting(panel, "menu ");
    ASSERT_EQ(5u, menus.size()) << run.Describe();
    // A friend at the table, seated below the own member order: talk, marks (friend ticked), kick.
    EXPECT_NE(std::string::npos, menus[0].find("|32779:-:复制昵称|32820:-:与 [ partner ] 交谈|")) << menus[0];
    EXPECT_NE(std::string::npos, menus[0].find("|32782:c:设置为好友|32784:-:设置为厌恶|0:-:--|32772:-:踢 [ partner ] 离开|"))
        << menus[0];
    // While the partner is the target: only the line that drops it.
    EXPECT_EQ(std::string::npos, menus[1].find("32820:")) << menus[1];
    EXPECT_NE(std::string::npos, menus[1].find("32819:-:取消与 [ partner ] 交谈")) << menus[1];
    EXPECT_EQ(std::string::npos, menus[2].find("32819:")) << menus[2];
    // A playing user cannot be kicked from the menu.
    EXPECT_NE(std::string::npos, menus[3].find("32772:g:踢 [ player ] 离开")) << menus[3];
    // The own user: copy and the statistics, nothing to talk to, mark or kick.
    EXPECT_NE(std::string::npos, menus[4].find("32779:-:复制昵称")) << menus[4];
    for (const char* id : {"32820:", "32782:", "32784:", "32772:"})
        EXPECT_EQ(std::string::npos, menus[4].find(id)) << menus[4];
    EXPECT_NE(std::string::npos, menus[4].find("32794:-:成绩：")) << menus[4];

    const std::vector<std::string> state = CLobbyRun::Starting(panel, "state ");
    ASSERT_EQ(5u, state.size()) << run.Describe();
    EXPECT_EQ(0u, state[0].rfind("state input partner target 0 bar 0 clip partner ", 0)) << state[0];
    EXPECT_EQ(0u, state[1].rfind("state input partner target 10004 bar 1 ", 0)) << state[1];
    EXPECT_EQ(0u, state[2].rfind("state input partner target 0 bar 0 ", 0)) << state[2];
    // The message filter: friends only, then all.
    EXPECT_NE(std::string::npos, state[3].find(" mode 2 ")) << state[3];
    EXPECT_NE(std::string::npos, state[4].find(" mode 0 ")) << state[4];

    // Advert, list and chat stacked in their frames, the chat row on the chat frame's foot;
    // the target bar takes its height from the view while it exists.
    const std::vector<std::string> layouts = CLobbyRun::Starting(panel, "layout ");
    ASSERT_EQ(3u, layouts.size()) << run.Describe();
    for (size_t i = 0; i < layouts.size(); ++i)
    {
        SCOPED_TRACE(layouts[i]);
        std::map<int, std::vector<int>> r = Layout(layouts[i]);
        const int cx = r[0][2], cy = r[0][3];
        ASSERT_GT(cy, 400);
        const int a = 170 + (cy - 170) * 50 / 100;
        EXPECT_EQ((std::vector<int>{4, 6, cx - 8, 160}), r[400]);
        EXPECT_EQ((std::vector<int>{4, 176, cx - 8, a - 180}), r[1030]);
        EXPECT_EQ((std::vector<int>{13, cy - 21, cx - 81, 16}), r[1055]);
        EXPECT_EQ((std::vector<int>{cx - 65, cy - 23, 20, 18}), r[1082]);
        EXPECT_EQ((std::vector<int>{cx - 45, cy - 23, 20, 18}), r[1046]);
        EXPECT_EQ((std::vector<int>{cx - 25, cy - 23, 20, 18}), r[1047]);
        if (i == 1)
        {
            ASSERT_EQ(1u, r.count(303));
            const int bar = r[303][3];
            EXPECT_GT(bar, 0);
            EXPECT_EQ((std::vector<int>{4, cy - 28 - bar, cx - 8, bar}), r[303]);
            EXPECT_EQ((std::vector<int>{4, a + 6, cx - 8, cy - 28 - bar - a - 6}), r[1004]);
        }
        else
        {
            EXPECT_EQ(0u, r.count(303)) << "no bar without a target";
            EXPECT_EQ((std::vector<int>{4, a + 6, cx - 8, cy - 28 - a - 6}), r[1004]);
        }
    }

    // The lobby got the marks as toggles of the friend relation, and one kick, not the
    // playing user's.
    const std::vector<std::string> lobby = run.Run().LobbyLog();
    EXPECT_EQ((std::vector<std::string>{"recv 4 103 8 14270000" "00000000", "recv 4 103 8 14270000" "02000000"}),
              CLobbyRun::Starting(lobby, "recv 4 103 "))
        << run.Describe();
    EXPECT_EQ((std::vector<std::string>{"recv 4 105 4 14270000"}), CLobbyRun::Starting(lobby, "recv 4 105 "))
        << run.Describe();
    EXPECT_TRUE(CLobbyRun::Starting(lobby, "recv 5 104").empty()) << "the horn is not on offer";

    const std::vector<std::string> boxes = CLobbyRun::Starting(panel, "box ");
    ASSERT_EQ(2u, boxes.size()) << run.Describe();
    EXPECT_EQ("box 系统提示", boxes[0]);
    EXPECT_EQ(0u, boxes[1].rfind("box 系统提示 （", 0)) << boxes[1];
}

TEST(PanelOnTheScriptedLobby, PhrasesComeFromTheGamesPhraseFileUpToTheFirstGap)
{
    PanelRun run(L"kiv-panel-phrases");
    const std::wstring folder = HostPhraseFolder();
    WritePhrases(folder, {L"大家好", L"  快点吧 ", L"", L"不该出现"});
    std::vector<std::wstring> sixteen;
    for (int i = 1; i <= 16; ++i)
        sixteen.push_back(L"短语" + std::to_wstring(i));
    const std::string strPanel = Lines({
        "rows 2",
        // Black, whatever an earlier run left in the options.
        "command 1232",
        "command 1082",
        "command 1325",
        "next-second 3",
        "command 1326",
        "next-second 3",
        "command 1327",
        "cue sent",
        "wait-file full",
        "command 1082",
        "cue shown",
        "wait-file gone",
        "command 1082",
        "cue done",
    });
    const std::string strLobby = run.Lobby(kOwnAndPartner, Lines({
        "expect-game 100 10",
        "expect-game 100 10",
    }));
    run.Run().WriteText(L"panel.txt", strPanel);
    ASSERT_TRUE(run.Run().Start(strLobby));
    const bool bSent = !run.Run().WaitForLine(L"panel.log", "cue sent", 60000).empty();
    WritePhrases(folder, sixteen);
    run.Run().WriteText(L"panel.log.full", "cue");
    const bool bFull = !run.Run().WaitForLine(L"panel.log", "cue shown", 60000).empty();
    RemovePhrases(folder);
    run.Run().WriteText(L"panel.log.gone", "cue");
    const int nExit = run.Run().Wait(90000);
    RemovePhrases(folder);
    ASSERT_TRUE(bSent && bFull) << run.Describe();
    ASSERT_EQ(kPass, nExit) << run.Describe();

    const std::vector<std::string> menus = CLobbyRun::Starting(run.Panel(), "phrases at ");
    ASSERT_EQ(2u, menus.size()) << "no file, no menu: " << run.Describe();
    // Opened at the phrase button's top right corner.
    const std::string at = menus[0].substr(0, menus[0].find(':'));
    EXPECT_EQ(std::string::npos, menus[0].find("不该出现")) << menus[0];
    EXPECT_NE(std::string::npos, menus[0].find(":1325:-:大家好|1326:-:快点吧")) << menus[0];
    std::string fifteen;
    for (int i = 1; i <= 15; ++i)
        fifteen += (i > 1 ? "|" : ":") + std::to_string(1324 + i) + ":-:" + Utf8(sixteen[i - 1]);
    EXPECT_EQ(at + fifteen, menus[1]);

    const std::vector<std::string> chats = CLobbyRun::Starting(run.Run().LobbyLog(), "game 100 10 ");
    ASSERT_EQ(2u, chats.size()) << run.Describe();
    EXPECT_EQ("game 100 10 " + ChatRequestHex(L"大家好", RGB(0, 0, 0), 0), chats[0]);
    EXPECT_EQ("game 100 10 " + ChatRequestHex(L"快点吧", RGB(0, 0, 0), 0), chats[1]);
}

TEST(PanelOnTheScriptedLobby, TheOwnUserLeavingEmptiesThePanelAndANewConfigurationFillsItAgain)
{
    PanelRun run(L"kiv-panel-reset");
    const std::string strPanel = Lines({
        "rows 2",
        "command 1232",
        "menu 10004",
        "command 32820",
        "state",
        "cue targeted",
        "rows 0",
        "state",
        "type 没人听",
        "enter",
        "cue reset-typed",
        "rows 2",
        "type 又回来了",
        "enter",
        "cue done",
    });
    const std::string strLobby = run.Lobby(kOwnAndPartner, Lines({
        run.Cue(L"targeted"),
        "status 10001 65535 65535 1",
        run.Cue(L"reset-typed"),
        "config again",
        "expect-game 100 10",
    }));
    ASSERT_EQ(kPass, run.Play(strPanel, strLobby)) << run.Describe();
    const std::vector<std::string> panel = run.Panel();
    const std::vector<std::string> state = CLobbyRun::Starting(panel, "state ");
    ASSERT_EQ(2u, state.size()) << run.Describe();
    EXPECT_NE(std::string::npos, state[0].find(" target 10004 bar 1 ")) << state[0];
    EXPECT_NE(std::string::npos, state[1].find(" target 0 bar 0 ")) << "the reset drops the target: " << state[1];
    // Nothing goes out while the own user is unknown; once known again the line goes to all.
    const std::vector<std::string> chats = CLobbyRun::Starting(run.Run().LobbyLog(), "game 100 10 ");
    ASSERT_EQ(1u, chats.size()) << run.Describe();
    EXPECT_EQ("game 100 10 " + ChatRequestHex(L"又回来了", RGB(0, 0, 0), 0), chats[0]);
    const std::vector<std::string> rows = CLobbyRun::Starting(panel, "rows ");
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("rows ", rows[1]);
    EXPECT_EQ(0u, rows[2].rfind("rows me:2,", 0)) << "the own user is first again: " << rows[2];
}
