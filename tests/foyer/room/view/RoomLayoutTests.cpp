// The room's layout: the splitters' ranges and first places for a size, the user list's
// toggle and the splitter that shows it again, the appointment band, a screenshot of a
// room the peer filled, as a player sees it, and what a full room's window shows of its
// keyed buttons and its user list's last header.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/view/RoomViewTestSupport.h"

#include "lobby/room/res/RoomViewResource.h"
#include "tests/foyer/room/view/ColourKeyPixels.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace RoomTest
{
namespace
{
using RoomLayout = RoomViewTest;

// The vertical splitter's range depends on the frame's width and not on the room's alone, so the
// tests read it from the live frame.
int FrameClientWidth(CFoyerFrame* pFrame)
{
    CRect rc;
    pFrame->GetClientRect(&rc);
    return rc.Width();
}
} // namespace

// Needs no window and no fixture, as GetSplitterRange is static and works from the three sizes
// alone.
TEST(RoomSplitterRange, FollowsTheRoomsAndTheFramesSize)
{
    const struct
    {
        int cx, cy, nFrameWidth;
        tagRoomSplitterRange expected;
    } cases[] = {
        // [W/2, cx - W*6/25] and [cy*3/10, cy*6/10], integer arithmetic throughout.
        {1000, 700, 1280, {640, 1000 - 307, 210, 420}},
        {750, 600, 1000, {500, 750 - 240, 180, 360}},
        {999, 333, 1025, {512, 999 - 246, 99, 199}},
        // A room narrower than the frame's share: the range is empty, the maximum below the minimum.
        {400, 500, 1280, {640, 400 - 307, 150, 300}},
    };
    for (const auto& c : cases)
    {
        // For 1000 x 700 in a frame of 1280: 1280/2 = 640, 1280*6/25 = 307 and so 693, then 210
        // and 420. The multiplication must come first, since 6/25 alone is 0 in integers. The odd
        // sizes show the rounding down: 333*3/10 is 99 and 333*6/10 is 199.
        const tagRoomSplitterRange range = CRoomView::GetSplitterRange(c.cx, c.cy, c.nFrameWidth);
        EXPECT_EQ(c.expected.nVerticalMin, range.nVerticalMin) << c.cx << " x " << c.cy;
        EXPECT_EQ(c.expected.nVerticalMax, range.nVerticalMax) << c.cx << " x " << c.cy;
        EXPECT_EQ(c.expected.nHorizontalMin, range.nHorizontalMin) << c.cx << " x " << c.cy;
        EXPECT_EQ(c.expected.nHorizontalMax, range.nHorizontalMax) << c.cx << " x " << c.cy;
    }
}

TEST_F(RoomLayout, SplittersStartAtTheirPlacesAndTheListsFillTheRight)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    script.Users = {OwnUser()};
    ASSERT_TRUE(ServeRoom(script));

    CRect rcClient;
    pView->GetClientRect(&rcClient);
    // In an area without width the comparisons below would say nothing about the layout.
    ASSERT_GT(rcClient.Width(), 0);
    const int cx = rcClient.Width();
    const int cy = rcClient.Height();
    const tagRoomSplitterRange range = CRoomView::GetSplitterRange(cx, cy, FrameClientWidth(m_pFrame));
    int nMin = 0;
    int nMax = 0;
    // Asks the splitter itself, which shows that the computed range was really handed to it and
    // not just computed.
    pView->GetVerticalSplitter().GetSplitterRange(nMin, nMax);
    EXPECT_EQ(range.nVerticalMin, nMin);
    EXPECT_EQ(range.nVerticalMax, nMax);
    pView->GetHorizontalSplitter().GetSplitterRange(nMin, nMax);
    EXPECT_EQ(range.nHorizontalMin, nMin);
    EXPECT_EQ(range.nHorizontalMax, nMax);

    const CRect rcVertical = ChildRect(*pView, pView->GetVerticalSplitter().m_hWnd);
    const CRect rcHorizontal = ChildRect(*pView, pView->GetHorizontalSplitter().m_hWnd);
    // The wished place, cx - W*6/25, is also the range's maximum, so in a range that is not empty
    // the splitter starts at its right end. In an empty one the outer max decides and gives the
    // minimum.
    EXPECT_EQ(std::max(range.nVerticalMin, std::min(cx - FrameClientWidth(m_pFrame) * 6 / 25, range.nVerticalMax)),
              rcVertical.left);
    // 48 percent of the height lies between the limits of 30 and 60 percent: for a height of 700
    // that is 336, between 210 and 420.
    EXPECT_EQ(std::max(range.nHorizontalMin, std::min(cy * 48 / 100, range.nHorizontalMax)), rcHorizontal.top);

    // The grid left of the splitter, the list right of it above the horizontal one, the chat below.
    const CRect rcGrid = ChildRect(*pView, pView->GetTableGridView().m_hWnd);
    const CRect rcList = ChildRect(*pView, pView->GetUserListControl().m_hWnd);
    const CRect rcChat = ChildRect(*pView, pView->GetChatMessage().m_hWnd);
    const CRect rcInput = ChildRect(*pView, ::GetDlgItem(pView->m_hWnd, IDC_ROOM_CHAT_INPUT));
    // Inequalities, so that a border or gap between neighbours is allowed but an overlap is not.
    EXPECT_LE(rcGrid.right, rcVertical.left);
    EXPECT_GE(rcList.left, rcVertical.right);
    EXPECT_LE(rcList.bottom, rcHorizontal.top);
    EXPECT_GE(rcChat.top, rcHorizontal.bottom);
    EXPECT_LE(rcChat.bottom, rcInput.top);
    EXPECT_EQ(18, rcInput.Height());
    // The input is 18 high and ends 15 above the bottom: in a room 600 high it reaches from 567 to
    // 585.
    EXPECT_EQ(cy - 15 - 18, rcInput.top);
    EXPECT_FALSE(pView->GetAppointmentList().IsWindowVisible()) << "no appointments in this room";
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(pView->m_hWnd, IDC_ROOM_APPOINTMENT)));
    // The item bar's stand-in is out of sight.
    EXPECT_GE(ChildRect(*pView, ::GetDlgItem(pView->m_hWnd, IDC_ROOM_WARES_BAR)).left, cx);
}

