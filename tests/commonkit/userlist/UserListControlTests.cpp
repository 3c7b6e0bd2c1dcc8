// The user list in real list windows: fixed and server columns, cell texts of every data
// kind, where users are inserted, row colours, column sorting, updates and deletes, and a
// filled list on the screen.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UserListFakes.h"
#include "UserListTestSupport.h"
#include "lobby-controls/userlist/UserItemElement.h"
#include "lobby-controls/userlist/UserListControl.h"
#include "tests/support/Capture.h"

using UserListTest::CFakeLevelParser;
using UserListTest::CFakeTableManager;
using UserListTest::CFakeUser;
using UserListTest::CRefusingObject;
using UserListTest::Utf8;

namespace {

// The id that tests pass to SetMySelfUserID to make one row the own user. Until a test makes that
// call, a user with this id is ranked like everybody else, which WithoutAnOwnUserNobodyIsPutFirst
// relies on.
constexpr DWORD kOwnID = 1;

// Widens access for the tests: the using declarations make the named base methods public, so a
// test can call the sort comparison directly instead of going through a column click.
class CTestUserList : public CUserListControl
{
public:
    using CUserListControl::GetInsertIndex;
    using CUserListControl::SortItemData;

    // Asks the list for a row's colours without drawing anything. The zeroed DRAWITEMSTRUCT
    // carries just the selected state and the user pointer, so there is no device context and no
    // row number behind it. The user need not be in the list. Both colours come back through the
    // references.
    void ColorOf(IClientUserItem* pItem, bool bSelected, DWORD& crText, DWORD& crBack)
    {
        DRAWITEMSTRUCT dis{};
        dis.itemState = bSelected ? ODS_SELECTED : 0;
        dis.itemData = reinterpret_cast<ULONG_PTR>(pItem);
        GetItemColor(&dis, crText, crBack);
    }
};

// Builds one server column record. The copy stops at 15 characters plus the terminator, so a title
// that fills the whole 16-character field cannot be made here; the test for unterminated titles
// writes the field by hand. The width is a byte, so 255 pixels is the widest column.
tagColumnItem Column(BYTE cbKind, LPCWSTR pszTitle = L"", BYTE cbWidth = 60)
{
    tagColumnItem item{};
    item.cbColumnWidth = cbWidth;
    item.cbDataDescribe = cbKind;
    ::lstrcpynW(item.szColumnName, pszTitle, 16);
    return item;
}

// Gives each test a host window with a user list inside it. Tests first describe the columns, then
// insert users, and read the result back through Names and Cell. The host has to be there because
// column clicks are sent to the list's parent.
class UserListFixture : public KivTest::WindowTest
{
protected:
    // The host is created before the list because it is the list's parent. If an assertion fails
    // here or inside MakeList, GoogleTest skips the test body, so tests can use both windows
    // without checking them again.
    void SetUp() override
    {
        UserListTest::ApplyNeutralScheme();
        KivTest::WindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(30, 30, 760, 420));
        MakeList();
    }
    // Destroying the host also destroys its child list, and this happens while the users that the
    // rows point to still exist. The handle is checked first because SetUp may have stopped before
    // the host was made.
    void TearDown() override
    {
        if (m_Host.GetSafeHwnd())
            m_Host.DestroyWindow();
        KivTest::WindowTest::TearDown();
    }
    void MakeList()
    {
        // The owner-draw style makes the list paint its rows itself, which the colour and icon
        // checks need. The control id 1030 is repeated in ClickColumn and must stay the same in
        // both places. Tests also call this again after DestroyWindow to give the same C++ object
        // a new window.
        ASSERT_TRUE(m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SINGLESEL,
                                  CRect(5, 5, 755, 415), &m_Host, 1030));
    }
    // Adds one column per kind behind the three fixed ones, titled with the kind's number. A list
    // window accepts a single description and ignores later ones, so a test calls this once per
    // window, before inserting users.
    void SetColumns(const std::vector<BYTE>& kinds)
    {
        std::vector<tagColumnItem> items;
        for (BYTE kind : kinds)
            items.push_back(Column(kind, std::to_wstring(kind).c_str()));
        ASSERT_TRUE(m_List.SetColumnDescribe(items.data(), static_cast<WORD>(items.size())));
    }
    int HeaderCount() { return static_cast<int>(::SendMessageW(ListView_GetHeader(m_List.m_hWnd), HDM_GETITEMCOUNT, 0, 0)); }
    // Returns the first column of the given kind, or -1. The fixed columns are searched too: when
    // the status kind is also described as a server column, as in the Status sort case, the answer
    // is fixed column 2 and not the added one.
    int ColumnOf(BYTE cbKind)
    {
        for (int i = 0; i < m_List.GetDescribeColumnCount(); ++i)
            if (m_List.GetColumnDataDescribe(i) == cbKind)
                return i;
        return -1;
    }
    // Reads the nicknames from top to bottom through the pointer stored with each row, not through
    // the cell texts, so it works without a nickname column. The cast needs each row to hold a
    // CFakeUser, with the IClientUserItem part at the very start of the object.
    std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        for (int i = 0; i < m_List.GetItemCount(); ++i)
            names.push_back(reinterpret_cast<CFakeUser*>(m_List.GetItemData(i))->GetNickName());
        return names;
    }
    // Finds the row by the user's pointer, so equal names or a changed order do not matter. A
    // missing row or column gives "<missing>", which keeps it apart from a cell that exists and is
    // empty; many cases expect exactly that empty text.
    std::wstring Cell(IClientUserItem* pItem, BYTE cbKind)
    {
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = reinterpret_cast<LPARAM>(pItem);
        const int nRow = m_List.FindItem(&find, -1);
        const int nColumn = ColumnOf(cbKind);
        if (nRow < 0 || nColumn < 0)
            return L"<missing>";
        return m_List.GetItemText(nRow, nColumn).GetString();
    }
    // Imitates a click on a column header by sending the notification to the host, where a list
    // view would send its own. SendMessage returns after the message is handled, so the caller can
    // read the new order at once. Each click also turns the sort direction round.
    void ClickColumn(BYTE cbKind)
    {
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = m_List.m_hWnd;
        nm.hdr.idFrom = 1030;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = ColumnOf(cbKind);
        m_Host.SendMessage(WM_NOTIFY, 1030, reinterpret_cast<LPARAM>(&nm));
    }
    // Creates a user without inserting it. Each user is allocated separately, so the returned
    // reference and the pointers kept in rows stay valid when the vector grows. The user lives
    // until the fixture is destroyed.
    CFakeUser& AddUser(DWORD dwUserID, LPCWSTR pszName)
    {
        m_Users.push_back(std::make_unique<CFakeUser>(dwUserID, pszName));
        return *m_Users.back();
    }

    CUserItemElement m_Element;   // the list draws experience icons through it
    UserListTest::CHostWnd m_Host;
    CTestUserList m_List;
    // Owns the users; the list's rows refer to them by plain pointer. As the last member this is
    // destroyed first, which is fine because TearDown has already destroyed the list window.
    std::vector<std::unique_ptr<CFakeUser>> m_Users;
};

// ---------------------------------------------------------------- columns

