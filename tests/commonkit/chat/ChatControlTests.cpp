// The chat target bar as a real child window: the history rules as a table, leaving
// users, the menu it shows (read from the real popup), its commands and buttons, its
// layout and what it paints.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "ChatTestSupport.h"
#include "lobby-controls/chat/ChatControl.h"
#include "ui/skin/SkinMenu.h"

using ChatTest::CFakeUserItem;

namespace {

class CRecordingSink : public IChatControlSink
{
public:
    void OnChangeChatTarget(IClientUserItem* pIClientUserItem) override { m_Targets.push_back(pIClientUserItem); }
    std::vector<IClientUserItem*> m_Targets;
};

class ChatBarTest : public ChatWindowTest
{
protected:
    void SetUp() override
    {
        ChatWindowTest::SetUp();
        for (DWORD i = 1; i <= 12; ++i)
            m_Users.push_back(std::make_unique<CFakeUserItem>(i, L"用户" + std::to_wstring(i)));
        ASSERT_TRUE(m_Bar.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 70), &m_Host, 700));
        m_Bar.SetChatControlSink(&m_Sink);
    }
    IClientUserItem* User(DWORD dwUserID) { return dwUserID ? m_Users[dwUserID - 1].get() : nullptr; }
    std::vector<DWORD> HistoryIds()
    {
        std::vector<DWORD> ids;
        for (INT i = 0; i < m_Bar.GetHistoryCount(); ++i)
            ids.push_back(m_Bar.GetHistoryItem(i)->GetUserID());
        return ids;
    }
    CRect ChildRect(UINT uID)
    {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(m_Bar.GetSafeHwnd(), static_cast<int>(uID)), &rc);
        m_Bar.ScreenToClient(&rc);
        return rc;
    }
    void Command(UINT uID) { m_Bar.SendMessage(WM_COMMAND, uID, 0); }
    void Click(UINT uID)
    {
        m_Bar.SendMessage(WM_COMMAND, MAKEWPARAM(uID, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(m_Bar.GetSafeHwnd(), static_cast<int>(uID))));
    }

    std::vector<std::unique_ptr<CFakeUserItem>> m_Users;
    CWndChatControl m_Bar;
    CRecordingSink m_Sink;
};

// ---- History

struct HistoryCase
{
    const char* pszName;
    std::vector<DWORD> targets;   // user ids set one after the other; 0 = no target
    std::vector<DWORD> history;   // oldest first
};

void PrintTo(const HistoryCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ChatBarHistoryTest : public ChatBarTest, public ::testing::WithParamInterface<HistoryCase>
{
};

TEST_P(ChatBarHistoryTest, KeepsTheLastEightOncePerUser)
{
    const HistoryCase& c = GetParam();
    std::vector<IClientUserItem*> told;
    for (DWORD dwUserID : c.targets)
    {
        m_Bar.SetChatTargetUser(User(dwUserID));
        told.push_back(User(dwUserID));
    }
    EXPECT_EQ(HistoryIds(), c.history);
    EXPECT_EQ(m_Sink.m_Targets, told) << "the sink hears every change, none included";
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), User(c.targets.back()));
    EXPECT_EQ(m_Bar.GetChatTargetUserID(), c.targets.back());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ChatBarHistoryTest,
    ::testing::Values(HistoryCase{"NineKeepEight", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 3, 4, 5, 6, 7, 8, 9}},
                      HistoryCase{"OlderOneMovesToTheEnd", {1, 2, 3, 1}, {2, 3, 1}},
                      HistoryCase{"SameOneTwice", {1, 2, 3, 3}, {1, 2, 3}},
                      HistoryCase{"FullAndRepeatedStaysEight", {1, 2, 3, 4, 5, 6, 7, 8, 1}, {2, 3, 4, 5, 6, 7, 8, 1}},
                      HistoryCase{"DroppedOneComesBackNewest", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, {3, 4, 5, 6, 7, 8, 9, 1}},
                      HistoryCase{"NoTargetLeavesTheHistory", {1, 0, 2, 0}, {1, 2}},
                      HistoryCase{"OnlyNone", {0}, {}}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return info.param.pszName; });

