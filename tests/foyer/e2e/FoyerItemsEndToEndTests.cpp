// Game items in a room end to end: the lobby's frame, mission and room in this process,
// the stand-in server a real process on 127.0.0.1 whose log says what the room sent. The
// item bar fills from the room's items; its buy dialog is opened by a click on an icon and
// bought from, the horn dialog from the room's horn button; the server's answers come back
// into the room.
#include "tests/foyer/e2e/RoomEndToEndSupport.h"

#include "items/Wares.h"
#include "lobby-controls/expression/Expression.h"
#include "lobby/room/res/RoomViewResource.h"
#include "tests/support/Capture.h"
#include "tools/windriver/WinDriver.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace
{
using namespace EndToEnd;

constexpr LPCWSTR kOwnNick = L"试玩玩家"; // "demo" of the sample: a member, 300000 in the safe
constexpr SCORE kOwnSafe = 300000;
// The bar's geometry the room gives it: the props row at 5, the gifts 36 lower, icons 30
// wide, 5 into their 40-pixel columns.
constexpr int kIconTop = 5;
constexpr int kRowPitch = 36;
constexpr int kColumnPitch = 40;
constexpr int kIconLeft = 5;

// Double score card (a prop) 2000, beer 100 and a car 5000 (gifts; members pay 80 %), a
// small horn 20, flowers only outside rooms.
const std::string kItems = "items = 14:2000, 5:100:80, 18:20, 13:50:100:2, 1:5000:80\n";

std::wstring TextOf(CRichEditMessage& view)
{
    CString text;
    view.GetTextRange(0, -1, text);
    return static_cast<LPCWSTR>(text);
}

class RoomItemsEndToEnd : public RoomLobbyTest
{
protected:
    // The chat output writes texts through the expressions.
    void SetUp() override
    {
        m_Expressions.LoadExpression();
        RoomLobbyTest::SetUp();
    }

    // 道具房: items and a user to give to; 防作弊房: the same in an anti-cheat room; 断线房:
    // the server drops the link when a purchase comes.
    std::string ScenarioAddition() const override
    {
        return "[room]\nserver-id = 81\nkind-id = 301\nsort-id = 11\nname = 道具房\ntables = 6\n" + kItems +
               "[room-user]\nroom = 81\nuser-id = 81001\ngame-id = 91001\nnick = \"小红\"\n"
               "[room]\nserver-id = 82\nkind-id = 301\nsort-id = 12\nname = 防作弊房\ntables = 6\n"
               "server-rule = 64\n" + kItems +
               "[room-user]\nroom = 82\nuser-id = 82001\ngame-id = 92001\nnick = \"阿强\"\n"
               "[room]\nserver-id = 83\nkind-id = 301\nsort-id = 13\nname = 断线房\ntables = 6\n" + kItems +
               "event = on 3/300 close\n";
    }

    // The server's log lines holding every word, in any order.
    size_t ServerLines(const std::vector<std::string>& words) const
    {
        size_t n = 0;
        for (const std::string& line : m_Server.LogLines())
        {
            bool bAll = true;
            for (const std::string& word : words)
                bAll = bAll && line.find(word) != std::string::npos;
            n += bAll ? 1 : 0;
        }
        return n;
    }
    // The log's last lines, for a failure's message.
    std::string LogTail() const
    {
        const std::vector<std::string> lines = m_Server.LogLines();
        std::string tail;
        for (size_t i = lines.size() > 10 ? lines.size() - 10 : 0; i < lines.size(); ++i)
            tail += "\n  server: " + lines[i];
        return tail;
    }
    size_t Purchases(WORD wServerID) const
    {
        return ServerLines({"room " + std::to_string(wServerID) + " request ", " 3/300 70 "});
    }

    // A click on the bar's icon (row: 0 props, 1 gifts) as the mouse gives it: the bar
    // lies out of sight, so the buttons come as its messages.
    static void ClickBarIcon(CWaresCtrl& bar, int nRow, int nColumn)
    {
        const int x = bar.GetMargin() + nColumn * kColumnPitch + kIconLeft + 15;
        const int y = kIconTop + nRow * kRowPitch + 15;
        ::SendMessageW(bar.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        ::SendMessageW(bar.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // The shared buy dialog, open for that item.
    static CDlgBuyProperty* BuyDialogFor(WORD wIndex)
    {
        CDlgBuyProperty* pDialog = nullptr;
        PumpUntil(
            [&] {
                pDialog = CDlgBuyProperty::GetInstance();
                return pDialog != nullptr && pDialog->m_hWnd != nullptr && ::IsWindowVisible(pDialog->m_hWnd) &&
                       pDialog->GetWaresItem() != nullptr && pDialog->GetWaresItem()->GetPropertyInfo()->wIndex == wIndex;
            },
            5000);
        return pDialog != nullptr && pDialog->GetWaresItem() != nullptr &&
                       pDialog->GetWaresItem()->GetPropertyInfo()->wIndex == wIndex
                   ? pDialog
                   : nullptr;
    }

    // The count typed, OK pressed: the dialog closes once the room took the purchase.
    static ::testing::AssertionResult Buy(CDlgBuyProperty* pDialog, const std::wstring& strCount)
    {
        const HWND hDialog = pDialog->m_hWnd;
        if (!WinDriver::SetText(::GetDlgItem(hDialog, CDlgBuyProperty::IDC_COUNT), strCount))
            return ::testing::AssertionFailure() << "no count edit";
        if (!WinDriver::ClickButton(::GetDlgItem(hDialog, IDOK)))
            return ::testing::AssertionFailure() << "OK did not click";
        if (!PumpUntil([&] { return ::IsWindow(hDialog) == FALSE || !::IsWindowVisible(hDialog); }, 5000))
            return ::testing::AssertionFailure() << "the dialog stayed";
        return ::testing::AssertionSuccess();
    }

    static std::wstring WindowText(HWND hWnd)
    {
        WCHAR szText[64] = L"";
        ::GetWindowTextW(hWnd, szText, ARRAYSIZE(szText));
        return szText;
    }

    CExpressionManager m_Expressions;
};

// The bar shows the room's props and gifts but neither the horn nor what rooms do not
// sell; a beer for oneself and a car for the user selected in the list are bought from the
// dialog a click on their icons opens, each sent once, and the safe follows the server.
TEST_F(RoomItemsEndToEnd, TheBarShowsTheItemsOnSaleAndItsDialogBuysForOneselfAndForAnother)
{
    CRoomView* pRoom = EnterRoom(L"道具房");
    ASSERT_NE(nullptr, pRoom);
    CWaresCtrl& bar = pRoom->GetWaresBar();
    ASSERT_EQ(1, bar.GetPropCount());
    ASSERT_EQ(2, bar.GetGiftCount());
    EXPECT_EQ(14, bar.GetPropItem(0)->GetPropertyInfo()->wIndex);
    EXPECT_EQ(5, bar.GetGiftItem(0)->GetPropertyInfo()->wIndex);
    EXPECT_EQ(1, bar.GetGiftItem(1)->GetPropertyInfo()->wIndex);
    ASSERT_NE(nullptr, CWaresManager::GetInstance()->GetPropertyItem(18)) << "the horn is the manager's";
    IClientUserItem* pMe = pRoom->GetMeUserItem();
    ASSERT_EQ(kOwnSafe, pMe->GetUserInsure());

    // Two beers for oneself: a member's 80 each.
    ClickBarIcon(bar, 1, 0);
    CDlgBuyProperty* pDialog = BuyDialogFor(5);
    ASSERT_NE(nullptr, pDialog) << "the click opened no buy dialog";
    WinDriver::SetText(::GetDlgItem(pDialog->m_hWnd, CDlgBuyProperty::IDC_TARGET), kOwnNick);
    ASSERT_TRUE(Buy(pDialog, L"2"));
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserInsure() == kOwnSafe - 160; }, 10000))
        << "the safe did not follow the purchase";
    EXPECT_TRUE(PumpUntil([&] { return m_Boxes.Shown(L"道具购买成功！花费 160 元宝。"); }, 5000));
    EXPECT_EQ(1u, ServerLines({"room 81 request ", " 3/300 70 index=5 count=2 target=\"试玩玩家\""}));
    EXPECT_EQ(1u, ServerLines({"room 81 buy ", " item 5 count 2 to \"试玩玩家\" ok cost 160 safe 299840"}));

    // A car for 小红: the row selected in the room's list names the receiver.
    ClickBarIcon(bar, 1, 1);
    pDialog = BuyDialogFor(1);
    ASSERT_NE(nullptr, pDialog);
    CUserListControl& list = pRoom->GetUserListControl();
    int nRow = -1;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (reinterpret_cast<IClientUserItem*>(list.GetItemData(i))->GetUserID() == 81001)
            nRow = i;
    ASSERT_GE(nRow, 0);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list.m_hWnd, LVM_SETITEMSTATE, nRow, reinterpret_cast<LPARAM>(&item));
    ASSERT_TRUE(PumpUntil([&] { return WindowText(::GetDlgItem(pDialog->m_hWnd, CDlgBuyProperty::IDC_TARGET)) == L"小红"; },
                          5000))
        << "the selected user is not the receiver";
    ASSERT_TRUE(Buy(pDialog, L"1"));
    ASSERT_TRUE(PumpUntil([&] { return pMe->GetUserInsure() == kOwnSafe - 160 - 4000; }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return m_Boxes.Shown(L"赠送成功！您为 [ 小红 ] 购买了道具，花费 4000 元宝。"); }, 5000));
    EXPECT_EQ(1u, ServerLines({"room 81 request ", " 3/300 70 index=1 count=1 target=\"小红\""}));
    EXPECT_EQ(2u, Purchases(81));
}

