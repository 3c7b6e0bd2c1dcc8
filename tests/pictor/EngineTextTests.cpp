// Text through the engine: fonts, line breaking, point text, temporary fonts.
#include <windows.h>

#include <string>

#include "tests/pictor/EngineTestSupport.h"
#include "tests/pictor/PictorTestSupport.h"

using namespace PictorTest;

namespace {

// Only what differs from line to line is kept here; the fields shared by all lines are checked on
// the recorded calls themselves.
struct Line
{
    std::wstring text;
    LONG top;
};

} // namespace

class EngineText : public EngineTest
{
protected:
    // Calls keeps the order of the record, so the lines come back in the order they were drawn.
    std::vector<Line> Lines() const
    {
        std::vector<Line> lines;
        for (const auto& call : Calls(SLOT_DRAW_TEXT_RECT))
            lines.push_back({call.szText, call.rcText.top});
        return lines;
    }
};

// Creating a font makes an engine font and a GDI font, and deleting must release both. The engine
// handle goes back to 0, which is what makes a second DeleteFont harmless.
TEST_F(EngineText, CreateAndDeleteMakeAnEngineFontToo)
{
    CDFontEx font;
    font.CreateFontW(&m_Wnd, L"宋体", 12, 600);
    const auto creates = Calls(SLOT_CREATE_ENGINE_FONT);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_STREQ(creates[0].szName, L"宋体");
    EXPECT_EQ(ArgsOf(creates[0]), (std::vector<int>{12, 600}));
    EXPECT_EQ(font.GetEngineFont(), creates[0].nFont);
    EXPECT_NE(font.GetFont().GetSafeHandle(), nullptr) << "the GDI font is made as well";

    Reset();
    font.DeleteFont();
    const auto deletes = Calls(SLOT_DELETE_ENGINE_FONT);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].nFont, creates[0].nFont);
    EXPECT_EQ(font.GetEngineFont(), 0);
    EXPECT_EQ(font.GetFont().GetSafeHandle(), nullptr);
    font.DeleteFont();
    EXPECT_EQ(Count(SLOT_DELETE_ENGINE_FONT), 1) << "nothing left to delete";
}

TEST_F(EngineText, LineBreakingTable)
{
    // Height 12: ASCII characters count 6, Chinese ones 12. L = 12, so a further line
    // needs q.top + 29 <= bottom and lines step by 17.
    struct Case
    {
        const char* pszName;
        std::wstring text;
        RECT rc;
        UINT uFormat;
        std::vector<Line> lines;
    };
    // A first line breaks as soon as its width reaches the rectangle: nine letters take 54 of 60
    // pixels, and the tenth would make 60. The following line takes ten. With bottom 28 a second
    // line fails since 0 + 29 > 28; with bottom 45 a third fails since 17 + 29 = 46, while bottom
    // 50 allows it. An ellipsis replaces the last three characters of the final line, so ABCDEFGHI
    // becomes ABCDEF... at the same count.
    const Case cases[] = {
        {"ten ASCII characters in 60 pixels", L"ABCDEFGHIJ", {0, 0, 60, 100}, 0, {{L"ABCDEFGHI", 0}, {L"J", 17}}},
        {"the next line holds ten more", L"ABCDEFGHIJKLMNOPQRSTUV", {0, 0, 60, 100}, 0,
         {{L"ABCDEFGHI", 0}, {L"JKLMNOPQRS", 17}, {L"TUV", 34}}},
        {"room for a third line", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, 0, 60, 50}, DT_END_ELLIPSIS,
         {{L"ABCDEFGHI", 0}, {L"JKLMNOPQRS", 17}, {L"TUVWXYZ", 34}}},
        {"fits on one line", L"ABCD", {10, 5, 70, 100}, 0, {{L"ABCD", 5}}},
        {"Chinese counts a full height", L"中文字体测试", {0, 0, 48, 100}, 0, {{L"中文字", 0}, {L"体测试", 17}}},
        {"no room for a second line", L"ABCDEFGHIJKLMNOP", {0, 0, 60, 28}, 0, {{L"ABCDEFGHI", 0}}},
        {"ellipsis on the last line", L"ABCDEFGHIJKLMNOP", {0, 0, 60, 28}, DT_END_ELLIPSIS, {{L"ABCDEF...", 0}}},
        {"ellipsis after the second line", L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {0, 0, 60, 45}, DT_END_ELLIPSIS | DT_SINGLELINE,
         {{L"ABCDEFGHI", 0}, {L"JKLMNOP...", 17}}},
        {"empty text sends one empty line", L"", {0, 0, 60, 100}, 0, {{L"", 0}}},
    };
    CDFontEx font;
    font.CreateFontW(&m_Wnd, L"宋体", 12, 400);
    CSurface surface(100, 100, RGB(255, 255, 255));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Reset();
        // A copy is passed because DrawTextW takes a pointer it could write through; the copy is
        // compared with the row afterwards.
        RECT rc = c.rc;
        font.DrawTextW(surface.DC(), c.text.c_str(), &rc, RGB(1, 2, 3), c.uFormat);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
        {
            EXPECT_EQ(lines[i].text, c.lines[i].text) << "line " << i;
            EXPECT_EQ(lines[i].top, c.lines[i].top) << "line " << i;
        }
        // Top is left out here, as it moves with each line. Left and bottom must stay those of the
        // caller on every line.
        for (const auto& call : Calls(SLOT_DRAW_TEXT_RECT))
        {
            EXPECT_EQ(call.pWnd, &m_Wnd);
            EXPECT_EQ(call.nFont, font.GetEngineFont());
            EXPECT_EQ(call.crColor, RGB(1, 2, 3));
            EXPECT_EQ(call.uFormat, c.uFormat) << "the caller's flags, unchanged";
            EXPECT_EQ(call.rcText.left, c.rc.left);
            EXPECT_EQ(call.rcText.bottom, c.rc.bottom);
        }
        EXPECT_EQ(rc.top, c.rc.top) << "the caller's rectangle is not changed";
    }
    EXPECT_EQ(surface.CountNot(RGB(255, 255, 255)), 0) << "GDI stayed out";
    font.DeleteFont();
}

