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

struct tagWhisperRefusal
{
    const char* pszName;
    DWORD dwServerRule;
    DWORD dwUserRight;
    BYTE cbOwnMaster;
    BYTE cbOtherMaster;
    std::wstring strBox;   // empty: no box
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
    if (refusal.strBox.empty())
    {
        EXPECT_TRUE(m_Kit.Boxes.empty()) << KivTest::Utf8(m_Kit.Boxes.empty() ? L"" : m_Kit.Boxes[0].strText);
        return;
    }
    EXPECT_EQ(nullptr, pWindow);
    ASSERT_EQ(1u, m_Kit.Boxes.size());
    EXPECT_EQ(refusal.strBox, m_Kit.Boxes[0].strText);
    EXPECT_EQ(refusal.uIcon, m_Kit.Boxes[0].uType & MB_ICONMASK);
}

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
