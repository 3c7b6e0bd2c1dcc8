// Bitmap images with the engine: registered at load, drawn through it during a pass
// (plain class) or whenever it is loaded (Ex class).
#include <windows.h>

#include <functional>

#include "tests/pictor/EngineTestSupport.h"
#include "tests/pictor/PictorTestSupport.h"
#include "tests/pictor/PictorTestsResource.h"

using namespace PictorTest;

namespace {

HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

const COLORREF kKey = RGB(255, 0, 255);

// One draw call and the single engine call it must turn into. The numbers in args follow the
// engine's order: destination x, y, width and height, then source x and y, and for the slots that
// can stretch also the source width and height. Draws without an alpha argument expect 255.
struct DrawCase
{
    const char* pszName;
    std::function<bool(CBitImage&, CDC*)> draw;
    int nSlot;
    std::vector<int> args;
    BYTE cbAlpha;
    COLORREF crKey;     // expected key colour, 0 when the slot has none
    bool bWholeForm;    // reports true whatever the engine says
};

// The 16 x 12 test pattern.
std::vector<DrawCase> PlainDrawCases()
{
    // The whole-image forms must fill in the size 16 x 12 themselves, and the rectangle {1, 1, 5,
    // 4} becomes 4 x 3. Colour key and keyed blend share one slot and differ in alpha. That slot
    // also takes a source size, so the unstretched forms repeat the destination size: 3, 4 appears
    // twice. The raster operation given to BitBlt is not passed on.
    return {
        {"8-argument BitBlt", [](CBitImage& i, CDC* p) { return i.BitBlt(p->GetSafeHdc(), 1, 2, 3, 4, 5, 6, NOTSRCCOPY) != 0; },
         SLOT_DRAW_PART_IMAGE, {1, 2, 3, 4, 5, 6}, 255, 0, false},
        {"whole BitBlt", [](CBitImage& i, CDC* p) { return i.BitBlt(p->GetSafeHdc(), 7, 8, NOTSRCCOPY) != 0; },
         SLOT_DRAW_PART_IMAGE, {7, 8, 16, 12, 0, 0}, 255, 0, false},
        {"BitBlt at a point", [](CBitImage& i, CDC* p) { return i.BitBlt(p->GetSafeHdc(), POINT{9, 10}) != 0; },
         SLOT_DRAW_PART_IMAGE, {9, 10, 16, 12, 0, 0}, 255, 0, false},
        {"BitBlt rectangle", [](CBitImage& i, CDC* p) { return i.BitBlt(p->GetSafeHdc(), RECT{1, 1, 5, 4}, POINT{2, 3}) != 0; },
         SLOT_DRAW_PART_IMAGE, {1, 1, 4, 3, 2, 3}, 255, 0, false},
        {"colour key part", [](CBitImage& i, CDC* p) { return i.TransDrawImage(p, 1, 2, 3, 4, 5, 6, kKey); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 3, 4}, 255, kKey, false},
        {"colour key whole", [](CBitImage& i, CDC* p) { return i.TransDrawImage(p, 3, 4, kKey); },
         SLOT_DRAW_TRANS_IMAGE, {3, 4, 16, 12, 0, 0, 16, 12}, 255, kKey, true},
        {"colour key stretched", [](CBitImage& i, CDC* p) { return i.TransDrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8, kKey); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 7, 8}, 255, kKey, false},
        {"alpha part", [](CBitImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 77); },
         SLOT_DRAW_PART_IMAGE, {1, 2, 3, 4, 5, 6}, 77, 0, false},
        {"alpha whole", [](CBitImage& i, CDC* p) { return i.AlphaDrawImage(p, 2, 3, 78); },
         SLOT_DRAW_PART_IMAGE, {2, 3, 16, 12, 0, 0}, 78, 0, true},
        {"alpha stretched", [](CBitImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8, 79); },
         SLOT_DRAW_STRETCH_IMAGE, {1, 2, 3, 4, 5, 6, 7, 8}, 79, 0, false},
        {"keyed blend part", [](CBitImage& i, CDC* p) { return i.BlendDrawImage(p, 1, 2, 3, 4, 5, 6, kKey, 80); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 3, 4}, 80, kKey, false},
        {"keyed blend whole", [](CBitImage& i, CDC* p) { return i.BlendDrawImage(p, 4, 5, kKey, 81); },
         SLOT_DRAW_TRANS_IMAGE, {4, 5, 16, 12, 0, 0, 16, 12}, 81, kKey, true},
        {"keyed blend stretched", [](CBitImage& i, CDC* p) { return i.BlendDrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8, kKey, 82); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 7, 8}, 82, kKey, false},
    };
}

} // namespace