TEST_F(UserListFixture, StartsWithThreeFixedColumnsAndTheSharedStatusImages)
{
    ASSERT_EQ(HeaderCount(), 3);
    // Column 0 has no width, so the first things to be seen are the two 20-pixel image columns.
    // Server columns therefore begin at index 3, the offset that the column tests add.
    const int widths[] = {0, 20, 20};
    const BYTE kinds[] = {UD_NULL, UD_IMAGE_ORDER, UD_IMAGE_STATUS};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_List.GetColumnWidth(i), widths[i]) << i;
        EXPECT_EQ(m_List.GetColumnDataDescribe(i), kinds[i]) << i;
    }
    LVCOLUMNW column{};
    column.mask = LVCF_FMT;
    ASSERT_TRUE(ListView_GetColumn(m_List.m_hWnd, 2, &column));
    // The mask keeps the alignment bits alone, since the format value may carry other flags as
    // well.
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);

    HIMAGELIST hImages = CUserListControl::GetUserStatusImage();
    ASSERT_NE(hImages, nullptr);
    EXPECT_EQ(ListView_GetImageList(m_List.m_hWnd, LVSIL_SMALL), hImages);
    EXPECT_EQ(::ImageList_GetImageCount(hImages), 23);
    int cx = 0, cy = 0;
    ::ImageList_GetIconSize(hImages, &cx, &cy);
    EXPECT_EQ(cx, 20);
    EXPECT_EQ(m_List.GetBkColor(), RGB(177, 216, 255));
    EXPECT_EQ(m_List.GetSkinHeaderCtrl().GetLockCount(), 3u);
}

TEST_F(UserListFixture, ASubclassedListGetsTheFixedColumnsOnce)
{
    // This window is made outside the class and attached afterwards, so the C++ object misses the
    // creation messages. MFC runs its attach hook for Create and for SubclassWindow alike, so the
    // fixed columns must appear on both ways in and must not be added twice: the header has to
    // count 3, not 0 or 6.
    HWND hWnd = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED,
                                  0, 0, 300, 200, m_Host.m_hWnd, reinterpret_cast<HMENU>(1089), nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CUserListControl list;
    ASSERT_TRUE(list.SubclassWindow(hWnd));
    EXPECT_EQ(static_cast<int>(::SendMessageW(ListView_GetHeader(hWnd), HDM_GETITEMCOUNT, 0, 0)), 3);
    EXPECT_EQ(list.GetColumnDataDescribe(2), UD_IMAGE_STATUS);
    list.DestroyWindow();
}

TEST_F(UserListFixture, TheStatusImagesOutliveAListAndServeTheNextWindow)
{
    // A list view destroys its image lists along with itself unless it has the LVS_SHAREIMAGELISTS
    // style, which MakeList does not pass. The handle is kept from before the window goes, and
    // still counting 23 images afterwards shows that it survived. The next window must then show
    // the same handle, not a new one.
    HIMAGELIST hImages = CUserListControl::GetUserStatusImage();
    m_List.DestroyWindow();
    EXPECT_EQ(::ImageList_GetImageCount(hImages), 23) << "the list destroyed the shared images";
    MakeList();
    EXPECT_EQ(HeaderCount(), 3);
    EXPECT_EQ(ListView_GetImageList(m_List.m_hWnd, LVSIL_SMALL), hImages);
}

// One description to try. Record i gets kind i + 1, width 30 + i and a title ending in i, so any
// column on the screen tells which record it came from.
struct ColumnCase
{
    const char* pszName;
    int nRecords;
    int nSkip;   // -1: the plain form
    int nColumnsAfter;
    std::vector<int> kindsFromRecord;   // the records that became columns, by index
};