TEST_F(EngineText, PointTextAndTheMemberFormsWithoutAWindow)
{
    CDFontEx font;
    font.CreateFontW(&m_Wnd, L"宋体", 14, 400);
    CSurface surface(100, 40, RGB(255, 255, 255));
    Reset();
    // The flags 1 | 8 must arrive as 9, and the text in one call: point text is not broken into
    // lines.
    font.DrawTextW(surface.DC(), L"分数 100", 30, 20, RGB(9, 8, 7), 1 | 8);
    const auto points = Calls(SLOT_DRAW_TEXT_POINT);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_STREQ(points[0].szText, L"分数 100");
    EXPECT_EQ(points[0].pWnd, &m_Wnd);
    EXPECT_EQ(points[0].nFont, font.GetEngineFont());
    EXPECT_EQ(ArgsOf(points[0]), (std::vector<int>{30, 20}));
    EXPECT_EQ(points[0].crColor, RGB(9, 8, 7));
    EXPECT_EQ(points[0].uFormat, UINT(9));
    font.DeleteFont();

    // This object never had CreateFontW called, so it has neither a font nor a window. Both member
    // forms must return without reaching the engine.
    CDFontEx never;
    Reset();
    RECT rc = {0, 0, 50, 50};
    never.DrawTextW(surface.DC(), L"x", &rc, 0, 0);
    never.DrawTextW(surface.DC(), L"x", 1, 1, 0, 0);
    EXPECT_TRUE(Actions().empty()) << "a font never created draws nothing";
}

// The static forms have no font object, so each call creates an engine font, draws and deletes it
// again. The order of the actions proves that the font lives through every line.
TEST_F(EngineText, StaticFormsUseATemporaryEngineFont)
{
    CSurface surface(100, 40, RGB(255, 255, 255));
    RECT rc = {0, 0, 60, 100};
    CDFontEx::DrawTextW(nullptr, surface.DC(), 12, 600, L"ABCDEFGHIJ", &rc, RGB(4, 5, 6), 0);
    auto actions = Actions();
    // Create, two lines and delete: ten letters at height 12 in 60 pixels split into nine and one,
    // the second line at top 17.
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].nSlot, SLOT_CREATE_ENGINE_FONT);
    // The static call names no typeface, so this one is the built-in choice.
    EXPECT_STREQ(actions[0].szName, L"宋体");
    EXPECT_EQ(ArgsOf(actions[0]), (std::vector<int>{12, 600}));
    EXPECT_EQ(actions[1].nSlot, SLOT_DRAW_TEXT_RECT);
    EXPECT_STREQ(actions[1].szText, L"ABCDEFGHI");
    EXPECT_EQ(actions[1].pWnd, nullptr) << "a null window is passed on";
    EXPECT_EQ(actions[1].nFont, actions[0].nFont);
    EXPECT_EQ(actions[2].nSlot, SLOT_DRAW_TEXT_RECT);
    EXPECT_EQ(actions[2].rcText.top, 17);
    EXPECT_EQ(actions[3].nSlot, SLOT_DELETE_ENGINE_FONT);
    EXPECT_EQ(actions[3].nFont, actions[0].nFont);

    Reset();
    CDFontEx::DrawTextW(&m_Other, surface.DC(), 13, 400, L"点", 3, 4, RGB(1, 1, 1), 2);
    actions = Actions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].nSlot, SLOT_CREATE_ENGINE_FONT);
    EXPECT_EQ(actions[1].nSlot, SLOT_DRAW_TEXT_POINT);
    EXPECT_EQ(actions[1].pWnd, &m_Other);
    EXPECT_EQ(ArgsOf(actions[1]), (std::vector<int>{3, 4}));
    EXPECT_EQ(actions[2].nSlot, SLOT_DELETE_ENGINE_FONT);

    // With a null window the point form stops before it creates the font, whereas the rectangle
    // form above draws with null.
    Reset();
    CDFontEx::DrawTextW(nullptr, surface.DC(), 13, 400, L"点", 3, 4, RGB(1, 1, 1), 2);
    EXPECT_TRUE(Actions().empty()) << "the static point form needs a window";
    EXPECT_EQ(surface.CountNot(RGB(255, 255, 255)), 0);
}
