// Owner-drawn menus: what is refused, where separators go, record pooling, measuring and
// drawing of each record kind, and a real popup choice.
#include <windows.h>

#include <set>
#include <vector>

#include "ControlsTestSupport.h"
#include "ui/images/BitImage.h"
#include "ui/skin/SkinMenu.h"
#include "ui/skin/SkinResourceManager.h"

using ControlsTest::Near;

namespace {

// Reads the item data by position and takes it as a record pointer, which holds only for items
// that were added through CSkinMenu. Gives null when there is no item at that position.
CSkinMenuItem* RecordAt(HMENU hMenu, UINT uPosition)
{
    MENUITEMINFOW info{sizeof(MENUITEMINFOW), MIIM_DATA | MIIM_ID | MIIM_FTYPE};
    if (!::GetMenuItemInfoW(hMenu, uPosition, TRUE, &info))
        return nullptr;
    return reinterpret_cast<CSkinMenuItem*>(info.dwItemData);
}

UINT IdAt(HMENU hMenu, UINT uPosition)
{
    return ::GetMenuItemID(hMenu, static_cast<int>(uPosition));
}

// Looks the handle up in MFC's permanent map, which finds the CMenu object attached to it. The
// result is null when no object is attached or when it is of another type.
CSkinMenuKernel* KernelOf(CSkinMenu& menu)
{
    return dynamic_cast<CSkinMenuKernel*>(CMenu::FromHandlePermanent(menu.GetSafeHMenu()));
}

class MenuTest : public ControlsTestBase
{
protected:
    void SetUp() override
    {
        ControlsTestBase::SetUp();
        ASSERT_TRUE(m_Menu.CreateMenu());
        // The 16 by 12 size is what MeasuresEachKind expects for the image item. The pixels are
        // left unset, so tests may rely on the handle and the size but not on the content.
        m_hBitmap = ::CreateBitmap(16, 12, 1, 32, nullptr);
    }
    void TearDown() override
    {
        // The image records hold this bitmap's handle, so the menu goes first and the bitmap after
        // it.
        m_Menu.DestroyMenu();
        ::DeleteObject(m_hBitmap);
        ControlsTestBase::TearDown();
    }

