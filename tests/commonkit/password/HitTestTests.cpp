// The keyboard's hit test and key geometry with the shipped pictures (keys 22 x 22,
// Shift and Caps Lock 34 x 22, backspace 47 x 22, background 314 x 107). No window needed:
// the layout and the sizes exist from the box's construction on.
#include <windows.h>

#include "PasswordTestSupport.h"

namespace {

constexpr WORD NONE = CPasswordKeyboard::KEY_NONE;
constexpr WORD SPECIAL = CPasswordKeyboard::ROW_SPECIAL;

struct HitCase
{
    const char* pszName;
    int x;
    int y;
    WORD wRow;
    WORD wColumn;
};

// GoogleTest picks this overload up for its messages, which then show the case's name and not its
// raw bytes.
void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class HitTest : public ::testing::TestWithParam<HitCase>
{
protected:
    // Each case gets a new fixture and so a new box; no hover is carried over from another point.
    CPasswordControl m_Box;
};

TEST_P(HitTest, FindsTheKeyUnderThePoint)
{
    const HitCase& c = GetParam();
    CPasswordKeyboard& keyboard = m_Box.GetPasswordKeyboard();
    keyboard.SetCurrentStation(CPoint(c.x, c.y));
    EXPECT_EQ(keyboard.GetHoverRow(), c.wRow);
    EXPECT_EQ(keyboard.GetHoverColumn(), c.wColumn);
}

// Keys start at 8 and repeat every 23 pixels, 22 of face and 1 of gap. Row 0 has 11 keys, so
// backspace starts at 8 + 11 * 23 = 261 and ends at 307. Row 1 has 10, which puts Shift at 238 to
// 271, and Caps Lock follows at 273 to 306. Row 3 starts at 8 + 3 * 23 = 77, so its faces end at
// 98 and its gap line at 99. Character keys own the gap to their right and below; the three
// special keys do not, hence no key at 272, at 308 or under backspace.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTest,
    ::testing::Values(
        HitCase{"FirstKey", 8, 8, 0, 0},
        HitCase{"FirstKeyFarCorner", 29, 29, 0, 0},
        // The pixel between two keys belongs to the key on its left (and above).
        HitCase{"GapCountsLeft", 30, 30, 0, 0},
        HitCase{"SecondKey", 31, 8, 0, 1},
        HitCase{"LastKeyOfRow0", 260, 20, 0, 10},
        HitCase{"BackspaceLeftEdge", 261, 8, SPECIAL, 0},
        HitCase{"BackspaceFarCorner", 307, 29, SPECIAL, 0},
        HitCase{"RightOfBackspace", 308, 10, NONE, NONE},
        HitCase{"Row0GapBelowBackspace", 270, 30, NONE, NONE},
        HitCase{"LastKeyOfRow1", 237, 40, 1, 9},
        HitCase{"ShiftLeftEdge", 238, 31, SPECIAL, 1},
        HitCase{"ShiftFarCorner", 271, 52, SPECIAL, 1},
        HitCase{"GapBetweenShiftAndCaps", 272, 40, NONE, NONE},
        HitCase{"CapsLeftEdge", 273, 31, SPECIAL, 2},
        HitCase{"CapsFarCorner", 306, 52, SPECIAL, 2},
        HitCase{"RightOfCaps", 307, 40, NONE, NONE},
        HitCase{"LastKeyOfRow2", 300, 60, 2, 12},
        HitCase{"RightOfRow2", 307, 60, NONE, NONE},
        HitCase{"RightEdgeOfRow3", 313, 90, NONE, NONE},
        HitCase{"BottomKeyRow", 8, 99, 3, 0},
        HitCase{"BelowTheRows", 8, 100, NONE, NONE},
        HitCase{"LeftMargin", 7, 40, NONE, NONE},
        HitCase{"TopMargin", 40, 7, NONE, NONE},
        HitCase{"OutsideLeftUnderCapture", -30, 40, NONE, NONE},
        HitCase{"FarOutside", 30000, 30000, NONE, NONE}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.pszName; });

struct KeyRef
{
    WORD wRow;
    WORD wColumn;
};