// An anti-cheat room refuses a gift with its text before anything is sent; a gift that
// reaches the server anyway is refused there with the same text, and the own purchase goes.
TEST_F(RoomItemsEndToEnd, AnAntiCheatRoomRefusesAGiftWithItsText)
{
    CRoomView* pRoom = EnterRoom(L"防作弊房");
    ASSERT_NE(nullptr, pRoom);
    WCHAR szMessage[128] = L"";
    EXPECT_FALSE(pRoom->CheckBuyProperty(L"阿强", 5, szMessage));
    EXPECT_STREQ(L"防作弊场不允许赠送礼物！", szMessage);
    EXPECT_EQ(0u, Purchases(82));

    ASSERT_TRUE(pRoom->PerformBuyProperty(L"阿强", 1, 5));
    EXPECT_TRUE(PumpUntil([&] { return m_Boxes.Shown(L"防作弊场不允许赠送礼物！"); }, 10000));
    EXPECT_EQ(1u, ServerLines({"room 82 buy ", " to \"阿强\" fail anti-cheat"}));
    EXPECT_EQ(kOwnSafe, pRoom->GetMeUserItem()->GetUserInsure());
    ASSERT_TRUE(pRoom->PerformBuyProperty(kOwnNick, 1, 5));
    EXPECT_TRUE(PumpUntil([&] { return pRoom->GetMeUserItem()->GetUserInsure() == kOwnSafe - 80; }, 10000));
}

