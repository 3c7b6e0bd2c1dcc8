// The table-game frame window from the real lobby: the in-process lobby logs on at the
// stand-in (a real process on 127.0.0.1), enters a room of the minimal frame client and
// sits down; the room starts FrameClient.exe, whose frame window this test drives from
// outside as a user would: its size, view and side panel with the table's users, chat both
// ways through the room, the options dialog and what it keeps (after a restart too), and
// the close button with its question while the own user plays.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "game-frame/dialogs/DialogsResource.h"
#include "game-frame/panel/PanelResource.h"
#include "lobby-controls/expression/Expression.h"
#include "shared/RoomRecords.h"
#include "tests/support/Capture.h"
#include "tools/windriver/WinDriver.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr DWORD kClientTimeout = 20000;
constexpr DWORD kOwnUserID = 10001; // "demo" of the sample
constexpr DWORD kNeighbourID = 72001;
constexpr int kFrameViewID = 201;
constexpr int kFrameClose = 102;
constexpr int kFrameOption = 103;
constexpr LPCWSTR kOptionKey = L"Software\\VxGamePlatform\\Tableshell\\Option";
constexpr LPCWSTR kInterfaceKey = L"Software\\VxGamePlatform\\Option\\Interface";
constexpr LPCWSTR kNeighbourSays = L"同桌甲问好";
constexpr LPCWSTR kOwnChat = L"大家好";

// The neighbour's table chat (100/10) as the room sends it, as hex.
std::string NeighbourChatHex()
{
    std::wstring text = kNeighbourSays;
    text.push_back(L'\0');
    tagRoomChatHead head{};
    head.wChatLength = WORD(text.size());
    head.dwChatColor = RGB(0, 0, 255);
    head.dwSendUserID = kNeighbourID;
    head.dwTargetUserID = 0;
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&head), reinterpret_cast<const BYTE*>(&head) + sizeof(head));
    bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(text.data()),
                 reinterpret_cast<const BYTE*>(text.data() + text.size()));
    std::string hex;
    static const char kDigits[] = "0123456789ABCDEF";
    for (BYTE b : bytes)
    {
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 15]);
    }
    return hex;
}

class FrameWindowEndToEnd : public RoomLobbyTest
{
protected:
    void SetUp() override
    {
        // The client's options and window size start from nothing.
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kOptionKey);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kInterfaceKey);
        RoomLobbyTest::SetUp();
    }
    void TearDown() override
    {
        RoomLobbyTest::TearDown();
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kOptionKey);
    }

    // The frame client's game and a room of it with a neighbour at table 1 chair 2, who
    // says a line when a client has sent its game options (its start).
    std::string ScenarioAddition() const override
    {
        return "[game]\nkind-id = 302\ntype-id = 4\nsort-id = 2\nname = 框架测试\nprocess = FrameClient.exe\n"
               "[room]\nserver-id = 72\nkind-id = 302\nsort-id = 1\nname = 框架房\ntables = 4\nchairs = 4\n"
               "server-type = 1\n"
               "event = on 100/1 raw 100/10 " + NeighbourChatHex() + "\n" + RoomExtra() +
               "[room-user]\nroom = 72\nuser-id = 72001\ngame-id = 872001\nnick = 同桌甲\ntable = 1\nchair = 2\n";
    }
    virtual std::string RoomExtra() const { return ""; }

    // Sits at table 1 chair 0 and waits for the started client's frame window.
    HWND SitAndFindFrame(CRoomView* pRoom)
    {
        IClientUserItem* pMe = pRoom->GetMeUserItem();
        CClientLauncher& launcher = pRoom->GetClientLauncher();
        static_cast<ITableGridViewSink*>(pRoom)->OnTableLeftClick(1, 0);
        EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == 1 && pMe->GetChairID() == 0; }, 10000))
            << "the server did not seat the own user";
        if (!PumpUntil([&] { return launcher.GetClientProcessId() != 0; }, 5000))
            return nullptr;
        HoldClient(launcher.GetClientProcessId());
        EXPECT_TRUE(PumpUntil([&] { return launcher.IsGameClientRunning(); }, kClientTimeout)) << "no announcement";
        return WaitForFrameWindow(m_dwClient, kFrameViewID, kClientTimeout);
    }

    // A visible top-level window of the client with this title.
    HWND WaitForClientWindow(const std::wstring& title)
    {
        HWND hFound = nullptr;
        PumpUntil(
            [&] {
                WinDriver::WindowQuery query;
                query.dwProcessId = m_dwClient;
                query.strTitle = title;
                query.bVisibleOnly = true;
                const std::vector<HWND> found = WinDriver::FindTopWindows(query);
                hFound = found.empty() ? nullptr : found.front();
                return hFound != nullptr;
            },
            10000);
        return hFound;
    }

    // The lobby keeps running meanwhile: the client's channel sends to it.
    static bool WaitGone(HWND hWnd, DWORD dwTimeout = 5000)
    {
        return PumpUntil([&] { return ::IsWindow(hWnd) == FALSE; }, dwTimeout);
    }

    bool WaitClientEnded(DWORD dwTimeout = kClientTimeout) { return RoomLobbyTest::WaitClientEnded(dwTimeout); }


    static bool Checked(HWND hButton)
    {
        LRESULT lState = 0;
        return WinDriver::SendMsg(hButton, BM_GETCHECK, 0, 0, &lState) && lState == BST_CHECKED;
    }

    static bool StoredOption(LPCWSTR pszName, DWORD& dwValue)
    {
        DWORD dwBytes = sizeof(dwValue);
        return ::RegGetValueW(HKEY_CURRENT_USER, kOptionKey, pszName, RRF_RT_REG_DWORD, nullptr, &dwValue,
                              &dwBytes) == ERROR_SUCCESS;
    }

    // Opens the options dialog from the frame's button and answers the sound box's state.
    HWND OpenOptions(HWND hFrame)
    {
        EXPECT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameOption)));
        return WaitForClientWindow(L"游戏设置：");
    }

};

