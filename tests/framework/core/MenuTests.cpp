// Owner-drawn popup menus: WM_MEASUREITEM and WM_DRAWITEM of the owner reach the CMenu
// being tracked; without such an object they stay with the owner.
#include <windows.h>

#include <vector>

#include "CoreTestSupport.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Wnd.h"

namespace {

// Tracks popup menus with two owner-drawn items and checks which object was asked to measure and
// draw them. TrackPopupMenu blocks until the menu closes, so a timer on the owner window, served
// by the menu's own loop, dismisses it once two draws are recorded. Menu and owner each keep a
// record of the calls that reached them, and the tests compare these afterwards. The last test
// tracks nothing and covers the ownership of menu handles.
class COwnerDrawnMenu : public CMenu
{
public:
    std::vector<ULONG_PTR> m_Measured;
    std::vector<ULONG_PTR> m_Drawn;

    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override
    {
        m_Measured.push_back(lpMIS->itemData);
        lpMIS->itemWidth = 90;
        lpMIS->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override
    {
        m_Drawn.push_back(lpDIS->itemData);
        ::FillRect(lpDIS->hDC, &lpDIS->rcItem, static_cast<HBRUSH>(::GetStockObject(DKGRAY_BRUSH)));
    }
};

// Owns the popup; dismisses it once something was drawn (or after a while).
class CMenuOwner : public CWnd
{
public:
    // Null makes OnTimer wait for the owner's own draw count instead.
    std::vector<ULONG_PTR>* m_pDrawn = nullptr;   // what to wait for
    int m_nOwnMeasures = 0;
    int m_nOwnDraws = 0;
    int m_nTicks = 0;
    bool m_bCancelPosted = false;

protected:
    void OnTimer(UINT_PTR) override
    {
        ++m_nTicks;
        bool bDrawn = m_pDrawn ? m_pDrawn->size() >= 2 : m_nOwnDraws >= 2;
        // At 30 ms a tick, 100 ticks give up after about 3 seconds, inside the 5 seconds that
        // Track allows.
        if (!bDrawn && m_nTicks < 100)
            return;
        // The first pass posts the cancel message; if the menu is still up at a later tick,
        // EndMenu closes it.
        if (!m_bCancelPosted)
        {
            // The menu loop ends on a posted cancel-mode message.
            PostMessage(WM_CANCELMODE);
            m_bCancelPosted = true;
        }
        else
        {
            ::EndMenu();
        }
    }
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMIS) override
    {
        ++m_nOwnMeasures;
        lpMIS->itemWidth = 90;
        lpMIS->itemHeight = 22;
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT) override { ++m_nOwnDraws; }
};

class MenuTest : public LeakCheckTest
{
protected:
    void SetUp() override
    {
        LeakCheckTest::SetUp();
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, L"menu owner", WS_POPUP | WS_VISIBLE,
                                     CRect(100, 100, 400, 300), nullptr, 0));
        // TrackPopupMenu expects its owner in the foreground; the pump lets the activation
        // messages be handled before a menu opens.
        m_Owner.SetForegroundWindow();
        CoreTest::Pump(50);
    }
    void TearDown() override
    {
        m_Owner.DestroyWindow();
        LeakCheckTest::TearDown();
    }

    void Track(CMenu& menu)
    {
        // With MF_OWNERDRAW the last argument is no text but a value that comes back as itemData,
        // so two distinct values tell the items apart.
        ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, 101, reinterpret_cast<LPCWSTR>(0x1111)));
        ASSERT_TRUE(menu.AppendMenu(MF_OWNERDRAW, 102, reinterpret_cast<LPCWSTR>(0x2222)));
        // Must run before TrackPopupMenu, which does not return while the menu is open.
        m_Owner.SetTimer(1, 30);
        const DWORD dwStart = ::GetTickCount();
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 150, 150, &m_Owner);
        m_Owner.KillTimer(1);
        // The unsigned difference stays right even if the tick count wraps in between.
        EXPECT_LT(::GetTickCount() - dwStart, 5000u) << "the menu was dismissed";
        EXPECT_TRUE(m_Owner.m_bCancelPosted);
    }

    CMenuOwner m_Owner;
};

TEST_F(MenuTest, OwnerDrawnItemsReachTheTrackedMenu)
{
    COwnerDrawnMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
    m_Owner.m_pDrawn = &menu.m_Drawn;
    Track(menu);

    const std::vector<ULONG_PTR> both = {0x1111, 0x2222};
    EXPECT_EQ(menu.m_Measured, both) << "each item measured once, with its item data";
    // A repaint may draw an item again, so the draws are checked by a minimum and the first entry,
    // not by an exact list.
    ASSERT_GE(menu.m_Drawn.size(), 2u);
    EXPECT_EQ(menu.m_Drawn[0], 0x1111u);
    EXPECT_EQ(m_Owner.m_nOwnMeasures, 0);
    EXPECT_EQ(m_Owner.m_nOwnDraws, 0);
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_EQ(menu.m_hMenu, nullptr);
}

// m_pDrawn stays null here, so the owner's own draws end the menu.
TEST_F(MenuTest, AMenuClassWithoutHandlersLeavesItemsToTheOwner)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    Track(menu);
    EXPECT_EQ(m_Owner.m_nOwnMeasures, 2);
    EXPECT_GE(m_Owner.m_nOwnDraws, 2);
}

TEST_F(MenuTest, HandlesAreOwnedOnlyWhenTakenOver)
{
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 5, L"大厅");
    {
        CMenu* pTemp = CMenu::FromHandle(hMenu);
        ASSERT_NE(pTemp, nullptr);
        EXPECT_EQ(CMenu::FromHandlePermanent(hMenu), nullptr);
        CString str;
        EXPECT_EQ(pTemp->GetMenuString(5, str, MF_BYCOMMAND), 2);
        EXPECT_EQ(str, CString(L"大厅"));
        // There is no item 6: the length is 0 and the text of the previous call is cleared from
        // the string.
        EXPECT_EQ(pTemp->GetMenuString(6, str, MF_BYCOMMAND), 0);
        EXPECT_TRUE(str.IsEmpty());
    }
    // Frees the temporary object behind pTemp, so it runs only after that pointer has gone out of
    // scope.
    CMenu::DeleteTempMap();
    {
        CMenu owner;
        ASSERT_TRUE(owner.Attach(hMenu));
        CMenu other;
        EXPECT_FALSE(other.Attach(hMenu)) << "one object per menu";
        EXPECT_FALSE(other.Attach(nullptr));
    }
    EXPECT_FALSE(::IsMenu(hMenu)) << "the attached object destroyed its menu";
}

} // namespace
