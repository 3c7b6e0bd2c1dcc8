// The room's user menus as a table of cases (own user, other users in every state,
// masters with and without rights, kick rights, match and anti-cheat rooms), the real
// popup the track functions open, and what the menu commands send.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/chat/RoomChatTestSupport.h"

#include "lobby/room/res/RoomViewResource.h"
#include "tests/support/WindowTest.h"

#include <ostream>
#include <sstream>

namespace RoomTest
{
namespace
{
// The id shared by the served user, the lookups through User() and the ids expected in the
// requests. ServeCase puts this one user in the room beside the own one.
constexpr DWORD kOtherID = 2002;

// One expected item: 'e' enabled, 'g' grey, 'c' checked; a separator is {0}.
struct tagItem
{
    UINT uCommand;
    std::wstring strText;
    // Left out where an item is plainly enabled. ExpectMenu reads 'c' as enabled and checked, so
    // an item that is grey and checked at once can't be written here.
    char cState = 'e';
};
const tagItem kSep{0, L""};

// One line per item, used as the failure text, so a mismatch at one position shows the whole menu
// that was built. The text is turned into UTF-8 because the stream is narrow.
std::string Describe(const CRoomMenuItems& items)
{
    std::ostringstream out;
    for (const tagRoomMenuItem& item : items)
        out << item.uCommand << " " << KivTest::Utf8(item.strText) << (item.bEnabled ? "" : " [grey]")
            << (item.bChecked ? " [checked]" : "") << "\n";
    return out.str();
}

void ExpectMenu(const std::vector<tagItem>& expected, const CRoomMenuItems& items)
{
    // The sizes have to agree first, since the loop indexes both lists. A fatal failure leaves
    // only this helper; the calling test goes on after it.
    ASSERT_EQ(expected.size(), items.size()) << Describe(items);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(expected[i].uCommand, items[i].uCommand) << "item " << i << "\n" << Describe(items);
        EXPECT_EQ(expected[i].strText, items[i].strText) << "item " << i << "\n" << Describe(items);
        // A separator is compared by command and empty text alone. Its enabled and checked flags
        // are not part of the expectation.
        if (expected[i].uCommand == 0)
            continue;
        // 'e' gives enabled and unchecked, 'c' enabled and checked, 'g' disabled and unchecked.
        EXPECT_EQ(expected[i].cState != 'g', items[i].bEnabled) << "item " << i << "\n" << Describe(items);
        EXPECT_EQ(expected[i].cState == 'c', items[i].bChecked) << "item " << i << "\n" << Describe(items);
    }
}

// The defaults describe a gold room without special rules, where both users stand free and the own
// user has no rights. A case sets just the fields that differ from that.
struct tagMenuCase
{
    const char* pszName;
    DWORD dwServerRule = 0;
    WORD wServerType = GAME_GENRE_GOLD;
    DWORD dwUserRight = 0;
    DWORD dwMasterRight = 0;
    BYTE cbOwnMaster = 0;
    BYTE cbOwnMember = 0;
    WORD wOwnTable = INVALID_TABLE;
    BYTE cbOwnStatus = US_FREE;
    // Chooses the user the menu is built for. The other user is served either way.
    bool bForOwn = false;
    std::wstring strOtherName = L"牛魔王";
    WORD wOtherTable = INVALID_TABLE;
    BYTE cbOtherStatus = US_FREE;
    BYTE cbOtherMember = 0;
    BYTE cbCompanion = CP_NORMAL;
    // Left empty, the case expects a menu without a single item, not even a separator.
    std::vector<tagItem> Items;
};

// googletest finds this overload through the argument's namespace and prints the case by its name;
// without it the parameter would show up as raw bytes.
void PrintTo(const tagMenuCase& menuCase, std::ostream* os)
{
    *os << menuCase.pszName;
}

class RoomMenuTest : public RoomChatTest
{
protected:
    // The room of the case, with the other user (win 3, flee 1, score 5000, group 牛牛帮).
    CRoomView* ServeCase(const tagMenuCase& menuCase)
    {
        tagServe serve;
        serve.dwServerRule = menuCase.dwServerRule;
        serve.wServerType = menuCase.wServerType;
        serve.dwUserRight = menuCase.dwUserRight;
        serve.dwMasterRight = menuCase.dwMasterRight;
        serve.Own.cbMasterOrder = menuCase.cbOwnMaster;
        serve.Own.cbMemberOrder = menuCase.cbOwnMember;
        serve.Own.wTableID = menuCase.wOwnTable;
        // The chair follows the table, so a case can't seat a user without one. The own user takes
        // chair 0 and the other chair 1, which keeps them apart even at the same table.
        serve.Own.wChairID = menuCase.wOwnTable == INVALID_TABLE ? INVALID_CHAIR : 0;
        serve.Own.cbUserStatus = menuCase.cbOwnStatus;
        RoomWire::tagPeerUser other = OtherUser(kOtherID, menuCase.strOtherName.c_str(), menuCase.wOtherTable,
                                                menuCase.wOtherTable == INVALID_TABLE ? INVALID_CHAIR : 1,
                                                menuCase.cbOtherStatus);
        other.lScore = 5000;
        other.dwWinCount = 3;
        other.dwFleeCount = 1;
        other.cbMemberOrder = menuCase.cbOtherMember;
        other.strGroupName = L"牛牛帮";
        serve.Others.push_back(other);
        CRoomView* pView = Serve(serve);
        // The companion is set on the client's user item once the room is served. The null checks
        // let a failed serve reach the assertion in the test instead of crashing here.
        if (pView != nullptr && User(kOtherID) != nullptr)
            User(kOtherID)->SetUserCompanion(menuCase.cbCompanion);
        return pView;
    }
};

// Follows from the numbers in ServeCase: 3 wins and 1 flee make 4 rounds, and 1 of 4 is 25.00%.
// Change both places together.
const std::wstring kOtherInfo = L"成绩：5000 经验值：0 总局数：4 逃跑率：25.00%";
const std::wstring kOtherGroup = L"游戏社团：牛牛帮";

// Joins the blocks in the order given. That order matters, because ExpectMenu compares position by
// position.
std::vector<tagItem> Concat(std::initializer_list<std::vector<tagItem>> parts)
{
    std::vector<tagItem> items;
    for (const auto& part : parts)
        items.insert(items.end(), part.begin(), part.end());
    return items;
}

// The letters stand for look on, sit down and invite, in that order. The texts hold the default
// name of the other user, so a case with another strOtherName has to spell the block out itself.
std::vector<tagItem> SeatBlock(char cLookon, char cSit, char cInvite)
{
    return {kSep,
            {IDM_ROOM_LOOKON_USER, L"旁观 [ 牛魔王 ] 游戏", cLookon},
            {IDM_ROOM_PLAY_WITH_USER, L"坐到 [ 牛魔王 ] 的游戏桌", cSit},
            {IDM_ROOM_INVITE_USER, L"邀请 [ 牛魔王 ] 一起玩游戏", cInvite}};
}

// The ban and allow items of one kind share a letter, because one right governs both. Seven items
// and two separators are expected for a master whatever the letters are.
std::vector<tagItem> MasterBlock(char cKick, char cRoomChat, char cGameChat, char cWisper)
{
    return {kSep,
            {IDM_ROOM_KICK_USER, L"踢用户下线...", cKick},
            kSep,
            {IDM_ROOM_BAN_ROOM_CHAT, L"禁止该用户大厅聊天", cRoomChat},
            {IDM_ROOM_ALLOW_ROOM_CHAT, L"允许该用户大厅聊天", cRoomChat},
            {IDM_ROOM_BAN_GAME_CHAT, L"禁止该用户游戏聊天", cGameChat},
            {IDM_ROOM_ALLOW_GAME_CHAT, L"允许该用户游戏聊天", cGameChat},
            {IDM_ROOM_BAN_WISPER, L"禁止该用户私聊", cWisper},
            {IDM_ROOM_ALLOW_WISPER, L"允许该用户私聊", cWisper}};
}

const std::vector<tagItem> kCopy = {{IDM_ROOM_COPY_NAME, L"复制用户名"}};
const std::vector<tagItem> kFriend = {{IDM_ROOM_SET_FRIEND, L"添加好友"}};
// Has to stay below kOtherInfo and kOtherGroup: objects at namespace scope in one file are
// initialised in the order of their definition. The two info lines carry the same command, so only
// text and position tell them apart.
const std::vector<tagItem> kTail = {{IDM_ROOM_CALL_USER, L"呼叫用户"},
                                    {IDM_ROOM_USER_INFO, kOtherInfo},
                                    {IDM_ROOM_USER_INFO, kOtherGroup}};

// The name is kept as a pointer, so pass a literal. It also ends up in the test's name, where
// googletest wants it unique within the suite and made of letters, digits and underscores.
tagMenuCase Case(const char* pszName, std::vector<tagItem> items)
{
    tagMenuCase menuCase;
    menuCase.pszName = pszName;
    menuCase.Items = std::move(items);
    return menuCase;
}

std::vector<tagMenuCase> UserItemCases()
{
    std::vector<tagMenuCase> cases;
    // The base case: nobody sits at a table, so there is no one to watch, no table to join and no
    // table to invite to. The seat items stay in the menu, but grey.
    cases.push_back(Case("OtherFreeOwnStanding", Concat({kCopy, SeatBlock('g', 'g', 'g'), kFriend, kTail})));

    // A playing user can be watched but not joined, and an invitation is out because he already
    // has a table. The friend item changes only by its check mark.
    tagMenuCase c = Case("OtherPlayingFriendOwnSeated",
                         Concat({kCopy, SeatBlock('e', 'g', 'g'), {{IDM_ROOM_SET_FRIEND, L"添加好友", 'c'}}, kTail}));
    c.wOwnTable = 1;
    c.cbOwnStatus = US_SIT;
    c.wOtherTable = 2;
    c.cbOtherStatus = US_PLAYING;
    c.cbCompanion = CP_FRIEND;
    cases.push_back(c);

    // Assigning a fresh Case puts each field back to its default, so nothing of the case before
    // carries over. A user who is offline but still holds a seat is treated like a playing one:
    // look on is open, sitting down is not.
    c = Case("OtherOfflineAtATable", Concat({kCopy, SeatBlock('e', 'g', 'g'), kFriend, kTail}));
    c.wOtherTable = 2;
    c.cbOtherStatus = US_OFFLINE;
    cases.push_back(c);

    // Looking on at table 3 doesn't keep the own user from sitting down at table 2, where the
    // other user is ready but not yet playing.
    c = Case("OtherWaitingOwnLookingOn", Concat({kCopy, SeatBlock('g', 'e', 'g'), kFriend, kTail}));
    c.wOwnTable = 3;
    c.cbOwnStatus = US_LOOKON;
    c.wOtherTable = 2;
    c.cbOtherStatus = US_READY;
    cases.push_back(c);

    // The invitation needs both sides: the own user seated at a table and the other one free.
    c = Case("OtherFreeOwnSeatedMayInvite", Concat({kCopy, SeatBlock('g', 'g', 'e'), kFriend, kTail}));
    c.wOwnTable = 1;
    c.cbOwnStatus = US_SIT;
    cases.push_back(c);

    // While the own user plays, the seat items vanish together with their separator instead of
    // turning grey.
    c = Case("OwnPlayingHasNoSeatItems", Concat({kCopy, kFriend, kTail}));
    c.wOwnTable = 1;
    c.cbOwnStatus = US_PLAYING;
    cases.push_back(c);

    // Master order and kick right are set on purpose: neither may add an item against oneself.
    // With no rounds played the rate is 0, and its text is padded to the width of "25.00", hence
    // the blank before 0.00.
    c = Case("TheOwnUser", {{IDM_ROOM_COPY_NAME, L"复制用户名"},
                            {IDM_ROOM_USER_INFO, L"成绩：1234567 经验值：0 总局数：0 逃跑率： 0.00%"}});
    c.bForOwn = true;
    c.cbOwnMaster = 1;
    c.dwUserRight = UR_CAN_KICK_USER;
    cases.push_back(c);

    c = Case("MatchRoomHasNoSeatOrFriendItems", Concat({kCopy, kTail}));
    c.wServerType = GAME_GENRE_MATCH;
    cases.push_back(c);

    c = Case("AntiCheatRoomHasNoMenu", {});
    c.dwServerRule = SR_AVERT_CHEAT_MODE;
    cases.push_back(c);

    // The four letters of MasterBlock match the four rights set below, one each for kick, room
    // chat, game chat and whisper.
    c = Case("MasterWithEveryRight", Concat({kCopy, SeatBlock('g', 'g', 'g'), kFriend,
                                             MasterBlock('e', 'e', 'e', 'e'), kTail}));
    c.cbOwnMaster = 2;
    c.dwMasterRight = MR_KICK_USER | MR_ROOM_CHAT_BAN | MR_GAME_CHAT_BAN | MR_WISPER_BAN;
    cases.push_back(c);

    // The master order alone brings the block into the menu; the rights decide which of its items
    // are enabled.
    c = Case("MasterWithoutRights", Concat({kCopy, SeatBlock('g', 'g', 'g'), kFriend,
                                            MasterBlock('g', 'g', 'g', 'g'), kTail}));
    c.cbOwnMaster = 2;
    c.dwUserRight = UR_CAN_KICK_USER; // an ordinary user's kick right means nothing to a master
    cases.push_back(c);

    // One right of the four: only the third letter, the pair for game chat, is enabled. This
    // catches a right wired to the wrong pair.
    c = Case("MasterWithSomeRights", Concat({kCopy, SeatBlock('g', 'g', 'g'), kFriend,
                                             MasterBlock('g', 'g', 'e', 'g'), kTail}));
    c.cbOwnMaster = 1;
    c.dwMasterRight = MR_GAME_CHAT_BAN;
    cases.push_back(c);

    // No master right is set here either, yet the kick item is expected enabled because the other
    // user is playing. Against the free user of MasterWithoutRights it is grey.
    c = Case("MasterWithoutKickRightAgainstAPlayer", Concat({kCopy, SeatBlock('e', 'g', 'g'), kFriend,
                                                             MasterBlock('e', 'g', 'g', 'g'), kTail}));
    c.cbOwnMaster = 1;
    c.wOtherTable = 2;
    c.cbOtherStatus = US_PLAYING;
    cases.push_back(c);

    // An ordinary user's kick item names its target and comes without a separator, unlike the one
    // in the master block. It is enabled here because member order 3 is above 1.
    c = Case("KickRightOverALowerMember",
             Concat({kCopy, SeatBlock('g', 'g', 'g'), kFriend, {{IDM_ROOM_KICK_USER, L"踢 [牛魔王] 下线"}}, kTail}));
    c.dwUserRight = UR_CAN_KICK_USER;
    c.cbOwnMember = 3;
    c.cbOtherMember = 1;
    cases.push_back(c);

    // The own member order has to be strictly higher. With 1 against 1 the item stays in the menu
    // but is grey.
    c = Case("KickRightOverAnEqualMember", Concat({kCopy, SeatBlock('g', 'g', 'g'), kFriend,
                                                   {{IDM_ROOM_KICK_USER, L"踢 [牛魔王] 下线", 'g'}}, kTail}));
    c.dwUserRight = UR_CAN_KICK_USER;
    c.cbOwnMember = 1;
    c.cbOtherMember = 1;
    cases.push_back(c);

    // The same right and orders as in KickRightOverALowerMember, but in a match room the kick item
    // is gone altogether.
    c = Case("KickRightInAMatchRoom", Concat({kCopy, kTail}));
    c.dwUserRight = UR_CAN_KICK_USER;
    c.cbOwnMember = 3;
    c.wServerType = GAME_GENRE_MATCH;
    cases.push_back(c);

    // "踢 [" and "] 下线" around 30 characters of name: cut at 32.
    const std::wstring strLong = L"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    // The full text would be 3 + 30 + 4 = 37 characters. Cut at 32 it keeps the 3 in front and 29
    // of the name, so the last character of the name and the closing bracket are lost. The seat
    // items carry the same name uncut.
    c = Case("KickTextIsCutAt32Characters",
             Concat({kCopy,
                     {kSep,
                      {IDM_ROOM_LOOKON_USER, L"旁观 [ " + strLong + L" ] 游戏", 'g'},
                      {IDM_ROOM_PLAY_WITH_USER, L"坐到 [ " + strLong + L" ] 的游戏桌", 'g'},
                      {IDM_ROOM_INVITE_USER, L"邀请 [ " + strLong + L" ] 一起玩游戏", 'g'}},
                     kFriend,
                     {{IDM_ROOM_KICK_USER, (L"踢 [" + strLong + L"] 下线").substr(0, 32)}},
                     kTail}));
    c.strOtherName = strLong;
    c.dwUserRight = UR_CAN_KICK_USER;
    c.cbOwnMember = 2;
    cases.push_back(c);
    return cases;
}

class RoomUserItemMenu : public RoomMenuTest, public ::testing::WithParamInterface<tagMenuCase>
{
};

// Compares the built list directly, without opening a popup. That the popup shows the same list is
// left to RoomMenuCommands.
TEST_P(RoomUserItemMenu, HoldsTheItemsOfTheCase)
{
    const tagMenuCase& menuCase = GetParam();
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pUser = menuCase.bForOwn ? Own() : User(kOtherID);
    ASSERT_NE(pUser, nullptr);
    ExpectMenu(menuCase.Items, pView->BuildUserItemMenu(pUser));
}

// The suffix of each test comes from the case, so a failing one can be found and run by its name.
INSTANTIATE_TEST_SUITE_P(Cases, RoomUserItemMenu, ::testing::ValuesIn(UserItemCases()),
                         [](const ::testing::TestParamInfo<tagMenuCase>& info) {
                             return std::string(info.param.pszName);
                         });

// The join item is enabled when the other user sits at a table and isn't playing. Otherwise it is
// either grey or missing, and the cases tell these two apart.
std::vector<tagMenuCase> TableUserCases()
{
    std::vector<tagMenuCase> cases;
    tagMenuCase c = Case("WaitingUserMayBeJoined", {kSep, {IDM_ROOM_JOIN_TABLE, L"加入 [ 牛魔王 ] 的游戏桌"}});
    c.wOtherTable = 4;
    c.cbOtherStatus = US_SIT;
    cases.push_back(c);
    c = Case("PlayingUserMayNot", {kSep, {IDM_ROOM_JOIN_TABLE, L"加入 [ 牛魔王 ] 的游戏桌", 'g'}});
    c.wOtherTable = 4;
    c.cbOtherStatus = US_PLAYING;
    cases.push_back(c);
    // A user without a table still gets the item, grey; only the cases below with an empty list
    // drop it.
    c = Case("StandingUserMayNot", {kSep, {IDM_ROOM_JOIN_TABLE, L"加入 [ 牛魔王 ] 的游戏桌", 'g'}});
    cases.push_back(c);
    c = Case("NotForTheOwnUser", {});
    c.bForOwn = true;
    cases.push_back(c);
    // The other user is in the same state as in WaitingUserMayBeJoined, so the missing item can
    // only come from the own user's playing.
    c = Case("NotWhileTheOwnUserPlays", {});
    c.wOwnTable = 1;
    c.cbOwnStatus = US_PLAYING;
    c.wOtherTable = 4;
    c.cbOtherStatus = US_SIT;
    cases.push_back(c);
    c = Case("NotInAMatchRoom", {});
    c.wServerType = GAME_GENRE_MATCH;
    c.wOtherTable = 4;
    c.cbOtherStatus = US_SIT;
    cases.push_back(c);
    c = Case("NotInAnAntiCheatRoom", {});
    c.dwServerRule = SR_AVERT_CHEAT_MODE;
    cases.push_back(c);
    return cases;
}

class RoomTableUserMenu : public RoomMenuTest, public ::testing::WithParamInterface<tagMenuCase>
{
};

TEST_P(RoomTableUserMenu, HoldsTheJoinItemWhereItApplies)
{
    const tagMenuCase& menuCase = GetParam();
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    ExpectMenu(menuCase.Items, pView->BuildTableUserMenu(menuCase.bForOwn ? Own() : User(kOtherID)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RoomTableUserMenu, ::testing::ValuesIn(TableUserCases()),
                         [](const ::testing::TestParamInfo<tagMenuCase>& info) {
                             return std::string(info.param.pszName);
                         });

// ---- The popup itself and the commands

// While a popup of this thread runs its loop: its items as the system holds them, then it
// is closed without a choice.
struct tagPopupSeen
{
    bool bSeen = false;
    std::vector<UINT> Commands;
    std::vector<UINT> States;
};
// A timer callback takes no pointer of its own, so the result travels through this global.
// TrackAndClose clears it before each popup.
tagPopupSeen g_Popup;

// Runs inside the popup's own message loop, which dispatches timer messages while the track
// function is still blocked.
void CALLBACK ReadPopupAndClose(HWND, UINT, UINT_PTR uTimer, DWORD)
{
    // "#32768" is the system's window class for menus. When no popup is up yet, the timer is left
    // running and the next tick tries again.
    HWND hPopup = ::FindWindowW(L"#32768", nullptr);
    if (hPopup == nullptr)
        return;
    auto hMenu = reinterpret_cast<HMENU>(::SendMessageW(hPopup, MN_GETHMENU, 0, 0));
    if (hMenu == nullptr)
        return;
    ::KillTimer(nullptr, uTimer);
    // The timer is stopped before this point, so a second tick can't append the items twice.
    g_Popup.bSeen = true;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        g_Popup.Commands.push_back(::GetMenuItemID(hMenu, i));
        // Read by position, since separators have no command and the two info lines share one.
        // Ending the menu afterwards is what lets the blocked track call return.
        g_Popup.States.push_back(::GetMenuState(hMenu, UINT(i), MF_BYPOSITION));
    }
    ::EndMenu();
}

class RoomMenuCommands : public RoomMenuTest
{
protected:
    // Opens the user's menu through the track function and closes it unchosen; false when
    // no popup showed.
    bool TrackAndClose(const std::function<void()>& track)
    {
        g_Popup = tagPopupSeen{};
        // Without a window the system picks the timer's id, so the returned value is the one to
        // kill.
        const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 50, ReadPopupAndClose);
        // Blocks until the callback ends the menu. When no popup opens it returns at once, no tick
        // is dispatched, and bSeen stays false.
        track();
        ::KillTimer(nullptr, uTimer);
        return g_Popup.bSeen;
    }
};
} // namespace