// GoogleTest finds this by the argument's type and prints the case name in messages instead of the
// raw bytes. It has to stay in the same namespace as the type. The other case tables do the same.
void PrintTo(const ColumnCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class UserListColumnTest : public UserListFixture, public ::testing::WithParamInterface<ColumnCase>
{
};

TEST_P(UserListColumnTest, AppendsServerColumnsOnceUpToThirtyTwo)
{
    const ColumnCase& c = GetParam();
    std::vector<tagColumnItem> records;
    for (int i = 0; i < c.nRecords; ++i)
        records.push_back(Column(static_cast<BYTE>(i + 1), (L"列" + std::to_wstring(i)).c_str(), static_cast<BYTE>(30 + i)));
    const WORD wCount = static_cast<WORD>(records.size());
    // A negative skip selects the overload with two arguments, so the table covers both forms of
    // the call.
    const bool bPlain = c.nSkip < 0;
    EXPECT_TRUE(bPlain ? m_List.SetColumnDescribe(records.data(), wCount)
                       : m_List.SetColumnDescribe(records.data(), wCount, c.nSkip));
    // A second description is ignored.
    EXPECT_TRUE(m_List.SetColumnDescribe(records.data(), wCount));
    // The repeated call above has no skip. Had it taken effect, the SkipLeavesOneOut case would
    // show more than its 7 columns.
    ASSERT_EQ(HeaderCount(), c.nColumnsAfter);
    ASSERT_EQ(m_List.GetDescribeColumnCount(), c.nColumnsAfter);
    for (size_t n = 0; n < c.kindsFromRecord.size(); ++n)
    {
        const int nColumn = 3 + static_cast<int>(n);
        const int nRecord = c.kindsFromRecord[n];
        EXPECT_EQ(m_List.GetColumnDataDescribe(nColumn), nRecord + 1) << "column " << nColumn;
        EXPECT_EQ(m_List.GetColumnWidth(nColumn), 30 + nRecord);
        WCHAR szTitle[32] = {};
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = szTitle;
        column.cchTextMax = 32;
        ASSERT_TRUE(ListView_GetColumn(m_List.m_hWnd, nColumn, &column));
        EXPECT_EQ(std::wstring(szTitle), L"列" + std::to_wstring(nRecord));
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
}

// Lists the numbers from nFrom up to but not including nTo, leaving one out if asked: Range(0, 5,
// 1) gives 0, 2, 3, 4. The default of -1 leaves nothing out, as record indexes start at 0.
std::vector<int> Range(int nFrom, int nTo, int nLeaveOut = -1)
{
    std::vector<int> v;
    for (int i = nFrom; i < nTo; ++i)
        if (i != nLeaveOut)
            v.push_back(i);
    return v;
}

// The limit of 32 includes the three fixed columns, so 40 records fill it with records 0 to 28. A
// skipped record still uses up its place: leaving out record 0 of 40 gives 3 + 28 = 31 columns,
// and record 29 does not move up to fill the gap. A skip index past the end leaves nothing out.
INSTANTIATE_TEST_SUITE_P(
    UserList, UserListColumnTest,
    ::testing::Values(ColumnCase{"FiveColumns", 5, -1, 8, Range(0, 5)},
                      ColumnCase{"FortyColumnsStopAtThirtyTwo", 40, -1, 32, Range(0, 29)},
                      ColumnCase{"SkipLeavesOneOut", 5, 1, 7, Range(0, 5, 1)},
                      ColumnCase{"SkippedRecordStillCountsForTheLimit", 40, 0, 31, Range(0, 29, 0)},
                      ColumnCase{"SkipBeyondTheRecords", 3, 7, 6, Range(0, 3)},
                      ColumnCase{"NoRecords", 0, -1, 3, {}}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(UserListFixture, AFullTitleFieldIsReadWithoutATerminator)
{
    tagColumnItem item = Column(UD_NICKNAME);
    // Overwrites all 16 characters, the terminator included. The second record lies directly
    // behind this one in the array, so reading past the field would add foreign characters to the
    // title. The 40-character buffer leaves room for them to show up.
    for (WCHAR& c : item.szColumnName)
        c = L'名';
    tagColumnItem records[2] = {item, Column(UD_SCORE, L"成绩")};
    ASSERT_TRUE(m_List.SetColumnDescribe(records, 2));
    WCHAR szTitle[40] = {};
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT;
    column.pszText = szTitle;
    column.cchTextMax = 40;
    ASSERT_TRUE(ListView_GetColumn(m_List.m_hWnd, 3, &column));
    EXPECT_EQ(std::wstring(szTitle), std::wstring(16, L'名'));
}

TEST_F(UserListFixture, ARecreatedWindowTakesColumnsAndForgetsTheOwnUser)
{
    SetColumns({UD_NICKNAME, UD_SCORE});
    CFakeLevelParser level;
    ASSERT_TRUE(m_List.SetGameLevelParser(&level));
    m_List.SetMySelfUserID(kOwnID);
    // Destroying the window must reset what was tied to it: the own user, the column count with
    // the fixed columns, the level parser and the rule that a window takes one description. The
    // same C++ object is then used with a new window.
    m_List.DestroyWindow();
    EXPECT_EQ(m_List.GetMySelfUserID(), 0u);
    EXPECT_EQ(m_List.GetDescribeColumnCount(), 0);

    MakeList();
    SetColumns({UD_GAME_LEVEL});
    EXPECT_EQ(HeaderCount(), 4);
    EXPECT_EQ(m_List.GetColumnDataDescribe(3), UD_GAME_LEVEL);
    CFakeUser& other = AddUser(2, L"other");
    CFakeUser& own = AddUser(kOwnID, L"own");
    // The own user goes in second on purpose. If the old id were still known, that row would jump
    // to the top and Names would give own before other.
    m_List.InsertDataItem(&other);
    m_List.InsertDataItem(&own);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"other", L"own"})) << "the old own user id stayed";
    EXPECT_EQ(Cell(&own, UD_GAME_LEVEL), L"") << "the old level parser stayed";
}

TEST_F(UserListFixture, ColumnsNeedAWindowAndRecords)
{
    // This list has no window yet, so there is nothing to add columns to and the call must return
    // false. In the next call the window exists but the records are null with a count of 3, which
    // must be refused too.
    CUserListControl list;
    tagColumnItem item = Column(UD_SCORE);
    EXPECT_FALSE(list.SetColumnDescribe(&item, 1));
    EXPECT_FALSE(m_List.SetColumnDescribe(nullptr, 3));
    // Refused input does not use up the one description.
    EXPECT_TRUE(m_List.SetColumnDescribe(&item, 1));
    EXPECT_EQ(HeaderCount(), 4);
}

// ---------------------------------------------------------------- cell texts

struct CellEnv
{
    // References to things that live in the test body, valid while that body runs. The parser and
    // the table manager start out unattached; a case that needs one attaches it to the list in its
    // setup, which lets other cases test the text without them.
    CTestUserList& list;
    CFakeLevelParser& level;
    CFakeTableManager& table;
    CFakeUser& other;
};

// One cell text to check. The setup is a plain function pointer, so its lambda cannot capture
// anything and reaches the user and the surroundings through its arguments alone.
struct CellCase
{
    const char* pszName;
    BYTE cbKind;
    void (*pfnSetup)(CFakeUser& user, CellEnv& env);
    LPCWSTR pszText;
};

void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// Sets both ends of the match range. Amounts from 10000 are cut down to whole 万, so 250000 reads
// 25万, and large ones to whole 亿, so 123456789012 reads 1234亿; 9999 and negative amounts stay
// plain. The text ends after 31 characters: with two lowest values, 20 characters and the two
// dashes leave 9 for the second number.
void SetMatch(CFakeUser& u, SCORE lMin, SCORE lMax)
{
    u.m_Data.UserMatchSetting.lMinScore = lMin;
    u.m_Data.UserMatchSetting.lMaxScore = lMax;
}

// Each case changes the user with id 7 before the user is inserted, and names the text expected in
// a column of that kind. Tables and chairs count from 0 but are shown from 1, so chair 5 reads 6,
// and having none reads as empty. For gender, 1 has its own text while 0 and 2 share the other.
const CellCase kCellCases[] = {
    {"GameID", UD_GAME_ID, [](CFakeUser& u, CellEnv&) { u.m_Data.dwGameID = 4294967; }, L"4294967"},
    {"UserID", UD_USER_ID, [](CFakeUser&, CellEnv&) {}, L"7"},
    {"NickName", UD_NICKNAME, [](CFakeUser&, CellEnv&) {}, L"玩家七"},
    {"GenderMale", UD_GENDER, [](CFakeUser& u, CellEnv&) { u.m_Data.cbGender = 1; }, L"男"},
    {"GenderZero", UD_GENDER, [](CFakeUser& u, CellEnv&) { u.m_Data.cbGender = 0; }, L"女"},
    {"GenderTwo", UD_GENDER, [](CFakeUser& u, CellEnv&) { u.m_Data.cbGender = 2; }, L"女"},
    {"GroupName", UD_GROUP_NAME, [](CFakeUser& u, CellEnv&) { ::lstrcpyW(u.m_Data.szGroupName, L"龙门社"); }, L"龙门社"},
    {"UnderWrite", UD_UNDER_WRITE, [](CFakeUser& u, CellEnv&) { ::lstrcpyW(u.m_Data.szUnderWrite, L"hello"); }, L"hello"},
    {"TableZeroShowsOne", UD_TABLE, [](CFakeUser& u, CellEnv&) { u.m_Data.wTableID = 0; }, L"1"},
    {"NoTable", UD_TABLE, [](CFakeUser&, CellEnv&) {}, L""},
    {"Chair", UD_CHAIR, [](CFakeUser& u, CellEnv&) { u.m_Data.wChairID = 5; }, L"6"},
    {"NoChair", UD_CHAIR, [](CFakeUser&, CellEnv&) {}, L""},
    {"ScoreSixtyFourBit", UD_SCORE, [](CFakeUser& u, CellEnv&) { u.Score(-12345678901234LL); }, L"-12345678901234"},
    {"Points", UD_POINTS, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.lUserPoints = 9876543210LL; }, L"9876543210"},
    {"ScoreExtra", UD_SCORE_EXTRA, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwScoreExtra = 12; }, L"12"},
    {"ScoreMark", UD_SCORE_MARK, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwScoreMark = 3; }, L"3"},
    {"Wins", UD_WIN_COUNT, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwWinCount = 11; }, L"11"},
    {"Losses", UD_LOST_COUNT, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwLostCount = 12; }, L"12"},
    {"Draws", UD_DRAW_COUNT, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwDrawCount = 13; }, L"13"},
    {"Flights", UD_FLEE_COUNT, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwFleeCount = 14; }, L"14"},
    {"PlayCount", UD_PLAY_COUNT,
     [](CFakeUser& u, CellEnv&) {
         // The play count is not stored but added up from the separate counters: 2 wins and 3
         // flights give 5. The PlayCount sort case raises the draws instead, so they must count as
         // well.
         u.m_Data.UserScore.dwWinCount = 2;
         u.m_Data.UserScore.dwFleeCount = 3;
     },
     L"5"},
    {"WinRate", UD_WIN_RATE, [](CFakeUser& u, CellEnv&) { u.m_fRate[0] = 25.0f; }, L"25.00%"},
    {"LostRate", UD_LOST_RATE, [](CFakeUser& u, CellEnv&) { u.m_fRate[1] = 3.5f; }, L"3.50%"},
    {"DrawRate", UD_DRAW_RATE, [](CFakeUser& u, CellEnv&) { u.m_fRate[2] = 100.0f; }, L"100.00%"},
    {"FleeRate", UD_FLEE_RATE, [](CFakeUser&, CellEnv&) {}, L"0.00%"},
    {"LevelFromParser", UD_GAME_LEVEL,
     [](CFakeUser& u, CellEnv& e) {
         u.Score(12999);
         e.list.SetGameLevelParser(&e.level);
     },
     L"L12"},
    {"LevelWithoutParser", UD_GAME_LEVEL, [](CFakeUser& u, CellEnv&) { u.Score(12999); }, L""},
    {"LevelHiddenForOthers", UD_GAME_LEVEL,
     [](CFakeUser& u, CellEnv& e) {
         u.Score(12999);
         e.list.SetGameLevelParser(&e.level);
         // The parser is attached here too, so the dash comes from the rule and not from a missing
         // parser, which would leave the cell empty.
         e.list.SetServerRule(0x40);
     },
     L"-"},
    {"LevelShownForTheOwnUser", UD_GAME_LEVEL,
     [](CFakeUser& u, CellEnv& e) {
         u.Score(12999);
         e.list.SetGameLevelParser(&e.level);
         e.list.SetServerRule(0x40);
         // The test body creates its user with id 7, so this makes that user the own one. The rule
         // is the same as in the case before, and the level is shown nevertheless.
         e.list.SetMySelfUserID(7);
     },
     L"L12"},
    {"Note", UD_NOTE_INFO, [](CFakeUser& u, CellEnv&) { u.SetUserNoteInfo(L"老朋友"); }, L"老朋友"},
    {"LookerSeesThePlayer", UD_LOOKON_USER,
     [](CFakeUser& u, CellEnv& e) {
         u.m_Data.cbUserStatus = US_LOOKON;
         u.m_Data.wChairID = 2;
         // The chair index must match the looker's own wChairID, because the cell names whoever
         // sits in the chair being watched.
         e.table.m_Chairs[2] = &e.other;
         e.list.SetGameUserManager(&e.table);
     },
     L"对手"},
    {"LookerWithoutTableManager", UD_LOOKON_USER,
     [](CFakeUser& u, CellEnv& e) {
         u.m_Data.cbUserStatus = US_LOOKON;
         u.m_Data.wChairID = 2;
         // The chair is taken but the table manager is not handed to the list. The cell must stay
         // empty, as the list has no other way to find the player.
         e.table.m_Chairs[2] = &e.other;
     },
     L""},
    {"LookerAtAnEmptyChair", UD_LOOKON_USER,
     [](CFakeUser& u, CellEnv& e) {
         u.m_Data.cbUserStatus = US_LOOKON;
         u.m_Data.wChairID = 2;
         e.list.SetGameUserManager(&e.table);
     },
     L""},
    {"LookerInTheChairHimself", UD_LOOKON_USER,
     [](CFakeUser& u, CellEnv& e) {
         u.m_Data.cbUserStatus = US_LOOKON;
         u.m_Data.wChairID = 2;
         // The lookup finds the looker himself in the chair. The cell must stay empty instead of
         // naming him as the one he watches.
         e.table.m_Chairs[2] = &u;
         e.list.SetGameUserManager(&e.table);
     },
     L""},
    {"PlayerIsNoLooker", UD_LOOKON_USER,
     [](CFakeUser& u, CellEnv& e) {
         // Differs from LookerSeesThePlayer in the status alone, so the status decides whether the
         // chair is looked up.
         u.m_Data.cbUserStatus = US_PLAYING;
         u.m_Data.wChairID = 2;
         e.table.m_Chairs[2] = &e.other;
         e.list.SetGameUserManager(&e.table);
     },
     L""},
    {"MatchRangeTenThousandsToHundredMillions", UD_MATCH_RANGE,
     [](CFakeUser& u, CellEnv&) { SetMatch(u, 250000, 300000000); }, L"25万--3亿"},
    {"MatchRangePlainBelowTenThousand", UD_MATCH_RANGE, [](CFakeUser& u, CellEnv&) { SetMatch(u, 0, 9999); },
     L"0--9999"},
    {"MatchRangeNegativeIsPlain", UD_MATCH_RANGE, [](CFakeUser& u, CellEnv&) { SetMatch(u, -50000, 10000); },
     L"-50000--1万"},
    {"MatchRangeHugeAmounts", UD_MATCH_RANGE,
     [](CFakeUser& u, CellEnv&) { SetMatch(u, 123456789012LL, 0x7FFFFFFFFFFFFFFFLL); }, L"1234亿--92233720368亿"},
    {"MatchRangeCutAtThirtyOne", UD_MATCH_RANGE,
     [](CFakeUser& u, CellEnv&) { SetMatch(u, -9223372036854775807LL, -9223372036854775807LL); },
     L"-9223372036854775807---92233720"},
    {"MatchWinRate", UD_MATCH_WIN_RATE, [](CFakeUser& u, CellEnv&) { u.m_Data.UserMatchSetting.dwMinWinRate = 55; },
     L"55%"},
    {"ExperienceHasNoText", UD_EXPERIENCE, [](CFakeUser& u, CellEnv&) { u.m_Data.UserScore.dwExperience = 500; }, L""},
    {"UnknownKindIsEmpty", 99, [](CFakeUser& u, CellEnv&) { u.Score(5); }, L""},
};

