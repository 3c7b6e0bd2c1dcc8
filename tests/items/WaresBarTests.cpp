// The item bar as a real child window of Wares.dll: which records it keeps, its columns and
// margin, the hit test, clicks that open the buy dialog, paging, and what it draws.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/avatars/FacetTestSupport.h"
#include "tests/items/WaresTestSupport.h"
#include "ui/images/BitImage.h"

using KivTest::PixelOf;
using WaresTest::Record;

namespace {

constexpr int kBarHeight = 76;
constexpr int kPitch = 40;      // the column background's width too
constexpr int kRowPitch = 36;
constexpr int kIconX = 5;
constexpr int kTop = 5;

tagPropertyResource BarResource()
{
    return {3000, 3001, 3002, 3003, WaresTest::WaresModule(), kPitch, kRowPitch, kIconX, kTop};
}

std::vector<tagPropertyInfo> Records(std::initializer_list<WORD> indexes, WORD wArea = 7)
{
    std::vector<tagPropertyInfo> records;
    for (WORD wIndex : indexes)
        records.push_back(Record(wIndex, 100, 80, wArea));
    return records;
}

bool LoadWaresPng(LPCWSTR pszName, CImage& image)
{
    return image.LoadFromResource(WaresTest::WaresModule(), pszName, L"PNG") != FALSE;
}

class WaresBar : public WaresTest::CWaresWindowTest
{
protected:
    void SetUp() override
    {
        CWaresWindowTest::SetUp();
        ASSERT_TRUE(m_Host.CreateHost(20, 20, 520, 300));
    }
    void TearDown() override
    {
        if (m_pBar)
            DestroyBar();
        m_Host.DestroyWindow();
        if (CDlgBuyProperty* pDialog = CDlgBuyProperty::GetInstance(); pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr)
            pDialog->DestroyWindow();
        CWaresWindowTest::TearDown();
    }
    void MakeBar(int cx, const std::vector<tagPropertyInfo>& records, bool bResource = true)
    {
        m_pBar = std::make_unique<CWaresCtrl>();
        if (bResource)
            m_pBar->SetPropertyResource(BarResource());
        ASSERT_TRUE(m_pBar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, kBarHeight),
                                   &m_Host, 102));
        m_pBar->SetWaresSink(&m_Sink);
        ASSERT_TRUE(m_pBar->SetWaresInfo(records.data(), static_cast<BYTE>(records.size()), 4));
    }
    void DestroyBar()
    {
        m_pBar->DestroyWindow();
        m_pBar.reset();
    }
    HWND Bar() const { return m_pBar->GetSafeHwnd(); }
    void Mouse(UINT uMessage, int x, int y)
    {
        ::SendMessageW(Bar(), uMessage, uMessage == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
    void Click(int xDown, int yDown, int xUp, int yUp)
    {
        Mouse(WM_LBUTTONDOWN, xDown, yDown);
        Mouse(WM_LBUTTONUP, xUp, yUp);
    }
    // The pointer over a client point, as the system tells the bar.
    void Hover(int x, int y)
    {
        POINT pt = {x, y};
        ::ClientToScreen(Bar(), &pt);
        ::SetCursorPos(pt.x, pt.y);
        ::SendMessageW(Bar(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Bar()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    static bool BuyDialogShown()
    {
        CDlgBuyProperty* pDialog = CDlgBuyProperty::GetInstance();
        return pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr && pDialog->IsWindowVisible();
    }

    KivTest::CHostWnd m_Host;
    std::unique_ptr<CWaresCtrl> m_pBar;
    WaresTest::CFakeWaresSink m_Sink;
};

TEST_F(WaresBar, KeepsTheRecordsOfferedInTheAreaPropsAboveGiftsBelow)
{
    std::vector<tagPropertyInfo> records = {Record(1, 10, 80, 1), Record(2, 10, 80, 2), Record(14, 10, 80, 4),
                                            Record(3, 10, 80, 6)};
    MakeBar(300, records);
    ASSERT_EQ(1, m_pBar->GetPropCount());
    ASSERT_EQ(1, m_pBar->GetGiftCount());
    EXPECT_EQ(14, m_pBar->GetPropItem(0)->GetPropertyAttrib()->wIndex);
    EXPECT_EQ(3, m_pBar->GetGiftItem(0)->GetPropertyAttrib()->wIndex);
    EXPECT_EQ(nullptr, m_pManager->GetPropertyItem(1)) << "a record outside the area is not even registered";
}

TEST_F(WaresBar, EachRowHoldsAtMost128AndReadingStopsThere)
{
    struct tagCapCase
    {
        int nProps;
        BYTE cbProps, cbGifts;
    };
    for (const tagCapCase& c : {tagCapCase{127, 127, 1}, tagCapCase{128, 128, 0}, tagCapCase{130, 128, 0}})
    {
        SCOPED_TRACE(c.nProps);
        std::vector<tagPropertyInfo> records(static_cast<size_t>(c.nProps), Record(20, 10, 80, 4));
        records.push_back(Record(6, 10, 80, 4));
        MakeBar(300, records);
        EXPECT_EQ(c.cbProps, m_pBar->GetPropCount());
        EXPECT_EQ(c.cbGifts, m_pBar->GetGiftCount());
        DestroyBar();
    }
}

TEST_F(WaresBar, HornsAndUnknownIndexesAreNeverShown)
{
    MakeBar(300, Records({18, 0, 19, 20, 27, 18}));
    ASSERT_EQ(1, m_pBar->GetPropCount());
    EXPECT_EQ(20, m_pBar->GetPropItem(0)->GetPropertyAttrib()->wIndex);
    EXPECT_EQ(0, m_pBar->GetGiftCount());
    EXPECT_NE(nullptr, m_pManager->GetPropertyItem(18)) << "the horn dialog still finds the horns";
    EXPECT_NE(nullptr, m_pManager->GetPropertyItem(19));
}

TEST_F(WaresBar, ColumnsAndMarginFollowTheWidth)
{
    struct tagWidthCase
    {
        int cx, nColumns, nMargin;
    };
    for (const tagWidthCase& c : {tagWidthCase{20 + 3 * kPitch, 3, 10}, tagWidthCase{141, 3, 10}, tagWidthCase{179, 3, 29},
                                  tagWidthCase{180, 4, 10}, tagWidthCase{59, 0, 29}, tagWidthCase{60, 1, 10}})
    {
        SCOPED_TRACE(c.cx);
        MakeBar(c.cx, Records({14}));
        EXPECT_EQ(c.nColumns, m_pBar->GetColumnCount());
        EXPECT_EQ(c.nMargin, m_pBar->GetMargin());
        DestroyBar();
    }
}

TEST_F(WaresBar, WithoutItsBackgroundNothingIsLaidOutOrHit)
{
    MakeBar(300, Records({14, 1}), false);
    EXPECT_EQ(0, m_pBar->GetColumnCount());
    EXPECT_EQ(CWaresCtrl::NO_COLUMN, m_pBar->HitTest(CPoint(0, kTop)));
    tagPropertyResource missing = BarResource();
    missing.uImageItem = 9999;
    m_pBar->SetPropertyResource(missing);
    EXPECT_EQ(0, m_pBar->GetColumnCount());
    EXPECT_EQ(CWaresCtrl::NO_COLUMN, m_pBar->HitTest(CPoint(0, kTop)));
    Click(10, kTop, 10, kTop);
    EXPECT_FALSE(BuyDialogShown());
    ::UpdateWindow(Bar()); // paints without a background and without harm
}

TEST_F(WaresBar, TheHitTestCountsFromTheColumnStartAndKeepsTheRow)
{
    MakeBar(20 + 3 * kPitch, Records({14, 15, 1, 2, 3}));  // 2 props, 3 gifts; margin 10
    struct tagHitCase
    {
        int x, y;
        WORD wColumn;
        BYTE cbRow;   // the row remembered (unchanged on a miss before the row is known)
    };
    const WORD kMiss = CWaresCtrl::NO_COLUMN;
    const tagHitCase cases[] = {
        {10, 5, 0, 1},   {40, 5, 0, 1},    {41, 5, kMiss, 0}, {9, 5, kMiss, 0},
        {50, 35, 1, 1},  {50, 36, kMiss, 0}, {10, 4, kMiss, 0},
        {90, 5, kMiss, 1},  // the third column: the props row has two items
        {90, 41, 2, 2},  {120, 71, 2, 2},  {121, 41, kMiss, 0}, {130, 41, kMiss, 0}, {10, 78, kMiss, 0},
    };
    for (const tagHitCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        m_pBar->HitTest(CPoint(-100, -100));
        const BYTE cbBefore = m_pBar->GetHitRow();
        EXPECT_EQ(c.wColumn, m_pBar->HitTest(CPoint(c.x, c.y)));
        EXPECT_EQ(c.cbRow == 0 ? cbBefore : c.cbRow, m_pBar->GetHitRow());
    }
}

TEST_F(WaresBar, PressAndReleaseOnOneIconOpensItsBuyDialog)
{
    MakeBar(20 + 3 * kPitch, Records({14, 15, 1, 2}));
    struct tagClickCase
    {
        const char* pszName;
        int xDown, yDown, xUp, yUp;
    };
    for (const tagClickCase& c : {tagClickCase{"another column", 10, 5, 50, 5}, tagClickCase{"the other row", 10, 5, 10, 41},
                                  tagClickCase{"off the icons", 10, 5, 45, 5}, tagClickCase{"pressed off", 45, 5, 10, 5}})
    {
        SCOPED_TRACE(c.pszName);
        Click(c.xDown, c.yDown, c.xUp, c.yUp);
        EXPECT_FALSE(BuyDialogShown());
        EXPECT_EQ(nullptr, m_pBar->GetLastItem());
        EXPECT_EQ(CWaresCtrl::NO_COLUMN, m_pBar->GetPressedColumn());
    }
    Click(50, 41, 52, 44);
    ASSERT_TRUE(BuyDialogShown());
    CDlgBuyProperty* pDialog = CDlgBuyProperty::GetInstance();
    EXPECT_EQ(m_pBar->GetGiftItem(1), pDialog->GetWaresItem());
    EXPECT_EQ(m_pBar->GetGiftItem(1), m_pBar->GetLastItem());
    EXPECT_EQ(static_cast<IWaresSink*>(&m_Sink), pDialog->GetWaresSink());
    EXPECT_EQ(L"臭蛋礼物", KivTest::WindowText(pDialog->GetSafeHwnd()));

    // The room's selected user becomes the receiver; a null one changes nothing.
    KivTest::CFakeUserItem user(7, L"小明");
    m_pBar->OnSelectedUserItemChange(&user);
    EXPECT_EQ(L"小明", KivTest::WindowText(::GetDlgItem(pDialog->GetSafeHwnd(), CDlgBuyProperty::IDC_TARGET)));
    m_pBar->OnSelectedUserItemChange(nullptr);
    EXPECT_EQ(L"小明", KivTest::WindowText(::GetDlgItem(pDialog->GetSafeHwnd(), CDlgBuyProperty::IDC_TARGET)));

    // Another item uses the same dialog, refreshed.
    Click(10, 5, 10, 5);
    EXPECT_EQ(pDialog, CDlgBuyProperty::GetInstance());
    EXPECT_EQ(L"双倍积分卡", KivTest::WindowText(pDialog->GetSafeHwnd()));

    DestroyBar();
    EXPECT_EQ(nullptr, pDialog->GetSafeHwnd()) << "the bar's end closes the buy dialog";
}

TEST_F(WaresBar, TheArrowsPageEachRowThatHasMore)
{
    MakeBar(20 + 3 * kPitch, Records({14, 15, 16, 17, 20, 1, 2}));   // 5 props, 2 gifts, 3 columns
    const HWND hLeft = m_pBar->GetLeftButton().GetSafeHwnd(), hRight = m_pBar->GetRightButton().GetSafeHwnd();
    EXPECT_FALSE(::IsWindowEnabled(hLeft));
    EXPECT_TRUE(::IsWindowEnabled(hRight));
    const BYTE expectedProps[] = {1, 2, 2};
    for (BYTE cbExpected : expectedProps)
    {
        KivTest::PressButton(Bar(), CWaresCtrl::IDC_BT_RIGHT);
        EXPECT_EQ(cbExpected, m_pBar->GetPropStart());
        EXPECT_EQ(0, m_pBar->GetGiftStart());
    }
    EXPECT_FALSE(::IsWindowEnabled(hRight));
    EXPECT_TRUE(::IsWindowEnabled(hLeft));

    // The visible first column is the third prop now.
    Click(10, 5, 10, 5);
    ASSERT_TRUE(BuyDialogShown());
    EXPECT_EQ(16, CDlgBuyProperty::GetInstance()->GetWaresItem()->GetPropertyAttrib()->wIndex);

    // Wider: the page comes back as far as the columns need.
    m_pBar->SetWindowPos(nullptr, 0, 0, 20 + 4 * kPitch, kBarHeight, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(1, m_pBar->GetPropStart());
    KivTest::PressButton(Bar(), CWaresCtrl::IDC_BT_LEFT);
    EXPECT_EQ(0, m_pBar->GetPropStart());
    EXPECT_FALSE(::IsWindowEnabled(hLeft));

    // The arrows sit in the margins, centred in height.
    CRect rcBar, rcLeft, rcRight;
    m_pBar->GetWindowRect(&rcBar);
    ::GetWindowRect(hLeft, &rcLeft);
    ::GetWindowRect(hRight, &rcRight);
    const int nMargin = m_pBar->GetMargin();
    EXPECT_EQ((nMargin - rcLeft.Width()) / 2 + 2, rcLeft.left - rcBar.left);
    EXPECT_EQ(rcBar.Width() - rcRight.Width() - (nMargin - rcRight.Width()) / 2 - 3, rcRight.left - rcBar.left);
    EXPECT_EQ((kBarHeight - rcLeft.Height()) / 2, rcLeft.top - rcBar.top);

    m_pBar->SetWaresInfo(nullptr, 0, 4);
    EXPECT_EQ(0, m_pBar->GetPropCount());
    EXPECT_FALSE(::IsWindowEnabled(hRight));
}

TEST_F(WaresBar, TheSinkIsTheOwnersWaresSinkOrNone)
{
    MakeBar(300, Records({14}));
    WaresTest::CRefusingObject refusing;
    EXPECT_FALSE(m_pBar->SetWaresSink(&refusing));
    EXPECT_EQ(nullptr, m_pBar->GetWaresSink());
    EXPECT_TRUE(m_pBar->SetWaresSink(&m_Sink));
    EXPECT_EQ(static_cast<IWaresSink*>(&m_Sink), m_pBar->GetWaresSink());
    EXPECT_TRUE(m_pBar->SetWaresSink(nullptr));
    EXPECT_EQ(nullptr, m_pBar->GetWaresSink());
}

// The premultiplied pixel over the opaque one.
COLORREF Over(DWORD top, COLORREF under)
{
    const int a = static_cast<int>(top >> 24);
    auto channel = [&](int shiftTop, int shiftUnder) {
        return static_cast<int>((top >> shiftTop) & 0xFF) + static_cast<int>((under >> shiftUnder) & 0xFF) * (255 - a) / 255;
    };
    return RGB(channel(16, 0), channel(8, 8), channel(0, 16));
}

DWORD RawPixel(const CImage& image, int x, int y)
{
    DWORD px = 0;
    std::memcpy(&px, image.GetPixelAddress(x, y), sizeof(px));
    return px;
}

TEST_F(WaresBar, DrawsItsPiecesTheIconFramesAndTheHoverLabel)
{
    const int cx = 20 + 5 * kPitch;   // 5 columns, margin 10; the arrows take 2..12 and 207..217
    MakeBar(cx, Records({14, 15, 16, 17, 1}));
    CBitImage left, column;
    ASSERT_TRUE(left.LoadFromResource(WaresTest::WaresModule(), 3000u));
    ASSERT_TRUE(column.LoadFromResource(WaresTest::WaresModule(), 3003u));
    CImage icon, fourCard, hover;
    ASSERT_TRUE(LoadWaresPng(L"IMAGE_TWO_SCORE_CARD", icon));
    ASSERT_TRUE(LoadWaresPng(L"IMAGE_FOUR_SCORE_CARD", fourCard));
    ASSERT_TRUE(LoadWaresPng(L"HOVER_FRAME", hover));
    const int nCell = icon.GetWidth() / 3;
    ASSERT_EQ(30, nCell) << "the icons are drawn 1:1";

    auto off = [](const KivTest::CCapture& shot, int x, int y, const CImage& source, int xs, int ys, int w, int h) {
        int nOff = 0;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                nOff += KivTest::Near(PixelOf(shot, x + i, y + j), KivTest::PixelAt(source, xs + i, ys + j), 24) ? 0 : 1;
        return nOff;
    };

    KivTest::CCapture shot = KivTest::CaptureClient(Bar());
    EXPECT_EQ(0, off(shot, 0, 0, left, 0, 0, 10, 20)) << "left end, above the arrow and left of the first column";
    EXPECT_EQ(0, off(shot, 10 + 4 * kPitch, 0, column, 0, 0, 36, kBarHeight)) << "an empty column";
    EXPECT_EQ(0, off(shot, 10 + kIconX + 2, kTop + 2, icon, 2, 2, 26, 26)) << "normal frame of the first prop";

    Mouse(WM_LBUTTONDOWN, 10, kTop);
    shot = KivTest::CaptureClient(Bar());
    EXPECT_EQ(0, off(shot, 10 + kIconX + 2, kTop + 2, icon, nCell + 2, 2, 26, 26)) << "pressed frame";
    Mouse(WM_LBUTTONUP, 200, 60);   // released off the icons: nothing opens
    EXPECT_FALSE(BuyDialogShown());

    Hover(10 + kPitch + 3, kTop + 3);
    EXPECT_EQ(1, m_pBar->GetHoverColumn());
    EXPECT_EQ(::LoadCursorW(WaresTest::WaresModule(), MAKEINTRESOURCEW(CWaresCtrl::IDC_HAND_CURSOR)), ::GetCursor());
    shot = KivTest::CaptureClient(Bar());
    // The hover cell of the icon with the hover frame centred over it.
    const int xIcon = 10 + kPitch + kIconX;
    const int dx = (30 - hover.GetWidth()) / 2, dy = (30 - hover.GetHeight()) / 2;
    int nHoverOff = 0;
    for (int y = 2; y < 28; ++y)
        for (int x = 2; x < 28; ++x)
        {
            const COLORREF expected = Over(RawPixel(hover, x - dx, y - dy), KivTest::PixelAt(fourCard, 2 * nCell + x, y));
            nHoverOff += KivTest::Near(expected, PixelOf(shot, xIcon + x, kTop + y), 24) ? 0 : 1;
        }
    EXPECT_EQ(0, nHoverOff) << "hover cell under the hover frame";
    // The label: left edge without the margin, 50 to the right of the hover frame's.
    auto expectLabel = [&](int e, int f) {
        EXPECT_TRUE(KivTest::Near(RGB(0x99, 0x95, 0x67), PixelOf(shot, e, f + 20), 4)) << "label edge";
        EXPECT_TRUE(KivTest::Near(RGB(0x99, 0x95, 0x67), PixelOf(shot, e + 79, f + 39), 4)) << "label edge";
        EXPECT_TRUE(KivTest::Near(RGB(0xF0, 0xF0, 0xF0), PixelOf(shot, e + 2, f + 22), 4)) << "label ground";
        int nInk = 0;
        for (int x = e + 1; x < e + 79; ++x)
            for (int y = f + 21; y < f + 39; ++y)
                nInk += (PixelOf(shot, x, y) & 0x808080) == 0 ? 1 : 0;
        EXPECT_GT(nInk, 20) << "the name is written in black";
    };
    expectLabel(kPitch + kIconX + dx + 50, kTop + dy);
    KivTest::SaveWindowShot(m_Host.GetSafeHwnd(), L"wares_bar.png");

    // Beyond half the columns the label goes 50 to the left.
    Hover(10 + 3 * kPitch + 3, kTop + 3);
    ASSERT_EQ(3, m_pBar->GetHoverColumn());
    shot = KivTest::CaptureClient(Bar());
    expectLabel(3 * kPitch + kIconX + dx - 50, kTop + dy);

    Hover(10 + 3 * kPitch + 3, kTop + kRowPitch + 3);
    EXPECT_EQ(CWaresCtrl::NO_COLUMN, m_pBar->GetHoverColumn()) << "no fourth gift";
    Hover(10 + 3 * kPitch + 3, kTop + 3);
    ::SendMessageW(Bar(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(CWaresCtrl::NO_COLUMN, m_pBar->GetHoverColumn());
}

} // namespace