TEST_F(RoomMenuCommands, TheUserMenuPopupHoldsTheBuiltItemsAndSelectsItsUser)
{
    tagMenuCase menuCase;
    menuCase.wOwnTable = 1;
    menuCase.cbOwnStatus = US_SIT;
    menuCase.wOtherTable = 2;
    menuCase.cbOtherStatus = US_PLAYING;
    menuCase.cbCompanion = CP_FRIEND;
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pOther = User(kOtherID);
    const CRoomMenuItems items = pView->BuildUserItemMenu(pOther);
    ASSERT_TRUE(TrackAndClose([&] { pView->TrackUserItemMenu(pOther); }));
    ASSERT_EQ(items.size(), g_Popup.Commands.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].IsSeparator())
        {
            // GetMenuItemID gives 0 for a separator, the same value the expected lists use.
            EXPECT_EQ(0u, g_Popup.Commands[i]) << "item " << i;
            continue;
        }
        EXPECT_EQ(items[i].uCommand, g_Popup.Commands[i]) << "item " << i;
        EXPECT_EQ(!items[i].bEnabled, (g_Popup.States[i] & MF_GRAYED) != 0) << "item " << i;
        EXPECT_EQ(items[i].bChecked, (g_Popup.States[i] & MF_CHECKED) != 0) << "item " << i;
    }
    // Opening the menu records its user, and closing it without a choice keeps him. The command
    // tests below rely on this.
    ASSERT_EQ(1, pView->GetMenuUserItems().GetCount());
    EXPECT_EQ(pOther, pView->GetMenuUserItems()[0]);
}