// The horn dialog from the room's horn button sends 3/305 once; the server's trumpet comes
// back into the room's chat under the own name.
TEST_F(RoomItemsEndToEnd, AHornFromItsDialogReachesTheRoomAsTheTrumpet)
{
    CRoomView* pRoom = EnterRoom(L"道具房");
    ASSERT_NE(nullptr, pRoom);
    const std::wstring strHorn = L"今晚八点三号桌，不见不散";
    ASSERT_TRUE(WinDriver::ClickButton(::GetDlgItem(pRoom->m_hWnd, IDC_ROOM_TRUMPET)));
    ASSERT_TRUE(PumpUntil(
        [&] {
            return pRoom->GetTrumpetDialog() != nullptr && pRoom->GetTrumpetDialog()->m_hWnd != nullptr &&
                   ::IsWindowVisible(pRoom->GetTrumpetDialog()->m_hWnd);
        },
        5000))
        << "no horn dialog";
    const HWND hDialog = pRoom->GetTrumpetDialog()->m_hWnd;
    EXPECT_EQ(L"发送小喇叭消息", WindowText(hDialog));
    ASSERT_TRUE(WinDriver::SetText(::GetDlgItem(hDialog, CDlgTrumpetItem::IDC_CONTENT), strHorn));
    PumpAsTheLobbyDoes(200);
    WinDriver::SaveScreenshot(KivTest::ScreenshotFolder() + L"\\room_items_horn_dialog.png", hDialog);
    ASSERT_TRUE(WinDriver::ClickButton(::GetDlgItem(hDialog, IDOK)));

    CRichEditMessage& chat = pRoom->GetChatMessage();
    ASSERT_TRUE(PumpUntil([&] { return TextOf(chat).find(strHorn) != std::wstring::npos; }, 10000))
        << "the trumpet is not in the room's chat" << LogTail();
    const std::wstring strChat = TextOf(chat);
    const size_t nName = strChat.find(kOwnNick);
    ASSERT_NE(std::wstring::npos, nName);
    EXPECT_NE(std::wstring::npos, strChat.find(L"发小喇叭", nName));
    EXPECT_EQ(1u, ServerLines({"room 81 request ", " 3/305 519 area=4 index=18 ", "今晚八点三号桌"}));
    EXPECT_FALSE(::IsWindowVisible(hDialog));

    // For a person to look at: the room with the horn in its chat, and its item bar as it
    // draws itself (the room keeps the bar out of sight).
    PumpAsTheLobbyDoes(500);
    const std::wstring folder = KivTest::ScreenshotFolder();
    EXPECT_TRUE(WinDriver::SaveScreenshot(folder + L"\\room_items_horn_chat.png", m_pFrame->m_hWnd));
    CWaresCtrl& bar = pRoom->GetWaresBar();
    RECT rcBar{};
    ::GetClientRect(bar.m_hWnd, &rcBar);
    ASSERT_GT(rcBar.right, 0);
    // The bar laid at its place, 10000 pixels in: moved into sight for the picture only.
    RECT rcScreen{};
    ::GetWindowRect(bar.m_hWnd, &rcScreen);
    POINT ptAt{rcScreen.left, rcScreen.top};
    ::ScreenToClient(pRoom->m_hWnd, &ptAt);
    EXPECT_GE(ptAt.x, 10000) << "the bar is out of sight";
    ::SetWindowPos(bar.m_hWnd, HWND_TOP, ptAt.x - 10000, ptAt.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    PumpAsTheLobbyDoes(300);
    EXPECT_TRUE(WinDriver::SaveScreenshot(folder + L"\\room_items_bar.png", bar.m_hWnd));
    EXPECT_TRUE(WinDriver::SaveScreenshot(folder + L"\\room_items_room_with_bar.png", m_pFrame->m_hWnd));
    ::SetWindowPos(bar.m_hWnd, nullptr, ptAt.x, ptAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The server drops the link when the purchase comes: the room says the link is gone, a
// second try is refused before it is sent, and the room entered again sends nothing of it.
TEST_F(RoomItemsEndToEnd, ADroppedLinkAfterAPurchaseSendsItNeverAgain)
{
    CRoomView* pRoom = EnterRoom(L"断线房");
    ASSERT_NE(nullptr, pRoom);
    ClickBarIcon(pRoom->GetWaresBar(), 1, 0);
    CDlgBuyProperty* pDialog = BuyDialogFor(5);
    ASSERT_NE(nullptr, pDialog);
    WinDriver::SetText(::GetDlgItem(pDialog->m_hWnd, CDlgBuyProperty::IDC_TARGET), kOwnNick);
    m_Boxes.m_nYesNo = IDNO; // keep the room when asked
    ASSERT_TRUE(Buy(pDialog, L"1"));
    ASSERT_TRUE(PumpUntil([&] { return pRoom->GetServiceStatus() == 5; }, 10000)) << "the link did not drop";
    EXPECT_TRUE(m_Boxes.Shown(L"与游戏服务器的连接已经中断，是否关闭当前游戏房间？"));
    EXPECT_EQ(1u, Purchases(83));
    EXPECT_FALSE(pRoom->PerformBuyProperty(kOwnNick, 1, 5));
    EXPECT_TRUE(m_Boxes.Shown(L"与游戏服务器的连接中断了，道具购买失败！"));

    // Closed and entered again: a chat goes out and comes back, and no purchase with it.
    ::SendMessageW(pRoom->m_hWnd, WM_COMMAND, IDM_ROOM_CLOSE, 0);
    ASSERT_TRUE(PumpUntil([this] { return Room() == nullptr; }, 10000));
    pRoom = EnterRoom(L"断线房");
    ASSERT_NE(nullptr, pRoom);
    ASSERT_TRUE(pRoom->SendChatPacket(0, L"我回来了", RGB(0, 0, 0)));
    ASSERT_TRUE(PumpUntil([&] { return TextOf(pRoom->GetChatMessage()).find(L"我回来了") != std::wstring::npos; },
                          10000))
        << LogTail();
    EXPECT_EQ(1u, Purchases(83)) << "the purchase went out again";
    EXPECT_EQ(pRoom->GetMeUserItem()->GetUserInsure(), kOwnSafe) << "nothing was charged";
}
} // namespace
