// The skinned report list: rows built from records through the derived class, column-click
// sorting, owner-drawn rows, and the header's locked columns.
#include <windows.h>

#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "ui/skin/SkinListCtrl.h"
#include "ui/skin/SkinResourceManager.h"

using ControlsTest::Near;
using ControlsTest::PixelOf;

namespace {

// A row keeps the address of its record as item data, as the GetItemData checks below show, so a
// record has to stay in place for as long as its row is in the list.
struct Record
{
    int nId;
    std::wstring strName;
    int nScore;
};

// Supplies the three hooks the base list calls: where a record goes, what text each column gets,
// and how two records compare. It also counts or logs those calls, so a test can see what the base
// asked for and not only what ended up on screen.
class CRecordList : public CSkinListCtrl
{
public:
    int m_nInsertIndex = -1;       // -1: the base (append)
    bool m_bOwnSort = false;       // compare records instead of texts
    std::vector<bool> m_SortFlags; // direction flag of every comparison call, per click
    int m_nConstructCalls = 0;

    using CSkinListCtrl::GetColumnCount;

protected:
    // A negative m_nInsertIndex hands the decision to the base. Zero or more is returned as it
    // stands, so 0 puts each new record above the rows already there.
    int GetInsertIndex(void* pItemData) override
    {
        return m_nInsertIndex < 0 ? CSkinListCtrl::GetInsertIndex(pItemData) : m_nInsertIndex;
    }
    void ConstructString(void* pItemData, WORD wColumn, WCHAR* pszString, WORD wMaxCount) override
    {
        // Counted before anything else happens, so a count of zero proves that the base never
        // asked for a text.
        ++m_nConstructCalls;
        const auto* pRecord = static_cast<const Record*>(pItemData);
        std::wstring text;
        switch (wColumn)
        {
        case 0: text = pRecord->strName; break;
        case 1: text = std::to_wstring(pRecord->nScore); break;
        // Column 2 lands here with the id behind a hash sign, so record 3 reads "#3".
        default: text = L"#" + std::to_wstring(pRecord->nId); break;
        }
        // lstrcpynW counts the terminating null in wMaxCount, so a longer text is cut to wMaxCount
        // - 1 characters and still ends properly.
        lstrcpynW(pszString, text.c_str(), wMaxCount);
    }
    int SortItemData(LPARAM lParam1, LPARAM lParam2, WORD wSubItem, bool bAscendSort) override
    {
        // One sort compares many pairs, so the flag is logged only for the first comparison after
        // a click. A flag that changed in the middle of a sort would be logged too, and would make
        // the list longer than the number of clicks.
        if (m_SortFlags.empty() || m_SortFlags.back() != bAscendSort || m_bNewClick)
        {
            m_SortFlags.push_back(bAscendSort);
            m_bNewClick = false;
        }
        // The record comparison below ignores wSubItem, so with m_bOwnSort set a click on any
        // column sorts by score.
        if (!m_bOwnSort)
            return CSkinListCtrl::SortItemData(lParam1, lParam2, wSubItem, bAscendSort);
        const auto* a = reinterpret_cast<const Record*>(lParam1);
        const auto* b = reinterpret_cast<const Record*>(lParam2);
        // A negative result puts the first record higher. With the flag false, Ann (30) against
        // Bob (10) gives 10 - 30 = -20, so Ann comes first. The plain subtraction needs scores
        // whose difference fits in an int.
        return bAscendSort ? a->nScore - b->nScore : b->nScore - a->nScore;
    }

public:
    // ClickHeader sets this before each click and the first comparison clears it, so two clicks
    // that sort in the same direction would still be logged separately.
    bool m_bNewClick = true;
};

class ListCtrlTest : public ControlsTestBase
{
protected:
    // Creates the list as a child of the host window. With bColumns false the window exists but
    // has no columns, which is the state the refusal test needs.
    void Make(DWORD dwExtraStyle = 0, bool bColumns = true)
    {
        ASSERT_TRUE(m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | dwExtraStyle,
                                  CRect(10, 10, 410, 260), &m_Host, 400));
        if (!bColumns)
            return;
        // The widths matter to other tests: the score column covers x from 100 up to 180, and the
        // drawing test samples its fill at x = 160.
        m_List.InsertColumn(0, L"名字", LVCFMT_LEFT, 100);
        m_List.InsertColumn(1, L"分数", LVCFMT_LEFT, 80);
        m_List.InsertColumn(2, L"编号", LVCFMT_LEFT, 80);
    }
    // Reads one column from top to bottom, so a whole row order can be compared in one
    // expectation.
    std::vector<std::wstring> Column(int nColumn)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < m_List.GetItemCount(); ++i)
            texts.push_back(m_List.GetItemText(i, nColumn).Str());
        return texts;
    }
    void ClickHeader(int nColumn)
    {
        // The item rectangle is in the header's own client coordinates, which the mouse messages
        // expect as well. The centre keeps the click away from the dividers, where a press would
        // begin a resize.
        CRect rc;
        m_List.GetSkinHeaderCtrl().GetItemRect(nColumn, &rc);
        const CPoint pt = rc.CenterPoint();
        // Has to be set before the messages go out, because the comparisons run while the click is
        // being handled.
        m_List.m_bNewClick = true;
        m_List.GetSkinHeaderCtrl().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        m_List.GetSkinHeaderCtrl().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    }

    CRecordList m_List;
    // Score order differs from name and id order: highest score first gives ann, cid, bob, while
    // names ascending give ann, bob, cid. A sort by the wrong key therefore shows up in the
    // result.
    Record m_Ann{1, L"ann", 30};
    Record m_Bob{2, L"bob", 10};
    Record m_Cid{3, L"cid", 20};
};

