// The message box's rules without a window: button sets, icons, default button, result of
// each command, countdown title, text measuring and the geometry.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "InformationTestSupport.h"
#include "lobby-controls/information/InformationLayout.h"
#include "ui/skin/SkinDialog.h"

namespace {

using namespace Information;

// The set expected for one type value. Only the first nCount buttons are compared; the remaining
// places stay zero.
struct ButtonSetCase
{
    UINT uType;
    UINT nCount;
    tagBoxButton Buttons[3];
};

TEST(InformationRules, ButtonSetOfEveryTypeValue)
{
    // The labels are compared character by character, including the & that marks the shortcut key.
    const tagBoxButton ok = {IDOK, L"确定(&O)"}, cancel = {IDCANCEL, L"取消(&C)"};
    const tagBoxButton yes = {IDYES, L"是(&Y)"}, no = {IDNO, L"否(&N)"};
    const tagBoxButton retry = {IDRETRY, L"重试(&R)"};
    const ButtonSetCase cases[] = {
        {MB_OK, 1, {ok}},
        {MB_OKCANCEL, 2, {ok, cancel}},
        {MB_ABORTRETRYIGNORE, 3, {{IDABORT, L"中止(&A)"}, retry, {IDIGNORE, L"忽略(&I)"}}},
        {MB_YESNOCANCEL, 3, {yes, no, cancel}},
        {MB_YESNO, 2, {yes, no}},
        {MB_RETRYCANCEL, 2, {retry, cancel}},
        // The icon and default bits do not change the set.
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 2, {yes, no}},
    };
    for (const ButtonSetCase& c : cases)
    {
        const tagBoxButtonSet& set = GetButtonSet(c.uType);
        // Fatal, because the loop below indexes the set by the expected count.
        ASSERT_EQ(set.nCount, c.nCount) << "type " << c.uType;
        for (UINT i = 0; i < c.nCount; ++i)
        {
            EXPECT_EQ(set.Buttons[i].uID, c.Buttons[i].uID) << "type " << c.uType << " button " << i;
            EXPECT_STREQ(set.Buttons[i].pszText, c.Buttons[i].pszText) << "type " << c.uType;
        }
    }
    // 6 (MB_CANCELTRYCONTINUE) to 15 have no set of their own.
    for (UINT uType = 6; uType <= 15; ++uType)
    {
        const tagBoxButtonSet& set = GetButtonSet(uType);
        ASSERT_EQ(set.nCount, 1u) << "type " << uType;
        EXPECT_EQ(set.Buttons[0].uID, static_cast<UINT>(IDOK));
        EXPECT_STREQ(set.Buttons[0].pszText, L"确定(&O)");
    }
}

TEST(InformationRules, IconOfEveryIconValue)
{
    // Steps through the 16 values of the icon bits. Three have an icon of their own; the other 13,
    // including no icon bits at all, give the information icon.
    for (UINT uIcon = 0; uIcon <= 0xF0; uIcon += 0x10)
    {
        LPCWSTR pszExpected = uIcon == 0x10 ? IDI_HAND
                              : uIcon == 0x20 ? IDI_QUESTION
                              : uIcon == 0x30 ? IDI_EXCLAMATION
                                              : IDI_ASTERISK;
        // The IDI_ names are numbers cast to pointers, not strings, so the pointers themselves are
        // compared. The added button and default bits must not change the result.
        EXPECT_EQ(GetIconName(uIcon | MB_YESNO | MB_DEFBUTTON2), pszExpected) << "icon bits " << uIcon;
    }
}

// The index counts from zero, so MB_DEFBUTTON3 asks for index 2. That exists among three buttons,
// but with two it is out of range and becomes 0, as does the 15 from 0x0F00.
TEST(InformationRules, DefaultButtonFallsBackToTheFirst)
{
    struct Case
    {
        UINT uType;
        UINT nCount;
        UINT nExpected;
    } cases[] = {
        {MB_OKCANCEL, 2, 0},
        {MB_OKCANCEL | MB_DEFBUTTON2, 2, 1},
        {MB_OKCANCEL | MB_DEFBUTTON3, 2, 0},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 3, 2},
        {MB_YESNOCANCEL | MB_DEFBUTTON4, 3, 0},
        {MB_OK | MB_DEFBUTTON2, 1, 0},
        {0x0F00u | MB_ICONHAND, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDefaultIndex(c.uType, c.nCount), c.nExpected) << "type " << c.uType;
}