TEST_F(FrameWindowEndToEnd, TheFrameShowsTheTableChatsThroughTheRoomKeepsItsOptionsAndItsCloseStandsTheUserUp)
{
    CRoomView* pRoom = EnterRoom(L"框架房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_NE(nullptr, pMe);
    CClientLauncher& launcher = pRoom->GetClientLauncher();
    HWND hFrame = SitAndFindFrame(pRoom);
    ASSERT_NE(nullptr, hFrame) << "no frame window with a game view";

    // The least size (no interface key), cut to the work area, centred on it.
    RECT rcWork{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    const int cx = std::min<int>(1024, rcWork.right - rcWork.left);
    const int cy = std::min<int>(740, rcWork.bottom - rcWork.top);
    RECT rcFrame{};
    ASSERT_TRUE(WinDriver::GetRect(hFrame, rcFrame));
    EXPECT_EQ(cx, rcFrame.right - rcFrame.left);
    EXPECT_EQ(cy, rcFrame.bottom - rcFrame.top);
    EXPECT_EQ((rcWork.right - rcWork.left - cx) / 2, rcFrame.left);

    // The view on the left, the panel on the right with the table's two users.
    const HWND hView = WinDriver::FindChildById(hFrame, kFrameViewID);
    const HWND hUserList = WinDriver::FindChildById(hFrame, IDC_PANEL_USER_LIST);
    const HWND hChatView = WinDriver::FindChildById(hFrame, IDC_PANEL_CHAT_MESSAGE);
    const HWND hChatInput = WinDriver::FindChildById(hFrame, IDC_PANEL_CHAT_INPUT);
    ASSERT_NE(nullptr, hUserList) << "no side panel";
    ASSERT_NE(nullptr, hChatView);
    ASSERT_NE(nullptr, hChatInput);
    RECT rcView{};
    RECT rcList{};
    WinDriver::GetRect(hView, rcView);
    WinDriver::GetRect(hUserList, rcList);
    EXPECT_TRUE(::IsWindowVisible(hView) && ::IsWindowVisible(hUserList));
    EXPECT_LT(rcView.right, rcList.left) << "the panel lies right of the view";
    EXPECT_GE(rcView.right - rcView.left, (rcFrame.right - rcFrame.left) * 70 / 100);
    EXPECT_TRUE(PumpUntil(
        [&] {
            LRESULT lCount = 0;
            return WinDriver::SendMsg(hUserList, LVM_GETITEMCOUNT, 0, 0, &lCount) && lCount == 2;
        },
        kClientTimeout))
        << "the panel's list does not hold the table's two users";

    // The neighbour's line is in the frame; a chat typed in the frame reaches the room,
    // which says it at the table, so it comes back into the frame.
    std::wstring strChat;
    EXPECT_TRUE(PumpUntil(
        [&] { return WinDriver::ReadText(hChatView, strChat) && strChat.find(kNeighbourSays) != std::wstring::npos; },
        kClientTimeout))
        << "the neighbour's chat is not in the frame";
    ASSERT_TRUE(WinDriver::SetText(hChatInput, kOwnChat));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, IDC_PANEL_SEND_CHAT)));
    EXPECT_TRUE(PumpUntil([&] { return ServerLines({" table-chat ", " " + std::to_string(kOwnUserID) + " table 1"}) == 1; },
                          kClientTimeout))
        << "the chat did not reach the room";
    EXPECT_TRUE(PumpUntil(
        [&] { return WinDriver::ReadText(hChatView, strChat) && strChat.find(kOwnChat) != std::wstring::npos; },
        kClientTimeout))
        << "the room's table chat did not come back into the frame";
    EXPECT_NE(std::wstring::npos, strChat.find(L"同桌甲"));
    std::wstring strReason;
    EXPECT_TRUE(WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\frame_window_e2e.png", hFrame, &strReason))
        << "screenshot";

    // The options dialog: the sound box changed and kept, in the dialog and the registry.
    HWND hOptions = OpenOptions(hFrame);
    ASSERT_NE(nullptr, hOptions) << "no options dialog";
    HWND hSound = WinDriver::FindChildById(hOptions, IDC_GENERAL_GAME_SOUND);
    ASSERT_NE(nullptr, hSound);
    const bool bSound = Checked(hSound);
    ASSERT_TRUE(WinDriver::ClickButton(hSound));
    ASSERT_TRUE(PumpUntil([&] { return Checked(hSound) != bSound; }, 5000));
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\frame_window_options_e2e.png", hOptions, &strReason);
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hOptions, IDOK)));
    ASSERT_TRUE(WaitGone(hOptions));
    DWORD dwStored = 2;
    EXPECT_TRUE(PumpUntil([&] { return StoredOption(L"AllowSound", dwStored) && (dwStored != 0) != bSound; }, 5000))
        << "the choice is not in the registry";
    hOptions = OpenOptions(hFrame);
    ASSERT_NE(nullptr, hOptions) << "the options dialog does not open again";
    EXPECT_NE(bSound, Checked(WinDriver::FindChildById(hOptions, IDC_GENERAL_GAME_SOUND))) << "re-opened";
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hOptions, IDCANCEL)));
    ASSERT_TRUE(WaitGone(hOptions));

    // Nobody plays: the close button closes at once, and the lobby stands the user up.
    const size_t nStandsBefore = ServerLines({" stand "});
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded()) << "the frame did not close";
    DWORD dwExitCode = 1;
    EXPECT_TRUE(::GetExitCodeProcess(m_Clients.back(), &dwExitCode));
    EXPECT_EQ(0u, dwExitCode);
    EXPECT_TRUE(PumpUntil([&] { return !launcher.IsGameClientRunning(); }, 5000)) << "the lobby did not see the close";
    EXPECT_TRUE(PumpUntil([&] { return pMe->GetTableID() == INVALID_TABLE; }, 10000)) << "the user was not stood up";
    EXPECT_GT(ServerLines({" stand "}), nStandsBefore);

    // A new client keeps the choice.
    hFrame = SitAndFindFrame(pRoom);
    ASSERT_NE(nullptr, hFrame) << "no second frame";
    hOptions = OpenOptions(hFrame);
    ASSERT_NE(nullptr, hOptions);
    EXPECT_NE(bSound, Checked(WinDriver::FindChildById(hOptions, IDC_GENERAL_GAME_SOUND))) << "after a restart";
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hOptions, IDCANCEL)));
    ASSERT_TRUE(WaitGone(hOptions));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameClose)));
    ASSERT_TRUE(WaitClientEnded());
}

