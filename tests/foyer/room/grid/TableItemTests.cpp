// Table items and the grid's table operations: seats, flags, empty chairs, the interfaces'
// identities, and every table and chair index from outside checked.
#include <windows.h>

#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "lobby/room/TableItem.h"

namespace {

using KivTest::CFakeUserItem;

// Works on items with no grid behind them, so the seat and flag rules are checked alone. The steps
// build on each other: the seats filled first decide the counts expected later.
TEST(TableItem, StartsEmptyAndKeepsSeatsBelowItsChairCount)
{
    CTableItem item;
    // Starts at 0, which is a valid chair number, so finding TABLE_INVALID_ID afterwards proves
    // that the call wrote it.
    WORD wFirst = 0;
    EXPECT_EQ(item.GetNullChairCount(wFirst), 0);
    EXPECT_EQ(wFirst, TABLE_INVALID_ID);
    EXPECT_EQ(item.GetHoverChair(), TABLE_INVALID_ID);
    EXPECT_FALSE(item.GetMouseDown() || item.GetPlayFlag() || item.GetLockerFlag() || item.GetAppointmentFlag() ||
                 item.GetFocusFrame());

    // Without a grid the item still keeps its seats (it has no one to ask for a redraw).
    EXPECT_FALSE(item.InitTableItem(3, 4, nullptr));
    // The call returned false and still stored the table number, so false from InitTableItem does
    // not mean that the item is unchanged.
    EXPECT_EQ(item.GetTableID(), 3);
    CFakeUserItem a(1, L"a"), b(2, L"b");
    EXPECT_TRUE(item.SetClientUserItem(0, &a));
    EXPECT_TRUE(item.SetClientUserItem(2, &b));
    // Four chairs make 0 to 3 valid. 4 is the first number past them and 0xFFFF the largest a WORD
    // can hold.
    EXPECT_FALSE(item.SetClientUserItem(4, &a));
    EXPECT_FALSE(item.SetClientUserItem(0xFFFF, &a));
    EXPECT_EQ(item.GetClientUserItem(0), &a);
    EXPECT_EQ(item.GetClientUserItem(4), nullptr);
    EXPECT_EQ(item.GetClientUserItem(0xFFFF), nullptr);
    // Chairs 0 and 2 are taken, which leaves 1 and 3: two empty chairs, the lowest being 1.
    EXPECT_EQ(item.GetNullChairCount(wFirst), 2);
    EXPECT_EQ(wFirst, 1);
    // User a already sits in chair 0. The item accepts the same user in a second chair, so keeping
    // users unique is up to the caller.
    EXPECT_TRUE(item.SetClientUserItem(1, &a));
    EXPECT_TRUE(item.SetClientUserItem(3, &b));
    EXPECT_EQ(item.GetNullChairCount(wFirst), 0);
    EXPECT_EQ(wFirst, TABLE_INVALID_ID);
    // A null user empties the chair and counts as success.
    EXPECT_TRUE(item.SetClientUserItem(2, nullptr));
    EXPECT_EQ(item.GetNullChairCount(wFirst), 1);
    EXPECT_EQ(wFirst, 2);

    item.SetTableStatus(true, true, false);
    EXPECT_TRUE(item.GetPlayFlag());
    EXPECT_TRUE(item.GetLockerFlag());
    // Changes the appointment flag alone; the play flag set by SetTableStatus must survive it.
    item.SetAppointmentFlag(true);
    EXPECT_TRUE(item.GetAppointmentFlag());
    EXPECT_TRUE(item.GetPlayFlag());

    // A chair count above 100 keeps 100 chairs.
    CTableItem big;
    // The limit must hold for the seat check as well as for the reported count: 99 is the last
    // seat and 100 the first refused.
    big.InitTableItem(0, 500, nullptr);
    EXPECT_EQ(big.GetChairCount(), TABLE_MAX_CHAIR);
    EXPECT_FALSE(big.SetClientUserItem(100, &a));
    EXPECT_TRUE(big.SetClientUserItem(99, &a));
}

TEST(TableItem, AnswersItsInterfacesByTheVersionRule)
{
    // Made with new because the Release at the end deletes it. An item on the stack must not get
    // that call, and pItem is invalid after it.
    auto* pItem = new CTableItem;
    EXPECT_EQ(pItem->QueryInterface(IID_ITableItem, VER_ITableItem), static_cast<ITableItem*>(pItem));
    EXPECT_EQ(pItem->QueryInterface(IID_IUnknownEx, VER_ITableItem), static_cast<ITableItem*>(pItem));
    // An older sub version than the item's own is still answered; only a newer one is refused.
    EXPECT_EQ(pItem->QueryInterface(IID_ITableItem, 0x06010000), static_cast<ITableItem*>(pItem));
    EXPECT_EQ(pItem->QueryInterface(IID_ITableItem, 0x06010200), nullptr);   // a newer sub version
    EXPECT_EQ(pItem->QueryInterface(IID_ITableGridView, VER_ITableGridView), nullptr);
    pItem->Release();   // destroys it
}

// GoogleTest builds a new fixture for each test, so tables configured in one test never reach
// another.
class TableGridTables : public ::testing::Test
{
protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test goes on without the
    // face control.
    void SetUp() override
    {
        ASSERT_NE(GridTest::FaceControl(), nullptr) << "Facet.dll of the build";
        GridTest::tagGameArt art;
        art.strIni = GridTest::TwoChairIni();
        GridTest::WriteGameFolder(m_Work.MakeFolder(L"Grid"), art);
        // This is the parent folder, not the game folder. It has to be set before ConfigTableGrid,
        // which is given only the folder's name.
        m_Grid.GetTableArtwork()->SetWorkDirectory(m_Work.Path().c_str());
    }

