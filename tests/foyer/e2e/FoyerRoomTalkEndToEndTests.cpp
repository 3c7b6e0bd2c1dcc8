// Talking and operating in a room end to end: the lobby's frame, mission and room in this
// process, the stand-in server a real process on 127.0.0.1 whose log lines say what the
// lobby sent. Chats are typed into the room's input, whispers answered in their window,
// administration run from the menus and dialogs as a room master would.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"
#include "tests/support/RichEditLinks.h"

#include "lobby-controls/expression/Expression.h"
#include "lobby/room/ChatHistory.h"
#include "lobby/room/DlgServerConfig.h"
#include "lobby/room/DlgWhisper.h"
#include "lobby/room/res/RoomViewResource.h"
#include "lobby/room/res/ServerConfigResource.h"
#include "lobby/room/res/WhisperResource.h"
#include "platform/keel/KivService.h"
#include "tests/support/Capture.h"

#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr LPCWSTR kOwnNick = L"试玩玩家"; // "demo" of the sample
constexpr DWORD kOwnGameID = 880001;
constexpr LPCWSTR kTooFast = L"您的说话速度太快了，请坐下来喝杯茶休息下吧！";
constexpr LPCWSTR kTooLong = L"抱歉，您输入的聊天内容过长，请缩短后再发送！";

std::string Utf8(const std::wstring& text)
{
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(nBytes > 0 ? nBytes - 1 : 0, '\0');
    if (nBytes > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], nBytes, nullptr, nullptr);
    return out;
}