TEST_F(RoomMenuCommands, NoPopupOpensInAnAntiCheatRoom)
{
    tagMenuCase menuCase;
    menuCase.dwServerRule = SR_AVERT_CHEAT_MODE;
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    // Taken by position: index 1 is the other user, who was served after the own one.
    IClientUserItem* pOther = pView->GetUserManager()->EnumUserItem(1);
    ASSERT_NE(pOther, nullptr);
    EXPECT_FALSE(TrackAndClose([&] { pView->TrackUserItemMenu(pOther); }));
    EXPECT_EQ(0, pView->GetMenuUserItems().GetCount());
}

TEST_F(RoomMenuCommands, TheMenuCommandsSendWhatTheyStandFor)
{
    // The own user sits at table 1 while the other is free, which opens the invitation; member
    // order 2 over 0 together with the right opens the kick.
    tagMenuCase menuCase;
    menuCase.wOwnTable = 1;
    menuCase.cbOwnStatus = US_SIT;
    menuCase.dwUserRight = UR_CAN_KICK_USER;
    menuCase.cbOwnMember = 2;
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pOther = User(kOtherID);
    // Has to come before the commands, as it selects the user they act on.
    ASSERT_TRUE(TrackAndClose([&] { pView->TrackUserItemMenu(pOther); }));

    // Sending WM_COMMAND stands in for choosing the item, because the popup was closed without a
    // choice.
    pView->SendMessage(WM_COMMAND, IDM_ROOM_INVITE_USER, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_INVITE_REQ));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_INVITE_REQ, request));
    tagUserInviteRequest invite{};
    // The size is checked before the bytes are copied, so a short request fails the test instead
    // of being read past its end.
    ASSERT_EQ(sizeof(invite), request.Data.size());
    std::memcpy(&invite, request.Data.data(), sizeof(invite));
    // The table in the invitation is the own user's, to which the other one is asked.
    EXPECT_EQ(1, invite.wTableID);
    EXPECT_EQ(kOtherID, invite.dwUserID);
    EXPECT_TRUE(ChatShows(L"成功发送用户邀请命令"));

    pView->SendMessage(WM_COMMAND, IDM_ROOM_CALL_USER, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_CALL));
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_CALL, request));
    ASSERT_EQ(sizeof(tagRoomUserID), request.Data.size());
    EXPECT_EQ(kOtherID, reinterpret_cast<const tagRoomUserID*>(request.Data.data())->dwUserID);

    pView->SendMessage(WM_COMMAND, IDM_ROOM_KICK_USER, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_KICK_USER));
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_KICK_USER, request));
    EXPECT_EQ(kOtherID, reinterpret_cast<const tagRoomUserID*>(request.Data.data())->dwUserID);

    // The name goes to the input; the chat target command makes the user the target.
    pView->SendMessage(WM_COMMAND, IDM_ROOM_COPY_NAME, 0);
    EXPECT_EQ(L"牛魔王", InputText());
    pView->SendMessage(WM_COMMAND, IDM_ROOM_SET_TARGET, 0);
    EXPECT_EQ(pOther, pView->GetChatControl().GetChatTargetUserItem());

    // The list menu shows the target and drops it.
    IClientUserItem* users[] = {pOther, Own()};
    const CRoomMenuItems listItems = pView->BuildUserListMenu(users, 2);
    ExpectMenu({{IDM_ROOM_WHISPER, L"发送群聊消息 ...", 'g'},
                {IDM_ROOM_CANCEL_TARGET, L"取消与 [ 牛魔王 ] 交谈"},
                kSep,
                {IDM_ROOM_SET_FRIEND, L"设置为好友"},
                {IDM_ROOM_SET_DETEST, L"设置为厌恶"},
                kSep,
                {IDM_ROOM_MANAGE_USERS, L"用户信息管理 ..."},
                {IDM_ROOM_SEARCH_USER, L"查找在线用户 ..."}},
               listItems);
    EXPECT_TRUE(listItems[0].bDefault);
    // Opening the list menu replaces the selected single user with both users of the array.
    ASSERT_TRUE(TrackAndClose([&] { pView->TrackUserListMenu(users, 2); }));
    EXPECT_EQ(2, pView->GetMenuUserItems().GetCount());
    pView->SendMessage(WM_COMMAND, IDM_ROOM_CANCEL_TARGET, 0);
    EXPECT_EQ(nullptr, pView->GetChatControl().GetChatTargetUserItem());
    // Without a chat target the cancel item is gone, and the separator follows the whisper item
    // directly.
    ExpectMenu({{IDM_ROOM_WHISPER, L"发送群聊消息 ...", 'g'},
                kSep,
                {IDM_ROOM_SET_FRIEND, L"设置为好友"},
                {IDM_ROOM_SET_DETEST, L"设置为厌恶"},
                kSep,
                {IDM_ROOM_MANAGE_USERS, L"用户信息管理 ..."},
                {IDM_ROOM_SEARCH_USER, L"查找在线用户 ..."}},
               pView->BuildUserListMenu(users, 2));
}