class UserListCellTest : public UserListFixture, public ::testing::WithParamInterface<CellCase>
{
};

TEST_P(UserListCellTest, WritesTheKindsText)
{
    const CellCase& c = GetParam();
    SetColumns({c.cbKind});
    CFakeUser& user = AddUser(7, L"玩家七");
    CFakeUser& other = AddUser(8, L"对手");
    CFakeLevelParser level;
    CFakeTableManager table;
    CellEnv env{m_List, level, table, other};
    // The setup has to run before the insertion, since inserting writes the row's texts from the
    // user's data and the attached parsers. The columns are described earlier still, so that there
    // are cells to write to.
    c.pfnSetup(user, env);
    m_List.InsertDataItem(&user);
    EXPECT_EQ(Utf8(Cell(&user, c.cbKind).c_str()), Utf8(c.pszText));
}

INSTANTIATE_TEST_SUITE_P(UserList, UserListCellTest, ::testing::ValuesIn(kCellCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(UserListFixture, ParsersThatRefuseLeaveNone)
{
    SetColumns({UD_GAME_LEVEL, UD_LOOKON_USER});
    CFakeLevelParser level;
    CFakeTableManager table;
    CRefusingObject refusing;
    CFakeUser& looker = AddUser(7, L"looker");
    CFakeUser& player = AddUser(8, L"player");
    looker.m_Data.cbUserStatus = US_LOOKON;
    // Chair 0 is a real chair and must not be taken for having none.
    looker.m_Data.wChairID = 0;
    table.m_Chairs[0] = &player;
    ASSERT_TRUE(m_List.SetGameLevelParser(&level));
    ASSERT_TRUE(m_List.SetGameUserManager(&table));
    m_List.InsertDataItem(&looker);
    EXPECT_EQ(Cell(&looker, UD_GAME_LEVEL), L"L0");
    EXPECT_EQ(Cell(&looker, UD_LOOKON_USER), L"player");

    // A refused object does not leave the earlier parser in place: the call returns false and the
    // list is left with none. Passing null, as at the end, clears it as well but counts as
    // success.
    EXPECT_FALSE(m_List.SetGameLevelParser(&refusing));
    EXPECT_FALSE(m_List.SetGameUserManager(&level));   // a parser is no table manager
    // The texts are stored in the rows, so they change when the row is rewritten, not when the
    // parser is replaced.
    m_List.UpdateDataItem(&looker);
    EXPECT_EQ(Cell(&looker, UD_GAME_LEVEL), L"");
    EXPECT_EQ(Cell(&looker, UD_LOOKON_USER), L"");
    EXPECT_TRUE(m_List.SetGameLevelParser(nullptr));
    EXPECT_TRUE(m_List.SetGameUserManager(nullptr));
}

// ---------------------------------------------------------------- insertion

TEST_F(UserListFixture, OwnUserFirstThenRankedByWeightThenEveryoneElseInArrival)
{
    SetColumns({UD_NICKNAME});
    m_List.SetMySelfUserID(kOwnID);
    // The braces are evaluated from left to right, so the users are created and inserted in the
    // order written. The expected list ranks own, then administrator, friend and member.
    // Friend-member2 goes above the plain friend, and member order 3 above order 1. Equal ranks
    // keep their arrival order, as with member1-a and member1-b.
    CFakeUser* users[] = {
        &AddUser(10, L"plain-a"),
        &AddUser(11, L"member1-a").Member(1),
        &AddUser(12, L"master1").Master(1),
        &AddUser(13, L"friend").Friend(),
        &AddUser(kOwnID, L"own").Member(2),
        &AddUser(14, L"member3").Member(3),
        &AddUser(15, L"detested"),
        &AddUser(16, L"member1-b").Member(1),
        &AddUser(17, L"plain-b"),
        &AddUser(18, L"friend-member2").Friend().Member(2),
    };
    // Index 6 is the user called detested. This relation gives no rank, so the row stays between
    // plain-a and plain-b where it arrived.
    users[6]->m_cbCompanion = CP_DETEST;
    for (CFakeUser* u : users)
        m_List.InsertDataItem(u);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"master1", L"friend-member2", L"friend", L"member3",
                                                  L"member1-a", L"member1-b", L"plain-a", L"detested", L"plain-b"}));
}

