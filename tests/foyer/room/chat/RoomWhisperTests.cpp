// Private chats started from the room: the rights that refuse a conversation before any
// window opens, and the relayed whispers the room drops.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/chat/RoomChatTestSupport.h"

#include "tests/support/WindowTest.h"

#include <ostream>

namespace RoomTest
{
namespace
{
constexpr DWORD kOtherID = 2002;

// One row of rights and the box expected from them. Both master orders are kept, since either side
// can lift the room's ban on whispers.
struct tagWhisperRefusal
{
    const char* pszName;
    DWORD dwServerRule;
    DWORD dwUserRight;
    BYTE cbOwnMaster;
    BYTE cbOtherMaster;
    std::wstring strBox;   // empty: no box
    // Compared only when strBox holds a text; the rows without a box leave it at 0.
    UINT uIcon;
};

void PrintTo(const tagWhisperRefusal& refusal, std::ostream* os)
{
    *os << refusal.pszName;
}

class RoomWhisperStart : public RoomChatTest, public ::testing::WithParamInterface<tagWhisperRefusal>
{
};
} // namespace

TEST_P(RoomWhisperStart, TheRightsDecideBeforeAnyWindow)
{
    const tagWhisperRefusal& refusal = GetParam();
    tagServe serve;
    serve.dwServerRule = refusal.dwServerRule;
    serve.dwUserRight = refusal.dwUserRight;
    serve.Own.cbMasterOrder = refusal.cbOwnMaster;
    RoomWire::tagPeerUser other = OtherUser(kOtherID, L"牛魔王", INVALID_TABLE, INVALID_CHAIR, US_FREE);
    other.cbMasterOrder = refusal.cbOtherMaster;
    serve.Others.push_back(other);
    CRoomView* pView = Serve(serve);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* users[] = {User(kOtherID)};
    ASSERT_NE(users[0], nullptr);
    CWnd* pWindow = pView->WhisperConversation(users, 1);
    // A row without a text expects the rights to let the conversation through. Only the absence of
    // a box is checked then; the returned window isn't.
    if (refusal.strBox.empty())
    {
        EXPECT_TRUE(m_Kit.Boxes.empty()) << KivTest::Utf8(m_Kit.Boxes.empty() ? L"" : m_Kit.Boxes[0].strText);
        return;
    }
    // A refusal has to show in two ways: no window is returned, and exactly one box was raised.
    EXPECT_EQ(nullptr, pWindow);
    ASSERT_EQ(1u, m_Kit.Boxes.size());
    EXPECT_EQ(refusal.strBox, m_Kit.Boxes[0].strText);
    // The type also holds the button bits, so it is masked down to the icon before comparing.
    EXPECT_EQ(refusal.uIcon, m_Kit.Boxes[0].uType & MB_ICONMASK);
}

// The user's missing right is asked first and holds even for master order 1. The room's ban is
// weaker: it gives way when the own user or the partner has a master order, as the fourth and
// fifth rows show.
INSTANTIATE_TEST_SUITE_P(
    Rights, RoomWhisperStart,
    ::testing::Values(
        tagWhisperRefusal{"NoRightToWhisper", 0, UR_CANNOT_WISPER, 0, 0, L"很抱歉，您没有发送私聊信息的权限！",
                          MB_ICONQUESTION},
        tagWhisperRefusal{"NoRightHoldsForAMaster", 0, UR_CANNOT_WISPER, 1, 0, L"很抱歉，您没有发送私聊信息的权限！",
                          MB_ICONQUESTION},
        tagWhisperRefusal{"RoomForbidsWhispers", SR_FORBID_ROOM_WISPER, 0, 0, 0, L"很抱歉，此游戏房间不允许玩家私聊！",
                          MB_ICONINFORMATION},
        tagWhisperRefusal{"AMasterMayWhisperInSuchARoom", SR_FORBID_ROOM_WISPER, 0, 1, 0, L"", 0},
        tagWhisperRefusal{"SoMayAnyoneWithAMaster", SR_FORBID_ROOM_WISPER, 0, 0, 1, L"", 0},
        tagWhisperRefusal{"AnOrdinaryRoom", 0, 0, 0, 0, L"", 0}),
    [](const ::testing::TestParamInfo<tagWhisperRefusal>& info) { return std::string(info.param.pszName); });
} // namespace RoomTest

#include "lobby/room/DlgWhisper.h"