// A field of a request line: "name=value" up to the next blank, a quoted text up to its
// closing quote (the texts are the lines' last fields); empty when the line has none.
std::string Field(const std::string& line, const std::string& name)
{
    const size_t at = line.find(" " + name + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + name.size() + 2;
    if (line.compare(from, 1, "\"") == 0)
        return line.substr(from + 1, line.rfind('"') - from - 1);
    return line.substr(from, line.find(' ', from) - from);
}

std::wstring TextOf(CRichEditMessage& view)
{
    CString text;
    view.GetTextRange(0, -1, text);
    return static_cast<LPCWSTR>(text);
}

bool Contains(const std::vector<std::wstring>& texts, const std::wstring& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class RoomTalkEndToEnd : public RoomLobbyTest
{
protected:
    void SetUp() override
    {
        m_Expressions.LoadExpression();
        RoomLobbyTest::SetUp();
        m_ParameterGlobal.bAutoShowWhisper = 1;
        m_ParameterGlobal.bSaveWhisperChat = 1;
        m_ParameterGlobal.bSendWhisperByEnter = 1;
    }

    // 聊天房: two users who talk; 私聊房: one who whispers a second after the logon;
    // 静默房: one who whispers when the lobby sends an expression; 管理房: one to kick;
    // 关停房: the server closes it with a box. Two masters: one with rights, one without.
    std::string ScenarioAddition() const override
    {
        return "[user]\naccount = admin\npassword = demo123\ngame-id = 880050\nuser-id = 10050\n"
               "nick = \"值班管理员\"\nmaster-order = 1\nmaster-right = 33554696\n"
               "[user]\naccount = clerk\npassword = demo123\ngame-id = 880051\nuser-id = 10051\n"
               "nick = \"见习管理员\"\nmaster-order = 1\nmaster-right = 0\n"
               "[room]\nserver-id = 71\nkind-id = 301\nsort-id = 6\nname = 聊天房\ntables = 6\n"
               "event = at 1500 chat 80101 \"今晚一起打牌吧\"\n"
               "event = at 1600 expression 80102 3\n"
               "event = at 1700 chat 80102 \"好啊，算我一个 /微笑\"\n"
               "event = at 1800 expression 80101 7\n"
               "[room-user]\nroom = 71\nuser-id = 80101\ngame-id = 90101\nnick = \"小红\"\n"
               "[room-user]\nroom = 71\nuser-id = 80102\ngame-id = 90102\nnick = \"阿强\"\n"
               "[room]\nserver-id = 72\nkind-id = 301\nsort-id = 7\nname = 私聊房\ntables = 6\n"
               "event = at 1000 whisper 80201 \"在吗？有空聊两句\"\n"
               "[room-user]\nroom = 72\nuser-id = 80201\ngame-id = 90201\nnick = \"阿杰哥\"\n"
               "[room]\nserver-id = 73\nkind-id = 301\nsort-id = 8\nname = 静默房\ntables = 6\n"
               "event = on 3/202 whisper 80301 \"你把大厅藏起来了？\"\n"
               "[room-user]\nroom = 73\nuser-id = 80301\ngame-id = 90301\nnick = \"夜猫子\"\n"
               "[room]\nserver-id = 74\nkind-id = 301\nsort-id = 9\nname = 管理房\ntables = 6\n"
               "[room-user]\nroom = 74\nuser-id = 80401\ngame-id = 90401\nnick = \"捣蛋鬼\"\n"
               "[room]\nserver-id = 75\nkind-id = 301\nsort-id = 10\nname = 关停房\ntables = 6\n"
               "event = at 1000 system box+close-room \"本房间即将停机维护，请稍后再来！\"\n";
    }

    // The server's log lines of the room's requests of that message ("3/201").
    std::vector<std::string> Requests(WORD wServerID, const std::string& message) const
    {
        const std::string prefix = "room " + std::to_string(wServerID) + " request ";
        std::vector<std::string> found;
        for (const std::string& line : m_Server.LogLines())
        {
            const size_t at = line.find(prefix);
            if (at == std::string::npos)
                continue;
            const size_t command = line.find(' ', at + prefix.size()) + 1;
            if (line.compare(command, message.size() + 1, message + " ") == 0)
                found.push_back(line);
        }
        return found;
    }

    // A server log line with both parts, in that order.
    bool ServerSaid(const std::string& first, const std::string& then) const
    {
        for (const std::string& line : m_Server.LogLines())
        {
            const size_t at = line.find(first);
            if (at != std::string::npos && line.find(then, at + first.size()) != std::string::npos)
                return true;
        }
        return false;
    }

    // The requests of that message whose text field is the text.
    int SentWithText(WORD wServerID, const std::string& message, const std::wstring& text) const
    {
        int n = 0;
        for (const std::string& line : Requests(wServerID, message))
            n += Field(line, "text") == Utf8(text) ? 1 : 0;
        return n;
    }

    // Types the text into the room's chat input and presses Enter there.
    static void TypeChat(CRoomView* pRoom, const std::wstring& text)
    {
        HWND hEdit = pRoom->GetChatEdit().m_hWnd;
        ::SetWindowTextW(hEdit, L"");
        ::SetFocus(hEdit);
        ASSERT_TRUE(WinDriver::TypeText(hEdit, text));
        // Through the thread's queue, so the room's PreTranslateMessage sees the key.
        ::PostMessageW(hEdit, WM_KEYDOWN, VK_RETURN, 0);
        PumpUntil([&] {
            MSG msg;
            return !::PeekMessageW(&msg, hEdit, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE);
        }, kRoomTimeout);
        PumpAsTheLobbyDoes(50); // the posted send command
    }

    // The chats sent one right after the other, as the send button would: typing each
    // could take longer than the second the fast-chat rule counts on a loaded machine.
    static void SendChatsAtOnce(CRoomView* pRoom, std::initializer_list<LPCWSTR> texts)
    {
        for (LPCWSTR text : texts)
        {
            pRoom->GetChatEdit().SetWindowText(text);
            pRoom->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ROOM_SEND_CHAT, BN_CLICKED), 0);
        }
    }

    // The room's whisper window with that partner, open or not.
    static CDlgWhisper* WhisperWith(CRoomView* pRoom, DWORD dwUserID)
    {
        for (INT i = 0; i < pRoom->GetWhisperCount(); ++i)
        {
            auto* pWhisper = static_cast<CDlgWhisper*>(pRoom->GetWhisperWindow(i));
            if (pWhisper->m_hWnd == nullptr)
                continue;
            for (INT m = 0; m < pWhisper->GetMemberCount(); ++m)
                if (pWhisper->GetMemberUserItem(m)->GetUserID() == dwUserID)
                    return pWhisper;
        }
        return nullptr;
    }

    static std::wstring HistoryPath(DWORD dwPartnerGameID)
    {
        WCHAR szWork[MAX_PATH] = {};
        CKivService::GetWorkDirectory(szWork, MAX_PATH);
        return std::wstring(szWork) + L"\\Users\\" + std::to_wstring(kOwnGameID) + L"\\" +
               std::to_wstring(dwPartnerGameID) + L".kivc";
    }

    static void RemoveHistory(DWORD dwPartnerGameID)
    {
        const std::wstring path = HistoryPath(dwPartnerGameID);
        ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(path.c_str());
        ::RemoveDirectoryW((path + L".writing").c_str());
    }

    static std::vector<BYTE> FileBytes(const std::wstring& path)
    {
        std::vector<BYTE> bytes;
        HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return bytes;
        bytes.resize(::GetFileSize(hFile, nullptr));
        DWORD dwRead = 0;
        if (!bytes.empty())
            ::ReadFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &dwRead, nullptr);
        ::CloseHandle(hFile);
        bytes.resize(dwRead);
        return bytes;
    }

    // The whisper window's reply: typed into its input, sent with its send button.
    static void ReplyInWhisper(CDlgWhisper* pWhisper, const std::wstring& text)
    {
        HWND hInput = pWhisper->GetInputEdit().m_hWnd;
        ::SetFocus(hInput);
        ASSERT_TRUE(WinDriver::TypeText(hInput, text));
        ASSERT_TRUE(WinDriver::ClickButton(::GetDlgItem(pWhisper->m_hWnd, IDC_WHISPER_SEND)));
    }

    CExpressionManager m_Expressions;
};