TEST_F(UserListFixture, WithoutAnOwnUserNobodyIsPutFirst)
{
    SetColumns({UD_NICKNAME});
    // While no own user is set the list's own id is 0, and a user whose id is 0 must not be
    // mistaken for it. The member arrives last and still goes to the top, so ranking works without
    // an own user.
    m_List.InsertDataItem(&AddUser(0, L"zero-id"));
    m_List.InsertDataItem(&AddUser(kOwnID, L"would-be-own"));
    m_List.InsertDataItem(&AddUser(20, L"member").Member(1));
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"member", L"zero-id", L"would-be-own"}));
}

// ---------------------------------------------------------------- colours

TEST_F(UserListFixture, RowColoursGoByRankFirstMatchWinning)
{
    // Ten different colours, so that a mix-up of two fields cannot go unnoticed. The pairs are
    // text and background for selected, normal, own, administrator and member rows, in this order.
    // The list's empty area takes the normal background.
    const tagColorUserList colors = {RGB(1, 1, 1),  RGB(2, 2, 2),  RGB(3, 3, 3), RGB(4, 4, 4),
                                     RGB(5, 5, 5),  RGB(6, 6, 6),  RGB(7, 7, 7), RGB(8, 8, 8),
                                     RGB(9, 9, 9),  RGB(10, 10, 10)};
    ASSERT_TRUE(m_List.SetColorUserList(colors));
    EXPECT_EQ(m_List.GetBkColor(), RGB(4, 4, 4));
    m_List.SetMySelfUserID(kOwnID);

    // Each case states which rule wins: selected comes before administrator, administrator before
    // member, and member before both own and marked. A marked player gets a fixed text colour on
    // the member background. A friend has no colours of its own. These users are never inserted.
    struct
    {
        const char* pszName;
        CFakeUser& user;
        bool bSelected;
        COLORREF crText;
        COLORREF crBack;
    } cases[] = {
        {"selected administrator", AddUser(2, L"a").Master(1), true, RGB(1, 1, 1), RGB(2, 2, 2)},
        {"administrator", AddUser(3, L"b").Master(2).Member(1), false, RGB(7, 7, 7), RGB(8, 8, 8)},
        {"member", AddUser(4, L"c").Member(5), false, RGB(9, 9, 9), RGB(10, 10, 10)},
        {"own member", AddUser(kOwnID, L"d").Member(1), false, RGB(9, 9, 9), RGB(10, 10, 10)},
        {"marked player", AddUser(5, L"e"), false, RGB(255, 138, 0), RGB(10, 10, 10)},
        {"marked member", AddUser(6, L"f").Member(1), false, RGB(9, 9, 9), RGB(10, 10, 10)},
        {"other player", AddUser(7, L"g"), false, RGB(3, 3, 3), RGB(4, 4, 4)},
        {"friend", AddUser(8, L"h").Friend(), false, RGB(3, 3, 3), RGB(4, 4, 4)},
        {"own player", AddUser(kOwnID, L"i"), false, RGB(5, 5, 5), RGB(6, 6, 6)},
        {"own selected", AddUser(kOwnID, L"j"), true, RGB(1, 1, 1), RGB(2, 2, 2)},
    };
    // Picks the two marked cases by position, the marked player at 4 and the marked member at 5.
    // Adding a case above them means changing these numbers.
    cases[4].user.m_Data.UserScore.dwScoreMark = 1;
    cases[5].user.m_Data.UserScore.dwScoreMark = 1;
    for (auto& c : cases)
    {
        // The start value equals none of the expected colours, so a colour that is left unset
        // fails the check.
        DWORD crText = 0xFFFFFFFF, crBack = 0xFFFFFFFF;
        m_List.ColorOf(&c.user, c.bSelected, crText, crBack);
        EXPECT_EQ(crText, c.crText) << c.pszName;
        EXPECT_EQ(crBack, c.crBack) << c.pszName;
    }
}