// Three rules in order: a shown button's id stands; else IDOK means the default button and
// IDCANCEL the last button; anything else passes unchanged.
TEST(InformationRules, EveryCommandEndsWithTheRightId)
{
    struct Case
    {
        UINT uType;
        UINT uCommand;
        int nExpected;
    } cases[] = {
        // A shown button's own id.
        {MB_OK, IDOK, IDOK},
        {MB_YESNO, IDYES, IDYES},
        {MB_YESNO, IDNO, IDNO},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDOK, IDOK},
        {MB_ABORTRETRYIGNORE, IDRETRY, IDRETRY},
        // Enter where no button is IDOK: the default button.
        {MB_YESNO, IDOK, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDOK, IDNO},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDOK, IDIGNORE},
        {MB_RETRYCANCEL, IDOK, IDRETRY},
        {MB_YESNO | MB_DEFBUTTON3, IDOK, IDYES},
        // Escape, close and the end of the countdown: cancel, else the last button.
        {MB_OK, IDCANCEL, IDOK},
        {MB_OKCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNO, IDCANCEL, IDNO},
        {MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDCANCEL, IDIGNORE},
        {MB_RETRYCANCEL, IDCANCEL, IDCANCEL},
        // Any other command ends with itself.
        {MB_OK, 1234, 1234},
        {MB_YESNO, IDRETRY, IDRETRY},
    };
    for (const Case& c : cases)
    {
        const tagBoxButtonSet& set = GetButtonSet(c.uType);
        // Takes the default's index, not its id. For MB_YESNO with MB_DEFBUTTON2, IDOK is not in
        // the set and index 1 gives IDNO. With OK and Cancel, IDOK is a button and stays IDOK
        // whatever the default, so Enter on a default Cancel cannot come through here as IDOK.
        EXPECT_EQ(MapCommand(c.uCommand, set, GetDefaultIndex(c.uType, set.nCount)), c.nExpected)
            << "type " << c.uType << " command " << c.uCommand;
    }
}

TEST(InformationRules, CountdownTitleStaysWithin31Characters)
{
    // These strings must outlive the table, which keeps only pointers to their characters.
    const std::wstring twentyFive(25, L'题');
    const std::wstring thirty(30, L'A');
    // The character takes two UTF-16 units, so the string is 32 long and a cut after 31 falls
    // inside the pair. The first half must go too, which leaves 30.
    const std::wstring thirtyAndPair = thirty + L"\U0001F600";
    struct Case
    {
        const wchar_t* pszCaption;
        UINT nSeconds;
        std::wstring expected;
    } cases[] = {
        {L"系统提示", 1, L"系统提示 （1 秒）"},
        {L"系统提示", 60, L"系统提示 （60 秒）"},
        {L"", 5, L" （5 秒）"},
        {nullptr, 3, L" （3 秒）"},
        // 25 + 6 characters fit exactly; one more digit is cut off the end.
        {twentyFive.c_str(), 9, twentyFive + L" （9 秒）"},
        {twentyFive.c_str(), 10, twentyFive + L" （10 秒"},
        {L"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五", 30,
         L"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一"},
        // A pair cut in half would leave a lone high surrogate at the end.
        {thirtyAndPair.c_str(), 1, thirty},
    };
    for (const Case& c : cases)
    {
        // A null caption counts as empty. The caption goes first and the end is cut, so one of 35
        // characters leaves no room for the seconds at all.
        const CString title = FormatCountdownTitle(c.pszCaption, c.nSeconds);
        EXPECT_EQ(title.Str(), c.expected) << "seconds " << c.nSeconds;
        EXPECT_LE(title.GetLength(), kMaxTitleLength);
    }
}

// The dialog font that Veneer makes when it loads: 12-pixel 宋体.
HFONT BoxFont()
{
    return static_cast<HFONT>(CSkinDialog::m_SkinAttribute.m_DefaultFont.GetSafeHandle());
}

// The width GDI itself gives for a single line, knowing nothing of tabs or line feeds. It serves
// as an independent measure to hold MeasureText against.
SIZE Extent(LPCWSTR psz)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // The previous font is selected back before the DC is deleted, so the shared dialog font is
    // not left selected in it.
    HGDIOBJ hOld = ::SelectObject(hDC, BoxFont());
    SIZE size = {};
    ::GetTextExtentPoint32W(hDC, psz, lstrlenW(psz), &size);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return size;
}