TEST_F(EngineTest, PlainBitmapRegistersAtLoadWithoutAWindow)
{
    CBitImage byId;
    ASSERT_TRUE(byId.LoadFromResource(Module(), IDB_TEST_PATTERN));
    CBitImage byName;
    ASSERT_TRUE(byName.LoadFromResource(Module(), L"PICTOR_PATTERN"));
    CBitImage missing;
    EXPECT_FALSE(missing.LoadFromResource(Module(), IDB_TEST_MISSING));
    EXPECT_TRUE(missing.IsNull());

    const auto byIds = Calls(SLOT_LOAD_BITMAP_ID);
    // Two calls, because the failed load reached the engine as well. The load by name is recorded
    // in a slot of its own and does not count here.
    ASSERT_EQ(byIds.size(), 2u);
    // The plain class has no window when it loads, so the image is registered with null. The
    // window is supplied later by the drawing pass.
    EXPECT_EQ(byIds[0].pWnd, nullptr);
    EXPECT_EQ(byIds[0].hModule, Module());
    EXPECT_EQ(byIds[0].uID, UINT(IDB_TEST_PATTERN));
    // The same key identifies the image in later draws, so it has to be filled in by the time the
    // load returns.
    EXPECT_STREQ(byIds[0].szKey, byId.GetImageKey()) << "the load fills the image key";
    EXPECT_EQ(byIds[1].uID, UINT(IDB_TEST_MISSING)) << "the engine is asked before GDI fails";
    const auto byNames = Calls(SLOT_LOAD_BITMAP_NAME);
    ASSERT_EQ(byNames.size(), 1u);
    EXPECT_STREQ(byNames[0].szName, L"PICTOR_PATTERN");
    EXPECT_STREQ(byNames[0].szKey, byName.GetImageKey());
    EXPECT_FALSE(byId.IsNull()) << "the DIB section is loaded too";
}

TEST_F(EngineTest, PlainBitmapDrawsWithGdiOutsideAPass)
{
    CBitImage image;
    ASSERT_TRUE(image.LoadFromResource(Module(), IDB_TEST_PATTERN));
    // Drops the record of the load, so that an empty list at the end speaks for the draws alone.
    Reset();
    for (const DrawCase& c : PlainDrawCases())
    {
        SCOPED_TRACE(c.pszName);
        CSurface surface(40, 30, RGB(1, 1, 1));
        EXPECT_TRUE(c.draw(image, surface.DC()));
        // The surface starts in a near black that differs from the drawn pixels, so one changed
        // pixel is enough to show that GDI did the work.
        EXPECT_NE(surface.CountNot(RGB(1, 1, 1)), 0) << "GDI drew";
    }
    EXPECT_TRUE(Actions().empty()) << "nothing reached the engine";
}

TEST_F(EngineTest, PlainBitmapDrawsThroughTheEngineDuringAPass)
{
    CBitImage image;
    ASSERT_TRUE(image.LoadFromResource(Module(), IDB_TEST_PATTERN));
    // Runs the whole table twice, with an engine that accepts the draw and with one that refuses
    // it, because the two answers must lead to different results.
    for (bool bAnswer : {true, false})
    {
        for (const DrawCase& c : PlainDrawCases())
        {
            SCOPED_TRACE(testing::Message() << c.pszName << (bAnswer ? "" : ", engine says no"));
            CSurface surface(40, 30, RGB(1, 1, 1));
            CDrawPass pass(&m_Wnd);
            ASSERT_TRUE(pass.IsOpen());
            // Reset comes after the pass is opened, since beginning a pass is recorded too and
            // would break the count of one below. The answer is set after Reset, so it holds for
            // this draw whatever Reset clears.
            Reset();
            m_Fake.SetDrawResult(bAnswer);
            const bool bResult = c.draw(image, surface.DC());
            // The engine's answer is passed through, except by the whole-image forms of colour
            // key, alpha and keyed blend. Whole BitBlt is not among these: it does report a
            // refusal.
            EXPECT_EQ(bResult, bAnswer || c.bWholeForm);
            const auto actions = Actions();
            ASSERT_EQ(actions.size(), 1u);
            EXPECT_EQ(actions[0].nSlot, c.nSlot);
            EXPECT_EQ(actions[0].pWnd, &m_Wnd) << "the pass's window";
            EXPECT_STREQ(actions[0].szKey, image.GetImageKey());
            EXPECT_EQ(ArgsOf(actions[0]), c.args);
            EXPECT_EQ(actions[0].cbAlpha, c.cbAlpha);
            EXPECT_EQ(actions[0].crColor, c.crKey);
            // Holds for the refused draws too: during a pass a failed engine call is not repeated
            // with GDI.
            EXPECT_EQ(surface.CountNot(RGB(1, 1, 1)), 0) << "GDI stayed out";
        }
    }
}