// ---------------------------------------------------------------- sorting

struct SortCase
{
    // One sortable kind. The function must give a larger value for a larger nValue, because the
    // test expects the same row order for every kind in the table.
    const char* pszName;
    BYTE cbKind;
    void (*pfnValue)(CFakeUser& user, int nValue);
};

void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// The values are chosen to expose a comparison in the wrong type. Scores are multiples of
// 10000000000 and do not fit in 32 bits. The level case runs from -1 to 3, where an unsigned
// comparison would put -1 on top. Rates go in halves, so 1.0 and 1.5 would tie if cut to whole
// numbers.
const SortCase kSortCases[] = {
    {"UserID", UD_USER_ID, [](CFakeUser& u, int v) { u.m_Data.dwUserID = 100 + v; }},
    {"Gender", UD_GENDER, [](CFakeUser& u, int v) { u.m_Data.cbGender = static_cast<BYTE>(v); }},
    {"Table", UD_TABLE, [](CFakeUser& u, int v) { u.m_Data.wTableID = static_cast<WORD>(v); }},
    {"Chair", UD_CHAIR, [](CFakeUser& u, int v) { u.m_Data.wChairID = static_cast<WORD>(v); }},
    {"Score", UD_SCORE, [](CFakeUser& u, int v) { u.Score(v * 10000000000LL); }},
    {"LevelByScore", UD_GAME_LEVEL, [](CFakeUser& u, int v) { u.Score(v - 2); }},
    {"Points", UD_POINTS, [](CFakeUser& u, int v) { u.m_Data.UserScore.lUserPoints = v - 10; }},
    {"ScoreExtra", UD_SCORE_EXTRA, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwScoreExtra = v; }},
    {"Experience", UD_EXPERIENCE, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwExperience = v; }},
    {"ScoreMark", UD_SCORE_MARK, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwScoreMark = v; }},
    {"Wins", UD_WIN_COUNT, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwWinCount = v; }},
    {"Losses", UD_LOST_COUNT, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwLostCount = v; }},
    {"Draws", UD_DRAW_COUNT, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwDrawCount = v; }},
    {"Flights", UD_FLEE_COUNT, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwFleeCount = v; }},
    {"PlayCount", UD_PLAY_COUNT, [](CFakeUser& u, int v) { u.m_Data.UserScore.dwDrawCount = v; }},
    {"WinRate", UD_WIN_RATE, [](CFakeUser& u, int v) { u.m_fRate[0] = v * 0.5f; }},
    {"LostRate", UD_LOST_RATE, [](CFakeUser& u, int v) { u.m_fRate[1] = v * 0.5f; }},
    {"DrawRate", UD_DRAW_RATE, [](CFakeUser& u, int v) { u.m_fRate[2] = v * 0.5f; }},
    {"FleeRate", UD_FLEE_RATE, [](CFakeUser& u, int v) { u.m_fRate[3] = v * 0.5f; }},
    {"Status", UD_IMAGE_STATUS, [](CFakeUser& u, int v) { u.m_Data.cbUserStatus = static_cast<BYTE>(v); }},
    {"GroupName", UD_GROUP_NAME, [](CFakeUser& u, int v) { u.m_Data.szGroupName[0] = static_cast<WCHAR>(L'a' + v); }},
    {"UnderWrite", UD_UNDER_WRITE, [](CFakeUser& u, int v) { u.m_Data.szUnderWrite[0] = static_cast<WCHAR>(L'a' + v); }},
    {"Note", UD_NOTE_INFO, [](CFakeUser& u, int v) { u.SetUserNoteInfo(std::wstring(1, static_cast<WCHAR>(L'a' + v)).c_str()); }},
};

class UserListSortTest : public UserListFixture, public ::testing::WithParamInterface<SortCase>
{
};

// The skinned list's direction flag starts false: the first click sorts downwards.
TEST_P(UserListSortTest, ClicksSortDownThenUpWithTheOwnUserFirst)
{
    const SortCase& c = GetParam();
    SetColumns({UD_NICKNAME, c.cbKind});
    m_List.SetMySelfUserID(kOwnID);
    // The arrival order 3, 1, 2 is sorted in neither direction. On the upward click the own value
    // of 5 would end up last, so finding that row on top shows that the own user is placed before
    // values are compared.
    const int values[] = {3, 1, 2, 5};   // own last in value, first in the list
    LPCWSTR names[] = {L"v3", L"v1", L"v2", L"own"};
    for (int i = 0; i < 4; ++i)
    {
        CFakeUser& u = AddUser(i == 3 ? kOwnID : 50 + i, names[i]);
        c.pfnValue(u, values[i]);
        // In the user id case the value function has just overwritten the id with 105. It must be
        // put back, or the list would not recognise the own user. With id 1 this row is now the
        // smallest, so the downward click tests its place on top.
        if (i == 3 && c.cbKind == UD_USER_ID)
            u.m_Data.dwUserID = kOwnID;
        m_List.InsertDataItem(&u);
    }
    if (c.cbKind == UD_USER_ID)
        m_List.SetMySelfUserID(kOwnID);
    ClickColumn(c.cbKind);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"v3", L"v2", L"v1"}));
    ClickColumn(c.cbKind);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"v1", L"v2", L"v3"}));
}

INSTANTIATE_TEST_SUITE_P(UserList, UserListSortTest, ::testing::ValuesIn(kSortCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(UserListFixture, NicknamesSortFriendsThenAdministratorsThenMembersFirst)
{
    SetColumns({UD_NICKNAME});
    m_List.SetMySelfUserID(kOwnID);
    // Friends come before administrators here, the reverse of the insertion order. Rank ignores
    // the direction: wu stands above yan after both clicks because of the higher administrator
    // order. The direction turns round the names of the plain players alone, bob before amy and
    // then amy before bob.
    CFakeUser* users[] = {&AddUser(2, L"bob"),         &AddUser(3, L"zed").Friend(),  &AddUser(4, L"amy"),
                          &AddUser(5, L"yan").Master(1), &AddUser(6, L"xu").Member(1), &AddUser(7, L"wu").Master(2),
                          &AddUser(kOwnID, L"own")};
    for (CFakeUser* u : users)
        m_List.InsertDataItem(u);
    ClickColumn(UD_NICKNAME);   // downwards first
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"zed", L"wu", L"yan", L"xu", L"bob", L"amy"}));
    ClickColumn(UD_NICKNAME);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"zed", L"wu", L"yan", L"xu", L"amy", L"bob"}));
}

TEST_F(UserListFixture, KindsWithoutARuleKeepTheOrder)
{
    SetColumns({UD_GAME_ID, UD_MATCH_RANGE});
    for (int i = 0; i < 5; ++i)
    {
        CFakeUser& u = AddUser(10 + i, std::to_wstring(i).c_str());
        u.m_Data.dwGameID = 900 - i;
        m_List.InsertDataItem(&u);
    }
    // The names count up in arrival order, so this copy is that order, and both clicks must leave
    // it as it is.
    const auto before = Names();
    ClickColumn(UD_GAME_ID);
    EXPECT_EQ(Names(), before);
    ClickColumn(UD_MATCH_RANGE);
    EXPECT_EQ(Names(), before);
}