// The own user plays as soon as the client has sent its game options.
class FrameWindowPlayingEndToEnd : public FrameWindowEndToEnd
{
protected:
    std::string RoomExtra() const override { return "event = on 100/1 sit self 1 0 play\n"; }
};

TEST_F(FrameWindowPlayingEndToEnd, WhilePlayingTheCloseButtonAsksAndNoKeepsTheClientRunning)
{
    CRoomView* pRoom = EnterRoom(L"框架房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    HWND hFrame = SitAndFindFrame(pRoom);
    ASSERT_NE(nullptr, hFrame);
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserStatus() == US_PLAYING; }, kClientTimeout))
        << "the scenario did not make the own user play";
    const HWND hClose = WinDriver::FindChildById(hFrame, kFrameClose);

    const struct
    {
        int nAnswer;
        bool bCloses;
    } answers[] = {{IDNO, false}, {IDYES, true}};
    for (const auto& answer : answers)
    {
        ASSERT_TRUE(WinDriver::ClickButton(hClose));
        const HWND hBox = WaitForClientWindow(L"系统提示");
        ASSERT_NE(nullptr, hBox) << "no question while playing";
        // A yes-no question (the box draws its text itself; the screenshot shows it).
        EXPECT_NE(nullptr, WinDriver::FindChildById(hBox, IDYES));
        EXPECT_NE(nullptr, WinDriver::FindChildById(hBox, IDNO));
        if (answer.nAnswer == IDNO)
            WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\frame_window_close_question_e2e.png", hFrame);
        ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hBox, answer.nAnswer)));
        ASSERT_TRUE(WaitGone(hBox));
        if (!answer.bCloses)
        {
            // Give a wrong close its chance to happen, waiting on the frame itself.
            EXPECT_FALSE(WaitGone(hFrame, 1500)) << "No closed the client";
            EXPECT_EQ(WAIT_TIMEOUT, ::WaitForSingleObject(m_Clients.back(), 0));
        }
    }
    EXPECT_TRUE(WaitClientEnded()) << "Yes did not close the client";
    EXPECT_TRUE(PumpUntil([&] { return !pRoom->GetClientLauncher().IsGameClientRunning(); }, 5000));
}