TEST_F(ListCtrlTest, NothingIsInsertedWithoutColumnsAWindowOrARecord)
{
    m_List.InsertDataItem(&m_Ann);   // no window yet
    Make(0, false);
    m_List.InsertDataItem(&m_Ann);
    m_List.InsertDataItem(nullptr);
    EXPECT_EQ(m_List.GetItemCount(), 0);
    // The refusal has to come before any text is built, not after a row was half filled.
    EXPECT_EQ(m_List.m_nConstructCalls, 0);
}

TEST_F(ListCtrlTest, InsertBuildsEveryColumnAtTheDerivedIndex)
{
    Make();
    EXPECT_EQ(m_List.GetColumnCount(), 3);
    m_List.InsertDataItem(&m_Ann);
    // Ann is at row 0. Bob goes in at 0 and pushes her to 1, then Cid goes in at 0 as well, which
    // leaves cid, bob, ann.
    m_List.m_nInsertIndex = 0;   // the next records go first
    m_List.InsertDataItem(&m_Bob);
    m_List.InsertDataItem(&m_Cid);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"cid", L"bob", L"ann"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"20", L"10", L"30"}));
    EXPECT_EQ(Column(2), (std::vector<std::wstring>{L"#3", L"#2", L"#1"}));
    // The record's address has to move with its row when later inserts push the row down.
    EXPECT_EQ(m_List.GetItemData(0), reinterpret_cast<DWORD_PTR>(&m_Cid));
    EXPECT_EQ(m_List.GetItemData(2), reinterpret_cast<DWORD_PTR>(&m_Ann));
}

struct UpdateCase
{
    const char* pszName;
    bool bInList;
    int nForm;     // 1: the one-argument form, 2: with the flag
    bool bInsert;
    // Ann's row is counted too, so 2 means that Bob has a row at the end.
    int nRowsAfter;
};

// googletest finds this function by the parameter's type and prints the case name in failure
// messages, in place of the raw bytes of the struct.
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class ListUpdateTest : public ListCtrlTest, public ::testing::WithParamInterface<UpdateCase>
{
};

TEST_P(ListUpdateTest, RewritesTheRowOrInsertsOnlyWhenAsked)
{
    const UpdateCase& c = GetParam();
    Make();
    m_List.InsertDataItem(&m_Ann);
    if (c.bInList)
        m_List.InsertDataItem(&m_Bob);
    // The record changes after its row was built, and the row keeps the old 10 until the update
    // rewrites it. Where Bob has no row yet, an insert picks up 99 directly.
    m_Bob.nScore = 99;
    // The one-argument form leaves the flag to its default, so bInsert has no effect in those
    // cases. MissingOneArgument expects one row, which fixes the default as "do not insert".
    if (c.nForm == 1)
        m_List.UpdateDataItem(&m_Bob);
    else
        m_List.UpdateDataItem(&m_Bob, c.bInsert);
    // Fatal on a mismatch, so row 1 is read only when it exists.
    ASSERT_EQ(m_List.GetItemCount(), c.nRowsAfter);
    if (c.nRowsAfter == 2)
    {
        EXPECT_EQ(m_List.GetItemText(1, 1), CString(L"99"));
    }
    EXPECT_EQ(m_List.GetItemText(0, 1), CString(L"30")) << "other rows stay";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ListUpdateTest,
    ::testing::Values(UpdateCase{"RowExists", true, 1, false, 2},
                      UpdateCase{"RowExistsWithFlag", true, 2, true, 2},
                      UpdateCase{"MissingOneArgument", false, 1, false, 1},
                      UpdateCase{"MissingFlagOff", false, 2, false, 1},
                      UpdateCase{"MissingFlagOn", false, 2, true, 2}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return info.param.pszName; });