TEST_F(RoomMenuCommands, TheJoinCommandOfTheAppointmentMenuSitsAtTheUsersTable)
{
    tagMenuCase menuCase;
    menuCase.wOtherTable = 4;
    menuCase.cbOtherStatus = US_SIT;
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pOther = User(kOtherID);
    ASSERT_TRUE(TrackAndClose([&] { pView->TrackTableUserMenu(pOther); }));
    pView->SendMessage(WM_COMMAND, IDM_ROOM_JOIN_TABLE, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_SITDOWN, request));
    tagUserSitDownRequest sitDown{};
    ASSERT_EQ(sizeof(sitDown), request.Data.size());
    std::memcpy(&sitDown, request.Data.data(), sizeof(sitDown));
    EXPECT_EQ(4, sitDown.wTableID);
    // Chair 1 is where ServeCase put the other user. Which free chair the room picks is left open.
    EXPECT_NE(1, sitDown.wChairID) << "the other user's chair is taken";
}

TEST_F(RoomMenuCommands, ARightClickOnTheUserListOpensTheUsersMenu)
{
    CRoomView* pView = ServeCase(tagMenuCase{});
    ASSERT_NE(pView, nullptr);
    CUserListControl& list = pView->GetUserListControl();
    IClientUserItem* pOther = User(kOtherID);
    // The row is looked up through the item data, which holds the user pointer, so the test
    // doesn't depend on how the list is sorted.
    int nRow = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (reinterpret_cast<IClientUserItem*>(list.GetItemData(i)) == pOther)
            nRow = i;
    ASSERT_GE(nRow, 0);
    // A hand-made notification with the list's real handle and id, so the view handles it as a
    // right click on that row without any mouse input.
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = list.m_hWnd;
    click.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
    click.hdr.code = NM_RCLICK;
    click.iItem = nRow;
    ASSERT_TRUE(TrackAndClose([&] { pView->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click)); }));
    ASSERT_EQ(1, pView->GetMenuUserItems().GetCount());
    EXPECT_EQ(pOther, pView->GetMenuUserItems()[0]);
    EXPECT_EQ(pView->BuildUserItemMenu(pOther).size(), g_Popup.Commands.size());

    // Two selected rows: the menu of several users, with both of them selected.
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    // The list holds two rows, the own user and the other one, so selecting every row gives
    // exactly two.
    ASSERT_EQ(2, list.GetSelectedCount());
    ASSERT_TRUE(TrackAndClose([&] { pView->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click)); }));
    // The whisper item comes first only in the list menu; the menu of a single user starts with
    // the copy item.
    EXPECT_EQ(IDM_ROOM_WHISPER, g_Popup.Commands.at(0));
    EXPECT_NE(0u, g_Popup.States.at(0) & MF_GRAYED);
    EXPECT_EQ(2, pView->GetMenuUserItems().GetCount());
}
} // namespace RoomTest

