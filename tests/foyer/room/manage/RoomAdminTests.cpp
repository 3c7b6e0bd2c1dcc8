// The administration menu of a room and what its items send: the user management window
// with the room's socket, the server configuration filled by 6/9 and saved as 6/8, the
// system message as 6/2; and the chat bans of the user menus (6/10). Without the master
// right nothing opens and nothing is sent.
#include <winsock2.h>
#include <windows.h>

#include "tests/foyer/room/manage/RoomManageTestSupport.h"

#include "lobby/room/DlgManageUser.h"
#include "lobby/room/DlgServerConfig.h"
#include "lobby/room/res/RoomDialogsResource.h"
#include "lobby/room/res/ServerConfigResource.h"
#include "ui/skin/SkinMenu.h"

#include <cstring>

namespace RoomTest
{
namespace
{
using RoomAdmin = RoomManageTest;

// The three rights the menu depends on; each one alone enables a single item.
constexpr DWORD kAllManage = MR_KICK_USER | MR_ROOM_MANAGE | MR_SYSTEM_MESSAGE;

// The defaulted comparison lets a whole menu be checked as one vector, so a changed order or an
// extra item fails as well as a wrong gray state.
struct tagMenuState
{
    UINT nCommandID;
    bool bGrayed;
    bool operator==(const tagMenuState&) const = default;
};

// Fills a menu that is never shown and reads it back item by item. If the menu can't be created
// the result is empty, which matches no expected case.
std::vector<tagMenuState> MenuStates(CRoomView* pView)
{
    CSkinMenu menu;
    std::vector<tagMenuState> states;
    if (!menu.CreateMenu())
        return states;
    pView->FillManageMenu(menu);
    const int nCount = ::GetMenuItemCount(menu);
    for (int i = 0; i < nCount; ++i)
    {
        const UINT nID = ::GetMenuItemID(menu, i);
        states.push_back({nID, (::GetMenuState(menu, nID, MF_BYCOMMAND) & MF_GRAYED) != 0});
    }
    return states;
}

// Reads at most 127 characters; longer text is cut to fit the buffer with its terminator.
std::wstring Text(HWND hDialog, int nID)
{
    WCHAR szText[128] = {};
    ::GetDlgItemTextW(hDialog, nID, szText, ARRAYSIZE(szText));
    return szText;
}

// Sends the dialog the notification a clicked button would send and returns once it is handled. It
// doesn't pass through the button itself, so a disabled button would not hold it back.
void Click(HWND hDialog, int nID)
{
    const LPARAM lButton = reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID));
    ::SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), lButton);
}

// The scores and limits differ from one another, so a value that lands in the wrong box or field
// shows up in the save test.
tagServerOptionNotice SampleOptions()
{
    tagServerOptionNotice notice{};
    // A set bit means the rule may be changed. Clearing bit 1 gives 0xFFFFFFFD, so only that rule
    // is locked.
    notice.dwRuleMask = 0xFFFFFFFFu & ~(1u << 1); // "房间禁止公聊" may not change
    tagGameServerOptions& o = notice.Options;
    o.wTypeID = 3;
    o.wNodeID = 12;
    o.wSortID = 40;
    o.wRevenueRatio = 5;
    o.lRestrictScore = 900000;
    o.lMinTableScore = -20000;
    o.lMinEnterScore = -500000;
    o.lMaxEnterScore = 0;
    o.cbMinEnterMember = 1;
    o.cbMaxEnterMember = 4;
    // Bit 1 is set here although the mask locks it, so its box must appear checked and disabled at
    // once. Of bits 1, 4, 7, 9 and 26, the save test expects 9 to be gone and 11 to be added.
    o.dwServerRule = (1u << 1) | (1u << 4) | (1u << 7) | (1u << 9) | (1u << 26);
    lstrcpynW(o.szServerName, L"高手房", ARRAYSIZE(o.szServerName));
    return notice;
}
} // namespace

// The expected items stand in menu order, grayed ones included.
struct tagMenuCase
{
    DWORD dwRight;
    std::vector<tagMenuState> expected;
};