TEST_F(RoomLayout, TheToggleHidesTheListsAndASplitterMoveShowsThemAgain)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    script.Users = {OwnUser()};
    ASSERT_TRUE(ServeRoom(script));
    CRect rcClient;
    pView->GetClientRect(&rcClient);

    pView->SendMessage(WM_COMMAND, IDC_ROOM_USER_LIST_TOGGLE);
    EXPECT_TRUE(pView->IsUserListHidden());
    // A left edge equal to the client width puts the whole splitter just outside the visible area.
    EXPECT_EQ(rcClient.Width(), ChildRect(*pView, pView->GetVerticalSplitter().m_hWnd).left);
    EXPECT_FALSE(pView->GetUserListControl().IsWindowVisible());
    EXPECT_FALSE(pView->GetChatMessage().IsWindowVisible());
    EXPECT_GE(ChildRect(*pView, pView->GetTableGridView().m_hWnd).right, rcClient.Width() - 40)
        << "the grid takes the room's width";

    // Calls the handler directly in place of a mouse drag; the ID says which splitter moved.
    pView->OnSplitterEvent(IDC_ROOM_VERTICAL_SPLITTER, 0, 0);
    EXPECT_FALSE(pView->IsUserListHidden());
    EXPECT_TRUE(pView->GetUserListControl().IsWindowVisible());
    // The splitter has to come back inside the room along with the lists, or there would be
    // nothing left to drag.
    EXPECT_LT(ChildRect(*pView, pView->GetVerticalSplitter().m_hWnd).left, rcClient.Width());
}

TEST_F(RoomLayout, AnAppointmentRoomGivesTheAppointmentListItsBand)
{
    CRoomView* pView = EnterRoom();
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    // This rule is the one difference from the plain room of the other tests, where list and
    // button stay hidden.
    script.dwServerRule = SR_APPOINTMENT;
    script.Users = {OwnUser()};
    ASSERT_TRUE(ServeRoom(script));
    const CRect rcList = ChildRect(*pView, pView->GetUserListControl().m_hWnd);
    const CRect rcAppointment = ChildRect(*pView, pView->GetAppointmentList().m_hWnd);
    const CRect rcHorizontal = ChildRect(*pView, pView->GetHorizontalSplitter().m_hWnd);
    EXPECT_TRUE(pView->GetAppointmentList().IsWindowVisible());
    // The band is the 100 pixels above the horizontal splitter. With the splitter at 336 the user
    // list ends by 236 and the appointment list lies between 236 and 336.
    EXPECT_LE(rcList.bottom, rcHorizontal.top - 100);
    EXPECT_GE(rcAppointment.top, rcHorizontal.top - 100);
    EXPECT_LE(rcAppointment.bottom, rcHorizontal.top);
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(pView->m_hWnd, IDC_ROOM_APPOINTMENT)));
}

