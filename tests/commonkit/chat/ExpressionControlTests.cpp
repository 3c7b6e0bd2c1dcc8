// The expression picker: where it goes and which cell a point hits, as tables; then the
// real popup: its size for long lists, the screen edge, drawing, hover, choice and closing.
#include <windows.h>

#include <vector>

#include "ChatTestSupport.h"
#include "lobby-controls/expression/ExpressionControl.h"

using ChatTest::CTempExpressionFile;
using ChatTest::IniEntry;

namespace {

// Arguments of GetPickerRect and the rectangle it must give. The width stays 320: ten columns of
// 31 plus a border of 5 on both sides. The height is 31 per started row plus 10, so 11 cells need
// two rows, 72 pixels, and the top is 500 - 72 = 428.
struct PlaceCase
{
    WORD wCount;
    int x;
    int y;
    int nScreenWidth;
    RECT rcExpected;
};

class PickerPlaceTest : public ::testing::TestWithParam<PlaceCase>
{
};

TEST_P(PickerPlaceTest, BottomAtYAndInsideTheRightEdge)
{
    const PlaceCase& c = GetParam();
    const CRect rc = CExpressionControl::GetPickerRect(c.wCount, c.x, c.y, c.nScreenWidth);
    EXPECT_EQ(rc.left, c.rcExpected.left);
    EXPECT_EQ(rc.top, c.rcExpected.top);
    EXPECT_EQ(rc.right, c.rcExpected.right);
    EXPECT_EQ(rc.bottom, c.rcExpected.bottom);
}

// The cases step over the boundaries one at a time: 10 to 11 cells adds a row, and x 959 to 960
// brings the right edge to 1280. From x 1000 the edge would be 1320, so the left side moves back
// to 960.
INSTANTIATE_TEST_SUITE_P(
    Places, PickerPlaceTest,
    ::testing::Values(PlaceCase{0, 100, 500, 1280, {100, 490, 420, 500}},     // no row: the border only
                      PlaceCase{1, 100, 500, 1280, {100, 459, 420, 500}},     // one row: 31 + 10
                      PlaceCase{10, 100, 500, 1280, {100, 459, 420, 500}},
                      PlaceCase{11, 100, 500, 1280, {100, 428, 420, 500}},    // a started row counts
                      PlaceCase{80, 100, 500, 1280, {100, 242, 420, 500}},    // eight rows: 258
                      PlaceCase{16, 959, 500, 1280, {959, 428, 1279, 500}},   // fits with a pixel to spare
                      PlaceCase{16, 960, 500, 1280, {960, 428, 1280, 500}},   // reaches the edge exactly
                      PlaceCase{16, 1000, 500, 1280, {960, 428, 1280, 500}},  // would pass it: moved left
                      PlaceCase{16, 5000, 500, 1280, {960, 428, 1280, 500}},
                      PlaceCase{16, 100, 30, 1280, {100, -42, 420, 30}}));    // no clamp at the top

// A client point and the cell it must give, -1 for none. Hit cells count from 8, while the drawing
// tests below find the cell frames at 5; the two offsets are not interchangeable.
struct HitCase
{
    int x;
    int y;
    WORD wCount;
    SHORT sExpected;
};

class PickerHitTest : public ::testing::TestWithParam<HitCase>
{
};

TEST_P(PickerHitTest, CellUnderThePoint)
{
    const HitCase& c = GetParam();
    EXPECT_EQ(CExpressionControl::HitTestCell(CPoint(c.x, c.y), c.wCount), c.sExpected)
        << "(" << c.x << ", " << c.y << ") of " << c.wCount;
}

// The point (7, 8) matters because (7 - 8) / 31 is 0 in C++: without a check for negative offsets,
// a plain division would report cell 0. At (8 + 6 * 31, 39) the column is 6 and the row 1, which
// gives 16, one past the last index of 16 cells.
INSTANTIATE_TEST_SUITE_P(
    Points, PickerHitTest,
    ::testing::Values(HitCase{8, 8, 16, 0}, HitCase{7, 8, 16, -1}, HitCase{8, 7, 16, -1},
                      HitCase{38, 38, 16, 0},    // last pixel of the first cell
                      HitCase{39, 8, 16, 1}, HitCase{8, 39, 16, 10},
                      HitCase{317, 8, 16, 9},    // x 309: the tenth column
                      HitCase{318, 8, 16, -1},   // x 310: right of the last column
                      HitCase{8 + 5 * 31, 39, 16, 15}, HitCase{8 + 6 * 31, 39, 16, -1},  // past the count
                      HitCase{8, 8 + 7 * 31, 80, 70}, HitCase{8, 8 + 8 * 31, 80, -1},
                      HitCase{8, 8, 0, -1}, HitCase{-100, -100, 16, -1}));

// A sink that records the choice.
class CRecordingSink : public IExpressionSink
{
public:
    // Stores the pointers as they come, so they can be compared by address with the manager's own
    // items. The info pointer is that of the latest call.
    void OnExpressionSelect(CExpression* pExpression, tagExpressionInfo* pInfo) override
    {
        m_Chosen.push_back(pExpression);
        m_pInfo = pInfo;
    }
    std::vector<CExpression*> m_Chosen;
    tagExpressionInfo* m_pInfo = nullptr;
};

// Fixture with the work folder's list loaded. The manager is declared before the picker, so it is
// destroyed after it.
class PickerWindowTest : public ChatWindowTest
{
protected:
    void SetUp() override
    {
        ChatWindowTest::SetUp();
        ASSERT_TRUE(m_Manager.LoadExpression());
        // ShowExpression is given no manager, so the picker has to find the list through the
        // single instance. A manager left alive by another test would be found in its place.
        ASSERT_EQ(CExpressionManager::GetInstance(), &m_Manager);
    }
    void TearDown() override
    {
        // A choice, a lost focus or Esc has already closed the picker in some tests, so the handle
        // may be null. An open popup goes before the host that owns it.
        if (m_Picker.GetSafeHwnd())
            m_Picker.DestroyWindow();
        ChatWindowTest::TearDown();
    }
    CRect PickerRect() const
    {
        CRect rc;
        ::GetWindowRect(m_Picker.GetSafeHwnd(), &rc);
        return rc;
    }
    // Middle of a cell in screen coordinates. Index 13 is column 3, row 1: client point (8 + 93 +
    // 15, 8 + 31 + 15) = (116, 54).
    CPoint CellCentre(int nIndex) const
    {
        CPoint pt(8 + (nIndex % 10) * 31 + 15, 8 + (nIndex / 10) * 31 + 15);
        m_Picker.ClientToScreen(&pt);
        return pt;
    }