    CSkinMenu m_Menu;
    HBITMAP m_hBitmap = nullptr;
};

TEST_F(MenuTest, SeparatorFlagIsRefusedByTheItemCalls)
{
    ASSERT_TRUE(m_Menu.AppendMenuW(100, L"one"));
    EXPECT_FALSE(m_Menu.AppendMenuW(101, L"two", MF_SEPARATOR));
    EXPECT_FALSE(m_Menu.AppendMenuW(102, m_hBitmap, MF_SEPARATOR));
    EXPECT_FALSE(m_Menu.InsertMenuW(103, L"three", 0, MF_BYPOSITION | MF_SEPARATOR));
    EXPECT_FALSE(m_Menu.InsertMenuW(104, m_hBitmap, 0, MF_BYPOSITION | MF_SEPARATOR));
    // Refused even though item 100 exists and no separator flag is passed.
    EXPECT_FALSE(m_Menu.ModifyMenuW(100, L"changed", 0, MF_BYCOMMAND));
    // Still only the first item: each refused call has to leave the menu without a new entry,
    // besides returning FALSE.
    EXPECT_EQ(::GetMenuItemCount(m_Menu), 1);
    EXPECT_TRUE(m_Menu.AppendSeparator());
    EXPECT_EQ(::GetMenuItemCount(m_Menu), 2);
    EXPECT_EQ(RecordAt(m_Menu, 1)->m_MenuItemType, MenuItemType_Separator);
    // Separators are owner-drawn like the other items, so the system asks for their height and has
    // them painted through the record.
    EXPECT_TRUE(::GetMenuState(m_Menu, 1, MF_BYPOSITION) & MF_OWNERDRAW);
}

class InsertSeparatorTest : public MenuTest, public ::testing::WithParamInterface<UINT>
{
};

// The position counts from the top, whatever the items' command ids are.
TEST_P(InsertSeparatorTest, GoesBeforeTheItemAtThatPosition)
{
    const UINT uPosition = GetParam();
    // The ids 101 to 103 cannot be mistaken for positions 0 to 3, so a position wrongly read as a
    // command id would match no item.
    for (UINT uId : {1u, 2u, 3u})
        ASSERT_TRUE(m_Menu.AppendMenuW(uId + 100, L"item"));
    ASSERT_TRUE(m_Menu.InsertSeparator(uPosition));
    ASSERT_EQ(::GetMenuItemCount(m_Menu), 4);
    std::vector<UINT> ids;
    for (UINT i = 0; i < 4; ++i)
    {
        // The separator is checked at its own position and left out of the list, so the ids that
        // remain show whether the three items kept their order.
        if (i == uPosition)
            EXPECT_EQ(RecordAt(m_Menu, i)->m_MenuItemType, MenuItemType_Separator);
        else
            ids.push_back(IdAt(m_Menu, i));
    }
    EXPECT_EQ(ids, (std::vector<UINT>{101, 102, 103}));
}

// Position 3 equals the number of items, so that case puts the separator after the last one.
INSTANTIATE_TEST_SUITE_P(Positions, InsertSeparatorTest, ::testing::Values(0u, 1u, 2u, 3u));

TEST_F(MenuTest, InsertByCommandOrByPosition)
{
    ASSERT_TRUE(m_Menu.AppendMenuW(100, L"a"));
    ASSERT_TRUE(m_Menu.AppendMenuW(200, L"b"));
    // Id 200 is at position 1, so the new item takes that position and 200 moves to 2. The insert
    // at position 0 below then shifts everything by one, giving 50, 100, 150, 200.
    ASSERT_TRUE(m_Menu.InsertMenuW(150, L"by command", 200, MF_BYCOMMAND));
    ASSERT_TRUE(m_Menu.InsertMenuW(50, m_hBitmap, 0, MF_BYPOSITION));
    EXPECT_EQ(IdAt(m_Menu, 0), 50u);
    EXPECT_EQ(IdAt(m_Menu, 1), 100u);
    EXPECT_EQ(IdAt(m_Menu, 2), 150u);
    EXPECT_EQ(IdAt(m_Menu, 3), 200u);
    // The static casts do no check, so they depend on the order confirmed above: a text record at
    // position 2 and an image record at 0.
    EXPECT_EQ(static_cast<CSkinMenuString*>(RecordAt(m_Menu, 2))->m_strString, CString(L"by command"));
    EXPECT_EQ(static_cast<CSkinMenuImage*>(RecordAt(m_Menu, 0))->m_hBitmap, m_hBitmap);
}

// Records go back to static pools when their menu is destroyed, and the next menu takes them from
// there. The pools outlive each menu and may hold records from earlier tests, so the counts are
// compared with each other and not with fixed totals.
TEST_F(MenuTest, RebuildingTheSameMenuReusesTheSameRecords)
{
    auto build = [this] {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // has to return the set.
        EXPECT_TRUE(m_Menu.CreateMenu());
        m_Menu.AppendMenuW(1, L"copy");
        m_Menu.AppendSeparator();
        m_Menu.AppendMenuW(2, m_hBitmap);
        m_Menu.AppendMenuW(3, L"paste");
        // A set ignores the order in which records are handed out. It also exposes sharing: two
        // items with the same record would bring the size below four.
        std::set<CSkinMenuItem*> records;
        for (UINT i = 0; i < 4; ++i)
            records.insert(RecordAt(m_Menu, i));
        return records;
    };
    // SetUp has already created a menu, and it has to go before build can create one on the same
    // object.
    m_Menu.DestroyMenu();
    const std::set<CSkinMenuItem*> first = build();
    ASSERT_EQ(first.size(), 4u);
    m_Menu.DestroyMenu();
    const INT nPooledStrings = CSkinMenu::m_MenuItemString.GetCount();
    EXPECT_GE(nPooledStrings, 2);
    for (INT i = 0; i < nPooledStrings; ++i)
        EXPECT_TRUE(CSkinMenu::m_MenuItemString[i]->m_strString.IsEmpty()) << "pooled texts are emptied";
    // A pooled image record must not keep the handle of a bitmap that its owner may delete in the
    // meantime.
    for (INT i = 0; i < CSkinMenu::m_MenuItemImage.GetCount(); ++i)
        EXPECT_EQ(CSkinMenu::m_MenuItemImage[i]->m_hBitmap, nullptr);

    const std::set<CSkinMenuItem*> second = build();
    EXPECT_EQ(second, first);
    // The menu has two text items, "copy" and "paste", so the second build takes exactly two
    // records out of the text pool.
    EXPECT_EQ(CSkinMenu::m_MenuItemString.GetCount(), nPooledStrings - 2);
    // A reused record has to carry the text of its new item and not the emptied one from the pool.
    EXPECT_EQ(static_cast<CSkinMenuString*>(RecordAt(m_Menu, 3))->m_strString, CString(L"paste"));
}

TEST_F(MenuTest, RemovedItemsKeepTheirRecordUntilTheMenuGoes)
{
    m_Menu.AppendMenuW(1, L"one");
    m_Menu.AppendMenuW(2, L"two");
    // Taken while both records are in use, so neither is part of this count.
    const INT nPooled = CSkinMenu::m_MenuItemString.GetCount();
    EXPECT_TRUE(m_Menu.RemoveMenu(1, MF_BYCOMMAND));
    EXPECT_FALSE(m_Menu.RemoveMenu(77, MF_BYCOMMAND));
    // The removed item's record is not back in the pool yet. It returns together with the other
    // one in DestroyMenu, hence the plus two below.
    EXPECT_EQ(CSkinMenu::m_MenuItemString.GetCount(), nPooled);
    m_Menu.DestroyMenu();
    EXPECT_EQ(CSkinMenu::m_MenuItemString.GetCount(), nPooled + 2);
}

// The system calls return the previous state, which is 8 for checked and 1 for greyed, or -1 for a
// missing item. The wrapper turns each non-zero value into 1, so a caller cannot tell a missing
// item from one that was checked or grey.
TEST_F(MenuTest, CheckAndEnableAnswerOneForAnyNonZeroSystemResult)
{
    m_Menu.AppendMenuW(1, L"one");
    EXPECT_EQ(m_Menu.CheckMenuItem(1, MF_BYCOMMAND | MF_CHECKED), 0u);    // was unchecked
    EXPECT_EQ(m_Menu.CheckMenuItem(1, MF_BYCOMMAND | MF_UNCHECKED), 1u);  // was checked
    EXPECT_EQ(m_Menu.CheckMenuItem(9, MF_BYCOMMAND | MF_CHECKED), 1u);    // no such item
    EXPECT_EQ(m_Menu.EnableMenuItem(1, MF_BYCOMMAND | MF_GRAYED), 0u);    // was enabled
    EXPECT_EQ(m_Menu.EnableMenuItem(1, MF_BYCOMMAND | MF_ENABLED), 1u);   // was grey
    EXPECT_EQ(m_Menu.EnableMenuItem(9, MF_BYCOMMAND | MF_GRAYED), 1u);
    EXPECT_TRUE(m_Menu.SetDefaultItem(1));
    EXPECT_EQ(::GetMenuDefaultItem(m_Menu, FALSE, 0), 1u);
}

TEST_F(MenuTest, MeasuresEachKind)
{
    m_Menu.AppendMenuW(1, L"打开聊天窗口");
    m_Menu.AppendSeparator();
    m_Menu.AppendMenuW(2, m_hBitmap);
    CSkinMenuKernel* pKernel = KernelOf(m_Menu);
    ASSERT_NE(pKernel, nullptr);

    SIZE text{};
    HDC hDC = ::GetDC(nullptr);
    // The expected width comes from the same font the menu uses, so the test does not depend on
    // the fonts installed on the machine.
    HGDIOBJ hOld = ::SelectObject(hDC, CSkinResourceManager::GetInstance()->GetDefaultFont().GetSafeHandle());
    ::GetTextExtentPoint32W(hDC, L"打开聊天窗口", 6, &text);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);

