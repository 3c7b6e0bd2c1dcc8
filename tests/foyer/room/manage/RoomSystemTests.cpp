// What the server says about the room itself: system messages that show a text, stop the
// game, close the connection or the room; system messages with web actions (only http and
// https addresses open; a record past the end stops the walk); the update notice; the
// account used elsewhere.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/manage/RoomManageTestSupport.h"

#include "tests/support/WindowTest.h"

#include <cstring>

namespace RoomTest
{
namespace
{
using RoomSystem = RoomManageTest;
using namespace ManageWire;

// The flags are single bits and are combined freely: kCloseGame | kChat is 0x0201 and both stops
// the game and writes to the chat.
constexpr WORD kChat = 0x0001;
constexpr WORD kBox = 0x0002;
constexpr WORD kCloseRoom = 0x0100;
constexpr WORD kCloseGame = 0x0200;
constexpr WORD kCloseLink = 0x0400;

// Appends the parts in the given order without padding, so the records stand end to end as the
// room walks them.
std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> bytes;
    for (const std::vector<BYTE>& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}
} // namespace

TEST_F(RoomSystem, TextGoesToTheChatOrABoxAsItsFlagsSay)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    // Getting the room to serve may already have counted stops, so the tests compare with this
    // starting value instead of zero.
    const int nStops = pView->GetClientLauncher().GetStopCount();
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, SystemMessage(kChat, L"系统维护将在十分钟后开始"));
    EXPECT_NE(std::wstring::npos, ChatText().find(L"系统维护将在十分钟后开始"));
    EXPECT_TRUE(m_ManageKit.Boxes.empty());

    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, SystemMessage(kBox, L"请文明游戏"));
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"请文明游戏", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_ManageKit.Boxes[0].uType);
    // The box flag alone keeps the text out of the chat, just as the chat flag alone opened no
    // box.
    EXPECT_EQ(std::wstring::npos, ChatText().find(L"请文明游戏"));
    EXPECT_EQ(nStops, pView->GetClientLauncher().GetStopCount());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
}

TEST_F(RoomSystem, CloseGameStopsTheClientAndKeepsTheRoom)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    const int nStops = pView->GetClientLauncher().GetStopCount();
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, SystemMessage(kCloseGame | kChat, L"本局已被管理员结束"));
    // Exactly one more stop: the close flag must not stop the client twice.
    EXPECT_EQ(nStops + 1, pView->GetClientLauncher().GetStopCount());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_TRUE(m_Peer.IsConnected());
}

TEST_F(RoomSystem, CloseLinkAloneShutsTheConnectionLaterButLeavesTheRoomOpen)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    const int nStops = pView->GetClientLauncher().GetStopCount();
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, SystemMessage(kCloseLink | kBox, L"服务器即将关闭"));
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"服务器即将关闭", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus()) << "the text is read first";

    // The link closes some time after the text was shown, so this wait gets a longer limit than
    // the default one.
    ASSERT_TRUE(WaitFor([&] { return pView->GetServiceStatus() == ROOM_STATUS_FAILED; }, 8000));
    EXPECT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); }));
    // The client is stopped at least once; how often the closing link stops it does not matter
    // here.
    EXPECT_GT(pView->GetClientLauncher().GetStopCount(), nStops);
    // A close that was only posted to the window would act during this pumping, so the room counts
    // as staying only afterwards.
    KivTest::PumpMessages(50);
    EXPECT_EQ(pView, Room()) << "the room window stays";
    EXPECT_TRUE(::IsWindow(pView->m_hWnd));
}

TEST_F(RoomSystem, CloseRoomClosesTheRoomWithItsText)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    // The message is sent without settling, since the room disappears while handling it. No room
    // pointer is kept for the same reason: it would dangle after the close.
    m_Peer.Send(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, SystemMessage(kCloseRoom | kBox, L"房间已关闭，请稍后再来"));
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    // The box is still readable because the kit belongs to the fixture and outlives the room.
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"房间已关闭，请稍后再来", m_ManageKit.Boxes[0].strText);
    EXPECT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); }));
}