TEST(InformationMeasure, LinesBreakAtLineFeedsOnly)
{
    ASSERT_NE(BoxFont(), nullptr);
    const SIZE line = MeasureText(BoxFont(), L"一行文字");
    ASSERT_GT(line.cy, 0);
    EXPECT_EQ(line.cx, Extent(L"一行文字").cx);

    const SIZE three = MeasureText(BoxFont(), L"短\n这是最长的一行文字\n中等的一行");
    // The height is the number of lines times one line's height, and the width is that of the
    // widest line, here the middle one.
    EXPECT_EQ(three.cy, 3 * line.cy);
    EXPECT_EQ(three.cx, Extent(L"这是最长的一行文字").cx);

    // A carriage return with its line feed is one break, not two.
    EXPECT_EQ(MeasureText(BoxFont(), L"甲\r\n乙").cy, 2 * line.cy);
    // The tab must be expanded: more room than one further letter would take between the two.
    EXPECT_GT(MeasureText(BoxFont(), L"a\tb").cx, Extent(L"ab").cx + Extent(L"a").cx);
}

// Measuring never wraps. Making a text fit is the work of FitText, which has to run first when the
// room is limited.
TEST(InformationMeasure, LineWiderThanTheBoxIsNeitherWrappedNorCut)
{
    std::wstring wide;
    for (int i = 0; i < 8; ++i)
        wide += L"这一行文字比六百像素更宽，";
    const SIZE full = Extent(wide.c_str());
    ASSERT_GT(full.cx, 600);
    const SIZE size = MeasureText(BoxFont(), wide.c_str());
    EXPECT_EQ(size.cx, full.cx);
    EXPECT_EQ(size.cy, MeasureText(BoxFont(), L"一").cy);
}

// The height is zero and not that of one line; the layout's rows for empty text start from this
// size.
TEST(InformationMeasure, EmptyOrMissingTextHasNoSize)
{
    for (LPCWSTR psz : {static_cast<LPCWSTR>(nullptr), L""})
    {
        const SIZE size = MeasureText(BoxFont(), psz);
        EXPECT_EQ(size.cx, 0);
        EXPECT_EQ(size.cy, 0);
    }
}

// ---- Fitting a text into the work area