namespace RoomTest
{
namespace
{
class RoomWhisper : public RoomChatTest
{
protected:
    // Two free partners, 2002 and 2003, so a test can check that whispers of one don't reach the
    // window of the other.
    CRoomView* ServeWithPartners()
    {
        return ServeWith({OtherUser(kOtherID, L"牛魔王", INVALID_TABLE, INVALID_CHAIR, US_FREE),
                          OtherUser(2003, L"红孩儿", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    }
    // Windows are counted in the order they were opened: the tests find the first partner's at 0
    // and the second's at 1.
    CDlgWhisper* Window(INT nIndex) { return static_cast<CDlgWhisper*>(Room()->GetWhisperWindow(nIndex)); }
    static std::wstring ViewText(CDlgWhisper* pWhisper)
    {
        CString strText;
        // The range from 0 to -1 is the whole text of the view.
        pWhisper->GetMessageView().GetTextRange(0, -1, strText);
        return static_cast<LPCWSTR>(strText);
    }
    static bool Shows(CDlgWhisper* pWhisper, const std::wstring& strText)
    {
        return ViewText(pWhisper).find(strText) != std::wstring::npos;
    }
};
} // namespace

TEST_F(RoomWhisper, AWhisperFromAnotherUserOpensItsWindowAndShowsAsText)
{
    CRoomView* pView = ServeWithPartners();
    ASSERT_NE(pView, nullptr);
    // The text looks like RTF markup with a link in it. It has to be found letter for letter in
    // the view, braces included, which it wouldn't be if the control had parsed it.
    const std::wstring strText = L"{\\rtf1 私聊} http://evil.example/";
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(kOtherID, kOwnUserID, strText, 0x0000FF));
    ASSERT_EQ(1, pView->GetWhisperCount());
    CDlgWhisper* pWhisper = Window(0);
    ASSERT_NE(nullptr, pWhisper->m_hWnd);
    ASSERT_EQ(2, pWhisper->GetMemberCount());
    // The own user is member 0 and the partner member 1; the conversation tests below count on the
    // same order.
    EXPECT_EQ(Own(), pWhisper->GetMemberUserItem(0));
    EXPECT_EQ(User(kOtherID), pWhisper->GetMemberUserItem(1));
    EXPECT_TRUE(Shows(pWhisper, strText)) << KivTest::Utf8(ViewText(pWhisper));
    EXPECT_FALSE(ChatShows(strText)) << "a whisper stays out of the room's chat";

    // The same partner's next whisper and the own echo go to that window; an expression too.
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(kOwnUserID, kOtherID, L"我的回答", 0));
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, ChatWire::Expression(kOtherID, kOwnUserID, 0));
    EXPECT_EQ(1, pView->GetWhisperCount());
    EXPECT_TRUE(Shows(pWhisper, L"我的回答"));

    // Another partner gets a window of its own.
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(2003, kOwnUserID, L"红孩儿来了", 0));
    ASSERT_EQ(2, pView->GetWhisperCount());
    EXPECT_TRUE(Shows(Window(1), L"红孩儿来了"));
    EXPECT_FALSE(Shows(pWhisper, L"红孩儿来了"));
}

TEST_F(RoomWhisper, TheOwnEchoWithoutAWindowAndFilteredSendersOpenNone)
{
    CRoomView* pView = ServeWithPartners();
    ASSERT_NE(pView, nullptr);
    // An echo only adds to a window that is already there. With none open it is dropped rather
    // than opening one.
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(kOwnUserID, kOtherID, L"回声", 0));
    EXPECT_EQ(0, pView->GetWhisperCount());

    // Companion value 3 marks a blocked user. Both his text and his expression have to be dropped,
    // as they arrive as separate commands.
    User(kOtherID)->SetUserCompanion(3);
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(kOtherID, kOwnUserID, L"被屏蔽", 0));
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_EXPRESSION, ChatWire::Expression(kOtherID, kOwnUserID, 0));
    EXPECT_EQ(0, pView->GetWhisperCount()) << "a blocked user is always dropped";

    // In this mode the sender has to be a friend. User 2003 is dropped first and let through once
    // his companion is CP_FRIEND, so the setting and the companion are looked at for each whisper.
    m_ParameterGlobal.cbMessageMode = 2;
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(2003, kOwnUserID, L"不是好友", 0));
    EXPECT_EQ(0, pView->GetWhisperCount()) << "friends only";
    User(2003)->SetUserCompanion(CP_FRIEND);
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(2003, kOwnUserID, L"好友", 0));
    EXPECT_EQ(1, pView->GetWhisperCount());

    // Nobody in the room has id 9999. A whisper is dropped when either its sender or its recipient
    // is unknown, so the count stays at 1 and the open window shows neither text.
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(9999, kOwnUserID, L"幽灵", 0));
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(2003, 9999, L"对幽灵", 0));
    EXPECT_EQ(1, pView->GetWhisperCount());
    EXPECT_FALSE(Shows(Window(0), L"幽灵"));
}