TEST_F(UserListFixture, EqualNumbersNeverCompareEqual)
{
    SetColumns({UD_SCORE});
    m_List.SetMySelfUserID(kOwnID);
    CFakeUser& a = AddUser(2, L"a").Score(5);
    CFakeUser& b = AddUser(3, L"b").Score(5);
    CFakeUser& own = AddUser(kOwnID, L"own").Score(5);
    // The comparison takes a column index, not a kind, so the index is looked up after the columns
    // exist.
    const WORD wScore = static_cast<WORD>(ColumnOf(UD_SCORE));
    // Calls the comparison directly on users that were never inserted. With equal scores the first
    // one goes before the second when rising and after it when falling, so a caller cannot wait
    // for a 0. The own user goes first in both directions and on either side of the comparison.
    auto cmp = [&](IClientUserItem* x, IClientUserItem* y, bool bAscend) {
        return m_List.SortItemData(reinterpret_cast<LPARAM>(x), reinterpret_cast<LPARAM>(y), wScore, bAscend);
    };
    EXPECT_EQ(cmp(&a, &b, true), -1);
    EXPECT_EQ(cmp(&a, &b, false), 1);
    EXPECT_EQ(cmp(&own, &a, true), -1);
    EXPECT_EQ(cmp(&own, &a, false), -1);
    EXPECT_EQ(cmp(&a, &own, true), 1);
    EXPECT_EQ(cmp(&a, &own, false), 1);
}

// The list's own sort takes a comparison that never says "equal": every row survives.
TEST_F(UserListFixture, SortingManyEqualRowsKeepsEveryRowOnce)
{
    SetColumns({UD_SCORE, UD_NICKNAME});
    m_List.SetMySelfUserID(kOwnID);
    for (int i = 0; i < 120; ++i)
    {
        CFakeUser& u = AddUser(i == 60 ? kOwnID : 100 + i, (L"u" + std::to_wstring(i)).c_str());
        // Gives 80 rows a score of 7 and 40 rows a score of 8, so nearly every comparison is
        // between equals. The own user, row 60, has 7, the larger group.
        u.Score(i % 3 == 0 ? 7 : 7 + (i % 2));
        m_List.InsertDataItem(&u);
    }
    // Each click sorts the result of the one before, so the list is also tested on rows that are
    // already grouped, in both directions.
    for (int click = 0; click < 4; ++click)
    {
        ClickColumn(UD_SCORE);
        auto names = Names();
        ASSERT_EQ(names.size(), 120u);
        EXPECT_EQ(names[0], L"u60");
        std::sort(names.begin(), names.end());
        // After sorting, std::unique returns the end only if no two neighbours are equal. Together
        // with the count of 120 this proves that no row was lost or doubled.
        EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "a row was duplicated";
        const bool bDown = click % 2 == 0;   // the first click sorts downwards
        // Starts outside the scores 7 and 8 on the side that lets the first comparison pass. The
        // loop begins at row 1, because row 0 is the own user, who is there whatever the score.
        SCORE lPrevious = bDown ? 1000 : -1;
        for (int i = 1; i < m_List.GetItemCount(); ++i)
        {
            const SCORE lScore = reinterpret_cast<CFakeUser*>(m_List.GetItemData(i))->GetUserScore();
            EXPECT_TRUE(bDown ? lScore <= lPrevious : lScore >= lPrevious) << "row " << i;
            lPrevious = lScore;
        }
    }
}

// ---------------------------------------------------------------- update and delete

TEST_F(UserListFixture, UpdateRewritesOnlyItsRowAndDeleteRemovesOnlyItsRow)
{
    SetColumns({UD_NICKNAME, UD_SCORE});
    m_List.SetMySelfUserID(kOwnID);
    CFakeUser& own = AddUser(kOwnID, L"own").Score(1);
    CFakeUser& member = AddUser(2, L"member").Member(1).Score(2);
    CFakeUser& plain = AddUser(3, L"plain").Score(3);
    CFakeUser& late = AddUser(4, L"late").Member(2).Score(4);
    CFakeUser& stranger = AddUser(5, L"stranger");
    // Arrives in the reverse of the expected order, so the starting order own, member, plain comes
    // from the ranking. The users late and stranger stay out for now.
    for (CFakeUser* u : {&plain, &member, &own})
        m_List.InsertDataItem(u);

    plain.Score(300).Member(3);   // no move: an update rewrites in place
    m_List.UpdateDataItem(&plain);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"member", L"plain"}));
    EXPECT_EQ(Cell(&plain, UD_SCORE), L"300");
    EXPECT_EQ(Cell(&member, UD_SCORE), L"2");
    EXPECT_EQ(Cell(&own, UD_SCORE), L"1");

    m_List.UpdateDataItem(&stranger);          // not in the list: nothing
    m_List.UpdateDataItem(&stranger, false);
    EXPECT_EQ(m_List.GetItemCount(), 3);
    // With the second argument true, a user who is not in the list is inserted instead of ignored.
    // Member order 2 goes above the order-1 member, although plain further down now has order 3: a
    // row that was updated in place does not move for a newcomer.
    m_List.UpdateDataItem(&late, true);        // inserted where a new row goes
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"late", L"member", L"plain"}));

    m_List.DeleteDataItem(&member);
    m_List.DeleteDataItem(&stranger);
    m_List.DeleteDataItem(nullptr);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"own", L"late", L"plain"}));
    EXPECT_EQ(Cell(&late, UD_SCORE), L"4");
    EXPECT_EQ(Cell(&plain, UD_NICKNAME), L"plain");
    // The update made plain a member of order 3: a returning order-1 member goes below.
    m_List.DeleteDataItem(&own);
    m_List.InsertDataItem(&member);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"late", L"plain", L"member"}));
}

// ---------------------------------------------------------------- on the screen