// What is typed into the chat input reaches the server as 3/201 and comes back under the
// own name; what another user says shows with that user's name as a link; a second chat
// within a second and one over 63 characters are refused with their texts and not sent.
TEST_F(RoomTalkEndToEnd, ChatsAreTypedSentShownAndTheFastAndTheLongAreRefused)
{
    CRoomView* pRoom = EnterRoom(L"聊天房");
    ASSERT_NE(nullptr, pRoom);
    CRichEditMessage& output = pRoom->GetChatMessage();

    const std::wstring hello = L"大家好，我来了";
    TypeChat(pRoom, hello);
    ASSERT_TRUE(PumpUntil([&] { return SentWithText(71, "3/201", hello) == 1; }, kRoomTimeout)) << "the chat reached the server";
    const std::string line = Requests(71, "3/201").front();
    EXPECT_EQ(std::to_string((hello.size() + 1) * sizeof(WCHAR)), Field(line, "length"));
    EXPECT_EQ("0", Field(line, "target")) << "to everybody";
    char szColour[16];
    wsprintfA(szColour, "0x%08x", static_cast<unsigned>(m_ParameterGlobal.crChatTX));
    EXPECT_EQ(szColour, Field(line, "colour"));
    EXPECT_TRUE(PumpUntil([&] { return TextOf(output).find(hello) != std::wstring::npos; }, kRoomTimeout))
        << "the server's relay is shown";
    EXPECT_NE(std::wstring::npos, TextOf(output).find(kOwnNick));
    EXPECT_TRUE(Contains(LinkedTexts(output), kOwnNick)) << "the own name is a link";
    EXPECT_EQ(L"", std::wstring(static_cast<LPCWSTR>([&] { CString s; pRoom->GetChatEdit().GetWindowText(s); return s; }())))
        << "a sent chat leaves the input";

    // The scripted chat of another user, its name a link.
    ASSERT_TRUE(PumpUntil([&] { return TextOf(output).find(L"今晚一起打牌吧") != std::wstring::npos; }, kRoomTimeout));
    EXPECT_TRUE(Contains(LinkedTexts(output), L"小红")) << Utf8(TextOf(output));

    // Two chats within a second: the second is refused here and never sent. A chat in a
    // new second clears the clock first.
    const std::time_t tNow = std::time(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return std::time(nullptr) >= tNow + 2; }, kRoomTimeout));
    SendChatsAtOnce(pRoom, {L"第一句", L"第二句"});
    EXPECT_TRUE(PumpUntil([&] { return TextOf(output).find(kTooFast) != std::wstring::npos; }, kRoomTimeout));
    EXPECT_NE(std::wstring::npos, TextOf(output).find(L"“第二句”发送失败"));

    // Over 63 characters: its refusal, nothing sent.
    const std::wstring tooLong(64, L'长');
    const std::time_t tSecond = std::time(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return std::time(nullptr) >= tSecond + 2; }, kRoomTimeout));
    TypeChat(pRoom, tooLong);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(output).find(kTooLong) != std::wstring::npos; }, kRoomTimeout));

    // One more that goes out: the server reads in order, so what it got before is all.
    const std::time_t tThird = std::time(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return std::time(nullptr) >= tThird + 2; }, kRoomTimeout));
    TypeChat(pRoom, L"第三句");
    ASSERT_TRUE(PumpUntil([&] { return SentWithText(71, "3/201", L"第三句") == 1; }, kRoomTimeout));
    EXPECT_EQ(1, SentWithText(71, "3/201", L"第一句"));
    EXPECT_EQ(0, SentWithText(71, "3/201", L"第二句")) << "the fast one was sent";
    EXPECT_EQ(0, SentWithText(71, "3/201", tooLong)) << "the long one was sent";
    EXPECT_EQ(3u, Requests(71, "3/201").size()) << "hello, the first and the third";
}