namespace RoomTest
{
TEST_F(RoomMenuCommands, ThePhraseButtonListsThePhrasesAndNothingWithoutThem)
{
    CRoomView* pView = ServeCase(tagMenuCase{});
    ASSERT_NE(pView, nullptr);
    WritePhrases({L"你好", L"快点吧", L"再见"});
    ASSERT_TRUE(TrackAndClose([&] { pView->SendMessage(WM_COMMAND, IDC_ROOM_PHRASE, 0); }));
    // Phrase commands count from one above the first id, so three phrases give +1 to +3.
    EXPECT_EQ((std::vector<UINT>{IDM_ROOM_PHRASE_FIRST + 1, IDM_ROOM_PHRASE_FIRST + 2, IDM_ROOM_PHRASE_FIRST + 3}),
              g_Popup.Commands);

    ::DeleteFileW((m_strWorkFolder + L"\\PhraseInfo.ini").c_str());
    // The room isn't served again after the file is deleted, so the phrases have to be read anew
    // at each press of the button.
    EXPECT_FALSE(TrackAndClose([&] { pView->SendMessage(WM_COMMAND, IDC_ROOM_PHRASE, 0); }));
}
} // namespace RoomTest

namespace RoomTest
{
TEST_F(RoomMenuCommands, TheLookOnCommandLooksOnAtThePlayersSeat)
{
    tagMenuCase menuCase;
    menuCase.wOtherTable = 6;
    menuCase.cbOtherStatus = US_PLAYING;
    CRoomView* pView = ServeCase(menuCase);
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(TrackAndClose([&] { pView->TrackUserItemMenu(User(kOtherID)); }));
    pView->SendMessage(WM_COMMAND, IDM_ROOM_LOOKON_USER, 0);
    ASSERT_TRUE(WaitForRequest(MDM_GR_USER, SUB_GR_USER_LOOKON));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_USER, SUB_GR_USER_LOOKON, request));
    tagUserLookonRequest lookon{};
    ASSERT_EQ(sizeof(lookon), request.Data.size());
    std::memcpy(&lookon, request.Data.data(), sizeof(lookon));
    EXPECT_EQ(6, lookon.wTableID);
    // Looking on names the very chair of the watched player, here 1, while sitting down has to
    // avoid it.
    EXPECT_EQ(1, lookon.wChairID);
}
} // namespace RoomTest