    CExpressionManager m_Manager;
    CExpressionControl m_Picker;
    CRecordingSink m_Sink;
};

TEST_F(PickerWindowTest, OpensAboveThePointWithOneCellPerExpression)
{
    m_Picker.ShowExpression(&m_Host, 120, 400, &m_Sink);
    ASSERT_NE(m_Picker.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_Picker.IsWindowVisible());
    EXPECT_EQ(m_Picker.GetShowCount(), 16);
    EXPECT_EQ(m_Picker.GetHoverIndex(), -1);
    // Sixteen cells take two rows, 2 * 31 + 10 = 72 pixels, and the bottom sits on the given y.
    EXPECT_EQ(PickerRect(), CRect(120, 400 - 72, 440, 400));
    EXPECT_TRUE(m_Picker.GetExStyle() & WS_EX_TOPMOST) << "the system-modal template keeps it on top";

    // Opening again while it is open changes nothing.
    m_Picker.ShowExpression(&m_Host, 300, 600, &m_Sink);
    EXPECT_EQ(PickerRect(), CRect(120, 400 - 72, 440, 400));
}

TEST_F(PickerWindowTest, NothingWithoutASink)
{
    m_Picker.ShowExpression(&m_Host, 120, 400, nullptr);
    EXPECT_EQ(m_Picker.GetSafeHwnd(), nullptr);
}

// The count shown is capped at 80 of the 111 expressions: eight rows, 8 * 31 + 10 = 258 pixels
// high. Starting 100 pixels from the right edge, a width of 320 would pass it by 220, so the popup
// is moved left until it ends at the edge.
TEST_F(PickerWindowTest, LongListShowsEightyCellsAndMovesInsideTheScreen)
{
    std::vector<IniEntry> entries(95, IniEntry{L"x", nullptr, nullptr});
    CTempExpressionFile file;
    file.Write(entries);
    m_Manager.LoadExpression(file.Path().c_str());   // appended: 16 + 95
    ASSERT_EQ(m_Manager.GetExpressionCount(), 111);

    const int nScreen = ::GetSystemMetrics(SM_CXSCREEN);
    m_Picker.ShowExpression(&m_Host, nScreen - 100, 700, &m_Sink);
    ASSERT_NE(m_Picker.GetSafeHwnd(), nullptr);
    EXPECT_EQ(m_Picker.GetShowCount(), 80);
    EXPECT_EQ(PickerRect(), CRect(nScreen - 320, 700 - 258, nScreen, 700));
}

TEST_F(PickerWindowTest, DrawsPicturesInCellsWithinABorder)
{
    m_Picker.ShowExpression(&m_Host, 60, 300, &m_Sink);
    ASSERT_NE(m_Picker.GetSafeHwnd(), nullptr);
    const KivTest::CCapture shot = ChatTest::CaptureClient(m_Picker.GetSafeHwnd());
    shot.SavePng(KivTest::ScreenshotFolder() + L"\\expression_picker.png");
    ASSERT_EQ(shot.m_nWidth, 320);
    ASSERT_EQ(shot.m_nHeight, 72);
    auto pixel = [&](int x, int y) { return ChatTest::PixelOf(shot, x, y); };
    EXPECT_EQ(pixel(0, 0), EXPRESSION_FRAME_COLOR);
    EXPECT_EQ(pixel(319, 71), EXPRESSION_FRAME_COLOR);
    EXPECT_EQ(pixel(2, 2), EXPRESSION_BACK_COLOR);
    EXPECT_EQ(pixel(5, 5), EXPRESSION_BACK_COLOR) << "no cell is hovered yet";
    // Each picture fills (3, 3)-(27, 27) of its cell: its own frame colour is not the fill.
    for (int k : {0, 9, 10, 15})
    {
        // First pixel of the picture: 31 per cell, 5 for the border, 3 for the inset. Cell 15
        // gives (5 * 31 + 8, 31 + 8) = (163, 39).
        const int x = (k % 10) * 31 + 5 + 3;
        const int y = (k / 10) * 31 + 5 + 3;
        EXPECT_NE(pixel(x, y), EXPRESSION_BACK_COLOR) << "cell " << k;
    }
    // Cells past the count stay empty.
    EXPECT_EQ(pixel(6 * 31 + 5 + 15, 31 + 5 + 15), EXPRESSION_BACK_COLOR);
}

TEST_F(PickerWindowTest, HoverFramesTheCellAndAClickChoosesIt)
{
    m_Picker.ShowExpression(&m_Host, 60, 300, &m_Sink);
    ASSERT_NE(m_Picker.GetSafeHwnd(), nullptr);
    ChatTest::Pump(30);
    const HWND hPicker = m_Picker.GetSafeHwnd();

    const CPoint pt = CellCentre(13);
    // WM_SETCURSOR carries no coordinates, so the real cursor has to stand over the cell before
    // the message is sent.
    ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
    ::SendMessageW(hPicker, WM_SETCURSOR, reinterpret_cast<WPARAM>(hPicker), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(m_Picker.GetHoverIndex(), 13);
    EXPECT_NE(::GetCursor(), ::LoadCursorW(nullptr, IDC_ARROW)) << "a hand over a cell";
    const KivTest::CCapture shot = ChatTest::CaptureClient(hPicker);
    // Cell 13 has its corner at (98, 36), which now shows the frame; its left neighbour, cell 12,
    // must not.
    EXPECT_EQ(ChatTest::PixelOf(shot, 3 * 31 + 5, 31 + 5), EXPRESSION_FRAME_COLOR);
    EXPECT_EQ(ChatTest::PixelOf(shot, 2 * 31 + 5, 31 + 5), EXPRESSION_BACK_COLOR);

    // Off the cells the hover goes.
    const CPoint ptBorder = [&] { CPoint p(2, 2); m_Picker.ClientToScreen(&p); return p; }();
    ::SetCursorPos(ptBorder.x, ptBorder.y);
    ::SendMessageW(hPicker, WM_SETCURSOR, reinterpret_cast<WPARAM>(hPicker), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(m_Picker.GetHoverIndex(), -1);
    ::SendMessageW(hPicker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(m_Sink.m_Chosen.empty()) << "a click beside the cells chooses nothing";
    EXPECT_TRUE(::IsWindow(hPicker));

    ::SetCursorPos(pt.x, pt.y);
    ::SendMessageW(hPicker, WM_SETCURSOR, reinterpret_cast<WPARAM>(hPicker), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    ::SendMessageW(hPicker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8 + 3 * 31 + 15, 8 + 31 + 15));
    // The button message brought its own client point, (116, 54), the centre of cell 13, so one
    // choice is expected.
    ASSERT_EQ(m_Sink.m_Chosen.size(), 1u);
    EXPECT_EQ(m_Sink.m_Chosen[0], m_Manager.GetExpressionItem(13));
    EXPECT_EQ(m_Sink.m_pInfo, &m_Manager.GetExpressionItem(13)->GetExpressionInfo());
    // Checked on the saved handle as well as on the object: the window must be gone and the object
    // must have let go of it.
    EXPECT_FALSE(::IsWindow(hPicker)) << "the choice closes the picker";
    EXPECT_EQ(m_Picker.GetSafeHwnd(), nullptr);
}

TEST_F(PickerWindowTest, LosingTheFocusClosesAndItOpensAgain)
{
    m_Picker.ShowExpression(&m_Host, 60, 300, &m_Sink);
    ASSERT_NE(m_Picker.GetSafeHwnd(), nullptr);
    // The popup has to hold the focus after opening, otherwise it could not notice losing it.
    EXPECT_EQ(::GetFocus(), m_Picker.GetSafeHwnd());
    m_Host.SetFocus();
    // Gives a close that is posted instead of done at once time to run.
    ChatTest::Pump(20);
    EXPECT_EQ(m_Picker.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(m_Sink.m_Chosen.empty());

    m_Picker.ShowExpression(&m_Host, 80, 320, &m_Sink);
    ASSERT_NE(m_Picker.GetSafeHwnd(), nullptr);
    EXPECT_EQ(PickerRect(), CRect(80, 320 - 72, 400, 320));
    ::SendMessageW(m_Picker.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    // IDCANCEL is the command the dialog manager sends for Esc.
    EXPECT_EQ(m_Picker.GetSafeHwnd(), nullptr) << "Esc closes it as well";
}

using PickerAloneTest = ChatWindowTest;

// Built on the plain window fixture because PickerWindowTest brings a manager of its own. The
// popup still opens, as a bare border 10 pixels high: from 300 - 10 = 290 to 300.
TEST_F(PickerAloneTest, WithoutAManagerThePickerIsEmpty)
{
    ASSERT_EQ(CExpressionManager::GetInstance(), nullptr);
    CExpressionControl picker;
    CRecordingSink sink;
    picker.ShowExpression(&m_Host, 60, 300, &sink);
    ASSERT_NE(picker.GetSafeHwnd(), nullptr);
    EXPECT_EQ(picker.GetShowCount(), 0);
    CRect rc;
    picker.GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(60, 290, 380, 300));
    // The window must close while the local picker and sink still exist.
    picker.DestroyWindow();
}

} // namespace