TEST_F(EngineTest, TilesDuringAPassSkipThoseOutsideTheClipBox)
{
    struct Case
    {
        const char* pszName;
        RECT rcClip;   // empty: none
        std::vector<std::vector<int>> tiles;
    };
    // Tiles run down a column before moving to the next one. An area of 40 x 30 with tiles of 16 x
    // 12 leaves 40 - 32 = 8 for the last column and 30 - 24 = 6 for the last row. In the second
    // case the tiles at x = 16 and y = 12 merely touch the clip's edge and are still sent, while
    // those at 32 and 24 are skipped. A tile that is sent is not trimmed to the clip.
    const Case cases[] = {
        {"whole surface", {}, {{0, 0, 16, 12, 0, 0}, {0, 12, 16, 12, 0, 0}, {0, 24, 16, 6, 0, 0},
                               {16, 0, 16, 12, 0, 0}, {16, 12, 16, 12, 0, 0}, {16, 24, 16, 6, 0, 0},
                               {32, 0, 8, 12, 0, 0}, {32, 12, 8, 12, 0, 0}, {32, 24, 8, 6, 0, 0}}},
        {"clip touching the second column and row", {0, 0, 16, 12},
         {{0, 0, 16, 12, 0, 0}, {0, 12, 16, 12, 0, 0}, {16, 0, 16, 12, 0, 0}, {16, 12, 16, 12, 0, 0}}},
        {"clip in the last column", {33, 25, 36, 28}, {{32, 24, 8, 6, 0, 0}}},
    };
    CBitImage image;
    ASSERT_TRUE(image.LoadFromResource(Module(), IDB_TEST_PATTERN));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CSurface surface(60, 50);
        // A rectangle left at zero means that no clip is set. Intersecting with it would leave an
        // empty clip and no tile to expect.
        if (c.rcClip.right > 0)
            ::IntersectClipRect(surface.Hdc(), c.rcClip.left, c.rcClip.top, c.rcClip.right, c.rcClip.bottom);
        CDrawPass pass(&m_Wnd);
        Reset();
        EXPECT_TRUE(image.DrawImageTile(surface.DC(), 0, 0, 40, 30));
        std::vector<std::vector<int>> tiles;
        for (const auto& call : Calls(SLOT_DRAW_PART_IMAGE))
        {
            EXPECT_EQ(call.pWnd, &m_Wnd);
            tiles.push_back(ArgsOf(call));
        }
        // Compares the order as well as the contents, so a change from columns to rows would fail
        // here.
        EXPECT_EQ(tiles, c.tiles);
    }
}

TEST_F(EngineTest, RegionsNeverUseTheEngine)
{
    CBitImage image;
    ASSERT_TRUE(image.LoadFromResource(Module(), IDB_TEST_PATTERN));
    CDrawPass pass(&m_Wnd);
    Reset();
    CRgn rgn;
    // The region is built while a pass is open, the state in which the plain class sends its draws
    // to the engine. No action may be recorded, so the pixels come from the image's own bitmap.
    EXPECT_TRUE(image.CreateImageRegion(rgn, kKey));
    EXPECT_FALSE(rgn.PtInRegion(3, 2)) << "magenta pixel";
    EXPECT_TRUE(rgn.PtInRegion(5, 5));
    EXPECT_TRUE(Actions().empty());
}