    // Text and image items add 33 pixels to the width of their content. The text height is fixed
    // at 22, while an image adds 6 to its own: the 16 by 12 bitmap gives 49 by 18. A separator
    // asks for no width of its own and 3 pixels of height.
    const struct
    {
        UINT uPosition;
        UINT uWidth;
        UINT uHeight;
    } kCases[] = {{0, static_cast<UINT>(text.cx) + 33, 22}, {1, 0, 3}, {2, 16 + 33, 12 + 6}};
    for (const auto& c : kCases)
    {
        // Only the control type and the record are filled in, so MeasureItem has to work out the
        // size from the record alone.
        MEASUREITEMSTRUCT measure{ODT_MENU, 0, 0, 0, 0, reinterpret_cast<ULONG_PTR>(RecordAt(m_Menu, c.uPosition))};
        pKernel->MeasureItem(&measure);
        EXPECT_EQ(measure.itemWidth, c.uWidth) << "item " << c.uPosition;
        EXPECT_EQ(measure.itemHeight, c.uHeight) << "item " << c.uPosition;
    }
}

// One item drawn into a 32-bit image of its own size.
struct CDrawnItem
{
    CImage image;
    COLORREF At(int x, int y) const
    {
        // A 32-bit image stores its bytes as blue, green, red, while RGB takes red first, hence
        // the reversed indices.
        const auto* p = static_cast<const BYTE*>(image.GetPixelAddress(x, y));
        return RGB(p[2], p[1], p[0]);
    }
};