// A whisper of another user opens its window with the text; the reply typed there goes
// out as 3/203; the history is saved when the window closes and is there again in a room
// entered anew.
TEST_F(RoomTalkEndToEnd, AWhisperOpensItsWindowTheReplyIsSentAndTheHistoryOutlivesTheRoom)
{
    RemoveHistory(90201);
    CRoomView* pRoom = EnterRoom(L"私聊房");
    ASSERT_NE(nullptr, pRoom);
    CDlgWhisper* pWhisper = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (pWhisper = WhisperWith(pRoom, 80201)) != nullptr && pWhisper->IsWindowVisible(); },
                          10000))
        << "the whisper opened its window";
    EXPECT_NE(std::wstring::npos, TextOf(pWhisper->GetMessageView()).find(L"在吗？有空聊两句"));
    EXPECT_NE(std::wstring::npos, TextOf(pWhisper->GetMessageView()).find(L"阿杰哥"));
    EXPECT_EQ(0, m_pFrame->GetPendingWhisperCount()) << "a shown window is not pending";

    const std::wstring reply = L"在的，马上来";
    ReplyInWhisper(pWhisper, reply);
    ASSERT_TRUE(PumpUntil([&] { return SentWithText(72, "3/203", reply) == 1; }, kRoomTimeout)) << "the reply reached the server";
    const std::string whisper = Requests(72, "3/203").front();
    EXPECT_EQ("80201", Field(whisper, "target")) << "to the partner";
    EXPECT_EQ(std::to_string((reply.size() + 1) * sizeof(WCHAR)), Field(whisper, "length"));
    EXPECT_TRUE(PumpUntil([&] { return TextOf(pWhisper->GetMessageView()).find(reply) != std::wstring::npos; }, kRoomTimeout))
        << "the server's echo is shown";

    // Closing the window saves the history; a fresh room's window reads it back.
    ASSERT_TRUE(PumpUntil([&] { return pWhisper->GetChatHistory() != nullptr && pWhisper->GetChatHistory()->GetMsgItemCount() >= 1; }, kRoomTimeout));
    pWhisper->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(PumpUntil([&] { return !FileBytes(HistoryPath(90201)).empty(); }, kRoomTimeout)) << "no history file";
    ASSERT_TRUE(m_pFrame->DeleteRoomView(pRoom));
    pRoom = EnterRoom(L"私聊房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pPartner = pRoom->GetUserManager()->SearchUserByUserID(80201);
    ASSERT_NE(nullptr, pPartner);
    auto* pAgain = static_cast<CDlgWhisper*>(pRoom->WhisperConversation(&pPartner, 1));
    ASSERT_NE(nullptr, pAgain);
    IChatHistory* pHistory = pAgain->GetChatHistory();
    ASSERT_NE(nullptr, pHistory);
    std::vector<std::wstring> texts;
    for (INT i = 0; i < pHistory->GetMsgItemCount(); ++i)
        texts.emplace_back(pHistory->GetMsgItem(i)->GetChatString());
    EXPECT_TRUE(Contains(texts, L"在吗？有空聊两句"));
    EXPECT_TRUE(Contains(texts, reply));
}

