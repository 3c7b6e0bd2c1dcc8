/*
 * Drives the table search dialog through its own buttons and boxes, with one fake object standing
 * in for both the search host and the table grid. A press on the search button makes the dialog
 * send a tagSearchTable to the fake, which answers from m_FreeTables; a found table is then
 * scrolled to and flashed, while a miss is reported through ShowBox. Joining ends in a recorded
 * left click on a chair. The fixture opens the dialog in SetUp with tables 2 and 5 free, so each
 * test starts with an open window and checks what the fake and the dialog recorded.
 */
#include <winsock2.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lobby/room/DlgSearchTable.h"
#include "lobby/room/RoomView.h"
#include "lobby/room/TableInterfaces.h"
#include "lobby/room/res/RoomDialogsResource.h"

#include "tests/foyer/room/dialogs/RoomDialogTestSupport.h"

using namespace RoomDialogTest;

namespace {

// Tables that have a free chair, in order; chair counts and free chairs per table.
class CFakeSearchRoom : public ITableSearchHost, public ITableGridView
{
public:
    std::vector<WORD> m_FreeTables;
    // Differs from m_wNullChair on purpose of the checks: the flash must carry this chair (1) from
    // the search, the join click the grid's empty chair (3).
    WORD m_wFoundChair = 1;
    WORD m_wChairCount = 4;
    WORD m_wNullCount = 2;
    WORD m_wNullChair = 3;
    std::vector<tagSearchTable> m_Searches;
    std::vector<std::pair<WORD, WORD>> m_Clicks;
    std::vector<WORD> m_Visible;
    std::vector<std::pair<WORD, WORD>> m_Flashes;

    void SearchGameTable(tagSearchTable& search) override
    {
        // The copy is taken before the result fields are written, so m_Searches holds the request
        // as the dialog sent it.
        m_Searches.push_back(search);
        // Takes the first match in list order, so the list has to be ascending to give the lowest
        // table. With {2, 5}, start 3 finds 5 and start 6 finds nothing.
        for (WORD wTable : m_FreeTables)
            if (wTable >= search.wStartTableID)
            {
                search.wResultTableID = wTable;
                search.wResultChairID = m_wFoundChair;
                return;
            }
        // 0xFFFF in both fields is the answer for "nothing found", the value the tests expect back
        // from GetResultTableID.
        search.wResultTableID = search.wResultChairID = 0xFFFF;
    }
    void OnTableLeftClick(WORD wTableID, WORD wChairID) override { m_Clicks.emplace_back(wTableID, wChairID); }

    void Release() override {}
    void* QueryInterface(REFGUID, DWORD) override { return nullptr; }
    bool CreateTableGrid(CWnd*, UINT, IUnknownEx*) override { return false; }
    bool ConfigTableGrid(WORD, WORD, DWORD, WORD, WORD, LPCWSTR) override { return false; }
    WORD GetTableCount() override { return 20; }
    WORD GetChairCount() override { return m_wChairCount; }
    IClientUserItem* GetClientUserItem(WORD, WORD) override { return nullptr; }
    bool SetClientUserItem(WORD, WORD, IClientUserItem*) override { return false; }
    WORD GetUserLevel(IClientUserItem*) override { return 0; }
    bool GetPlayFlag(WORD) override { return false; }
    bool GetLockerFlag(WORD) override { return false; }
    void SetTableFocus(WORD, bool) override {}
    void SetTableStatus(WORD, bool, bool, bool) override {}
    void SetAppointmentFlag(WORD, bool) override {}
    // The comma expression records the call and still answers true.
    bool EnsureVisibleTable(WORD wTableID) override { return m_Visible.push_back(wTableID), true; }
    bool FlashGameTable(WORD) override { return true; }
    bool FlashGameChair(WORD wTableID, WORD wChairID) override { return m_Flashes.emplace_back(wTableID, wChairID), true; }
    bool UpdateTableView(WORD) override { return true; }
    ITableItem* GetTableItem(WORD) override { return nullptr; }
    WORD GetNullChairCount(WORD, WORD& wNullChairID) override
    {
        // The chair is written even when the count is 0, so a caller has to go by the count to
        // know whether the chair means anything.
        wNullChairID = m_wNullChair;
        return m_wNullCount;
    }
};

class CTestSearch : public CDlgSearchTable
{
public:
    using CDlgSearchTable::CDlgSearchTable;
    std::vector<tagBox> m_Boxes;

protected:
    // Answers IDOK at once and keeps text, type and time, so a message never stops a test to wait
    // for a user.
    int ShowBox(LPCWSTR pszText, UINT uType, UINT nElapse) override
    {
        m_Boxes.push_back({pszText, uType, nElapse});
        return IDOK;
    }
};

class SearchTable : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost());
        m_Room.m_FreeTables = {2, 5};
        // The window opens only after the host exists and the free tables are set.
        ASSERT_TRUE(m_Dialog.ShowSearch(&m_Host));
        KivTest::Pump(20);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed, so there may be no dialog window to
        // destroy. The dialog goes before the host it was opened on.
        if (m_Dialog.m_hWnd != nullptr)
            m_Dialog.DestroyWindow();
        m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }
    HWND Dialog() const { return m_Dialog.m_hWnd; }
    bool JoinEnabled() const { return ::IsWindowEnabled(::GetDlgItem(Dialog(), IDC_SEARCH_JOIN)) != FALSE; }

    KivTest::CHostWnd m_Host;
    CFakeSearchRoom m_Room;
    // Declared after m_Room because it is given pointers to it: members are destroyed in reverse
    // order, so the room outlives the dialog. Both arguments are the same object, seen through its
    // two interfaces.
    CTestSearch m_Dialog{&m_Room, &m_Room};
};