TEST_F(RoomSystem, ActionsOpenOnlyWebAddressesOfThePressedButton)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    // The button answered here is IDOK. The first two records differ in the flag, which picks the
    // page list; the others each vary one thing: another button, an address that is no web
    // address, a second kind, and no flag at all.
    const std::vector<BYTE> records = Join({
        ActionRecord(IDOK, 1, 0x01, L"https://example.test/notice"),
        ActionRecord(IDOK, 1, 0x02, L"http://example.test/lobby"),
        ActionRecord(IDCANCEL, 1, 0x01, L"https://example.test/not-pressed"),
        ActionRecord(IDOK, 1, 0x01, L"file:///C:/windows/system32/calc.exe"),
        ActionRecord(IDOK, 1, 0x03, L"cmd.exe /c del *"),
        ActionRecord(IDOK, 2, 0x03, L"https://example.test/setup"),
        ActionRecord(IDOK, 2, 0x00, L"https://example.test/no-flag"),
    });
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, ActionMessage(0, L"新版本已发布", records));
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"新版本已发布", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_ICONINFORMATION), m_ManageKit.Boxes[0].uType);
    // Pages are opened in record order. The record of kind 2 carries both flag bits yet lands only
    // in this list, while for kind 1 bit 0x02 leads to the browser page.
    const std::vector<std::wstring> pages = {L"https://example.test/notice", L"https://example.test/setup"};
    EXPECT_EQ(pages, m_ManageKit.Pages);
    EXPECT_EQ(std::vector<std::wstring>{L"http://example.test/lobby"}, m_ManageKit.BrowserPages);
    // Addresses that are not opened are skipped quietly: the message itself is well formed, so it
    // is not refused.
    EXPECT_TRUE(Refusals().empty());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
}

TEST_F(RoomSystem, WithoutATextNoBoxShowsAndNoActionActs)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    // The record has the same button, kind and flag as one that opens a page above, so only the
    // missing text keeps it from acting.
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE,
                  ActionMessage(0, L"", ActionRecord(IDOK, 1, 0x01, L"https://example.test/unasked")));
    EXPECT_TRUE(m_ManageKit.Boxes.empty());
    EXPECT_TRUE(m_ManageKit.Pages.empty());
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(RoomSystem, ARecordPastTheEndStopsTheWalkAfterTheEarlierOnesActed)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    std::vector<BYTE> cut = ActionRecord(IDOK, 1, 0x01, L"https://example.test/second");
    // Six bytes are three characters of the address. The size written in the record still counts
    // them, so it reaches past the end of the message.
    cut.resize(cut.size() - 6);
    const std::vector<BYTE> records = Join({ActionRecord(IDOK, 1, 0x01, L"https://example.test/first"), cut});
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, ActionMessage(0, L"公告", records));
    // The walk checks each record as it reaches it and not the whole list beforehand, so the first
    // page has already opened when the second record is refused.
    EXPECT_EQ(std::vector<std::wstring>{L"https://example.test/first"}, m_ManageKit.Pages);
    ASSERT_EQ(1u, Refusals().size());
    EXPECT_NE(std::wstring::npos, Refusals()[0].find(L"refused 1000/2"));
}

TEST_F(RoomSystem, ATextLongerThanTheMessageIsRefusedBeforeAnythingShows)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    // The message is built valid and would both close the room and offer a page; only the length
    // is changed afterwards. Anything that acts before the length is checked would therefore show.
    std::vector<BYTE> message = ActionMessage(kCloseRoom, L"短", ActionRecord(IDOK, 1, 1, L"https://example.test/x"));
    tagActionMessageHead head{};
    // The head is copied out, changed and copied back, because the byte buffer is not a
    // tagActionMessageHead object to be written through a cast.
    std::memcpy(&head, message.data(), sizeof(head));
    // The length counts characters with the terminator, so the true value is 2. At 2000 it would
    // need 4000 bytes, far more than the message has.
    head.wLength = 2000;
    std::memcpy(message.data(), &head, sizeof(head));
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, message);
    EXPECT_TRUE(m_ManageKit.Boxes.empty());
    EXPECT_TRUE(m_ManageKit.Pages.empty());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_EQ(pView, Room());
    EXPECT_EQ(1u, Refusals().size());
}

TEST_F(RoomSystem, ActionMessageThatClosesTheLinkShutsAtOnceAndTheRoomOnCloseRoom)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    const int nStops = pView->GetClientLauncher().GetStopCount();
    SendAndSettle(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE, ActionMessage(kCloseLink, L"连接已断开", {}));
    // The status has failed as soon as the message is settled, whereas a system message with the
    // same flag leaves the room serving for a while.
    EXPECT_EQ(ROOM_STATUS_FAILED, pView->GetServiceStatus());
    EXPECT_GT(pView->GetClientLauncher().GetStopCount(), nStops);
    EXPECT_TRUE(WaitFor([&] { return !m_Peer.IsConnected(); }));
    KivTest::PumpMessages(50);
    EXPECT_EQ(pView, Room());
    // The text is the only box: closing the link on the server's order brings up no question about
    // a lost connection.
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
}

TEST_F(RoomSystem, ActionMessageWithCloseRoomClosesIt)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    m_Peer.Send(MDM_CM_SYSTEM, SUB_CM_ACTION_MESSAGE,
                ActionMessage(kCloseRoom, L"房间维护", ActionRecord(IDOK, 1, 0x01, L"https://example.test/why")));
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    // The address of the pressed button still opens although the same message closes the room.
    EXPECT_EQ(std::vector<std::wstring>{L"https://example.test/why"}, m_ManageKit.Pages);
}