// A history file that cannot be replaced: the save reports the failure and the old
// history stays as it was.
TEST_F(RoomTalkEndToEnd, AHistoryThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    RemoveHistory(90201);
    CRoomView* pRoom = EnterRoom(L"私聊房");
    ASSERT_NE(nullptr, pRoom);
    CDlgWhisper* pWhisper = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (pWhisper = WhisperWith(pRoom, 80201)) != nullptr && pWhisper->IsWindowVisible(); },
                          10000));
    pWhisper->SendMessage(WM_COMMAND, IDCANCEL, 0);
    const std::wstring path = HistoryPath(90201);
    const std::vector<BYTE> old = FileBytes(path);
    ASSERT_FALSE(old.empty()) << "the first save";

    // The next save's new file has a folder in its way.
    ASSERT_TRUE(::CreateDirectoryW((path + L".writing").c_str(), nullptr));
    IClientUserItem* pPartner = pRoom->GetUserManager()->SearchUserByUserID(80201);
    ASSERT_NE(nullptr, pPartner);
    pWhisper = static_cast<CDlgWhisper*>(pRoom->WhisperConversation(&pPartner, 1));
    ASSERT_NE(nullptr, pWhisper);
    ReplyInWhisper(pWhisper, L"这句存不下");
    ASSERT_TRUE(PumpUntil([&] { return SentWithText(72, "3/203", L"这句存不下") == 1; }, kRoomTimeout));
    ASSERT_TRUE(PumpUntil([&] { return TextOf(pWhisper->GetMessageView()).find(L"这句存不下") != std::wstring::npos; }, kRoomTimeout));
    const size_t nBoxes = m_Boxes.Texts.size();
    pWhisper->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(PumpUntil([&] { return TextOf(pRoom->GetChatMessage()).find(L"私聊记录保存失败") != std::wstring::npos; }, kRoomTimeout))
        << "the failure is reported in the room's chat";
    EXPECT_EQ(nBoxes, m_Boxes.Texts.size()) << "no box over a closing window";
    EXPECT_EQ(old, FileBytes(path)) << "the old history is intact";
    RemoveHistory(90201);
}

// With the lobby's frame hidden and whispers not raised on their own, a whisper queues
// its window at the frame, whose tray icon blinks; the whisper hot key shows it.
TEST_F(RoomTalkEndToEnd, AWhisperToAHiddenLobbyQueuesItsWindowAndBlinksTheTray)
{
    CRoomView* pRoom = EnterRoom(L"静默房");
    ASSERT_NE(nullptr, pRoom);
    m_ParameterGlobal.bAutoShowWhisper = 0;
    m_pFrame->ShowWindow(SW_HIDE);
    ASSERT_TRUE(pRoom->SendExpressionPacket(0, 1)); // the server answers it with the whisper
    ASSERT_TRUE(PumpUntil([&] { return m_pFrame->GetPendingWhisperCount() == 1; }, kRoomTimeout)) << "queued";
    CDlgWhisper* pWhisper = WhisperWith(pRoom, 80301);
    ASSERT_NE(nullptr, pWhisper);
    EXPECT_FALSE(pWhisper->IsWindowVisible());
    EXPECT_NE(std::wstring::npos, TextOf(pWhisper->GetMessageView()).find(L"你把大厅藏起来了？"));
    const BYTE cbFirst = m_pFrame->GetTrayBlinkPhase();
    EXPECT_TRUE(PumpUntil([&] { return m_pFrame->GetTrayBlinkPhase() != cbFirst; }, 3000)) << "the tray blinks";

    ::SendMessageW(m_pFrame->m_hWnd, WM_HOTKEY, IDH_WHISPER_KEY, 0);
    EXPECT_TRUE(PumpUntil([&] { return pWhisper->IsWindowVisible() != FALSE; }, kRoomTimeout)) << "the hot key shows it";
    EXPECT_EQ(0, m_pFrame->GetPendingWhisperCount());
    EXPECT_EQ(0, m_pFrame->GetTrayBlinkPhase()) << "the blink stopped";
    m_pFrame->ShowWindow(SW_SHOW);
}

// The room server closes the room with a system message: its text in a box, the room gone.
TEST_F(RoomTalkEndToEnd, ASystemMessageWithCloseRoomShowsItsTextAndClosesTheRoom)
{
    ASSERT_TRUE(EnterRoomUntilBox(L"关停房", L"本房间即将停机维护，请稍后再来！"));
    EXPECT_EQ(1u, CountLines(m_Server.LogLines(), "room 75 event system box+close-room")) << "sent once logged on";
    EXPECT_TRUE(PumpUntil([this] { return Room() == nullptr; }, kRoomTimeout)) << "the room stayed";
    EXPECT_EQ(1, CViewTabBar::GetInstance()->GetTabCount());
}