TEST_F(SearchTable, OpensWithTheDefaultChoicesAndNothingFound)
{
    EXPECT_EQ(L"查找游戏桌", ItemText(Dialog()));
    for (int nID : {IDC_SEARCH_NO_PASSWORD, IDC_SEARCH_ONE_NULL, IDC_SEARCH_TWO_NULL, IDC_SEARCH_NOT_FULL})
        EXPECT_TRUE(Checked(Dialog(), nID)) << nID;
    for (int nID : {IDC_SEARCH_ALL_NULL, IDC_SEARCH_APPOINTMENT})
        EXPECT_FALSE(Checked(Dialog(), nID)) << nID;
    EXPECT_FALSE(JoinEnabled());
    EXPECT_EQ(0xFFFF, m_Dialog.GetResultTableID());
    // 加入 before any search asks nothing of the room.
    Press(Dialog(), IDC_SEARCH_JOIN);
    EXPECT_TRUE(m_Room.m_Clicks.empty());
    SaveShot(Dialog(), L"room_search_table.png");
    // Opening again keeps the one window.
    HWND hFirst = Dialog();
    ASSERT_TRUE(m_Dialog.ShowSearch(&m_Host));
    EXPECT_EQ(hFirst, Dialog());
}

TEST_F(SearchTable, FillsTheRecordFromTheBoxesInItsOrder)
{
    // Every box alone, so a swapped flag shows.
    const int boxes[] = {IDC_SEARCH_ONE_NULL, IDC_SEARCH_TWO_NULL, IDC_SEARCH_ALL_NULL,
                         IDC_SEARCH_NOT_FULL, IDC_SEARCH_NO_PASSWORD, IDC_SEARCH_APPOINTMENT};
    for (int nOn : boxes)
    {
        for (int nID : boxes)
            ::CheckDlgButton(Dialog(), nID, nID == nOn ? BST_CHECKED : BST_UNCHECKED);
        m_Room.m_Searches.clear();
        // With no free table every search misses, and the search after a miss starts at 0 again. A
        // found table 2 would make the next round start at 3 and break the check of wStartTableID.
        m_Room.m_FreeTables = {};
        Press(Dialog(), IDOK);
        ASSERT_EQ(1u, m_Room.m_Searches.size());
        const tagSearchTable& s = m_Room.m_Searches[0];
        // Listed in the same order as boxes, so index i names a box and the flag it must set.
        const BYTE flags[] = {s.bOneNull, s.bTwoNull, s.bAllNull, s.bNotFull, s.bFilterPass, s.bAppointment};
        for (size_t i = 0; i < ARRAYSIZE(boxes); ++i)
            EXPECT_EQ(boxes[i] == nOn ? 1 : 0, flags[i]) << "box " << nOn << " flag " << i;
        EXPECT_EQ(0, s.wStartTableID);
    }
}