std::vector<KeyRef> AllKeys()
{
    std::vector<KeyRef> keys;
    for (WORD wRow = 0; wRow < CPasswordKeyLayout::ROW_COUNT; ++wRow)
        for (WORD wColumn = 0; wColumn < CPasswordKeyLayout::GetKeyCount(wRow); ++wColumn)
            keys.push_back({wRow, wColumn});
    // The special keys sit in different lines of the picture but share one row number, with
    // columns 0 to 2.
    for (WORD wColumn = 0; wColumn < 3; ++wColumn)
        keys.push_back({SPECIAL, wColumn});
    return keys;
}

// Every key lies on the background, none covers another, and its whole face hits it:
// painting and hit testing agree about every one of the 50 keys.
TEST(KeyGeometry, EveryKeyIsHitWhereItIsPainted)
{
    CPasswordControl box;
    CPasswordKeyboard& keyboard = box.GetPasswordKeyboard();
    const CSize background = keyboard.GetBackgroundSize();
    EXPECT_EQ(background, CSize(314, 107));
    const std::vector<KeyRef> keys = AllKeys();
    // 11 + 10 + 13 + 13 character keys and 3 special ones. The count guards the loops below
    // against passing on a short list.
    ASSERT_EQ(keys.size(), 50u);
    for (size_t i = 0; i < keys.size(); ++i)
    {
        const CRect rc = keyboard.GetKeyRect(keys[i].wRow, keys[i].wColumn);
        ASSERT_FALSE(rc.IsRectEmpty());
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && rc.right <= background.cx && rc.bottom <= background.cy)
            << "key " << keys[i].wRow << "," << keys[i].wColumn;
        // Starting after i compares each pair once and never a key with itself.
        for (size_t j = i + 1; j < keys.size(); ++j)
        {
            CRect overlap;
            const CRect other = keyboard.GetKeyRect(keys[j].wRow, keys[j].wColumn);
            EXPECT_FALSE(overlap.IntersectRect(&rc, &other))
                << keys[i].wRow << "," << keys[i].wColumn << " and " << keys[j].wRow << "," << keys[j].wColumn;
        }
        // Right and bottom lie outside a rectangle, so the last pixel of the face is one less in
        // each direction. The two corners catch a hit area that is shifted or too small, which the
        // centre alone would miss.
        for (const CPoint pt : {CPoint(rc.left, rc.top), rc.CenterPoint(), CPoint(rc.right - 1, rc.bottom - 1)})
        {
            keyboard.SetCurrentStation(pt);
            EXPECT_EQ(keyboard.GetHoverRow(), keys[i].wRow) << pt.x << "," << pt.y;
            EXPECT_EQ(keyboard.GetHoverColumn(), keys[i].wColumn) << pt.x << "," << pt.y;
        }
    }
    // One past the end in each way: row 0 stops at column 10, the special row at column 2, and
    // there is no row 5. Such keys have an empty rectangle.
    EXPECT_TRUE(keyboard.GetKeyRect(0, 11).IsRectEmpty());
    EXPECT_TRUE(keyboard.GetKeyRect(SPECIAL, 3).IsRectEmpty());
    EXPECT_TRUE(keyboard.GetKeyRect(5, 0).IsRectEmpty());
}

TEST(KeyGeometry, SpecialKeysGiveTheirVirtualKeyCodes)
{
    CPasswordControl box;
    const CPasswordKeyboard& keyboard = box.GetPasswordKeyboard();
    // These are the Windows codes VK_BACK, VK_SHIFT and VK_CAPITAL; a key that does not exist
    // answers 0.
    EXPECT_EQ(keyboard.GetVirualKeyCode(SPECIAL, 0), 8);
    EXPECT_EQ(keyboard.GetVirualKeyCode(SPECIAL, 1), 16);
    EXPECT_EQ(keyboard.GetVirualKeyCode(SPECIAL, 2), 20);
    EXPECT_EQ(keyboard.GetVirualKeyCode(SPECIAL, 3), 0);
    EXPECT_EQ(keyboard.GetVirualKeyCode(5, 0), 0);
    EXPECT_EQ(keyboard.GetVirualKeyCode(NONE, NONE), 0);
}

} // namespace