// A busy chat with expressions and an open whisper window, for a person to look at.
TEST_F(RoomTalkEndToEnd, ScreenshotOfABusyChatAndAWhisperWindow)
{
    CRoomView* pRoom = EnterRoom(L"聊天房");
    ASSERT_NE(nullptr, pRoom);
    CRichEditMessage& output = pRoom->GetChatMessage();
    TypeChat(pRoom, L"大家晚上好 /微笑");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(output).find(L"好啊，算我一个") != std::wstring::npos; }, kRoomTimeout));
    ASSERT_TRUE(PumpUntil([&] { return TextOf(output).find(L"大家晚上好") != std::wstring::npos; }, kRoomTimeout));
    PumpAsTheLobbyDoes(800); // the last expression
    const std::wstring folder = KivTest::ScreenshotFolder();
    EXPECT_TRUE(WinDriver::SaveScreenshot(folder + L"\\room_talk_chat.png", m_pFrame->m_hWnd));
    IClientUserItem* pPartner = pRoom->GetUserManager()->SearchUserByUserID(80101);
    ASSERT_NE(nullptr, pPartner);
    auto* pWhisper = static_cast<CDlgWhisper*>(pRoom->WhisperConversation(&pPartner, 1));
    ASSERT_NE(nullptr, pWhisper);
    // A new window opens in the middle of the work area, clear of the lobby's corner.
    RECT rcWork{}, rcWhisper{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0);
    pWhisper->GetWindowRect(&rcWhisper);
    EXPECT_NEAR((rcWork.left + rcWork.right) / 2, (rcWhisper.left + rcWhisper.right) / 2, 2);
    EXPECT_NEAR((rcWork.top + rcWork.bottom) / 2, (rcWhisper.top + rcWhisper.bottom) / 2, 2);
    ReplyInWhisper(pWhisper, L"小红，一会儿三号桌见");
    ASSERT_TRUE(PumpUntil([&] { return TextOf(pWhisper->GetMessageView()).find(L"三号桌见") != std::wstring::npos; }, kRoomTimeout));
    PumpAsTheLobbyDoes(500);
    EXPECT_TRUE(WinDriver::SaveScreenshot(folder + L"\\room_talk_whisper.png", pWhisper->m_hWnd));
    EXPECT_TRUE(WinDriver::SaveScreenshot(folder + L"\\room_talk_screen.png"));
}

// A master with the rights: kick from the user menu (6/4), the server configuration from
// the administration menu (6/7 when it opens, 6/8 with the record on save).
class RoomMasterEndToEnd : public RoomTalkEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"admin"; }
};

TEST_F(RoomMasterEndToEnd, KickAndTheServerConfigurationReachTheServerWithTheirRecords)
{
    CRoomView* pRoom = EnterRoom(L"管理房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pTarget = pRoom->GetUserManager()->SearchUserByUserID(80401);
    ASSERT_NE(nullptr, pTarget);
    bool bKickEnabled = false;
    for (const tagRoomMenuItem& item : pRoom->BuildUserItemMenu(pTarget))
        bKickEnabled |= item.uCommand == IDM_ROOM_KICK_USER && item.bEnabled;
    ASSERT_TRUE(bKickEnabled);
    {
        // The menu as a right click opens it, taken back from inside its loop: it leaves
        // its user for the command.
        CLobbyTicker close([] { ::EndMenu(); });
        pRoom->TrackUserItemMenu(pTarget);
    }
    ASSERT_EQ(1, pRoom->GetMenuUserItems().GetCount());
    pRoom->SendMessage(WM_COMMAND, IDM_ROOM_KICK_USER, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Requests(74, "6/4").empty(); }, kRoomTimeout)) << "no 6/4";
    EXPECT_EQ("80401", Field(Requests(74, "6/4").front(), "user"));
    EXPECT_TRUE(PumpUntil([&] { return ServerSaid("room 74 manage ", " kill 80401 ok"); }, kRoomTimeout))
        << "the server did not take the kick";

    // The configuration: asked for when it opens, saved with the edited name.
    {
        CLobbyTicker edit([this] {
            CDlgServerConfig* pConfig = Room() != nullptr ? Room()->GetServerConfigDialog() : nullptr;
            if (pConfig == nullptr || pConfig->m_hWnd == nullptr || Requests(74, "6/7").empty())
                return;
            HWND hName = ::GetDlgItem(pConfig->m_hWnd, IDC_CONFIG_SERVER_NAME);
            if (!::IsWindowEnabled(hName) || ::GetWindowTextLengthW(hName) == 0)
                return; // the server's record not in yet
            ::SetWindowTextW(hName, L"管理房改名");
            ::PostMessageW(::GetDlgItem(pConfig->m_hWnd, IDOK), BM_CLICK, 0, 0);
        });
        pRoom->PostMessage(WM_COMMAND, CRoomView::IDM_MANAGE_ROOM, 0);
        ASSERT_TRUE(PumpUntil([&] { return !Requests(74, "6/8").empty(); }, kRoomTimeout)) << "no 6/8";
    }
    ASSERT_EQ(1u, Requests(74, "6/7").size());
    const std::string save = Requests(74, "6/8").front();
    EXPECT_EQ(Utf8(L"管理房改名"), Field(save, "name"));
    EXPECT_EQ("9", Field(save, "sort")) << "the rest of the record as the server sent it";
    EXPECT_EQ("0x00000800", Field(save, "rule")) << "a gold room's rule 0 with its instant score write";
    EXPECT_TRUE(PumpUntil([&] { return ServerSaid("room 74 manage ", " save ok"); }, kRoomTimeout));
    EXPECT_TRUE(PumpUntil([&] { return pRoom->GetServerConfigDialog() == nullptr; }, kRoomTimeout)) << "the dialog closed";
}

