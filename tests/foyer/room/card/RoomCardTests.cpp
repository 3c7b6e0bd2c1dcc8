// The user card from the room's user list: a double click on a user's row shows the card
// for that user left of the list at the cursor's height, once made and kept; in an
// anti-cheat room the card gets the anonymous user the room keeps.
#include <winsock2.h>
#include <windows.h>

#include <commctrl.h>

#include "lobby/room/DlgUserInfoCard.h"
#include "tests/foyer/room/view/RoomViewTestSupport.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"

namespace RoomTest
{
namespace
{
// The card is a popup: its owner is the room's top-level window, the frame.
BOOL CALLBACK FindCard(HWND hWnd, LPARAM lParam)
{
    if (dynamic_cast<CDlgUserInfoCard*>(CWnd::FromHandlePermanent(hWnd)) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

class RoomCard : public RoomViewTest
{
protected:
    CRoomView* ServeWith(const RoomWire::tagPeerUser& other, DWORD dwServerRule)
    {
        CRoomView* pView = EnterRoom();
        if (pView == nullptr)
            return nullptr;
        tagRoomScript script;
        script.dwServerRule = dwServerRule;
        script.Users.push_back(OwnUser());
        script.Users.push_back(other);
        return ServeRoom(script) ? pView : nullptr;
    }

    static RoomWire::tagPeerUser Other()
    {
        RoomWire::tagPeerUser user;
        user.dwUserID = 2002;
        user.dwGameID = 882002;
        user.strNickName = L"牛魔王";
        user.wTableID = 2;
        user.wChairID = 1;
        user.cbUserStatus = US_SIT;
        user.lScore = 7002;
        user.dwWinCount = 7;
        user.strUnderWrite = L"今天手气好";
        return user;
    }

    // Double clicks the user's row with the cursor at its centre; the card the room shows
    // (null when none).
    CDlgUserInfoCard* DoubleClick(CRoomView* pView, IClientUserItem* pItem, POINT& ptCursor)
    {
        CUserListControl& list = pView->GetUserListControl();
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = reinterpret_cast<LPARAM>(pItem);
        const int nRow = static_cast<int>(::SendMessageW(list.m_hWnd, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                                          reinterpret_cast<LPARAM>(&find)));
        EXPECT_GE(nRow, 0) << "the user's row";
        if (nRow < 0)
            return nullptr;
        RECT rcRow{};
        rcRow.left = LVIR_BOUNDS;
        ::SendMessageW(list.m_hWnd, LVM_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rcRow));
        POINT ptRow{(rcRow.left + rcRow.right) / 2, (rcRow.top + rcRow.bottom) / 2};
        ptCursor = ptRow;
        ::ClientToScreen(list.m_hWnd, &ptCursor);
        ::SetCursorPos(ptCursor.x, ptCursor.y);
        ::GetCursorPos(&ptCursor);
        const LPARAM lPoint = MAKELPARAM(ptRow.x, ptRow.y);
        ::SendMessageW(list.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        ::SendMessageW(list.m_hWnd, WM_LBUTTONUP, 0, lPoint);
        ::SendMessageW(list.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, lPoint);
        ::SendMessageW(list.m_hWnd, WM_LBUTTONUP, 0, lPoint);
        HWND hCard = nullptr;
        KivTest::PumpUntil([&] {
            hCard = nullptr;
            ::EnumThreadWindows(::GetCurrentThreadId(), FindCard, reinterpret_cast<LPARAM>(&hCard));
            return hCard != nullptr && ::IsWindowVisible(hCard) &&
                   dynamic_cast<CDlgUserInfoCard*>(CWnd::FromHandlePermanent(hCard))->GetUserItem() == pItem;
        }, 10000);
        EXPECT_EQ(::GetWindow(hCard, GW_OWNER), ::GetAncestor(pView->m_hWnd, GA_ROOT));
        return hCard != nullptr ? dynamic_cast<CDlgUserInfoCard*>(CWnd::FromHandlePermanent(hCard)) : nullptr;
    }
};
} // namespace

TEST_F(RoomCard, ADoubleClickShowsTheUsersCardLeftOfTheListAtTheCursor)
{
    CRoomView* pView = ServeWith(Other(), 0);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pOther = pView->GetUserManager()->SearchUserByUserID(2002);
    IClientUserItem* pOwn = pView->GetUserManager()->SearchUserByUserID(kOwnUserID);
    ASSERT_TRUE(pOther != nullptr && pOwn != nullptr);
    ASSERT_TRUE(WaitFor([&] { return pView->GetUserListControl().GetItemCount() == 2; }));

    POINT ptCursor{};
    CDlgUserInfoCard* pCard = DoubleClick(pView, pOther, ptCursor);
    ASSERT_NE(pCard, nullptr);
    EXPECT_TRUE(::IsWindowVisible(pCard->m_hWnd));
    EXPECT_EQ(pCard->GetUserItem(), pOther);
    RECT rcCard{}, rcList{};
    ::GetWindowRect(pCard->m_hWnd, &rcCard);
    ::GetWindowRect(pView->GetUserListControl().m_hWnd, &rcList);
    EXPECT_EQ(rcCard.right, rcList.left);
    EXPECT_EQ(rcCard.top, ptCursor.y);
    KivTest::CaptureWindow(pCard->m_hWnd).SavePng(KivTest::ScreenshotFolder() + L"\\room_user_card.png");

    // The same card for the next user.
    CDlgUserInfoCard* pAgain = DoubleClick(pView, pOwn, ptCursor);
    EXPECT_EQ(pAgain, pCard);
    EXPECT_EQ(pCard->GetUserItem(), pOwn);
}

TEST_F(RoomCard, InAnAntiCheatRoomTheCardHasTheAnonymousUser)
{
    CRoomView* pView = ServeWith(Other(), CTableGridView::SR_AVERT_CHEAT_MODE);
    ASSERT_NE(pView, nullptr);
    IClientUserItem* pOther = pView->GetUserManager()->SearchUserByUserID(2002);
    ASSERT_NE(pOther, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pView->GetUserListControl().GetItemCount() == 2; }));

    POINT ptCursor{};
    CDlgUserInfoCard* pCard = DoubleClick(pView, pOther, ptCursor);
    ASSERT_NE(pCard, nullptr);
    ASSERT_EQ(pCard->GetUserItem(), pOther);
    CDlgUserInfoCard::tagCardText texts[CDlgUserInfoCard::kMaxTexts];
    ASSERT_EQ(CDlgUserInfoCard::BuildCardTexts(pCard->GetUserItem(), nullptr, 0, 0, texts), 10);
    EXPECT_STREQ(texts[0].szText, L"玩家昵称：游戏玩家");
    EXPECT_STREQ(texts[1].szText, L"用 户 ID：0");
    EXPECT_STREQ(texts[3].szText, L"个性签名：");
    EXPECT_STREQ(texts[4].szText, L"元宝：0");
    EXPECT_STREQ(texts[7].szText, L"战绩：赢0，输0，和0，逃0");
}

} // namespace RoomTest