// The room sells horns: the frame's items reach its item manager, so the panel's horn
// button opens the horn dialog over the frame.
class FrameHornEndToEnd : public FrameWindowEndToEnd
{
protected:
    // The room's chat output writes texts through the expressions.
    void SetUp() override
    {
        m_Expressions.LoadExpression();
        FrameWindowEndToEnd::SetUp();
    }
    std::string RoomExtra() const override { return "items = 18:20, 5:100\n"; }

    CExpressionManager m_Expressions;
};

// The panel's horn goes to the lobby over the channel (5/104), the lobby sends it to the
// room server as a game's horn (3/305, area 2), and the server's trumpet comes back into
// the room's chat and the frame's.
TEST_F(FrameHornEndToEnd, ThePanelsHornGoesThroughTheLobbyAndComesBackAsTheTrumpet)
{
    CRoomView* pRoom = EnterRoom(L"框架房");
    ASSERT_NE(nullptr, pRoom);
    HWND hFrame = SitAndFindFrame(pRoom);
    ASSERT_NE(nullptr, hFrame) << "no frame window with a game view";
    const HWND hChatView = WinDriver::FindChildById(hFrame, IDC_PANEL_CHAT_MESSAGE);
    ASSERT_NE(nullptr, hChatView);

    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, IDC_PANEL_TRUMPET)));
    const HWND hDialog = WaitForClientWindow(L"发送小喇叭消息");
    ASSERT_NE(nullptr, hDialog) << "no horn dialog over the frame";
    const std::wstring strHorn = L"一号桌三缺一，速来";
    ASSERT_TRUE(WinDriver::SetText(WinDriver::FindChildById(hDialog, 8013), strHorn));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hDialog, IDOK)));

    char szHorn[64] = "";
    ::WideCharToMultiByte(CP_UTF8, 0, strHorn.c_str(), -1, szHorn, sizeof(szHorn), nullptr, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return ServerLines({" request ", " 3/305 519 area=2 index=18 ", szHorn}) == 1; },
                          kClientTimeout))
        << "the horn did not reach the room server";
    EXPECT_TRUE(PumpUntil(
        [&] {
            CString text;
            pRoom->GetChatMessage().GetTextRange(0, -1, text);
            return std::wstring(static_cast<LPCWSTR>(text)).find(strHorn) != std::wstring::npos;
        },
        kClientTimeout))
        << "the trumpet is not in the room's chat";
    std::wstring strChat;
    EXPECT_TRUE(PumpUntil(
        [&] { return WinDriver::ReadText(hChatView, strChat) && strChat.find(strHorn) != std::wstring::npos; },
        kClientTimeout))
        << "the trumpet is not in the frame's chat";
    EXPECT_EQ(1u, ServerLines({" request ", " 3/305 "})) << "sent once";
    EXPECT_TRUE(WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\frame_horn_e2e.png", hFrame));
    ASSERT_TRUE(WinDriver::ClickButton(WinDriver::FindChildById(hFrame, kFrameClose)));
    EXPECT_TRUE(WaitClientEnded());
}
} // namespace