TEST_F(ListCtrlTest, DeleteRemovesOnlyThatRecordsRow)
{
    Make();
    m_List.InsertDataItem(&m_Ann);
    m_List.InsertDataItem(&m_Bob);
    m_List.InsertDataItem(&m_Cid);
    // No row carries this record's address, so deleting it must change nothing, just like deleting
    // null.
    Record stranger{9, L"zed", 0};
    m_List.DeleteDataItem(&stranger);
    m_List.DeleteDataItem(nullptr);
    EXPECT_EQ(m_List.GetItemCount(), 3);
    m_List.DeleteDataItem(&m_Bob);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"ann", L"cid"}));
}

TEST_F(ListCtrlTest, HeaderClicksAlternateOneDirectionSharedByAllColumns)
{
    Make();
    m_List.m_bOwnSort = true;
    m_List.InsertDataItem(&m_Ann);
    m_List.InsertDataItem(&m_Bob);
    m_List.InsertDataItem(&m_Cid);

    // Three different columns are clicked once each. A direction kept per column would give false
    // three times; the expected false, true, false shows one flag that flips on every click.
    ClickHeader(1);
    ClickHeader(0);
    ClickHeader(2);
    EXPECT_EQ(m_List.m_SortFlags, (std::vector<bool>{false, true, false}));
    // The last click sorted by score with the flag false: highest first.
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"ann", L"cid", L"bob"}));
    EXPECT_TRUE(std::find(m_Host.m_Notifications.begin(), m_Host.m_Notifications.end(),
                          static_cast<UINT>(LVN_COLUMNCLICK)) == m_Host.m_Notifications.end())
        << "the list takes its column clicks itself";
}

TEST_F(ListCtrlTest, BaseComparisonOrdersByTheClickedColumnsText)
{
    // Inserted as bob, ann, cid, which matches neither expected order, so a click that sorted
    // nothing would fail both checks.
    Make();
    m_List.InsertDataItem(&m_Bob);
    m_List.InsertDataItem(&m_Ann);
    m_List.InsertDataItem(&m_Cid);
    ClickHeader(2);   // flag false: descending "#3", "#2", "#1"
    EXPECT_EQ(Column(2), (std::vector<std::wstring>{L"#3", L"#2", L"#1"}));
    ClickHeader(0);   // flag true: ascending names
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"ann", L"bob", L"cid"}));
}

struct LockCase
{
    const char* pszName;
    int nColumn;
    bool bResizes;
};

void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class HeaderLockTest : public ListCtrlTest, public ::testing::WithParamInterface<LockCase>
{
};

TEST_P(HeaderLockTest, LockedLeadingColumnsRefuseTheDivider)
{
    const LockCase& c = GetParam();
    Make();
    // The lock counts columns from the left, so 2 covers columns 0 and 1 and leaves column 2 free.
    m_List.GetSkinHeaderCtrl().SetLockCount(2);
    CSkinHeaderCtrl& header = m_List.GetSkinHeaderCtrl();
    const int nBefore = m_List.GetColumnWidth(c.nColumn);
    CRect rc;
    header.GetItemRect(c.nColumn, &rc);
    const int y = rc.Height() / 2;
    // The press lands one pixel inside the column's right edge, where the header takes it as
    // grabbing the divider.
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right - 1, y));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + 20, y));
    header.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right + 40, y));
    header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right + 40, y));
    ControlsTest::Pump(20);
    // The drag runs from right - 1 to right + 40, which is 41 pixels: the free third column grows
    // from 80 to 121, and a locked one keeps its width.
    const int nExpected = c.bResizes ? nBefore + 41 : nBefore;
    EXPECT_EQ(m_List.GetColumnWidth(c.nColumn), nExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, HeaderLockTest,
    ::testing::Values(LockCase{"First", 0, false}, LockCase{"Second", 1, false}, LockCase{"Third", 2, true}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return info.param.pszName; });

