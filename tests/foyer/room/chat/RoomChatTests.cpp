// The room's public chat over the scripted peer: typed lines and their request, the
// server's relayed lines and expressions, the checks that refuse a line before it goes
// out, the message filter, the chat target, phrases and colours.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/chat/RoomChatTestSupport.h"

#include "lobby/room/res/RoomViewResource.h"
#include "platform/rendrix/D3DSound.h"
#include "tests/support/WindowTest.h"

#include <ostream>
#include <vector>

namespace RoomTest
{
namespace
{
// Has to differ from kOwnUserID and from the 9999 that stands for a user the room does not know.
constexpr DWORD kOtherID = 2002;
constexpr LPCWSTR kOtherName = L"牛魔王";

class RoomChat : public RoomChatTest
{
};

std::wstring Repeat(WCHAR ch, size_t nCount)
{
    return std::wstring(nCount, ch);
}
} // namespace

// Follows one line both ways: first the request as the peer received it, then the output once the
// peer has relayed the line back. The colour is set before typing because the request takes it
// from m_ParameterGlobal.
TEST_F(RoomChat, ATypedLineGoesOutWithTheRecordAndItsEchoShowsWithTheOwnName)
{
    m_ParameterGlobal.crChatTX = 0x00FF80;
    CRoomView* pView = ServeWith({OtherUser(kOtherID, kOtherName, INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);

    TypeAndEnter(L"  大家好  ");
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CHAT));
    const std::vector<tagSentChat> sent = SentChats();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(WireVerdict::Accepted, sent[0].Verdict);
    EXPECT_EQ(L"大家好", sent[0].strText) << "trimmed at both ends";
    // Three characters and the terminator are 4 WCHARs, hence 8.
    EXPECT_EQ(8, sent[0].Head.wChatLength) << "bytes of the text with its terminator";
    // The head takes 10 bytes and the text part two bytes for each one counted in wChatLength: 10
    // + 16 = 26. The text and its terminator fill just the first 8 of those 16.
    EXPECT_EQ(10u + 2u * 8u, sent[0].nSize);
    EXPECT_EQ(0x00FF80u, sent[0].Head.dwChatColor);
    // No target was chosen, which the request expresses as user id 0.
    EXPECT_EQ(0u, sent[0].Head.dwTargetUserID);
    EXPECT_EQ(L"", InputText()) << "a line that went out leaves the input";

    // The relayed head says 4 where the request said 8, since ChatWire::Chat counts characters.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, ChatWire::Chat(kOwnUserID, 0, L"大家好", 0x00FF80));
    EXPECT_TRUE(ChatShows(L"［快乐玩家］说：大家好")) << ChatText();
}

// The upper edge of the length check: 63 characters and the terminator make 64 WCHARs or 128
// bytes, and the request is 10 + 2 * 128 = 266 bytes. One character more is the TooLong case
// further down.
TEST_F(RoomChat, TheLongestLineGoesOutWhole)
{
    CRoomView* pView = ServeWith();
    ASSERT_NE(pView, nullptr);
    const std::wstring strLine = Repeat(L'好', 63);
    TypeAndEnter(strLine);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CHAT));
    const tagSentChat chat = SentChats().at(0);
    EXPECT_EQ(WireVerdict::Accepted, chat.Verdict);
    EXPECT_EQ(strLine, chat.strText);
    EXPECT_EQ(128, chat.Head.wChatLength);
    EXPECT_EQ(266u, chat.nSize);
}

