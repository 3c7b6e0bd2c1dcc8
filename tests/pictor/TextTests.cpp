// Text drawing through GDI (no engine).
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/framework/Wnd.h"
#include "tests/pictor/PictorTestSupport.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kInk = RGB(200, 0, 0);

// Accepts smoothed edges as well as pure ink. Both colours have equal green and blue, so any even
// blend of them does too: halfway is about (228,128,128). Coloured fringes from subpixel smoothing
// break that equality and are rejected. Red is not compared.
bool HasOnlyInkAndWhite(const CSurface& s)
{
    for (COLORREF c : s.Pixels())
        if (c != kWhite && GetGValue(c) != GetBValue(c))
            return false;
    return true;
}

} // namespace

TEST(Text, CharacterLengthTable)
{
    struct Case
    {
        WCHAR ch;
        int nHeight, nLength;
    };
    // Characters below 0xA0 take half the height, rounded down (13 gives 6, 1 gives 0); from 0xA0
    // on they take the full height. The pair 0x9F and 0xA0 pins the border from both sides.
    const Case cases[] = {
        {L'A', 12, 6}, {L'a', 13, 6}, {0x9F, 12, 6}, {0xA0, 12, 12}, {L'中', 14, 14}, {L' ', 1, 0}, {L'x', 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDFontEx::GetCharLength(c.ch, c.nHeight), c.nLength) << int(c.ch) << " at " << c.nHeight;
}

TEST(Text, NeverCreatedFontDrawsNothing)
{
    // CreateFontW is deliberately left out, so both member forms, rectangle and point, have no
    // font to select and must return without touching the surface.
    CDFontEx font;
    CSurface surface(100, 30, kWhite);
    RECT rc = {0, 0, 100, 30};
    font.DrawTextW(surface.DC(), L"Hello", &rc, kInk, DT_LEFT);
    font.DrawTextW(surface.DC(), L"Hello", 5, 5, kInk, 0);
    EXPECT_EQ(surface.CountNot(kWhite), 0);

    CWnd wnd;
    CDFontEx::DrawTextW(nullptr, surface.DC(), 14, 400, L"Hello", 5, 5, kInk, 0);
    EXPECT_EQ(surface.CountNot(kWhite), 0) << "the static point form needs a window";
}

TEST(Text, RectangleFormDrawsInsideAndRestoresTheDc)
{
    CWnd wnd;
    CDFontEx font;
    font.CreateFontW(&wnd, L"Tahoma", 16, FW_NORMAL);
    EXPECT_EQ(font.GetWnd(), &wnd);
    EXPECT_EQ(font.GetFontHeight(), 16);
    EXPECT_EQ(font.GetEngineFont(), 0);
    ASSERT_NE(font.GetFont().GetSafeHandle(), nullptr);
    LOGFONTW lf = {};
    font.GetFont().GetLogFont(&lf);
    // A positive lfHeight asks GDI for a cell height, a negative one for a character height. The
    // sign must therefore survive, or the text changes size.
    EXPECT_EQ(lf.lfHeight, 16);
    EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);

    CSurface surface(160, 40, kWhite);
    ::SetBkMode(surface.Hdc(), TRANSPARENT);
    ::SetTextAlign(surface.Hdc(), TA_RIGHT | TA_BOTTOM);
    ::SetTextColor(surface.Hdc(), RGB(1, 2, 3));
    // The alignment and colour set just before differ from a DC's defaults on purpose: a draw that
    // reset the DC to defaults, instead of putting back what it found, would fail below. Right and
    // bottom alignment would also misplace the text if the draw did not override it.
    HGDIOBJ hOldFont = ::GetCurrentObject(surface.Hdc(), OBJ_FONT);
    RECT rc = {20, 10, 140, 30};
    font.DrawTextW(surface.DC(), L"Centred", &rc, kInk, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const RECT box = surface.InkBox(kWhite);
    EXPECT_GE(box.left, 20);
    EXPECT_LE(box.right, 140);
    EXPECT_GE(box.top, 10);
    EXPECT_LE(box.bottom, 30);
    // The middle of the rectangle is (20 + 140) / 2 = 80; the slack covers uneven space at the
    // sides of the first and last letters.
    EXPECT_NEAR((box.left + box.right) / 2, 80, 3);
    EXPECT_TRUE(HasOnlyInkAndWhite(surface));
    EXPECT_EQ(::GetTextAlign(surface.Hdc()), UINT(TA_RIGHT | TA_BOTTOM));
    EXPECT_EQ(::GetTextColor(surface.Hdc()), RGB(1, 2, 3));
    // The old font must be selected again, since a font still selected into a DC is not properly
    // freed by deleting it.
    EXPECT_EQ(::GetCurrentObject(surface.Hdc(), OBJ_FONT), hOldFont);

    font.DeleteFont();
    EXPECT_EQ(font.GetFont().GetSafeHandle(), nullptr);
}

TEST(Text, PointFormAlignsFromItsFlags)
{
    struct Case
    {
        const char* pszName;
        UINT uFlags;
        // Checks on the ink box, with the point at (100, 40).
        bool (*check)(const RECT& box);
    };
    // As the cases show, 0 means left and top, 1 centres, 2 aligns right and 8 aligns the bottom;
    // with 1 and 2 both set, 1 wins. The ranges leave room for the blank parts of the character
    // cell: ink may start up to 6 pixels below the top, or end up to 11 above the bottom limit of
    // 41, where the descent lies.
    const Case cases[] = {
        {"left top", 0, [](const RECT& b) { return b.left >= 100 && b.left <= 103 && b.top >= 40 && b.top <= 46; }},
        {"centred", 1, [](const RECT& b) { return std::abs((b.left + b.right) / 2 - 100) <= 2 && b.top >= 40; }},
        {"right", 2, [](const RECT& b) { return b.right <= 101 && b.right >= 96 && b.top >= 40; }},
        {"centre wins over right", 3, [](const RECT& b) { return std::abs((b.left + b.right) / 2 - 100) <= 2; }},
        {"right and bottom", 2 | 8, [](const RECT& b) { return b.right <= 101 && b.right >= 96 && b.bottom <= 41 && b.bottom >= 30; }},
        {"bottom", 8, [](const RECT& b) { return b.left >= 100 && b.bottom <= 41 && b.bottom >= 30; }},
    };
    CWnd wnd;
    CDFontEx font;
    font.CreateFontW(&wnd, L"Tahoma", 16, FW_NORMAL);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CSurface surface(200, 80, kWhite);
        ::SetBkMode(surface.Hdc(), TRANSPARENT);
        // SetTextAlign returns the previous alignment. The later comparison works because the new
        // surface's DC starts with left and top, the GDI default, so the old and the new value are
        // equal.
        const UINT uAlign = ::SetTextAlign(surface.Hdc(), TA_LEFT | TA_TOP);
        // Capital H has straight sides and no descender, which makes the ink box a close measure
        // of where the text was placed.
        font.DrawTextW(surface.DC(), L"HHHH", 100, 40, kInk, c.uFlags);
        const RECT box = surface.InkBox(kWhite);
        EXPECT_TRUE(c.check(box)) << "ink " << box.left << "," << box.top << " - " << box.right << "," << box.bottom;
        EXPECT_EQ(::GetTextAlign(surface.Hdc()), uAlign) << "alignment restored";
    }
    font.DeleteFont();
}

TEST(Text, StaticFormsDrawWithATemporaryFont)
{
    CWnd wnd;
    CSurface surface(200, 40, kWhite);
    ::SetBkMode(surface.Hdc(), TRANSPARENT);
    // Counted after the surface exists, so its own GDI objects belong to the baseline and any
    // increase comes from the two draws.
    const int nBefore = GdiObjectCount();
    CDFontEx::DrawTextW(&wnd, surface.DC(), 14, 600, L"Point", 10, 10, kInk, 0);
    EXPECT_GT(surface.CountNot(kWhite), 0);
    // Wiped so that ink found after the second draw cannot be left over from the first.
    surface.Fill(kWhite);
    RECT rc = {0, 0, 200, 40};
    CDFontEx::DrawTextW(nullptr, surface.DC(), 14, 400, L"Rect 中文", &rc, kInk, DT_LEFT | DT_SINGLELINE);
    EXPECT_GT(surface.CountNot(kWhite), 0) << "the rectangle form draws with a null window";
    EXPECT_EQ(GdiObjectCount(), nBefore) << "both temporary fonts are deleted";
}