TEST_F(RoomWhisper, AConversationFromTheMenuOpensOneWindowAndReusesItsObjectAfterClosing)
{
    CRoomView* pView = ServeWithPartners();
    ASSERT_NE(pView, nullptr);
    IClientUserItem* users[] = {User(kOtherID), Own()};
    CWnd* pWindow = pView->WhisperConversation(users, 2);
    ASSERT_NE(nullptr, pWindow);
    ASSERT_NE(nullptr, pWindow->m_hWnd);
    EXPECT_TRUE(pWindow->IsWindowVisible());
    auto* pWhisper = static_cast<CDlgWhisper*>(pWindow);
    ASSERT_EQ(2, pWhisper->GetMemberCount()) << "the own user counts once";
    // Only the partner is passed this time. The own user is added by the room, so both calls
    // describe the same two members.
    EXPECT_EQ(pWindow, pView->WhisperConversation(users, 1)) << "the same conversation, the same window";
    EXPECT_EQ(1, pView->GetWhisperCount());

    // The partner leaves: the window hears of it.
    SendAndSettle(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(kOtherID, INVALID_TABLE, INVALID_CHAIR, 0));
    EXPECT_EQ(nullptr, User(kOtherID));
    // Only the own user is left, which makes the window idle and free for the next conversation.
    EXPECT_EQ(1, pWhisper->GetMemberCount());

    // An idle open window is reopened for the next conversation; a closed one is reused.
    IClientUserItem* second[] = {User(2003)};
    EXPECT_EQ(pWindow, pView->WhisperConversation(second, 1));
    EXPECT_EQ(User(2003), pWhisper->GetMemberUserItem(1));
    // This destroys the window but not the C++ object, so pWhisper stays valid for the checks
    // after it.
    pWhisper->DestroyWindow();
    ASSERT_EQ(nullptr, pWhisper->m_hWnd);
    CWnd* pAgain = pView->WhisperConversation(second, 1);
    // The same object gets a new window. The count stays at 1, so closing and reopening adds no
    // further objects.
    EXPECT_EQ(pWindow, pAgain);
    EXPECT_NE(nullptr, pAgain->m_hWnd);
    EXPECT_EQ(1, pView->GetWhisperCount());
}

TEST_F(RoomWhisper, SeveralUsersMakeOneConversationAndTheOwnUserAloneNone)
{
    CRoomView* pView = ServeWithPartners();
    ASSERT_NE(pView, nullptr);
    // Once the own user is taken out nobody is left to talk to, so no window object is made.
    IClientUserItem* alone[] = {Own()};
    EXPECT_EQ(nullptr, pView->WhisperConversation(alone, 1));
    EXPECT_EQ(0, pView->GetWhisperCount());

    IClientUserItem* users[] = {User(kOtherID), User(2003)};
    auto* pWhisper = static_cast<CDlgWhisper*>(pView->WhisperConversation(users, 2));
    ASSERT_NE(nullptr, pWhisper);
    // Two users were passed, and the own user makes three.
    ASSERT_EQ(3, pWhisper->GetMemberCount());
    IClientUserItem* reversed[] = {User(2003), User(kOtherID)};
    EXPECT_EQ(pWhisper, pView->WhisperConversation(reversed, 2)) << "the same members in another order";
    // A one-to-one whisper from one of them is another conversation.
    SendAndSettle(MDM_GR_USER, SUB_GR_WISPER_CHAT, ChatWire::Chat(2003, kOwnUserID, L"单独说", 0));
    // A whisper from 2003 means the pair of him and the own user. The open window has three
    // members, so it doesn't match and a second one is opened.
    EXPECT_EQ(2, pView->GetWhisperCount());
    EXPECT_FALSE(Shows(pWhisper, L"单独说"));
}
} // namespace RoomTest