TEST_F(RoomChat, AnotherUsersLineShowsAsTextWithOnlyTheNamesAsLinks)
{
    CRoomView* pView = ServeWith({OtherUser(kOtherID, kOtherName, INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    // RTF markup with a hyperlink field, followed by a bare address. If the view streamed the text
    // in as RTF, the braces would vanish and a link would appear; the test wants each character
    // shown as it came.
    const std::wstring strHostile =
        L"{\\rtf1\\ansi{\\field{\\*\\fldinst HYPERLINK \"http://evil.example/\"}{\\fldrslt 点我}}} 看 http://evil.example/x";
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, ChatWire::Chat(kOtherID, 0, strHostile, 0x0000FF));
    EXPECT_TRUE(ChatShows(L"［牛魔王］说：" + strHostile)) << ChatText();

    // A target id other than 0 switches the line to the form that names both users.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, ChatWire::Chat(kOtherID, kOwnUserID, L"http://evil.example/y", 0));
    EXPECT_TRUE(ChatShows(L"［牛魔王］对［快乐玩家］说：http://evil.example/y")) << ChatText();

    const std::vector<std::wstring> links = LinkedTexts();
    // In output order: the sender of the first line, then the sender and the target of the second.
    // Neither address may turn up here.
    const std::vector<std::wstring> names = {kOtherName, kOtherName, L"快乐玩家"};
    EXPECT_EQ(names, links);
    EXPECT_EQ(0, pView->GetChatMessage().GetRichEditOle()->GetObjectCount()) << "no object came from the text";
}

TEST_F(RoomChat, ChatsFromUnknownUsersOrToUnknownTargetsAreDropped)
{
    CRoomView* pView = ServeWith({OtherUser(kOtherID, kOtherName, INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    // 9999 never entered the room, so it fails first as the sender of a line, then as the target,
    // then as the sender of an expression.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, ChatWire::Chat(9999, 0, L"幽灵的话", 0));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, ChatWire::Chat(kOtherID, 9999, L"对幽灵说", 0));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_EXPRESSION, ChatWire::Expression(9999, 0, 0));
    EXPECT_FALSE(ChatShows(L"幽灵的话"));
    EXPECT_FALSE(ChatShows(L"对幽灵说"));
    // Guards the case of the unknown target: the line must not fall back to the form without a
    // target either.
    EXPECT_FALSE(ChatShows(L"［牛魔王］说："));

    // A length field that does not match the size never reaches the view.
    std::vector<BYTE> bad = ChatWire::Chat(kOtherID, 0, L"坏长度", 0);
    // Changes the low byte of the length, the first field of the head, from 4 (three characters
    // and the terminator) to 9, while the message keeps its size.
    bad[0] = 9;
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, bad);
    EXPECT_FALSE(ChatShows(L"坏长度"));
}

TEST_F(RoomChat, ExpressionsGoOutWithTheTargetAndShowWithTheSendersName)
{
    CRoomView* pView = ServeWith({OtherUser(kOtherID, kOtherName, INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    // The target has to be set before the selection, because the request is expected to carry its
    // id.
    pView->GetChatControl().SetChatTargetUser(User(kOtherID));
    // Item 1 is CN001, the second entry of the list SetUp wrote.
    CExpression* pExpression = m_Expressions.GetExpressionItem(1);
    ASSERT_NE(pExpression, nullptr);
    pView->OnExpressionSelect(pExpression, &pExpression->GetExpressionInfo());
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_EXPRESSION));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_EXPRESSION, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    // The size is asserted before the memcpy below reads a whole record from the data.
    ASSERT_EQ(sizeof(tagRoomExpressionRequest), request.Data.size());
    tagRoomExpressionRequest sent{};
    std::memcpy(&sent, request.Data.data(), sizeof(sent));
    EXPECT_EQ(1, sent.wItemIndex);
    EXPECT_EQ(kOtherID, sent.dwTargetUserID);

    // A second expression in the same second is refused like a line, without a failure line.
    pView->OnExpressionSelect(pExpression, &pExpression->GetExpressionInfo());
    // Gives a second request time to reach the peer; without the wait the count could be 1 merely
    // because it was taken too early.
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_EXPRESSION));
    EXPECT_TRUE(ChatShows(L"您的说话速度太快了，请坐下来喝杯茶休息下吧！"));
    EXPECT_FALSE(ChatShows(L"发送失败"));

    // The same two forms as for lines: target 0 names the sender alone, a known target names both.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_EXPRESSION, ChatWire::Expression(kOtherID, 0, 0));
    EXPECT_TRUE(ChatShows(L"［牛魔王］说：")) << ChatText();
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_EXPRESSION, ChatWire::Expression(kOtherID, kOwnUserID, 1));
    EXPECT_TRUE(ChatShows(L"［牛魔王］对［快乐玩家］说：")) << ChatText();
    // An index the expression list does not have shows nothing.
    const std::wstring strBefore = ChatText();
    // The list holds items 0 and 1. Comparing the whole output also catches a sender's name shown
    // with nothing after it.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_EXPRESSION, ChatWire::Expression(kOtherID, 0, 77));
    EXPECT_EQ(strBefore, ChatText());
}

// ---- Refusals before anything goes out

struct tagRefusalCase
{
    // Becomes the test's name through the generator at the end of the suite, so it must be unique
    // and made of letters and digits.
    const char* pszName;
    DWORD dwServerRule;
    // Holds a denial: a set UR_CANNOT_ROOM_CHAT bit takes the right to chat away, and 0 denies
    // nothing.
    DWORD dwUserRight;
    // Rank of the own user; 1 makes a master, 0 an ordinary user.
    BYTE cbMasterOrder;
    std::wstring strFirst;        // typed first (empty: nothing typed first)
    std::wstring strLine;         // then typed
    bool bSent;                   // the second line goes out
    // Pieces the output must contain. They are searched for one by one, so a row may list fewer
    // than the room shows; rows whose line goes out leave this empty.
    std::vector<std::wstring> Shown;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// tagRefusalCase. Without it a failing case would print the struct as raw bytes.
void PrintTo(const tagRefusalCase& refusal, std::ostream* os)
{
    *os << refusal.pszName;
}

// Takes the same fixture as RoomChat and adds the parameter that TEST_P reads with GetParam.
class RoomChatRefusal : public RoomChatTest, public ::testing::WithParamInterface<tagRefusalCase>
{
};

// Each row serves a room with its own rule, right and rank, types one or two lines and checks the
// last of them. A row with bSent set is a counterpart: it shows that the same check lets the line
// pass under other conditions.
TEST_P(RoomChatRefusal, RefusesWithItsTextsAndSendsNothing)
{
    const tagRefusalCase& refusal = GetParam();
    tagServe serve;
    serve.dwServerRule = refusal.dwServerRule;
    serve.dwUserRight = refusal.dwUserRight;
    serve.Own.cbMasterOrder = refusal.cbMasterOrder;
    CRoomView* pView = Serve(serve);
    ASSERT_NE(pView, nullptr);
    // Number of requests the peer has before the line under test: 1 when a first line went out,
    // otherwise 0. Both branches below measure against it.
    size_t nBefore = 0;
    if (!refusal.strFirst.empty())
    {
        TypeAndEnter(refusal.strFirst);
        // The first line must have reached the peer before the second is typed, or the count would
        // not tell the two apart.
        ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CHAT));
        nBefore = 1;
    }
    TypeAndEnter(refusal.strLine);
    if (refusal.bSent)
    {
        // Waits for the total, not for one more: with a first line sent, the second one makes 2.
        ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CHAT, nBefore + 1));
        EXPECT_EQ(refusal.strLine, SentChats().back().strText);
    }
    else
    {
        // A refusal produces no request to wait for, so the room gets time in which a wrongly sent
        // line would arrive.
        Settle();
        EXPECT_EQ(nBefore, m_Peer.CountRequests(MDM_GR_USER, SUB_GR_USER_CHAT));
        EXPECT_EQ(refusal.strLine, InputText()) << "a refused line stays in the input";
    }
    for (const std::wstring& strShown : refusal.Shown)
        EXPECT_TRUE(ChatShows(strShown)) << KivTest::Utf8(strShown) << "\n" << KivTest::Utf8(ChatText());
    // The peer relays nothing in this test, so no user name can appear as a link. What remains is
    // the quoted line, and the hall chat row puts an address into it on purpose.
    EXPECT_TRUE(LinkedTexts().empty()) << "a refused line quotes the text as text";
}