TEST_F(ListCtrlTest, OwnerDrawnRowsTakeTheDerivedColours)
{
    // LVS_SHOWSELALWAYS keeps the selection visible without the focus, which this test never gives
    // to the list.
    Make(LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
    m_List.InsertDataItem(&m_Ann);
    m_List.InsertDataItem(&m_Bob);
    m_List.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    CRect rcRow0, rcRow1;
    m_List.GetItemRect(0, &rcRow0, LVIR_BOUNDS);
    m_List.GetItemRect(1, &rcRow1, LVIR_BOUNDS);

    const KivTest::CCapture shot = ControlsTest::CaptureClient(m_List.GetSafeHwnd());
    // Right of the text in the score column: only the cell's fill.
    EXPECT_TRUE(Near(PixelOf(shot, 100 + 60, rcRow0.CenterPoint().y), RGB(229, 249, 255)))
        << std::hex << PixelOf(shot, 160, rcRow0.CenterPoint().y);
    EXPECT_TRUE(Near(PixelOf(shot, 100 + 60, rcRow1.CenterPoint().y), RGB(212, 208, 200)))
        << std::hex << PixelOf(shot, 160, rcRow1.CenterPoint().y);
    // Below the rows the list's own background.
    EXPECT_TRUE(Near(PixelOf(shot, 200, rcRow1.bottom + 30), CSkinListCtrl::m_SkinAttribute.m_crListBack));
}

TEST_F(ListCtrlTest, TakeOverSetsTheSharedLookAndSkinsTheScrollBars)
{
    Make();
    const CSkinListCtrlAttribute& attr = CSkinListCtrl::m_SkinAttribute;
    EXPECT_EQ(m_List.GetBkColor(), attr.m_crListBack);
    // Masks out the other extended styles, then compares with both bits, so one of the two alone
    // is not enough.
    EXPECT_EQ(m_List.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP),
              static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP));
    EXPECT_NE(m_List.GetSkinHeaderCtrl().GetSafeHwnd(), nullptr);

    std::vector<Record> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({i, L"row", i});
    // Inserting starts only after the vector is full. The rows hold the records' addresses, and a
    // push_back that reallocated would leave the earlier rows pointing at freed memory.
    for (Record& r : many)
        m_List.InsertDataItem(&r);
    EXPECT_NE(::GetPropA(m_List.GetSafeHwnd(), "PROP_SkinSB"), nullptr) << "the bars are Glide's";
    // GetScrollInfo needs cbSize and the mask filled in before the call; the remaining fields
    // start at zero.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE};
    ASSERT_TRUE(::GetScrollInfo(m_List.GetSafeHwnd(), SB_VERT, &info));
    EXPECT_GT(info.nMax, 0) << "the list view keeps the system's scroll bar up to date";
}

TEST_F(ListCtrlTest, EachSchemeRecoloursFreshHeaderPictures)
{
    CSkinListCtrlAttribute& attr = CSkinListCtrl::m_SkinAttribute;
    // Loaded straight from the library's resources, so it shows the colours before any scheme has
    // touched them.
    CBitImage raw;
    ASSERT_TRUE(raw.LoadFromResource(::GetModuleHandleW(L"Veneer.dll"), 2028u));
    const COLORREF crRaw = raw.GetPixel(1, 12);

    CSkinResourceManager* pManager = CSkinResourceManager::GetInstance();
    const tagSkinRenderInfo green{100, 0.3, 0.0};
    pManager->SetSkinResource(green);
    const COLORREF crFirst = attr.m_ImageHeadL.GetPixel(1, 12);
    // Applying the same scheme again separates the two ways of recolouring: working on the already
    // tinted picture would shift the colour a second time, while starting from a fresh copy gives
    // the same pixel.
    pManager->SetSkinResource(green);
    const COLORREF crSecond = attr.m_ImageHeadL.GetPixel(1, 12);
    // Besides being the last step checked, this leaves the shared pictures in neutral colours for
    // whichever test runs next.
    pManager->SetSkinResource(tagSkinRenderInfo{CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    const COLORREF crNeutral = attr.m_ImageHeadL.GetPixel(1, 12);

    EXPECT_NE(crFirst, crRaw) << "the scheme recolours the picture";
    EXPECT_EQ(crSecond, crFirst) << "the same scheme twice gives the same picture";
    EXPECT_EQ(crNeutral, crRaw) << "back to the library's own colours";
}

} // namespace