TEST_F(ChatBarTest, AnotherItemOfTheSameUserReplacesItsEntry)
{
    CFakeUserItem again(2, L"用户2 again");
    m_Bar.SetChatTargetUser(User(1));
    m_Bar.SetChatTargetUser(User(2));
    m_Bar.SetChatTargetUser(User(3));
    m_Bar.SetChatTargetUser(&again);
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{1, 3, 2}));
    EXPECT_EQ(m_Bar.GetHistoryItem(2), &again);
}

TEST_F(ChatBarTest, LeavingUsersGoFromTheHistoryAndOnlyTheTargetIsTold)
{
    for (DWORD id : {1, 2, 3})
        m_Bar.SetChatTargetUser(User(id));
    m_Sink.m_Targets.clear();

    m_Bar.DeleteUserItem(User(1));
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{2, 3}));
    EXPECT_TRUE(m_Sink.m_Targets.empty()) << "not the target: nobody is told";
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), User(3));

    m_Bar.DeleteUserItem(User(7));
    m_Bar.DeleteUserItem(nullptr);
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{2, 3}));
    EXPECT_TRUE(m_Sink.m_Targets.empty());

    m_Bar.DeleteUserItem(User(3));
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{2}));
    EXPECT_EQ(m_Sink.m_Targets, (std::vector<IClientUserItem*>{nullptr}));
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), nullptr);
    EXPECT_EQ(m_Bar.GetChatTargetUserID(), 0u);
}

TEST_F(ChatBarTest, WithoutASinkChangesAreKeptAllTheSame)
{
    m_Bar.SetChatControlSink(nullptr);
    m_Bar.SetChatTargetUser(User(4));
    Click(CWndChatControl::IDC_CHAT_CLOSE);
    m_Bar.DeleteUserItem(User(4));
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), nullptr);
    EXPECT_TRUE(m_Sink.m_Targets.empty());
}

// ---- Commands and buttons

TEST_F(ChatBarTest, MenuCommandsPickAHistoryEntryOrCancel)
{
    for (DWORD id : {1, 2, 3, 4})
        m_Bar.SetChatTargetUser(User(id));
    m_Sink.m_Targets.clear();

    Command(CWndChatControl::IDM_HISTORY_TARGET + 1);
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), User(2));
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{1, 3, 4, 2}));

    Command(CWndChatControl::IDM_HISTORY_TARGET + 6);   // no seventh entry
    Command(CWndChatControl::IDM_HISTORY_TARGET + 7);
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), User(2));
    EXPECT_EQ(m_Sink.m_Targets, (std::vector<IClientUserItem*>{User(2)}));

    Command(CWndChatControl::IDM_CANCEL_TARGET);
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), nullptr);
    EXPECT_EQ(m_Sink.m_Targets, (std::vector<IClientUserItem*>{User(2), nullptr}));
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{1, 3, 4, 2})) << "cancelling keeps the history";
}

TEST_F(ChatBarTest, CloseButtonOnlyAsksTheOwner)
{
    m_Bar.SetChatTargetUser(User(5));
    m_Sink.m_Targets.clear();
    Click(CWndChatControl::IDC_CHAT_CLOSE);
    EXPECT_EQ(m_Sink.m_Targets, (std::vector<IClientUserItem*>{nullptr}));
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), User(5)) << "the owner decides";
}

TEST_F(ChatBarTest, DestroyingClearsTheTargetButNotTheHistory)
{
    m_Bar.SetChatTargetUser(User(1));
    m_Bar.SetChatTargetUser(User(2));
    m_Sink.m_Targets.clear();
    m_Bar.DestroyWindow();
    EXPECT_EQ(m_Bar.GetChatTargetUserItem(), nullptr);
    EXPECT_EQ(HistoryIds(), (std::vector<DWORD>{1, 2}));
    EXPECT_TRUE(m_Sink.m_Targets.empty());
    // Without a window the bar still keeps targets.
    m_Bar.SetChatTargetUser(User(3));
    EXPECT_EQ(m_Bar.GetChatTargetUserID(), 3u);
}