// Without the rights the administration items are there but disabled, and the
// configuration command opens nothing and asks the server for nothing.
class RoomClerkEndToEnd : public RoomTalkEndToEnd
{
protected:
    LPCWSTR LogonAccount() const override { return L"clerk"; }
};

TEST_F(RoomClerkEndToEnd, AMasterWithoutRightsGetsTheAdministrationItemsDisabled)
{
    CRoomView* pRoom = EnterRoom(L"管理房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pTarget = pRoom->GetUserManager()->SearchUserByUserID(80401);
    ASSERT_NE(nullptr, pTarget);
    std::vector<UINT> disabled;
    for (const tagRoomMenuItem& item : pRoom->BuildUserItemMenu(pTarget))
    {
        if (item.uCommand == IDM_ROOM_KICK_USER || (item.uCommand >= IDM_ROOM_BAN_ROOM_CHAT && item.uCommand <= IDM_ROOM_ALLOW_GAME_CHAT))
        {
            EXPECT_FALSE(item.bEnabled) << Utf8(item.strText);
            disabled.push_back(item.uCommand);
        }
    }
    EXPECT_EQ(7u, disabled.size()) << "kick and the six chat bans";

    // A dialog that opened all the same is taken back from inside its loop.
    bool bOpened = false;
    {
        CLobbyTicker close([&] {
            if (CDlgServerConfig* pConfig = Room() != nullptr ? Room()->GetServerConfigDialog() : nullptr)
            {
                bOpened = true;
                ::PostMessageW(pConfig->m_hWnd, WM_COMMAND, IDCANCEL, 0);
            }
        });
        pRoom->SendMessage(WM_COMMAND, CRoomView::IDM_MANAGE_ROOM, 0);
    }
    EXPECT_FALSE(bOpened);
    // The server reads in order: once it has the expression sent after, it had all before.
    ASSERT_TRUE(pRoom->SendExpressionPacket(0, 1));
    ASSERT_TRUE(PumpUntil([&] { return !Requests(74, "3/202").empty(); }, kRoomTimeout));
    EXPECT_TRUE(Requests(74, "6/7").empty()) << "the options were asked for";
}

TEST_F(RoomTalkEndToEnd, AUserWhoIsNoMasterHasNoAdministrationItems)
{
    CRoomView* pRoom = EnterRoom(L"管理房");
    ASSERT_NE(nullptr, pRoom);
    IClientUserItem* pTarget = pRoom->GetUserManager()->SearchUserByUserID(80401);
    ASSERT_NE(nullptr, pTarget);
    const CRoomMenuItems items = pRoom->BuildUserItemMenu(pTarget);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(IDM_ROOM_COPY_NAME, items.front().uCommand);
    for (const tagRoomMenuItem& item : items)
        EXPECT_TRUE(item.uCommand != IDM_ROOM_KICK_USER &&
                    (item.uCommand < IDM_ROOM_BAN_ROOM_CHAT || item.uCommand > IDM_ROOM_ALLOW_GAME_CHAT))
            << Utf8(item.strText);
}
} // namespace