class RoomAdminMenu : public RoomManageTest, public ::testing::WithParamInterface<tagMenuCase>
{
};

TEST_P(RoomAdminMenu, OffersWhatTheMasterRightAllows)
{
    CRoomView* pView = ServeMaster(1, GetParam().dwRight);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(GetParam().expected, MenuStates(pView));
}

// 32872 is user management, 32859 the server configuration and 32795 the system message. A missing
// right grays its item but doesn't remove it: with MR_KICK_USER alone, 32872 is enabled and the
// other two are gray, and with no right at all the three are still listed.
INSTANTIATE_TEST_SUITE_P(
    Rights, RoomAdminMenu,
    ::testing::Values(tagMenuCase{kAllManage, {{32872, false}, {32859, false}, {32795, false}}},
                      tagMenuCase{MR_KICK_USER, {{32872, false}, {32859, true}, {32795, true}}},
                      tagMenuCase{MR_ROOM_MANAGE, {{32872, true}, {32859, false}, {32795, true}}},
                      tagMenuCase{MR_SYSTEM_MESSAGE, {{32872, true}, {32859, true}, {32795, false}}},
                      tagMenuCase{0, {{32872, true}, {32859, true}, {32795, true}}}));

TEST_F(RoomAdmin, WithoutTheRightNoWindowOpensAndNothingIsSent)
{
    // The user is still a master with a right, only not one that any of the three commands needs.
    CRoomView* pView = ServeMaster(1, MR_ROOM_CHAT_BAN);
    ASSERT_NE(pView, nullptr);
    // Counts requests of every kind, so a command that sent something unexpected would be noticed
    // too.
    const size_t nBefore = m_Peer.Requests().size();
    for (UINT nCommand : {32872u, 32859u, 32795u})
        EXPECT_FALSE(CommandWithModal(nCommand, [] {})) << nCommand << " opened a modal window";
    // Gives a request that was wrongly sent time to reach the peer before the counts are compared.
    // The dialog pointers are checked as well, because user management is modeless and would not
    // run the modal script.
    Settle();
    EXPECT_EQ(nullptr, pView->GetManageUserDialog());
    EXPECT_EQ(nullptr, pView->GetServerConfigDialog());
    EXPECT_EQ(nBefore, m_Peer.Requests().size());
}

TEST_F(RoomAdmin, UserManagementOpensOnceWithTheRoomSocket)
{
    CRoomView* pView = ServeMaster(2, MR_KICK_USER | 0x400);
    ASSERT_NE(pView, nullptr);
    // User management opens modeless, so the command returns with the window still open and no
    // script is needed.
    Command(32872);
    CDlgManageUser* pDialog = pView->GetManageUserDialog();
    ASSERT_NE(pDialog, nullptr);
    ASSERT_NE(nullptr, pDialog->m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(pDialog->m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(pDialog->m_hWnd, IDC_MANAGE_DISMISS)));
    Command(32872);
    EXPECT_EQ(pDialog, pView->GetManageUserDialog()) << "made once";

    // Its dismiss request goes out on the room's own connection and passes the server's rule.
    RunInNextLoop([] {
        // Runs inside the prompt's own loop. The prompt is found by its caption because the test
        // holds no pointer to it.
        HWND hPrompt = FindThreadWindow(L"解散桌子");
        if (hPrompt == nullptr)
            return;
        ::SetDlgItemTextW(hPrompt, IDC_DISMISS_TABLE, L"7");
        Click(hPrompt, IDOK);
    });
    // This click returns only after the prompt has closed, which is why the script that answers it
    // is queued first.
    Click(pDialog->m_hWnd, IDC_MANAGE_DISMISS);
    EXPECT_TRUE(ScriptRan());
    ForgetScript();
    ASSERT_TRUE(WaitForRequest(MDM_GR_MANAGE, SUB_GR_DISMISS_GAME));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MANAGE, SUB_GR_DISMISS_GAME, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    ASSERT_EQ(2u, request.Data.size());
    // The table ID is two bytes, low byte first: 6 and 0 give 6. The prompt counts tables from 1,
    // the wire from 0.
    EXPECT_EQ(6, request.Data[0] | (request.Data[1] << 8)) << "table 7 is id 6";
}