// One character over the 63 that still go out whole.
const std::wstring kLong = Repeat(L'长', 64);

// The rows work in pairs. Rank 1 lifts the room's ban on hall chat and the speed limit, but not
// the user's own missing right to chat. The too-fast rows type two lines back to back; the others
// leave strFirst empty, so the speed limit cannot be what refuses them.
INSTANTIATE_TEST_SUITE_P(
    Checks, RoomChatRefusal,
    ::testing::Values(
        tagRefusalCase{"TooLong", 0, 0, 0, L"", kLong, false, {L"抱歉，您输入的聊天内容过长，请缩短后再发送！"}},
        tagRefusalCase{"RoomForbidsHallChat",
                       SR_FORBID_ROOM_CHAT,
                       0,
                       0,
                       L"",
                       L"看 http://x.example/",
                       false,
                       {L"“看 http://x.example/”发送失败", L"抱歉，当前此游戏房间禁止用户大厅聊天！"}},
        tagRefusalCase{"RoomForbidsHallChatButNotToAMaster", SR_FORBID_ROOM_CHAT, 0, 1, L"", L"管理员说", true, {}},
        tagRefusalCase{"NoRightToChat",
                       0,
                       UR_CANNOT_ROOM_CHAT,
                       0,
                       L"",
                       L"我说",
                       false,
                       {L"“我说”发送失败", L"抱歉，您没有大厅发言的权限，若需要帮助，请联系游戏客服咨询！"}},
        tagRefusalCase{"NoRightToChatHoldsForAMasterToo", 0, UR_CANNOT_ROOM_CHAT, 1, L"", L"我说", false,
                       {L"抱歉，您没有大厅发言的权限，若需要帮助，请联系游戏客服咨询！"}},
        tagRefusalCase{"TooFast",
                       0,
                       0,
                       0,
                       L"第一句",
                       L"第二句",
                       false,
                       {L"“第二句”发送失败", L"您的说话速度太快了，请坐下来喝杯茶休息下吧！"}},
        tagRefusalCase{"AMasterIsNeverTooFast", 0, 0, 1, L"第一句", L"第二句", true, {}}),
    [](const ::testing::TestParamInfo<tagRefusalCase>& info) { return std::string(info.param.pszName); });