std::vector<std::wstring> LinesOf(const std::wstring& text)
{
    // Starts with one line, so a text without a break gives one entry and a break at the very end
    // adds an empty one.
    std::vector<std::wstring> lines(1);
    for (wchar_t ch : text)
        if (ch == L'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    return lines;
}

std::wstring Joined(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line;
    return text;
}

struct FitCase
{
    // Shown with a failure through SCOPED_TRACE, so it may hold spaces, unlike names that become
    // part of a test's name.
    const char* pszName;
    std::wstring text;
    int nMaxChars;   // box width in widths of "错"
    int nMaxLines;   // box height in lines
    // What the fitted lines must be; empty: checked by the general rules only.
    std::vector<std::wstring> expected;
    // False where the room is too small: then the lines must end in an ellipsis and hold the
    // beginning of the text.
    bool bKeepsEverything;   // the lines together are the text, nothing left out
};

TEST(InformationFit, EveryLineFitsAndNothingIsLostThatHasRoom)
{
    ASSERT_NE(BoxFont(), nullptr);
    // Room is given in characters and lines and turned into pixels here, so the cases do not
    // depend on the font's exact size.
    const int cxChar = Extent(L"错").cx;
    const int nLine = MeasureText(BoxFont(), L"一").cy;
    ASSERT_GT(cxChar, 0);
    ASSERT_GT(nLine, 0);
    std::wstring manyLines;
    for (int i = 1; i <= 500; ++i)
        manyLines += (i > 1 ? L"\n第" : L"第") + std::to_wstring(i) + L"行";
    // With room for 6 characters, 第一段, its space and 第二段 do not fit together, so the line ends
    // after the space, which stays on it; the rest is exactly 6 wide. In the last row 甲甲 is
    // wrapped and the three breaks each count once, making five lines.
    const FitCase cases[] = {
        {"text that fits comes back as it is", L"一行文字\n\t第二行", 40, 10, {L"一行文字", L"\t第二行"}, true},
        {"4000 unbroken Chinese characters wrap", std::wstring(4000, L'错'), 50, 100, {}, true},
        {"4000 unbroken Latin letters wrap", std::wstring(4000, L'W'), 50, 200, {}, true},
        {"a line breaks after its last space that fits", L"第一段 第二段第三段", 6, 10, {L"第一段 ", L"第二段第三段"}, true},
        {"surrogate pairs stay whole", InformationTest::Repeat(L"\U0001F600", 2000), 50, 400, {}, true},
        {"too many lines end in an ellipsis", manyLines, 40, 5, {L"第1行", L"第2行", L"第3行", L"第4行", L"第5行…"}, false},
        {"too wide and too tall", std::wstring(4000, L'错'), 50, 3, {}, false},
        {"CR LF, LF and CR each break once", L"甲甲\r\n乙\n丙\r丁", 1, 10, {L"甲", L"甲", L"乙", L"丙", L"丁"}, true},
    };
    for (const FitCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // For 50 characters and 3 lines this is 50 character widths by 3 line heights, in pixels.
        const SIZE sizeMax = {c.nMaxChars * cxChar, c.nMaxLines * nLine};
        const std::wstring fitted = FitText(BoxFont(), c.text.c_str(), sizeMax).Str();
        const std::vector<std::wstring> lines = LinesOf(fitted);
        if (!c.expected.empty())
        {
            EXPECT_EQ(lines, c.expected);
        }

        // The fitted text is measured again by the function that the layout takes its size from,
        // so the two must agree on where lines end.
        const SIZE size = MeasureText(BoxFont(), fitted.c_str());
        EXPECT_LE(size.cx, sizeMax.cx);
        EXPECT_LE(size.cy, sizeMax.cy);
        EXPECT_LE(static_cast<int>(lines.size()), c.nMaxLines);
        for (const std::wstring& line : lines)
        {
            // Fatal, because front and back of an empty string are undefined. It also means a case
            // may not contain a blank line.
            ASSERT_FALSE(line.empty());
            EXPECT_FALSE(IS_HIGH_SURROGATE(line.back())) << "a pair cut in half";
            EXPECT_FALSE(IS_LOW_SURROGATE(line.front())) << "a pair cut in half";
        }
        // The text without its line breaks: what the lines together must keep.
        std::wstring text = c.text;
        // Takes two characters for a carriage return followed by a line feed and one for either
        // alone. The last row's text becomes 甲甲乙丙丁.
        for (std::wstring::size_type n; (n = text.find_first_of(L"\r\n")) != std::wstring::npos;)
            text.erase(n, text[n] == L'\r' && n + 1 < text.size() && text[n + 1] == L'\n' ? 2 : 1);
        std::wstring kept = Joined(lines);
        if (c.bKeepsEverything)
        {
            EXPECT_EQ(kept, text);
        }
        else
        {
            EXPECT_EQ(lines.size(), static_cast<size_t>(c.nMaxLines)) << "every line that has room is used";
            // The ellipsis must be there before it is taken off. What remains, such as 第5行 of the
            // fifth line, must then match the start of the text without its breaks.
            ASSERT_EQ(kept.back(), L'…');
            kept.pop_back();
            EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << "the lines shown are the text's start";
        }
    }
}

TEST(InformationFit, MissingTextAndTheSmallestRoom)
{
    EXPECT_EQ(FitText(BoxFont(), nullptr, {100, 100}).Str(), L"");
    EXPECT_EQ(FitText(BoxFont(), L"", {100, 100}).Str(), L"");
    // Less room than one character: one character a line, and one line with the ellipsis.
    const std::wstring fitted = FitText(BoxFont(), L"错误信息", {1, 1}).Str();
    EXPECT_EQ(fitted, L"…");
}

// One size of text and number of buttons with the geometry they must give. Rectangles and button
// positions are in the window's own coordinates; xButton holds left edges and is read only for the
// buttons laid out.
struct LayoutCase
{
    const char* pszName;
    SIZE sizeText;
    UINT nButtons;
    int nContentWidth;
    int nContentHeight;
    RECT rcText;
    SIZE sizeWindow;
    int nButtonTop;
    int xButton[3];
};

// Distinct borders, so a border used in the wrong place shows.
constexpr tagEncircleInfo kFrame = {30, 4, 3, 5};

// Content is the text plus 112 by 84, but at least 300 wide, or 314 with three buttons. The text
// is centred between 72 and the right margin of 40: 100 wide in 300 leaves 88, so it starts at 72
// + 44 = 116. Buttons are 70 wide and 20 apart: two take 160 and start at (300 - 160) / 2 = 70.
// The window adds the borders, 8 across and 34 down.
const LayoutCase kLayouts[] = {
    {"empty text, one button", {0, 0}, 1, 300, 84, {166, 55, 166, 55}, {308, 118}, 84, {115}},
    {"short text, two buttons", {100, 12}, 2, 300, 96, {116, 55, 216, 67}, {308, 130}, 96, {70, 160}},
    {"odd margin rounds down", {101, 12}, 1, 300, 96, {115, 55, 216, 67}, {308, 130}, 96, {115}},
    {"line wider than 600", {700, 12}, 2, 812, 96, {72, 55, 772, 67}, {820, 130}, 96, {326, 416}},
    {"three lines, three buttons", {180, 36}, 3, 314, 120, {83, 55, 263, 91}, {322, 154}, 120, {32, 122, 212}},
    {"wide text, three buttons", {400, 24}, 3, 512, 108, {72, 55, 472, 79}, {520, 142}, 108, {131, 221, 311}},
    {"no button count is one", {0, 0}, 0, 300, 84, {166, 55, 166, 55}, {308, 118}, 84, {115}},
    {"too many buttons is one", {0, 0}, 9, 300, 84, {166, 55, 166, 55}, {308, 118}, 84, {115}},
};

void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.pszName;
}