TEST_F(RoomSystem, ALobbyUpdateClosesTheRoomAndQueuesTheLobby)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    // The second field, which alone forces a client update, is set as well. Only one download is
    // queued, so the lobby's update takes precedence over the client's.
    m_Peer.SendRecord(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, tagRoomUpdateNotify{1, 1, 0, {}});
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    ASSERT_EQ(1u, m_ManageKit.Downloads.size());
    EXPECT_EQ(L"游戏大厅", m_ManageKit.Downloads[0].strKindName);
    EXPECT_EQ(L"Quenby.exe", m_ManageKit.Downloads[0].strProcessName);
    // The lobby belongs to no game and no server, so both numbers stay zero; a client update
    // carries the room's own.
    EXPECT_EQ(0, m_ManageKit.Downloads[0].wGameID);
    EXPECT_EQ(0, m_ManageKit.Downloads[0].wServerID);
}

TEST_F(RoomSystem, AForcedClientUpdateClosesTheRoomAndQueuesTheClient)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    // With the first field zero the same notice concerns the game client, and the room closes
    // without asking.
    m_Peer.SendRecord(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, tagRoomUpdateNotify{0, 1, 0, {}});
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    EXPECT_TRUE(m_ManageKit.Boxes.empty()) << "nothing to ask";
    ASSERT_EQ(1u, m_ManageKit.Downloads.size());
    EXPECT_EQ(kKindName, m_ManageKit.Downloads[0].strKindName);
    EXPECT_EQ(kClientProgram, m_ManageKit.Downloads[0].strProcessName);
    EXPECT_EQ(kKindID, m_ManageKit.Downloads[0].wGameID);
    EXPECT_EQ(kServerID, m_ManageKit.Downloads[0].wServerID);
}

TEST_F(RoomSystem, AnAdvisedUpdateAsksAndNoKeepsTheRoom)
{
    CRoomView* pView = ServeMaster(0, 0);
    ASSERT_NE(pView, nullptr);
    m_ManageKit.m_nYesNoAnswer = IDNO;
    m_Peer.SendRecord(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, tagRoomUpdateNotify{0, 0, 1, {}});
    Settle();
    ASSERT_EQ(1u, m_ManageKit.Boxes.size());
    EXPECT_EQ(L"“斗牛”已经更新了，我们强烈建议您进行更新，现在进行更新吗？", m_ManageKit.Boxes[0].strText);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONINFORMATION), m_ManageKit.Boxes[0].uType);
    // A close posted after the No would be carried out here, before the room is checked.
    KivTest::PumpMessages(50);
    EXPECT_EQ(pView, Room());
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_TRUE(m_ManageKit.Downloads.empty());

    // Nothing to update: nothing happens.
    SendAndSettle(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, RoomWire::Bytes(tagRoomUpdateNotify{0, 0, 0, {}}));
    // All fields are zero, so no second question is added to the one already recorded.
    EXPECT_EQ(1u, m_ManageKit.Boxes.size());

    // The advised update is repeated with the other answer, which now closes the room and queues
    // the client as the forced one does.
    m_ManageKit.m_nYesNoAnswer = IDYES;
    m_Peer.SendRecord(MDM_GR_LOGON, SUB_GR_UPDATE_NOTIFY, tagRoomUpdateNotify{0, 0, 1, {}});
    ASSERT_TRUE(WaitFor([&] { return Room() == nullptr; }));
    ASSERT_EQ(1u, m_ManageKit.Downloads.size());
    EXPECT_EQ(kKindName, m_ManageKit.Downloads[0].strKindName);
}

TEST_F(RoomSystem, LoggedOnElsewhereIsNotedForTheLobby)
{
    ASSERT_NE(nullptr, ServeMaster(0, 0));
    tagGlobalUserData* pData = m_GlobalUserInfo.GetGlobalUserData();
    // The mark is cleared first, so a value left from the logon cannot pass for the message's
    // effect.
    pData->cbLogonElsewhere = 0;
    SendAndSettle(MDM_GR_ACCOUNT, SUB_GR_LOGON_ELSEWHERE, std::vector<BYTE>(3, 0));
    EXPECT_EQ(0, pData->cbLogonElsewhere) << "shorter than a user id";
    // Now the message holds a whole user id, that of the own user, and the mark is set in the same
    // global record read through pData.
    SendAndSettle(MDM_GR_ACCOUNT, SUB_GR_LOGON_ELSEWHERE, RoomWire::Bytes(tagRoomUserID{kOwnUserID}));
    EXPECT_EQ(1, pData->cbLogonElsewhere);
}
} // namespace RoomTest