// ---- The message filter

TEST_F(RoomChat, TheMessageFilterKeepsFriendsGroupMembersAndTheOwnLines)
{
    // Five users enter after the own one, so that friend, stranger, group member, detested user
    // and detested group member each have a sender of their own.
    RoomWire::tagPeerUser own = OwnUser();
    tagServe serve;
    serve.Own = own;
    CRoomView* pView = Serve(serve);
    ASSERT_NE(pView, nullptr);
    // The own user and two users of group 77 enter with their group; the others without.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER,
                  ChatWire::UserInGroup(OtherUser(2004, L"同社团", INVALID_TABLE, INVALID_CHAIR, US_FREE), 77));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER,
                  ChatWire::UserInGroup(OtherUser(2006, L"厌恶同社团", INVALID_TABLE, INVALID_CHAIR, US_FREE), 77));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(OtherUser(2002, L"好友", INVALID_TABLE, INVALID_CHAIR, US_FREE)));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(OtherUser(2003, L"路人", INVALID_TABLE, INVALID_CHAIR, US_FREE)));
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(OtherUser(2005, L"厌恶", INVALID_TABLE, INVALID_CHAIR, US_FREE)));
    // User() can return null, so this comes before the results are dereferenced below.
    ASSERT_NE(User(2006), nullptr);
    // The relation is set directly on the client's user items; no message from the peer is
    // involved. 2003 and 2004 keep the relation they entered with.
    User(2002)->SetUserCompanion(CP_FRIEND);
    User(2005)->SetUserCompanion(CP_DETEST);
    User(2006)->SetUserCompanion(CP_DETEST);
    // The own group comes from the own record; it is the first one the room took.
    Own()->GetUserInfo()->dwGroupID = 77;
    ASSERT_EQ(77u, Own()->GetGroupID());

    struct tagMode
    {
        UINT uCommand;
        const char* pszName;
        // Shown: own, friend, stranger, same group, detested, detested of the same group.
        bool bShown[6];
    };
    // Membership of the own group outweighs the relation: 2006 is detested and in group 77, and
    // shows in all three modes, while 2005, detested without the group, shows in the first alone.
    // The stranger 2003 disappears just in the friends mode.
    const tagMode modes[] = {
        {IDM_ROOM_SHOW_ALL, "all", {true, true, true, true, true, true}},
        {IDM_ROOM_SHOW_DETEST_OFF, "no detested", {true, true, true, true, false, true}},
        {IDM_ROOM_SHOW_FRIENDS, "friends", {true, true, false, true, false, true}},
    };
    // Must keep the order of the bShown columns, since one index walks through both.
    const DWORD senders[] = {kOwnUserID, 2002, 2003, 2004, 2005, 2006};
    for (const tagMode& mode : modes)
    {
        // SendMessage returns after the command has been handled, so the mode is in force before
        // the first line arrives.
        pView->SendMessage(WM_COMMAND, mode.uCommand, 0);
        for (size_t i = 0; i < ARRAYSIZE(senders); ++i)
        {
            // Command and sender make each line unique. ChatShows searches the whole output, and a
            // text repeated from an earlier mode would be found there even if the filter had
            // dropped it now.
            const std::wstring strLine = L"线" + std::to_wstring(mode.uCommand) + L"-" + std::to_wstring(senders[i]);
            SendAndSettle(MDM_GR_USER, SUB_GR_USER_CHAT, ChatWire::Chat(senders[i], 0, strLine, 0));
            EXPECT_EQ(mode.bShown[i], ChatShows(strLine)) << mode.pszName << " from " << senders[i];
        }
    }
    // The friends command ran last, and its mode is stored as 2.
    EXPECT_EQ(2, m_ParameterGlobal.cbMessageMode);
}