// Draws without a menu on screen: the structure the system would pass is built by hand, with the
// whole image as the item's rectangle and uState as the state bits.
void DrawItemInto(CSkinMenuKernel& kernel, CSkinMenuItem* pRecord, UINT uState, int cx, int cy, CDrawnItem& out)
{
    out.image.Create(cx, cy, 32);
    HDC hDC = out.image.GetDC();
    DRAWITEMSTRUCT draw{ODT_MENU, 0, 0, ODA_DRAWENTIRE, uState, nullptr, hDC, {0, 0, cx, cy},
                        reinterpret_cast<ULONG_PTR>(pRecord)};
    // GDI may hold drawing calls back in a batch, and At reads the image memory directly, so the
    // flush after this call has to come before any pixel is read.
    kernel.DrawItem(&draw);
    ::GdiFlush();
    out.image.ReleaseDC();
}

struct DrawCase
{
    const char* pszName;
    UINT uPosition;   // 0 text, 1 separator
    UINT uState;
    bool bHighlight;  // the selection frame and fill
    // Decides which ink is looked for; without it the ink follows bHighlight, as selected or
    // normal text colour.
    bool bGreyText;
};

void PrintTo(const DrawCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class MenuDrawTest : public MenuTest, public ::testing::WithParamInterface<DrawCase>
{
};

// Starts at x = 30 to skip the band on the left, so only the text area counts. One matching pixel
// is enough; the tolerance allows for smoothed glyph edges.
bool HasInk(const CDrawnItem& item, COLORREF crInk, int nTolerance)
{
    for (int y = 0; y < item.image.GetHeight(); ++y)
        for (int x = 30; x < item.image.GetWidth(); ++x)
            if (Near(item.At(x, y), crInk, nTolerance))
                return true;
    return false;
}

TEST_P(MenuDrawTest, DrawsTheBandsTheHighlightAndTheText)
{
    const DrawCase& c = GetParam();
    const CSkinMenuAttribute& attr = CSkinMenuKernel::m_SkinAttribute;
    m_Menu.AppendMenuW(1, L"WWWW");
    m_Menu.AppendSeparator();
    // The same heights that MeasureItem reports for these two kinds.
    const int cy = c.uPosition == 1 ? 3 : 22;
    CDrawnItem item;
    DrawItemInto(*KernelOf(m_Menu), RecordAt(m_Menu, c.uPosition), c.uState, 160, cy, item);

    // A separator's middle row is its line.
    const int yBand = c.uPosition == 1 ? 0 : cy / 2;
    if (c.bHighlight)
    {
        // The frame begins one pixel in from the edge, so (1, 1) is already border while (0, 0)
        // still shows the menu bar colour.
        EXPECT_TRUE(Near(item.At(1, 1), attr.m_crSelectBorder, 0));
        EXPECT_TRUE(Near(item.At(150, yBand), attr.m_crSelectBack, 0));
        EXPECT_TRUE(Near(item.At(0, 0), attr.m_crMenuBar, 0)) << "outside the frame";
    }
    else
    {
        // Two bands without a highlight: the menu bar colour on the left and the normal background
        // on the right. At x = 150 the sample is well past the short text.
        EXPECT_TRUE(Near(item.At(5, yBand), attr.m_crMenuBar, 0));
        EXPECT_TRUE(Near(item.At(150, yBand), attr.m_crNormalBack, 0));
    }
    if (c.uPosition == 1)
    {
        // One line, 30 px in, three short of the right edge.
        EXPECT_TRUE(Near(item.At(30, 1), attr.m_crSeparator, 0));
        // The item is 160 wide, and three pixels short of that makes 156 the last one on the line,
        // with 157 already background.
        EXPECT_TRUE(Near(item.At(156, 1), attr.m_crSeparator, 0));
        EXPECT_FALSE(Near(item.At(29, 1), attr.m_crSeparator, 0));
        EXPECT_FALSE(Near(item.At(157, 1), attr.m_crSeparator, 0));
        EXPECT_TRUE(Near(item.At(40, 0), attr.m_crNormalBack, 0));
        EXPECT_TRUE(Near(item.At(40, 2), attr.m_crNormalBack, 0));
        return;
    }
    if (c.bGreyText)
        EXPECT_TRUE(HasInk(item, ::GetSysColor(COLOR_GRAYTEXT), 30));
    else
        EXPECT_TRUE(HasInk(item, c.bHighlight ? attr.m_crSelectText : attr.m_crNormalText, 30));
}

// Selection highlights only an enabled text item: the greyed item and the separator are drawn as
// if they were not selected.
INSTANTIATE_TEST_SUITE_P(
    States, MenuDrawTest,
    ::testing::Values(DrawCase{"Text", 0, 0, false, false},
                      DrawCase{"SelectedText", 0, ODS_SELECTED, true, false},
                      DrawCase{"GreySelectedText", 0, ODS_SELECTED | ODS_GRAYED, false, true},
                      DrawCase{"Separator", 1, 0, false, false},
                      DrawCase{"SelectedSeparator", 1, ODS_SELECTED, false, false}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return info.param.pszName; });

TEST_F(MenuTest, CheckedItemShowsTheCheckCellOfItsState)
{
    m_Menu.AppendMenuW(1, L"checked");
    CBitImage check;
    ASSERT_TRUE(check.LoadFromResource(::GetModuleHandleW(L"Veneer.dll"), 2026u));
    // The picture holds two cells side by side, the left one for a normal item and the right one
    // for a selected item.
    const int cxCell = check.GetWidth() / 2;
    for (int nCell : {0, 1})
    {
        CDrawnItem item;
        // The checked state comes only from the state bits passed in; the menu item itself is
        // never checked.
        DrawItemInto(*KernelOf(m_Menu), RecordAt(m_Menu, 0), ODS_CHECKED | (nCell ? ODS_SELECTED : 0), 160, 22, item);
        int nMismatch = 0;
        // The cell is drawn one pixel in from the top left, so picture row y is found at item row
        // y + 1. The second condition keeps that inside the 22-pixel item.
        for (int y = 0; y < check.GetHeight() && y + 1 < 22; ++y)
            for (int x = 0; x < cxCell; ++x)
                if (!Near(item.At(1 + x, 1 + y), check.GetPixel(nCell * cxCell + x, y), 2))
                    ++nMismatch;
        EXPECT_EQ(nMismatch, 0) << "cell " << nCell;
    }
}

// Tracks the popup; while it shows, reads the item rectangles and picks the first item
// with the keyboard.
class CMenuOwner : public ControlsTest::CHostWnd
{
public:
    HMENU m_hMenu = nullptr;
    std::vector<int> m_Heights;
    int m_nTicks = 0;

protected:
    // TrackPopupMenu does not return while the menu is open, but its own message loop still
    // dispatches timer messages, so this is where the test can act on the open menu.
    void OnTimer(UINT_PTR) override
    {
        ++m_nTicks;
        // #32768 is the system's window class for popup menus.
        HWND hMenuWnd = KivTest::FindThreadWindowOfClass(L"#32768");
        if (!hMenuWnd || !::IsWindowVisible(hMenuWnd))
        {
            // If no menu has shown after 100 ticks, about three seconds at 30 ms each, the menu
            // mode is ended so that the test fails and does not hang.
            if (m_nTicks > 100)
                ::EndMenu();
            return;
        }
        // The heights are filled on the first tick that sees the menu, so the keys below are
        // posted only once.
        if (m_Heights.empty())
        {
            for (int i = 0; i < ::GetMenuItemCount(m_hMenu); ++i)
            {
                RECT rc{};
                ::GetMenuItemRect(m_hWnd, m_hMenu, static_cast<UINT>(i), &rc);
                m_Heights.push_back(rc.bottom - rc.top);
            }
            // Posted and not sent, because the menu's loop takes its keys from the message queue.
            // Down highlights the first item and Enter chooses it, which is command 501.
            PostMessage(WM_KEYDOWN, VK_DOWN, 0);
            PostMessage(WM_KEYDOWN, VK_RETURN, 0);
        }
    }
};

TEST(MenuPopupTest, ChoiceReachesTheOwnerAndItemsHaveTheirHeights)
{
    ControlsTest::ApplyNeutralScheme();
    CMenuOwner owner;
    ASSERT_TRUE(owner.CreateHost());
    CSkinMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    menu.AppendMenuW(501, L"复制(&C)");
    menu.AppendSeparator();
    menu.AppendMenuW(502, L"全选(&A)");
    // OnTimer reads this handle, so it is set before the timer starts.
    owner.m_hMenu = menu.GetSafeHMenu();
    owner.SetTimer(1, 30);
    EXPECT_TRUE(menu.TrackPopupMenu(200, 200, &owner));
    // The menu posts the chosen command to its owner, so it arrives only once messages are pumped
    // after the call has returned.
    ControlsTest::Pump(50);
    owner.KillTimer(1);

    // The system's own item rectangles have to agree with what MeasureItem reports: 22 for text
    // and 3 for the separator.
    EXPECT_EQ(owner.m_Heights, (std::vector<int>{22, 3, 22}));
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(owner.m_Commands.size(), 1u);
    EXPECT_EQ(owner.m_Commands.front().uID, 501u);
    menu.DestroyMenu();
    owner.DestroyWindow();
}

} // namespace