TEST_F(SearchTable, EachSearchStartsAfterTheLastFoundAndNothingFoundDisablesJoin)
{
    // Four presses walk through the list {2, 5}: start 0 finds 2, start 3 finds 5, start 6 finds
    // nothing, and start 0 finds 2 again.
    Press(Dialog(), IDOK);
    EXPECT_EQ(2, m_Dialog.GetResultTableID());
    EXPECT_TRUE(JoinEnabled());
    Press(Dialog(), IDOK);
    EXPECT_EQ(5, m_Dialog.GetResultTableID());
    EXPECT_TRUE(m_Dialog.m_Boxes.empty());
    Press(Dialog(), IDOK);
    EXPECT_EQ(0xFFFF, m_Dialog.GetResultTableID());
    EXPECT_FALSE(JoinEnabled());
    // After nothing was found it starts from the first table again.
    Press(Dialog(), IDOK);
    EXPECT_EQ(2, m_Dialog.GetResultTableID());

    ASSERT_EQ(4u, m_Room.m_Searches.size());
    // Each start is the last found table plus one, or 0 when there is no last result.
    const WORD starts[] = {0, 3, 6, 0};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(starts[i], m_Room.m_Searches[i].wStartTableID) << i;
    // Only the third search missed, so exactly one message is expected from four presses.
    ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
    EXPECT_EQ(L"抱歉，暂时找不到符合您要求的游戏桌，请调整查找条件或稍后再试！", m_Dialog.m_Boxes[0].strText);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), m_Dialog.m_Boxes[0].uType);
    EXPECT_EQ(30u, m_Dialog.m_Boxes[0].nElapse);
    // The grid shows every found table and flashes its chair.
    EXPECT_EQ((std::vector<WORD>{2, 5, 2}), m_Room.m_Visible);
    EXPECT_EQ((std::vector<std::pair<WORD, WORD>>{{2, 1}, {5, 1}, {2, 1}}), m_Room.m_Flashes);
}

TEST_F(SearchTable, JoinSitsOnTheFirstEmptyChairOrRefusesAFullTable)
{
    // 99 and 100 chairs are the two sides of the limit. Up to 99 the click carries the grid's
    // empty chair 3; from 100 on it carries the chair count itself, here 100. No empty chair means
    // a message and no click.
    struct { WORD wChairCount; WORD wNullCount; bool bClick; WORD wChair; } const cases[] = {
        {4, 2, true, 3},
        {99, 1, true, 3},
        {100, 5, true, 100},     // large tables are joined through their enter box
        {4, 0, false, 0},
    };
    // One search serves all the cases: a join leaves the result in place, so every click is
    // expected on table 2.
    Press(Dialog(), IDOK);
    ASSERT_EQ(2, m_Dialog.GetResultTableID());
    for (const auto& c : cases)
    {
        // The room is asked again at each join, so changing the fake between presses is enough to
        // make a new case.
        m_Room.m_wChairCount = c.wChairCount;
        m_Room.m_wNullCount = c.wNullCount;
        m_Room.m_Clicks.clear();
        m_Dialog.m_Boxes.clear();
        Press(Dialog(), IDC_SEARCH_JOIN);
        if (c.bClick)
        {
            EXPECT_EQ((std::vector<std::pair<WORD, WORD>>{{2, c.wChair}}), m_Room.m_Clicks) << c.wChairCount;
            EXPECT_TRUE(m_Dialog.m_Boxes.empty());
            continue;
        }
        EXPECT_TRUE(m_Room.m_Clicks.empty());
        ASSERT_EQ(1u, m_Dialog.m_Boxes.size());
        EXPECT_EQ(L"此游戏桌已经满人了，无法加入此游戏桌，请重新搜索后再次尝试！", m_Dialog.m_Boxes[0].strText);
        EXPECT_EQ(30u, m_Dialog.m_Boxes[0].nElapse);
    }
    // Neither a join nor a refusal closes the dialog.
    EXPECT_NE(nullptr, Dialog());
}

TEST_F(SearchTable, EscapeIsSwallowedAndCancelDestroysTheWindow)
{
    ::SetFocus(::GetDlgItem(Dialog(), IDC_SEARCH_ONE_NULL));
    ::PostMessageW(::GetDlgItem(Dialog(), IDC_SEARCH_ONE_NULL), WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageW(::GetDlgItem(Dialog(), IDC_SEARCH_ONE_NULL), WM_KEYUP, VK_ESCAPE, 0);
    // The keys are posted, not sent, because only messages taken from the queue go through the
    // pre-translate step where a dialog turns Escape into a cancel.
    KivTest::Pump(50, KivTest::PumpMode::PreTranslate);
    EXPECT_NE(nullptr, Dialog());
    Press(Dialog(), IDCANCEL);
    EXPECT_EQ(nullptr, Dialog());
    // It can be opened again afterwards, fresh.
    ASSERT_TRUE(m_Dialog.ShowSearch(&m_Host));
    EXPECT_EQ(0xFFFF, m_Dialog.GetResultTableID());
}

} // namespace