TEST_F(EngineTest, ExBitmapIsBoundAndDrawsThroughTheEngineWithoutAPass)
{
    CBitImageEx image;
    ASSERT_TRUE(image.LoadFromResource(&m_Other, Module(), IDB_TEST_PATTERN));
    // The window given at load stays with the image. Draws use it as their target, which is why
    // this class needs no pass.
    EXPECT_EQ(image.GetBindWnd(), &m_Other);
    EXPECT_FALSE(image.IsNull()) << "the DIB section is always loaded";
    const auto loads = Calls(SLOT_LOAD_BITMAP_ID);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].pWnd, &m_Other);
    EXPECT_EQ(loads[0].uID, UINT(IDB_TEST_PATTERN));

    // Needs neither a flag for the whole-image forms nor a second run with a willing engine: in
    // this class each draw in the table reports true.
    struct Case
    {
        const char* pszName;
        std::function<bool(CBitImageEx&, CDC*)> draw;
        int nSlot;
        std::vector<int> args;
        BYTE cbAlpha;
    };
    const Case cases[] = {
        {"BitBlt", [](CBitImageEx& i, CDC* p) { return i.BitBlt(p->GetSafeHdc(), 1, 2, 3, 4, 5, 6) != 0; },
         SLOT_DRAW_PART_IMAGE, {1, 2, 3, 4, 5, 6}, 255},
        {"whole BitBlt", [](CBitImageEx& i, CDC* p) { return i.BitBlt(p->GetSafeHdc(), 3, 3, NOTSRCCOPY) != 0; },
         SLOT_DRAW_PART_IMAGE, {3, 3, 16, 12, 0, 0}, 255},
        {"colour key", [](CBitImageEx& i, CDC* p) { return i.TransDrawImage(p, 1, 2, 3, 4, 5, 6, kKey); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 3, 4}, 255},
        {"colour key stretched", [](CBitImageEx& i, CDC* p) { return i.TransDrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8, kKey); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 7, 8}, 255},
        {"alpha", [](CBitImageEx& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 40); },
         SLOT_DRAW_PART_IMAGE, {1, 2, 3, 4, 5, 6}, 40},
        {"alpha stretched", [](CBitImageEx& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8, 41); },
         SLOT_DRAW_STRETCH_IMAGE, {1, 2, 3, 4, 5, 6, 7, 8}, 41},
        {"keyed blend", [](CBitImageEx& i, CDC* p) { return i.BlendDrawImage(p, 1, 2, 3, 4, 5, 6, kKey, 42); },
         SLOT_DRAW_TRANS_IMAGE, {1, 2, 3, 4, 5, 6, 3, 4}, 42},
        {"keyed blend whole", [](CBitImageEx& i, CDC* p) { return i.BlendDrawImage(p, 0, 0, kKey, 43); },
         SLOT_DRAW_TRANS_IMAGE, {0, 0, 16, 12, 0, 0, 16, 12}, 43},
    };
    m_Fake.SetDrawResult(false);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CSurface surface(40, 30, RGB(1, 1, 1));
        Reset();
        // Set again after each Reset, so that every draw really meets a refusing engine.
        m_Fake.SetDrawResult(false);
        // Here the two classes differ: the plain one returns the engine's answer from most forms,
        // this one reports success even when the engine refused. A caller cannot detect a failed
        // draw from the result.
        EXPECT_TRUE(c.draw(image, surface.DC())) << "success without looking at the answer";
        const auto actions = Actions();
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].nSlot, c.nSlot);
        // The bound window, not a current one: no pass was begun in this test.
        EXPECT_EQ(actions[0].pWnd, &m_Other);
        EXPECT_EQ(ArgsOf(actions[0]), c.args);
        EXPECT_EQ(actions[0].cbAlpha, c.cbAlpha);
        // The DIB section is loaded and could be drawn, yet after the refusal nothing reaches the
        // surface.
        EXPECT_EQ(surface.CountNot(RGB(1, 1, 1)), 0);
    }

    CSurface surface(40, 30);
    Reset();
    EXPECT_TRUE(image.DrawImageTile(surface.DC(), 0, 0, 20, 12));
    const auto tiles = Calls(SLOT_DRAW_PART_IMAGE);
    // The area is 20 wide and exactly one tile high: a full tile of 16 and a remainder of 4. The
    // remainder is drawn by narrowing the part taken from the source's left edge, not by squeezing
    // the whole tile.
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(ArgsOf(tiles[0]), (std::vector<int>{0, 0, 16, 12, 0, 0}));
    EXPECT_EQ(ArgsOf(tiles[1]), (std::vector<int>{16, 0, 4, 12, 0, 0}));
    EXPECT_EQ(tiles[1].cbAlpha, 255);
    EXPECT_EQ(tiles[1].pWnd, &m_Other);
}