TEST_F(RoomAdmin, ServerConfigAsksIsFilledBy6_9AndSavesSigned64BitScores)
{
    CRoomView* pView = ServeMaster(1, MR_ROOM_MANAGE);
    ASSERT_NE(pView, nullptr);
    const tagServerOptionNotice notice = SampleOptions();
    // The script copies what the controls show into these, because the dialog is gone once the
    // command returns.
    std::wstring strName, strMinSit, strMinEnter, strMaxEnter, strRevenue;
    // Each flag starts at the opposite of what is expected, so a script that leaves early can't
    // pass the checks below.
    bool bOkBefore = true, bOkAfter = false, bRoomChatEnabled = true, bRoomChatChecked = false;
    bool bAsked = false;

    const bool bRan = CommandWithModal(32859, [&] {
        CDlgServerConfig* pDialog = pView->GetServerConfigDialog();
        if (pDialog == nullptr)
            return;
        HWND hDialog = pDialog->m_hWnd;
        // The dialog asks for the options as it opens. The peer answers only after that, so the OK
        // button can be seen disabled while the dialog has no data.
        bAsked = WaitForRequest(MDM_GR_MANAGE, SUB_GR_OPTION_QUERY);
        bOkBefore = ::IsWindowEnabled(::GetDlgItem(hDialog, IDOK)) != FALSE;
        m_Peer.SendRecord(MDM_GR_MANAGE, SUB_GR_SERVER_OPTION, notice);
        // The name box is empty until the record arrives, so text in it is the sign that the
        // dialog has been filled.
        WaitFor([&] { return !Text(hDialog, IDC_CONFIG_SERVER_NAME).empty(); });
        strName = Text(hDialog, IDC_CONFIG_SERVER_NAME);
        strMinSit = Text(hDialog, IDC_CONFIG_MIN_TABLE_SCORE);
        strMinEnter = Text(hDialog, IDC_CONFIG_MIN_ENTER_SCORE);
        strMaxEnter = Text(hDialog, IDC_CONFIG_MAX_ENTER_SCORE);
        strRevenue = Text(hDialog, IDC_CONFIG_REVENUE);
        bOkAfter = ::IsWindowEnabled(::GetDlgItem(hDialog, IDOK)) != FALSE;
        bRoomChatEnabled = ::IsWindowEnabled(::GetDlgItem(hDialog, IDC_RULE_ROOM_CHAT)) != FALSE;
        bRoomChatChecked = ::IsDlgButtonChecked(hDialog, IDC_RULE_ROOM_CHAT) == BST_CHECKED;
        // A lower floor than the 32 bits hold.
        ::SetDlgItemTextW(hDialog, IDC_CONFIG_MIN_ENTER_SCORE, L"-9999999");
        // OK saves and ends the dialog's loop, which lets CommandWithModal return.
        Click(hDialog, IDOK);
    });
    ASSERT_TRUE(bRan);
    EXPECT_TRUE(bAsked) << "6/7 when it opens";
    EXPECT_FALSE(bOkBefore);
    EXPECT_TRUE(bOkAfter);
    EXPECT_EQ(L"高手房", strName);
    EXPECT_EQ(L"-20000", strMinSit);
    EXPECT_EQ(L"-500000", strMinEnter);
    EXPECT_EQ(L"0", strMaxEnter);
    EXPECT_EQ(L"5", strRevenue);
    EXPECT_FALSE(bRoomChatEnabled) << "the mask keeps it";
    EXPECT_TRUE(bRoomChatChecked) << "with the server's value";
    EXPECT_EQ(nullptr, pView->GetServerConfigDialog()) << "held only while it runs";

    ASSERT_TRUE(WaitForRequest(MDM_GR_MANAGE, SUB_GR_OPTION_SAVE));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MANAGE, SUB_GR_OPTION_SAVE, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    ASSERT_EQ(sizeof(tagGameServerOptions), request.Data.size());
    tagGameServerOptions saved{};
    std::memcpy(&saved, request.Data.data(), sizeof(saved));
    EXPECT_EQ(-9999999, saved.lMinEnterScore) << "a negative score keeps its sign in all 64 bits";
    EXPECT_EQ(-20000, saved.lMinTableScore);
    EXPECT_EQ(900000, saved.lRestrictScore);
    EXPECT_EQ(3, saved.wTypeID);
    EXPECT_EQ(12, saved.wNodeID);
    EXPECT_EQ(40, saved.wSortID);
    EXPECT_EQ(5, saved.wRevenueRatio);
    // SampleOptions leaves this field at 0, and it must come back unchanged.
    EXPECT_EQ(0, saved.lServiceScore);
    EXPECT_EQ(1, saved.cbMinEnterMember);
    EXPECT_EQ(4, saved.cbMaxEnterMember);
    EXPECT_STREQ(L"高手房", saved.szServerName);
    // 记录游戏过程 is never saved, a gold room (type 1) writes every game at once, and bit 7
    // has no box and goes back as it came.
    EXPECT_EQ((1u << 1) | (1u << 4) | (1u << 7) | (1u << 11) | (1u << 26), saved.dwServerRule);
}