class InformationLayout : public ::testing::TestWithParam<LayoutCase>
{
};

// Needs neither a window nor a font, as sizes and borders are plain numbers.
TEST_P(InformationLayout, Geometry)
{
    const LayoutCase& c = GetParam();
    const tagBoxLayout layout = ComputeLayout(c.sizeText, c.nButtons, kFrame);
    EXPECT_EQ(layout.nContentWidth, c.nContentWidth);
    EXPECT_EQ(layout.nContentHeight, c.nContentHeight);
    EXPECT_EQ(layout.rcText.left, c.rcText.left);
    EXPECT_EQ(layout.rcText.top, c.rcText.top);
    EXPECT_EQ(layout.rcText.right, c.rcText.right);
    EXPECT_EQ(layout.rcText.bottom, c.rcText.bottom);
    EXPECT_EQ(layout.ptIcon.x, 20);
    // The text starts 25 below the top border of 30, at 55, which puts the icon at 39.
    EXPECT_EQ(layout.ptIcon.y, c.rcText.top - 16);
    EXPECT_EQ(layout.sizeWindow.cx, c.sizeWindow.cx);
    EXPECT_EQ(layout.sizeWindow.cy, c.sizeWindow.cy);
    // The rule for counts out of range: 0 and 9 are laid out as one button.
    const UINT n = (c.nButtons >= 1 && c.nButtons <= 3) ? c.nButtons : 1;
    // Fatal, since the loop reads one rectangle for each of these buttons.
    ASSERT_EQ(layout.nButtonCount, n);
    for (UINT i = 0; i < n; ++i)
    {
        const RECT& rc = layout.rcButton[i];
        EXPECT_EQ(rc.left, c.xButton[i]) << "button " << i;
        EXPECT_EQ(rc.top, c.nButtonTop) << "button " << i;
        EXPECT_EQ(rc.right - rc.left, 70);
        EXPECT_EQ(rc.bottom - rc.top, 22);
        // 34 pixels above the window's bottom edge.
        EXPECT_EQ(layout.sizeWindow.cy - rc.top, 34);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InformationLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             std::string name;
                             // The case names hold spaces and commas, which a test name may not,
                             // so "empty text, one button" becomes empty_text__one_button. Names
                             // must still differ after that. The cast is needed because isalnum is
                             // undefined for negative values.
                             for (const char* p = info.param.pszName; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(InformationFit, RoomForTheTextIsTheAreaLessTheFrameAndTheMargins)
{
    const SIZE size = MaxTextSize({1024, 768}, kFrame);
    // The reverse of ComputeLayout: 1024 less the side borders and the 112 beside the text leaves
    // 904, and 768 less 34 and 84 leaves 650.
    EXPECT_EQ(size.cx, 1024 - 3 - 5 - 112);
    EXPECT_EQ(size.cy, 768 - 30 - 4 - 84);
    // A box made for a text of that size fills the area exactly.
    const tagBoxLayout layout = ComputeLayout(size, 3, kFrame);
    EXPECT_EQ(layout.sizeWindow.cx, 1024);
    EXPECT_EQ(layout.sizeWindow.cy, 768);
    // The subtraction would give -20 and -68 here. The result is held at 1, so FitText is never
    // handed a negative or empty room.
    const SIZE tiny = MaxTextSize({100, 50}, kFrame);
    EXPECT_EQ(tiny.cx, 1);
    EXPECT_EQ(tiny.cy, 1);
}

} // namespace