// Not a check of pixels: the picture a person looks at (build/bin/screenshots/room_view.png).
TEST_F(RoomLayout, ScreenshotOfAFilledRoom)
{
    CRoomView* pView = EnterRoom(true);
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    // The loop below reads eleven names by index, so the array and the loop's limit must change
    // together.
    const LPCWSTR names[] = {L"牛魔王", L"铁扇公主", L"红孩儿", L"白骨精", L"沙和尚", L"猪八戒", L"唐僧", L"孙悟空",
                             L"哪吒", L"太白金星", L"二郎神"};
    script.Users.push_back(OwnUser());
    for (int i = 0; i < 11; ++i)
    {
        RoomWire::tagPeerUser user;
        // The IDs run from 3000 to 3010, clear of the 3100 and 3101 used for the visitors further
        // down.
        user.dwUserID = 3000 + i;
        user.dwGameID = 990000 + i;
        user.strNickName = names[i];
        // Fills three chairs per table in turn: user 7 sits at table 2 on chair 1. Eleven users
        // take tables 0 to 3, the last with one chair free.
        user.wTableID = WORD(i / 3);
        user.wChairID = WORD(i % 3);
        // Users 0, 4 and 8 are ready and the others playing, so the picture shows both states,
        // mixed at some tables.
        user.cbUserStatus = i % 4 == 0 ? US_READY : US_PLAYING;
        user.lScore = 10000 * (i + 1);
        user.cbMemberOrder = BYTE(i % 3 == 0 ? 2 : 0);
        script.Users.push_back(user);
    }
    ASSERT_TRUE(ServeRoom(script));
    // Comings and goings once the room serves show in the chat.
    RoomWire::tagPeerUser passer;
    passer.dwUserID = 3100;
    passer.strNickName = L"过路客";
    // The message is built from the record in this call, so the same variable can be changed and
    // used again for the next visitor.
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(passer));
    passer.dwUserID = 3101;
    passer.strNickName = L"新来的";
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_ENTER, RoomWire::User(passer));
    // The first visitor leaves again, so the chat has an exit to show as well as two entries.
    m_Peer.Send(MDM_GR_USER, SUB_GR_USER_STATUS, RoomWire::UserStatus(3100, INVALID_TABLE, INVALID_CHAIR, US_NULL));
    // Messages arrive in the order sent, so settling after this last one covers the three before
    // it, and the chat can be read next.
    SendAndSettle(MDM_GR_STATUS, SUB_GR_TABLE_INFO,
                  RoomWire::TableInfo({{0, 1, 0}, {0, 1, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0}}));
    EXPECT_NE(std::wstring::npos, ChatText().find(L"新来的"));
    // Lets the pending paint messages run, as the capture shows only what has been drawn.
    KivTest::PumpMessages(200);
    const KivTest::CCapture capture = KivTest::CaptureClient(m_pFrame->m_hWnd);
    ASSERT_GT(capture.m_nWidth, 0);
    EXPECT_TRUE(capture.SavePng(KivTest::ScreenshotFolder() + L"\\room_view.png"));
    EXPECT_GT(capture.CountInk(RGB(255, 255, 255)), 1000);
}
TEST_F(RoomLayout, AFullRoomShowsNoColourKeyOnItsButtonsAndTheLastHeaderWhole)
{
    CRoomView* pView = EnterRoom(true);
    ASSERT_NE(pView, nullptr);
    tagRoomScript script;
    script.Users.push_back(OwnUser());
    // More users than the list's rows: its vertical scroll bar shows.
    for (DWORD i = 0; i < 40; ++i)
        script.Users.push_back(OtherUser(3000 + i, (L"玩家" + std::to_wstring(i)).c_str(), INVALID_TABLE,
                                         INVALID_CHAIR, US_FREE));
    ASSERT_TRUE(ServeRoom(script));
    CUserListControl& list = pView->GetUserListControl();
    // The 40 others and the own user. The layout is judged only when all rows are in, because the
    // scroll bar depends on them.
    ASSERT_TRUE(WaitFor([&] { return list.GetItemCount() == 41; }));
    // A frame narrower than the one the server's column widths were made for.
    CRect rcFrame;
    m_pFrame->GetWindowRect(&rcFrame);
    // SWP_NOMOVE makes the two zeros for the position meaningless; only the width changes, by 120
    // pixels.
    m_pFrame->SetWindowPos(nullptr, 0, 0, rcFrame.Width() - 120, rcFrame.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The new size has to pass down to the room, its list and the header, and be painted, before
    // anything is captured or measured.
    KivTest::PumpMessages(200);
    // Taken of the frame's client area, which is why KeyPixels below gets the frame as parent
    // although the buttons belong to the room.
    const KivTest::CCapture capture = KivTest::CaptureClient(m_pFrame->m_hWnd);
    ASSERT_GT(capture.m_nWidth, 0);
    EXPECT_TRUE(capture.SavePng(KivTest::ScreenshotFolder() + L"\\room_full_list.png"));

    const struct
    {
        UINT nID;
        const char* pszName;
    } buttons[] = {{IDC_ROOM_PHRASE, "phrase"},        {IDC_ROOM_SEND_CHAT, "send"},   {IDC_ROOM_TRUMPET, "trumpet"},
                   {IDC_ROOM_SEARCH_TABLE, "search"}, {IDC_ROOM_SETTING, "setting"}, {IDC_ROOM_QUIT, "quit"}};
    for (const auto& button : buttons)
    {
        HWND hButton = ::GetDlgItem(pView->m_hWnd, button.nID);
        ASSERT_NE(nullptr, hButton) << button.pszName;
        // For a hidden button the capture would show whatever lies in its place, and a count of 0
        // would prove nothing.
        ASSERT_TRUE(::IsWindowVisible(hButton)) << button.pszName;
        EXPECT_EQ(0, KeyPixels(capture, *m_pFrame, hButton)) << "the " << button.pszName << " button";
    }

    // The last header ends inside the list, its divider drawn as the first text column's is.
    ASSERT_NE(0, ::GetWindowLongW(list.m_hWnd, GWL_STYLE) & WS_VSCROLL) << "the list is not full";
    HWND hHeader = ListView_GetHeader(list.m_hWnd);
    const int nLast = Header_GetItemCount(hHeader) - 1;
    // With no column after the first text column the divider would be compared with itself and
    // always agree.
    ASSERT_GT(nLast, USER_LIST_FIXED_COLUMN);
    RECT rcFirst{}, rcLast{}, rcList{}, rcHeader{};
    Header_GetItemRect(hHeader, USER_LIST_FIXED_COLUMN, &rcFirst);
    Header_GetItemRect(hHeader, nLast, &rcLast);
    list.GetClientRect(&rcList);
    // The client area leaves out the vertical scroll bar, so a header that ends within it is not
    // covered by the bar.
    EXPECT_LE(rcLast.right, rcList.right) << "the list's client width " << rcList.right;
    // Without horizontal scrolling the header starts at the list's left edge, which makes its item
    // positions comparable with the list's client width.
    EXPECT_EQ(0, ::GetWindowLongW(list.m_hWnd, GWL_STYLE) & WS_HSCROLL) << "nothing to scroll to";
    // The header is captured by itself because the item rectangles are in its own coordinates and
    // can then be used as pixel positions directly.
    const KivTest::CCapture header = KivTest::CaptureClient(hHeader);
    ::GetClientRect(hHeader, &rcHeader);
    // The loop reads column rcLast.right - 1, which must lie inside the capture.
    ASSERT_GE(header.m_nWidth, static_cast<int>(rcLast.right));
    int nDifferent = 0;
    // Compares the last pixel column of both headers row by row, leaving out two rows at the top
    // and two at the bottom; each row that differs adds one.
    for (int y = 2; y < rcHeader.bottom - 2; ++y)
        nDifferent += KivTest::PixelOf(header, rcFirst.right - 1, y) != KivTest::PixelOf(header, rcLast.right - 1, y);
    EXPECT_EQ(0, nDifferent) << "the last header's divider";
}
} // namespace RoomTest