TEST_F(RoomAdmin, AnOptionRecordWithoutTheDialogOpenChangesNothing)
{
    CRoomView* pView = ServeMaster(1, MR_ROOM_MANAGE);
    ASSERT_NE(pView, nullptr);
    m_Peer.SendRecord(MDM_GR_MANAGE, SUB_GR_SERVER_OPTION, SampleOptions());
    Settle();
    EXPECT_EQ(nullptr, pView->GetServerConfigDialog());
    // The record is ignored, not treated as a fault: the room goes on serving and nothing is
    // refused.
    EXPECT_EQ(ROOM_STATUS_SERVING, pView->GetServiceStatus());
    EXPECT_TRUE(Refusals().empty());
}

TEST_F(RoomAdmin, SystemMessageSendsTheEditorsChoicesAndTheTerminatedText)
{
    CRoomView* pView = ServeMaster(1, MR_SYSTEM_MESSAGE);
    ASSERT_NE(pView, nullptr);
    // Longer than the editor takes: of the 140 characters, 127 are expected on the wire.
    const std::wstring strLong(140, L'停');
    const bool bRan = CommandWithModal(32795, [&] {
        HWND hDialog = FindThreadWindow(L"消息发布");
        if (hDialog == nullptr)
            return;
        ::SetDlgItemTextW(hDialog, IDC_PUBLISH_TEXT, strLong.c_str());
        ::CheckDlgButton(hDialog, IDC_PUBLISH_GAME, BST_UNCHECKED);
        ::CheckDlgButton(hDialog, IDC_PUBLISH_ROOM, BST_CHECKED);
        ::CheckDlgButton(hDialog, IDC_PUBLISH_ALL_ROOMS, BST_CHECKED);
        Click(hDialog, IDOK);
    });
    ASSERT_TRUE(bRan);
    ASSERT_TRUE(WaitForRequest(MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MANAGE, SUB_GR_SEND_MESSAGE, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    // The text has a variable length, so only the head is required at first; the exact size is
    // checked once wLength is known.
    ASSERT_GE(request.Data.size(), sizeof(tagSendMessageHead));
    tagSendMessageHead head{};
    std::memcpy(&head, request.Data.data(), sizeof(head));
    EXPECT_EQ(0, head.cbGame);
    EXPECT_EQ(1, head.cbRoom);
    EXPECT_EQ(1, head.cbAllRoom);
    EXPECT_EQ(0, head.cbLoop);
    // The length counts characters, not bytes: 127 + 1 = 128, so 256 bytes follow the head.
    EXPECT_EQ(128, head.wLength) << "127 characters and the terminator";
    ASSERT_EQ(sizeof(head) + 128 * sizeof(WCHAR), request.Data.size());
    const auto* pszText = reinterpret_cast<const WCHAR*>(request.Data.data() + sizeof(head));
    EXPECT_EQ(std::wstring(127, L'停'), std::wstring(pszText, 127));
    EXPECT_EQ(L'\0', pszText[127]);
}

// One command of the user menu with the right it needs and the two values it must put on the wire.
// cbLimit is 1 to impose the ban and 0 to lift it.
struct tagBanCase
{
    UINT nCommand;
    DWORD dwRight;
    BYTE cbKind;
    BYTE cbLimit;
};

constexpr DWORD kAllBans = MR_ROOM_CHAT_BAN | MR_GAME_CHAT_BAN | MR_WISPER_BAN;

class RoomChatBan : public RoomManageTest, public ::testing::WithParamInterface<tagBanCase>
{
protected:
    // The other user is online but at no table, so the commands have someone besides the own user
    // to act on.
    CRoomView* ServeWithRights(DWORD dwRight)
    {
        return ServeMaster(1, dwRight, {OtherUser(2002, L"捣乱者", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    }
};

TEST_P(RoomChatBan, GoesToTheServerWithItsKindOnTheOtherUser)
{
    const tagBanCase& c = GetParam();
    CRoomView* pView = ServeWithRights(kAllBans);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pOther = User(2002);
    ASSERT_NE(pOther, nullptr);
    // The two refused calls come before the accepted one, so the single request counted below also
    // shows that they sent nothing.
    EXPECT_FALSE(pView->OnUserRightCommand(c.nCommand, pView->GetMeUserItem())) << "never the own user";
    EXPECT_FALSE(pView->OnUserRightCommand(c.nCommand, nullptr));
    ASSERT_TRUE(pView->OnUserRightCommand(c.nCommand, pOther));
    ASSERT_TRUE(WaitForRequest(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT));
    // Leaves time for a second request to arrive, so that the count of one means something.
    Settle();
    EXPECT_EQ(1u, m_Peer.CountRequests(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT));
    tagPeerRequest request;
    ASSERT_TRUE(m_Peer.LastRequest(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT, request));
    EXPECT_EQ(WireVerdict::Accepted, request.Verdict);
    tagLimitUserChat sent{};
    ASSERT_EQ(sizeof(sent), request.Data.size());
    std::memcpy(&sent, request.Data.data(), sizeof(sent));
    EXPECT_EQ(2002u, sent.dwUserID);
    EXPECT_EQ(c.cbKind, sent.cbLimitKind);
    EXPECT_EQ(c.cbLimit, sent.cbLimit);
}

TEST_P(RoomChatBan, WithoutItsRightIsRefused)
{
    const tagBanCase& c = GetParam();
    // Takes away just the right under test. For 32892 the game and whisper bans stay, so the
    // command passes only if the code accepts the wrong right.
    CRoomView* pView = ServeWithRights(kAllBans & ~c.dwRight);
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(pView->OnUserRightCommand(c.nCommand, User(2002)));
    Settle();
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT));
}

// The commands come in pairs, the first imposing and the second lifting: 32892 and 32894 for kind
// 1, 32896 and 32902 for kind 2, 32899 and 32901 for kind 3. Both commands of a pair need the same
// right.
INSTANTIATE_TEST_SUITE_P(
    Commands, RoomChatBan,
    ::testing::Values(tagBanCase{32892, MR_ROOM_CHAT_BAN, 1, 1}, tagBanCase{32894, MR_ROOM_CHAT_BAN, 1, 0},
                      tagBanCase{32896, MR_GAME_CHAT_BAN, 2, 1}, tagBanCase{32902, MR_GAME_CHAT_BAN, 2, 0},
                      tagBanCase{32899, MR_WISPER_BAN, 3, 1}, tagBanCase{32901, MR_WISPER_BAN, 3, 0}));

TEST_F(RoomAdmin, ChatBansNeedAnOwnMasterOrderAndARightCommand)
{
    // All ban rights but master order 0: the rights alone must not be enough.
    CRoomView* pView = ServeMaster(0, kAllBans, {OtherUser(2002, L"路人", INVALID_TABLE, INVALID_CHAIR, US_FREE)});
    ASSERT_NE(pView, nullptr);
    EXPECT_FALSE(pView->OnUserRightCommand(32892, User(2002)));
    EXPECT_FALSE(pView->OnUserRightCommand(32893, User(2002))) << "not a right command";
    Settle();
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_MANAGE, SUB_GR_LIMIT_USER_CHAT));
}
} // namespace RoomTest