// ---- Chat target, colours, copying a name

TEST_F(RoomChat, TheChatTargetBarShowsItsUserAndLinesGoToIt)
{
    CRoomView* pView = ServeWith({OtherUser(kOtherID, kOtherName, INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    CWndChatControl& bar = pView->GetChatControl();
    // Hidden as long as no target is set, so the wait below proves that setting one brings it up.
    EXPECT_FALSE(bar.IsWindowVisible());
    pView->GetChatControl().SetChatTargetUser(User(kOtherID));
    EXPECT_TRUE(WaitFor([&] { return bar.IsWindowVisible() != FALSE; }));
    EXPECT_EQ(pView->GetChatEdit().m_hWnd, ::GetFocus()) << "the input takes the focus";

    TypeAndEnter(L"悄悄话");
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CHAT));
    // The typed text says nothing about the target; the id comes from the bar.
    EXPECT_EQ(kOtherID, SentChats().back().Head.dwTargetUserID);

    pView->SendMessage(WM_COMMAND, IDM_ROOM_CANCEL_TARGET, 0);
    // The target is gone as soon as the command returns, whereas the window is given time to hide.
    EXPECT_EQ(nullptr, bar.GetChatTargetUserItem());
    EXPECT_TRUE(WaitFor([&] { return bar.IsWindowVisible() == FALSE; }));
}

TEST_F(RoomChat, TheColourCommandsSetTheOwnChatColour)
{
    CRoomView* pView = ServeWith();
    ASSERT_NE(pView, nullptr);
    // COLORREF keeps red in the lowest byte, so 0x0000FF is red and 0x800000 a dark blue. The
    // position in the array is the offset of the command.
    const COLORREF colours[] = {0x0000FF, 0x00FFFF, 0x00FF80, 0xFFFF00, 0x800000,
                                0x008000, 0x800080, 0x000080, 0x000000};
    for (UINT i = 0; i < ARRAYSIZE(colours); ++i)
    {
        // A value outside the list, reset for each round: a command that set nothing would leave
        // it standing and fail the check.
        m_ParameterGlobal.crChatTX = 0x123456;
        pView->SendMessage(WM_COMMAND, IDM_ROOM_CHAT_COLOR_FIRST + i, 0);
        EXPECT_EQ(colours[i], m_ParameterGlobal.crChatTX) << "command " << IDM_ROOM_CHAT_COLOR_FIRST + i;
    }
    // The ninth command left black, 0, behind. Nothing resets the colour here, so finding 0 after
    // each remaining command means it was left alone.
    for (UINT uCommand = IDM_ROOM_CHAT_COLOR_FIRST + 9; uCommand <= IDM_ROOM_CHAT_COLOR_LAST; ++uCommand)
    {
        pView->SendMessage(WM_COMMAND, uCommand, 0);
        EXPECT_EQ(0u, m_ParameterGlobal.crChatTX) << "command " << uCommand << " does nothing";
    }
}

// ---- Phrases

TEST_F(RoomChat, PhrasesEndAtTheFirstGapAndHoldFifteenAtMost)
{
    CRoomView* pView = ServeWith();
    ASSERT_NE(pView, nullptr);
    // The third key is written without a value. Loading stops there, so Phrase4 is not returned
    // although the file has it.
    WritePhrases({L"你好", L"快点吧", L"", L"第四条"});
    EXPECT_EQ((std::vector<std::wstring>{L"你好", L"快点吧"}), pView->LoadPhrases());

    std::vector<std::wstring> many;
    // Two more than the limit, so the last phrase returned has to be number 15.
    for (int i = 1; i <= 17; ++i)
        many.push_back(L"短语" + std::to_wstring(i));
    WritePhrases(many);
    const std::vector<std::wstring> phrases = pView->LoadPhrases();
    ASSERT_EQ(15u, phrases.size());
    EXPECT_EQ(L"短语15", phrases.back());

    ::DeleteFileW((m_strWorkFolder + L"\\PhraseInfo.ini").c_str());
    // The phrases are read again at each call: with the file deleted, the fifteen from before are
    // gone and the list is empty, not an error.
    EXPECT_TRUE(pView->LoadPhrases().empty());
}

TEST_F(RoomChat, APhraseCommandSendsThePhraseTrimmedToTheTarget)
{
    CRoomView* pView = ServeWith({OtherUser(kOtherID, kOtherName, INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    // The blanks around the second phrase are there to be trimmed; the request must carry the text
    // without them.
    WritePhrases({L"你好", L"  快点吧，我等到花儿也谢了  "});
    m_ParameterGlobal.crChatTX = 0x800080;
    pView->GetChatControl().SetChatTargetUser(User(kOtherID));
    // Command 1324 + n is phrase n; phrase 0 does not exist.
    pView->SendMessage(WM_COMMAND, IDM_ROOM_PHRASE_FIRST, 0);
    // Offset 2 picks the second phrase, as offsets count from 1 like the keys in the file.
    pView->SendMessage(WM_COMMAND, IDM_ROOM_PHRASE_FIRST + 2, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CHAT));
    // Leaves time for a request from the phrase 0 command to show up before the count of one is
    // checked.
    Settle();
    const std::vector<tagSentChat> sent = SentChats();
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(L"快点吧，我等到花儿也谢了", sent[0].strText);
    EXPECT_EQ(kOtherID, sent[0].Head.dwTargetUserID);
    EXPECT_EQ(0x800080u, sent[0].Head.dwChatColor);

    // The trailing blank is ignored in the comparison, and the result counts from 1.
    EXPECT_EQ(2, pView->GetPhraseIndex(L"快点吧，我等到花儿也谢了 "));
    EXPECT_EQ(1, pView->GetPhraseIndex(L"你好"));
    // The whole text has to match: starting with phrase 1 is not enough, and 0 means not found.
    EXPECT_EQ(0, pView->GetPhraseIndex(L"你好呀"));
    EXPECT_EQ(0, pView->GetPhraseIndex(L""));
}

TEST_F(RoomChat, APhraseSoundIsTheSendersGendersFileAndOnlyWhenSoundsAreAllowed)
{
    CRoomView* pView = ServeWith();
    ASSERT_NE(pView, nullptr);
    WCHAR szPath[MAX_PATH];
    // The first argument is the gender: 1 leads to MANKIND and the letter m, 0 to FEMALE and w.
    // The phrase number follows without padding, so 3 gives m3.wav and 12 gives w12.wav. The path
    // is built whether or not the file exists.
    ASSERT_TRUE(pView->GetPhraseSoundPath(1, 3, szPath));
    EXPECT_EQ(m_strWorkFolder + L"\\PhraseSound\\FOYER\\MANKIND\\m3.wav", szPath);
    ASSERT_TRUE(pView->GetPhraseSoundPath(0, 12, szPath));
    EXPECT_EQ(m_strWorkFolder + L"\\PhraseSound\\FOYER\\FEMALE\\w12.wav", szPath);

    m_ParameterGlobal.bAllowSound = 1;
    EXPECT_FALSE(pView->PlayPhraseSound(1, 3)) << "a missing file is only a false";
    // Number 0 is no phrase here either, just as with the commands.
    EXPECT_FALSE(pView->PlayPhraseSound(1, 0));
    m_ParameterGlobal.bAllowSound = 0;
    EXPECT_FALSE(pView->PlayPhraseSound(1, 3));

    // The phrase plays through the lobby's sound object, and without one there is no sound.
    ASSERT_TRUE(pView->GetPhraseSoundPath(1, 3, szPath));
    // CreateDirectoryW makes one level per call, so the parents are created first, from the top
    // down.
    const std::wstring strFolder = m_strWorkFolder + L"\\PhraseSound\\FOYER\\MANKIND";
    ::CreateDirectoryW((m_strWorkFolder + L"\\PhraseSound").c_str(), nullptr);
    ::CreateDirectoryW((m_strWorkFolder + L"\\PhraseSound\\FOYER").c_str(), nullptr);
    ::CreateDirectoryW(strFolder.c_str(), nullptr);
    {
        // A tenth of a second of 8-bit mono silence at 8 kHz.
        const DWORD cbData = 800;
        // PCM, one channel, 8000 samples and 8000 bytes a second, one byte per sample frame, 8
        // bits. The final 0 is cbSize, which the 16-byte format chunk leaves out.
        const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 8000, 8000, 1, 8, 0};
        std::vector<BYTE> wave;
        // Appends the raw bytes of a value. The little-endian order in memory is the one a RIFF
        // file needs.
        auto put = [&](const void* p, size_t n) { wave.insert(wave.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n); };
        // The RIFF size counts what follows it: the WAVE tag 4, the format header 8 and body 16,
        // the data header 8 and the 800 samples, 836 in all. The file itself is 8 bytes longer.
        const DWORD cbRiff = 4 + 8 + 16 + 8 + cbData, cbFormat = 16;
        put("RIFF", 4); put(&cbRiff, 4); put("WAVEfmt ", 8); put(&cbFormat, 4); put(&format, 16);
        put("data", 4); put(&cbData, 4);
        // Samples of 8 bits are unsigned, so silence is the midpoint 0x80 and not 0.
        wave.insert(wave.end(), cbData, 0x80);
        HANDLE hFile = ::CreateFileW(szPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, wave.data(), static_cast<DWORD>(wave.size()), &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }
    m_ParameterGlobal.bAllowSound = 1;
    // The file exists now and sound is allowed, so the missing sound object is the one reason left
    // for a false.
    EXPECT_FALSE(pView->PlayPhraseSound(1, 3)) << "no sound object";
    {
        // The object is never handed to the view: creating it is enough for PlayPhraseSound to
        // find it, so its lifetime is kept to this block.
        CD3DSound sound;
        ASSERT_TRUE(sound.CreateD3DSound(pView->m_hWnd));
        EXPECT_TRUE(pView->PlayPhraseSound(1, 3));
        EXPECT_EQ(1, sound.GetPlayingCount());
        // Messages are pumped while waiting, for at most ten seconds; the sound itself lasts a
        // tenth of one.
        EXPECT_TRUE(KivTest::PumpUntil([&] { return sound.GetPlayingCount() == 0; }, 10000)) << "the phrase ends by itself";
        m_ParameterGlobal.bAllowSound = 0;
        // File and sound object are both in place, so this false comes from the setting alone, and
        // the count confirms that nothing started.
        EXPECT_FALSE(pView->PlayPhraseSound(1, 3));
        EXPECT_EQ(0, sound.GetPlayingCount());
        sound.DestroyD3DSound();
    }
    ::DeleteFileW(szPath);
}
} // namespace RoomTest