// ---- The popup menu

struct MenuLine
{
    UINT uID;
    std::wstring strText;   // empty for the separator
    bool bGrayed;
    bool operator==(const MenuLine& other) const
    {
        return uID == other.uID && strText == other.strText && bGrayed == other.bGrayed;
    }
};

void PrintTo(const MenuLine& line, std::ostream* os)
{
    *os << "{" << line.uID << ", \"" << Utf8(line.strText) << "\"" << (line.bGrayed ? ", grey" : "") << "}";
}

struct MenuSnapshot
{
    bool bSeen = false;
    std::vector<MenuLine> lines;
};
MenuSnapshot* g_pSnapshot = nullptr;

BOOL CALLBACK FindMenuWindow(HWND hWnd, LPARAM lParam)
{
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    if (::lstrcmpW(szClass, L"#32768") == 0 && ::IsWindowVisible(hWnd))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hMenuWnd = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindMenuWindow, reinterpret_cast<LPARAM>(&hMenuWnd));
    if (!hMenuWnd || !g_pSnapshot || g_pSnapshot->bSeen)
        return;
    auto hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
    if (!hMenu)
        return;
    g_pSnapshot->bSeen = true;
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
    {
        MENUITEMINFOW info{sizeof(MENUITEMINFOW), MIIM_DATA | MIIM_ID | MIIM_STATE};
        ::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
        auto* pRecord = reinterpret_cast<CSkinMenuItem*>(info.dwItemData);
        MenuLine line{info.wID, L"", (info.fState & MFS_GRAYED) != 0};
        if (pRecord && pRecord->m_MenuItemType == MenuItemType_String)
            line.strText = static_cast<CSkinMenuString*>(pRecord)->m_strString.Str();
        g_pSnapshot->lines.push_back(line);
    }
    ::EndMenu();
}

class ChatBarMenuTest : public ChatBarTest
{
protected:
    // Clicks the control button and reads the popup it shows.
    MenuSnapshot ClickControl()
    {
        MenuSnapshot snapshot;
        g_pSnapshot = &snapshot;
        const UINT_PTR uTimer = ::SetTimer(nullptr, 0, 50, &ReadMenu);
        Click(CWndChatControl::IDC_CHAT_CONTROL);
        ChatTest::Pump(150);   // a bar that shows no menu returns at once
        ::KillTimer(nullptr, uTimer);
        g_pSnapshot = nullptr;
        return snapshot;
    }
};

TEST_F(ChatBarMenuTest, SingleEntryShowsTheGreyNoticeAndCancel)
{
    m_Bar.SetChatTargetUser(User(1));
    const MenuSnapshot menu = ClickControl();
    ASSERT_TRUE(menu.bSeen);
    EXPECT_EQ(menu.lines, (std::vector<MenuLine>{{0, L"没有历史聊天对象", true},
                                                 {0, L"", false},
                                                 {1124, L"取消与 [ 用户1 ] 交谈", false}}));
}