namespace RoomTest
{
TEST_F(RoomAdmin, TheButtonOpensTheMenuBelowItAndItsChoiceActs)
{
    CRoomView* pView = ServeMaster(1, MR_KICK_USER);
    ASSERT_NE(pView, nullptr);
    HWND hButton = ::GetDlgItem(pView->m_hWnd, 1046);
    ASSERT_TRUE(::IsWindowVisible(hButton)) << "shown to a master";
    RECT rcButton{};
    ::GetWindowRect(hButton, &rcButton);
    RECT rcMenu{};
    std::vector<UINT> ids;
    // Command(1046) below doesn't return while the menu is open, so the script is queued first and
    // works from inside the menu's loop.
    RunInNextLoop([&] {
        // #32768 is the system's window class for popup menus.
        HWND hMenu = ::FindWindowW(L"#32768", nullptr);
        if (hMenu == nullptr)
            return;
        ::GetWindowRect(hMenu, &rcMenu);
        // MN_GETHMENU gives the menu behind the popup window. The keys further down are posted,
        // not sent, so the menu's loop handles them after the script returns: Down selects the
        // first item and Return chooses it.
        HMENU hPopup = reinterpret_cast<HMENU>(::SendMessageW(hMenu, MN_GETHMENU, 0, 0));
        for (int i = 0; hPopup != nullptr && i < ::GetMenuItemCount(hPopup); ++i)
            ids.push_back(::GetMenuItemID(hPopup, i));
        ::PostMessageW(hMenu, WM_KEYDOWN, VK_DOWN, 0);
        ::PostMessageW(hMenu, WM_KEYDOWN, VK_RETURN, 0);
    });
    Command(1046);
    const bool bRan = ScriptRan();
    ForgetScript();
    ASSERT_TRUE(bRan) << "no menu loop ran";
    // Only the first item is enabled for this master, but the grayed ones are listed too.
    EXPECT_EQ((std::vector<UINT>{32872, 32859, 32795}), ids);
    EXPECT_EQ(rcButton.left, rcMenu.left);
    EXPECT_EQ(rcButton.bottom, rcMenu.top);
    // The chosen command may be handled only after the menu has closed, so the window is waited
    // for.
    EXPECT_TRUE(WaitFor([&] { return pView->GetManageUserDialog() != nullptr; })) << "the first item opens it";
}
} // namespace RoomTest