TEST_F(UserListFixture, AFilledListShowsRankColoursAndTransparentIcons)
{
    // The widths add up to 650 and the two image columns to 40, which fits into the 750-pixel
    // list. The cells measured below are therefore in view without scrolling sideways.
    const struct
    {
        LPCWSTR pszTitle;
        BYTE cbKind;
        BYTE cbWidth;
    } columns[] = {{L"用户昵称", UD_NICKNAME, 100}, {L"ID", UD_GAME_ID, 60},    {L"成绩", UD_SCORE, 90},
                   {L"等级", UD_GAME_LEVEL, 50},    {L"桌号", UD_TABLE, 40},    {L"经验值", UD_EXPERIENCE, 90},
                   {L"胜率", UD_WIN_RATE, 60},      {L"社团", UD_GROUP_NAME, 80}, {L"备注", UD_NOTE_INFO, 80}};
    std::vector<tagColumnItem> records;
    for (const auto& c : columns)
        records.push_back(Column(c.cbKind, c.pszTitle, c.cbWidth));
    ASSERT_TRUE(m_List.SetColumnDescribe(records.data(), static_cast<WORD>(records.size())));
    CFakeLevelParser level;
    m_List.SetGameLevelParser(&level);
    m_List.SetMySelfUserID(kOwnID);

    // The arrival order differs from the order on the screen, and later lines pick users by their
    // place in this array. In the list they are ranked own, administrator, friend and member,
    // followed by the three plain players as they arrived.
    CFakeUser* users[] = {
        &AddUser(2, L"普通玩家甲").Score(1200),
        &AddUser(3, L"管理员").Master(2).Score(88000),
        &AddUser(4, L"会员小王").Member(3).Score(45000),
        &AddUser(kOwnID, L"我自己").Score(3000),
        &AddUser(5, L"好友老李").Friend().Score(500),
        &AddUser(6, L"奖牌玩家").Score(70000),
        &AddUser(7, L"路人乙").Score(10),
    };
    users[0]->m_Data.cbUserStatus = US_PLAYING;
    users[0]->m_Data.wTableID = 3;
    users[1]->m_Data.cbGender = 1;
    users[3]->m_Data.UserScore.dwExperience = 27000;   // level 17: a ten, a five, two ones
    users[3]->m_Data.cbGender = 1;
    users[3]->m_Data.cbUserStatus = US_READY;
    users[5]->m_Data.UserScore.dwScoreMark = 2;
    users[6]->m_Data.cbUserStatus = US_OFFLINE;
    users[2]->m_fRate[0] = 62.5f;
    ::lstrcpyW(users[4]->m_Data.szGroupName, L"龙门社");
    users[4]->SetUserNoteInfo(L"老朋友");
    for (CFakeUser* u : users)
        m_List.InsertDataItem(u);
    // Row 6 is the last plain player to arrive, so that row is expected in the selected background
    // further down.
    m_List.SetItemState(6, LVIS_SELECTED, LVIS_SELECTED);

    const KivTest::CCapture capture = KivTest::CaptureClient(m_List.m_hWnd);
    capture.SavePng(KivTest::ScreenshotFolder() + L"\\userlist_filled.png");

    // Read from the list because this test sets no colours of its own, so the expected backgrounds
    // follow whatever colours are in force.
    const tagColorUserList& colors = m_List.GetColorUserList();
    const int nTable = ColumnOf(UD_TABLE);
    struct
    {
        LPCWSTR pszName;
        COLORREF crBack;
    } rows[] = {
        {L"我自己", colors.crMyselfBK},  {L"管理员", colors.crMasterBK}, {L"好友老李", colors.crNormalBK},
        {L"会员小王", colors.crMemberBK}, {L"普通玩家甲", colors.crNormalBK}, {L"奖牌玩家", colors.crMemberBK},
        {L"路人乙", colors.crSelectedBK},
    };
    ASSERT_EQ(m_List.GetItemCount(), 7);
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(Names()[i], rows[i].pszName) << i;
        RECT rcCell{};
        ListView_GetSubItemRect(m_List.m_hWnd, i, nTable, LVIR_BOUNDS, &rcCell);
        // The table cell is empty for all but the first plain player: its right end is
        // plain background.
        const COLORREF cr = KivTest::PixelOf(capture, rcCell.right - 4, (rcCell.top + rcCell.bottom) / 2);
        EXPECT_TRUE(UserListTest::Near(cr, rows[i].crBack, 2))
            << Utf8(rows[i].pszName) << " shows " << std::hex << cr;

        // The status icon's magenta corner is cut away; its middle is drawn.
        RECT rcIcon{};
        ListView_GetSubItemRect(m_List.m_hWnd, i, 2, LVIR_BOUNDS, &rcIcon);
        const COLORREF crCorner = KivTest::PixelOf(capture, rcIcon.left, rcIcon.top);
        EXPECT_NE(crCorner, RGB(255, 0, 255)) << "row " << i;
        // Half way across the 20-pixel column and just below its top. The tolerance is wider than
        // for the background, so a faint difference in colour does not count as an icon.
        const COLORREF crMiddle = KivTest::PixelOf(capture, rcIcon.left + 10, rcIcon.top + 3);
        EXPECT_FALSE(UserListTest::Near(crMiddle, rows[i].crBack, 8))
            << "no status icon in row " << i;
    }

    // The own user's experience cell shows four icons from its top left.
    RECT rcExperience{};
    ListView_GetSubItemRect(m_List.m_hWnd, 0, ColumnOf(UD_EXPERIENCE), LVIR_BOUNDS, &rcExperience);
    // Counts the pixels that clearly differ from the own row's background. An experience cell has
    // no text, so this ink has to come from the icons.
    int nInk = 0;
    for (int y = rcExperience.top; y < rcExperience.bottom; ++y)
        for (int x = rcExperience.left; x < rcExperience.right; ++x)
            nInk += !UserListTest::Near(KivTest::PixelOf(capture, x, y), colors.crMyselfBK, 16);
    EXPECT_GT(nInk, 100);
}

// ---------------------------------------------------------------- scroll bars

// The user list's bars are the skin's (Glide's record is on the window) and a press on the
// down arrow scrolls the rows one by one, as the system's bar would.
TEST_F(UserListFixture, SkinnedBarsScrollTheRows)
{
    SetColumns({UD_NICKNAME});
    // Sixty rows cannot fit into a list about 400 pixels high, so the vertical bar has to appear
    // and has somewhere to scroll.
    for (DWORD i = 0; i < 60; ++i)
        m_List.InsertDataItem(&AddUser(100 + i, (L"user " + std::to_wstring(i)).c_str()));
    KivTest::Pump(30);
    EXPECT_NE(::GetPropA(m_List.m_hWnd, "PROP_SkinSB"), nullptr);
    // The down arrow: the bottom cell of the vertical bar, above the size box or the frame.
    RECT rcClient;
    m_List.GetClientRect(&rcClient);
    // The bar lies outside the client area, so the point is half a bar's width beyond the right
    // edge. Four pixels above the bottom puts it inside the arrow cell.
    POINT pt{rcClient.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, rcClient.bottom - 4};
    ::ClientToScreen(m_List.m_hWnd, &pt);
    // Makes sure the point really is on the vertical bar. Otherwise the presses would hit
    // something else and the failure would be hard to read.
    ASSERT_EQ(HTVSCROLL, ::SendMessageW(m_List.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    for (int nTop = 1; nTop <= 2; ++nTop)
    {
        ::SendMessageW(m_List.m_hWnd, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(pt.x, pt.y));
        // The press is a non-client message and carries screen coordinates, while the release is a
        // client message and carries client coordinates. The point is converted for the release
        // and kept unchanged for the next press.
        POINT ptClient = pt;
        ::ScreenToClient(m_List.m_hWnd, &ptClient);
        ::SendMessageW(m_List.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ptClient.x, ptClient.y));
        // One press and release must move the list by exactly one row. The top row and the
        // window's scroll position are checked separately, as the bar and the rows could disagree.
        EXPECT_EQ(nTop, m_List.GetTopIndex());
        EXPECT_EQ(nTop, ::GetScrollPos(m_List.m_hWnd, SB_VERT));
    }
    // The release must give the mouse back; a capture left behind would send later mouse input to
    // this list.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(KivTest::CaptureWindow(m_List.m_hWnd).SavePng(KivTest::ScreenshotFolder() + L"\\userlist_scrolled.png"));
}

} // namespace