TEST_F(ChatBarMenuTest, EveryOtherEntryWithItsIndex)
{
    for (DWORD id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        m_Bar.SetChatTargetUser(User(id));
    Command(CWndChatControl::IDM_HISTORY_TARGET + 2);   // 5 becomes the newest: 3 4 6 7 8 9 10 5
    const MenuSnapshot menu = ClickControl();
    ASSERT_TRUE(menu.bSeen);
    std::vector<MenuLine> expected;
    const DWORD order[] = {3, 4, 6, 7, 8, 9, 10};
    for (UINT i = 0; i < 7; ++i)
        expected.push_back({1125 + i, L"与 [ 用户" + std::to_wstring(order[i]) + L" ] 交谈", false});
    expected.push_back({0, L"", false});
    expected.push_back({1124, L"取消与 [ 用户5 ] 交谈", false});
    EXPECT_EQ(menu.lines, expected);
}

TEST_F(ChatBarMenuTest, LongNicknamesAreCut)
{
    CFakeUserItem longName(40, std::wstring(100, L'n'));
    m_Bar.SetChatTargetUser(User(1));
    m_Bar.SetChatTargetUser(&longName);
    const MenuSnapshot menu = ClickControl();
    ASSERT_TRUE(menu.bSeen);
    ASSERT_EQ(menu.lines.size(), 3u);
    EXPECT_EQ(menu.lines[2].strText, L"取消与 [ " + std::wstring(63, L'n') + L" ] 交谈");
}

TEST_F(ChatBarMenuTest, NoMenuWithoutATargetOrAHistory)
{
    EXPECT_FALSE(ClickControl().bSeen) << "empty history";
    m_Bar.SetChatTargetUser(User(1));
    m_Bar.SetChatTargetUser(nullptr);
    EXPECT_FALSE(ClickControl().bSeen) << "no target";
}

// ---- Layout and painting

TEST_F(ChatBarTest, TakesTheBackgroundsHeightWithButtonsInTheBottomCorners)
{
    CRect rcBar;
    m_Bar.GetClientRect(&rcBar);
    EXPECT_EQ(rcBar, CRect(0, 0, 400, 24));
    EXPECT_EQ(ChildRect(CWndChatControl::IDC_CHAT_CONTROL), CRect(3, 6, 21, 24));
    EXPECT_EQ(ChildRect(CWndChatControl::IDC_CHAT_CLOSE), CRect(379, 6, 397, 24));
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(m_Bar.GetSafeHwnd(), CWndChatControl::IDC_CHAT_CLOSE)));

    m_Bar.MoveWindow(10, 10, 250, 40);
    EXPECT_EQ(ChildRect(CWndChatControl::IDC_CHAT_CONTROL), CRect(3, 22, 21, 40));
    EXPECT_EQ(ChildRect(CWndChatControl::IDC_CHAT_CLOSE), CRect(229, 22, 247, 40));
}

TEST_F(ChatBarTest, PaintsTheTargetBetweenTheInsets)
{
    auto darkPixels = [&](int xFrom, int xTo) {
        const KivTest::CCapture shot = ChatTest::CaptureClient(m_Bar.GetSafeHwnd());
        int n = 0;
        for (int y = 0; y < shot.m_nHeight; ++y)
            for (int x = xFrom; x < xTo && x < shot.m_nWidth; ++x)
                n += ChatTest::Near(ChatTest::PixelOf(shot, x, y), CHAT_TARGET_TEXT_COLOR, 60);
        return n;
    };
    EXPECT_EQ(darkPixels(22, 360), 0) << "no target, no text";
    const int nButtonInk = darkPixels(0, 22);

    CFakeUserItem longName(40, std::wstring(200, L'W'));
    m_Bar.SetChatTargetUser(&longName);
    EXPECT_GT(darkPixels(22, 360), 60) << "the target's text";
    EXPECT_EQ(darkPixels(0, 22), nButtonInk) << "nothing left of the inset but the button";
    EXPECT_EQ(darkPixels(361, 378), 0) << "a long name ends before the right inset";

    const KivTest::CCapture shot = ChatTest::CaptureClient(m_Bar.GetSafeHwnd());
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\chat_target_bar.png");
    EXPECT_EQ(ChatTest::PixelOf(shot, 200, 0), RGB(0x9D, 0xBA, 0xD6)) << "the tiled background's border";
    EXPECT_EQ(ChatTest::PixelOf(shot, 370, 23), ChatTest::PixelOf(shot, 30, 23)) << "tiled across the width";
}

} // namespace