namespace RoomTest
{
// The room can go while its configuration dialog runs (here a system message closes it):
// the dialog ends with it and its save reaches no socket.
TEST_F(RoomAdmin, TheConfigurationDialogEndsWhenTheRoomGoes)
{
    // The view pointer is not kept, since the view is destroyed during the test; the script asks
    // Room() for it instead.
    ASSERT_NE(nullptr, ServeMaster(1, MR_ROOM_MANAGE));
    bool bClosed = false;
    HWND hDialog = nullptr;
    const bool bRan = CommandWithModal(32859, [&] {
        CRoomView* pView = Room();
        if (pView == nullptr || pView->GetServerConfigDialog() == nullptr)
            return;
        // The window handle is copied while the dialog can still be reached through the room.
        // Afterwards only IsWindow can tell whether it has gone.
        hDialog = pView->GetServerConfigDialog()->m_hWnd;
        WaitForRequest(MDM_GR_MANAGE, SUB_GR_OPTION_QUERY);
        m_Peer.Send(MDM_CM_SYSTEM, SUB_CM_SYSTEM_MESSAGE, ManageWire::SystemMessage(0x0100, L"房间关闭"));
        // Waits inside the dialog's loop, so the room really goes while the dialog is still
        // running.
        bClosed = WaitFor([&] { return Room() == nullptr; });
    });
    ASSERT_TRUE(bRan);
    EXPECT_TRUE(bClosed);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); })) << "the dialog went with the room";
    EXPECT_EQ(0u, m_Peer.CountRequests(MDM_GR_MANAGE, SUB_GR_OPTION_SAVE));
}
} // namespace RoomTest