    // Declared before the grid, so it is destroyed after it and outlives the artwork that was
    // given its path.
    GridTest::CWorkFolder m_Work;
    CTableGridView m_Grid;
};

TEST_F(TableGridTables, UnknownTablesAndChairsGiveNothing)
{
    // Nothing configured: no tables at all.
    EXPECT_EQ(m_Grid.GetTableItem(0), nullptr);
    WORD wFirst = 0;
    EXPECT_EQ(m_Grid.GetNullChairCount(0, wFirst), 0);
    EXPECT_EQ(wFirst, TABLE_INVALID_ID);

    // The first two arguments are the table and chair counts, so tables 0 to 4 and chairs 0 and 1
    // are valid from here on.
    ASSERT_TRUE(m_Grid.ConfigTableGrid(5, 2, 0, 0, 1, L"Grid"));
    EXPECT_EQ(m_Grid.GetTableCount(), 5);
    EXPECT_EQ(m_Grid.GetChairCount(), 2);
    CFakeUserItem user(1, L"u");
    // 5 is the first number past the tables. 0xFFFE and 0xFFFF would be -2 and -1 if a check
    // treated them as signed 16-bit values.
    const WORD tables[] = {5, 6, 0x7FFF, 0xFFFE, 0xFFFF};
    for (WORD t : tables)
    {
        EXPECT_EQ(m_Grid.GetTableItem(t), nullptr) << t;
        EXPECT_EQ(m_Grid.GetClientUserItem(t, 0), nullptr) << t;
        EXPECT_FALSE(m_Grid.SetClientUserItem(t, 0, &user)) << t;
        EXPECT_FALSE(m_Grid.GetPlayFlag(t)) << t;
        EXPECT_FALSE(m_Grid.GetLockerFlag(t)) << t;
        EXPECT_FALSE(m_Grid.GetAppointmentFlag(t)) << t;
        // These three setters have no result to check; they only have to return without touching a
        // table that does not exist.
        m_Grid.SetTableStatus(t, true, true, true);
        m_Grid.SetTableFocus(t, true);
        m_Grid.SetAppointmentFlag(t, true);
        // Reset in each pass, since the pass before left TABLE_INVALID_ID here and would hide a
        // call that writes nothing.
        wFirst = 0;
        EXPECT_EQ(m_Grid.GetNullChairCount(t, wFirst), 0) << t;
        EXPECT_EQ(wFirst, TABLE_INVALID_ID) << t;
        EXPECT_FALSE(m_Grid.EnsureVisibleTable(t)) << t;
        EXPECT_FALSE(m_Grid.FlashGameTable(t)) << t;
        EXPECT_FALSE(m_Grid.FlashGameChair(t, 0)) << t;
        EXPECT_FALSE(m_Grid.UpdateTableView(t)) << t;
    }
    // Table 4 exists, so only the chair check can refuse these calls.
    EXPECT_FALSE(m_Grid.SetClientUserItem(4, 2, &user));
    EXPECT_FALSE(m_Grid.SetClientUserItem(4, 0xFFFF, &user));
    EXPECT_EQ(m_Grid.GetClientUserItem(4, 2), nullptr);
    EXPECT_FALSE(m_Grid.FlashGameChair(4, 2));

    // Known tables go through their items.
    EXPECT_TRUE(m_Grid.SetClientUserItem(4, 1, &user));
    EXPECT_EQ(m_Grid.GetClientUserItem(4, 1), &user);
    EXPECT_EQ(m_Grid.GetTableItem(4)->GetClientUserItem(1), &user);
    EXPECT_EQ(m_Grid.GetNullChairCount(4, wFirst), 1);
    EXPECT_EQ(wFirst, 0);
    // The arguments are play, locker and appointment, in that order. The false in the middle would
    // show up a swap with either neighbour.
    m_Grid.SetTableStatus(2, true, false, true);
    EXPECT_TRUE(m_Grid.GetPlayFlag(2));
    EXPECT_FALSE(m_Grid.GetLockerFlag(2));
    EXPECT_TRUE(m_Grid.GetAppointmentFlag(2));
    m_Grid.SetAppointmentFlag(2, false);
    // Set through the grid and read through the item, which shows that both use the same flag.
    EXPECT_FALSE(m_Grid.GetTableItem(2)->GetAppointmentFlag());
    // Before a window has laid the grid out nothing can be shown.
    EXPECT_FALSE(m_Grid.UpdateTableView(0));
    // Table 0 exists, so the false comes from the missing layout and not from the table number.
    EXPECT_FALSE(m_Grid.EnsureVisibleTable(0));
}

TEST_F(TableGridTables, ConfigurationKeepsTheRoomsValues)
{
    EXPECT_FALSE(m_Grid.ConfigTableGrid(5, 2, 0, 0, 1, L"Missing"));
    EXPECT_FALSE(m_Grid.ConfigTableGrid(5, 2, 0, 0, 1, L"..\\Grid"));
    // Both failures hit a grid that was never configured. What a failure does to existing tables
    // is not covered here.
    EXPECT_EQ(m_Grid.GetTableCount(), 0);

    // An anti-cheat room needs its wait picture, which this work folder has nowhere.
    EXPECT_FALSE(m_Grid.ConfigTableGrid(5, 2, CTableGridView::SR_AVERT_CHEAT_MODE | 0x10, 0, 1, L"Grid"));
    ASSERT_TRUE(m_Grid.ConfigTableGrid(5, 2, 0x10, 2, 1, L"Grid"));
    EXPECT_FALSE(m_Grid.IsAvertCheatMode());
    EXPECT_FALSE(m_Grid.IsMatchRoom());
    // A new configuration replaces the tables (seats go with them).
    CFakeUserItem user(1, L"u");
    // Table 0 exists before and after the next configuration, so the null found there later means
    // the seat was dropped, not that the number was out of range.
    ASSERT_TRUE(m_Grid.SetClientUserItem(0, 0, &user));
    ASSERT_TRUE(m_Grid.ConfigTableGrid(3, 2, 0, 0, 1, L"Grid"));
    EXPECT_EQ(m_Grid.GetTableCount(), 3);
    EXPECT_EQ(m_Grid.GetClientUserItem(0, 0), nullptr);
    // Table 3 was valid among five tables and is now the first past the end.
    EXPECT_EQ(m_Grid.GetTableItem(3), nullptr);
    for (WORD t = 0; t < 3; ++t)
    {
        // The grid hands out the interface, so this cast holds only while its tables are
        // CTableItem objects.
        auto* pItem = static_cast<CTableItem*>(m_Grid.GetTableItem(t));
        EXPECT_EQ(pItem->GetTableID(), t);
        EXPECT_EQ(pItem->GetChairCount(), 2);
    }
}

TEST_F(TableGridTables, OneChairWithAnEnterBoxIsOneTable)
{
    GridTest::tagGameArt art;
    art.nEnterWidth = 500;
    art.nEnterHeight = 40;
    art.strIni = GridTest::TwoChairIni("ShowEnter=1\r\n");
    GridTest::WriteGameFolder(m_Work.MakeFolder(L"Hall"), art);
    ASSERT_TRUE(m_Grid.ConfigTableGrid(60, 1, 0, 0, 1, L"Hall"));
    EXPECT_EQ(m_Grid.GetTableCount(), 1);
    // ShowEnter stays on, so the chair count alone decides: 60 tables of one chair become 1, while
    // 60 of two chairs stay 60.
    ASSERT_TRUE(m_Grid.ConfigTableGrid(60, 2, 0, 0, 1, L"Hall"));
    EXPECT_EQ(m_Grid.GetTableCount(), 60);
}

TEST_F(TableGridTables, InterfacesAndLevels)
{
    EXPECT_EQ(m_Grid.QueryInterface(IID_ITableGridView, VER_ITableGridView), static_cast<ITableGridView*>(&m_Grid));
    EXPECT_EQ(m_Grid.QueryInterface(IID_IUnknownEx, VER_ITableGridView), static_cast<ITableGridView*>(&m_Grid));
    EXPECT_EQ(m_Grid.QueryInterface(IID_ITableGridView, 0x06020100), nullptr);
    EXPECT_EQ(m_Grid.QueryInterface(IID_ITableGridViewSink, VER_ITableGridViewSink), nullptr);
    m_Grid.Release();   // the room owns the grid: nothing happens
    // Using the grid after Release is the point: the fixture destroys it as a member, so a Release
    // that deleted it would destroy it twice.
    EXPECT_EQ(m_Grid.GetTableCount(), 0);

    CFakeUserItem user(1, L"u");
    EXPECT_EQ(m_Grid.GetUserLevel(&user), 0);   // no parser yet
    GridTest::CLevelCounter levels;
    // The parser is a local and ends before the fixture's grid does, so no level may be asked for
    // after this test body.
    m_Grid.SetGameLevelParser(&levels);
    user.Score(700);
    EXPECT_EQ(m_Grid.GetUserLevel(&user), 7);
    user.Score(5000);
    // The new score counts at once, so the level is not kept from the call before.
    EXPECT_EQ(m_Grid.GetUserLevel(&user), 10);   // at most 10
    // A parser is set by now, so this 0 comes from the null user.
    EXPECT_EQ(m_Grid.GetUserLevel(nullptr), 0);
}

} // namespace
