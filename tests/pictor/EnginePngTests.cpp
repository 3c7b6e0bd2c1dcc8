// PNG images and frame strips with the engine.
#include <windows.h>

#include <functional>
#include <set>
#include <memory>
#include <string>

#include "tests/pictor/EngineTestSupport.h"
#include "tests/pictor/PictorTestSupport.h"

using namespace PictorTest;

namespace {

// Passing null gives the handle of the running program itself, so the PICTOR_ resources are looked
// up in the test executable. The handle is not reference counted, and nobody has to free it.
HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

} // namespace

// Loading a resource fills two holders, the engine and GDI+. The test tells them apart by what the
// fake recorded: sizes must show up as engine queries, while a draw outside a pass must leave no
// draw record and still put pixels on the surface.
TEST_F(EngineTest, PngRegistersAtLoadAndAnswersItsSizeFromTheEngine)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    // SetUp cleared the record, so it holds only what this load caused. The size is asserted
    // before element 0 is read, because an index into an empty vector would crash the run instead
    // of failing the test.
    const auto loads = Calls(SLOT_LOAD_RESOURCE_IMAGE);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].pWnd, nullptr);
    EXPECT_EQ(loads[0].hModule, Module());
    EXPECT_STREQ(loads[0].szName, L"PICTOR_OPAQUE");
    EXPECT_STREQ(loads[0].szType, L"PNG");
    EXPECT_STREQ(loads[0].szKey, png.GetImageKey());
    EXPECT_NE(png.GetGDIImage(), nullptr) << "held twice: engine and GDI+";

    // Reset clears the recorded calls but not the registered image, since the width below must
    // still come back as 16.
    Reset();
    EXPECT_EQ(png.GetWidth(), 16);
    EXPECT_EQ(png.GetHeight(), 12);
    EXPECT_FALSE(png.IsNull());
    // GetWidth accounts for one width query and IsNull for the other, so IsNull costs a call into
    // the engine.
    ASSERT_EQ(Count(SLOT_GET_IMAGE_WIDTH), 2);
    EXPECT_EQ(Calls(SLOT_GET_IMAGE_WIDTH)[0].pWnd, nullptr);
    EXPECT_STREQ(Calls(SLOT_GET_IMAGE_HEIGHT)[0].szKey, png.GetImageKey());

    // Outside a pass the size still comes from the engine, but drawing is GDI+.
    CSurface surface(16, 12, RGB(1, 1, 1));
    Reset();
    EXPECT_TRUE(png.DrawImage(surface.DC(), 0, 0));
    EXPECT_EQ(surface.At(7, 7), Pattern(7, 7));
    // Actions leaves out the size queries, so this holds even if the draw measured the image
    // first.
    EXPECT_TRUE(Actions().empty());

    // The engine decides IsNull: a PNG it could not read is null for it.
    CPngImage corrupt;
    EXPECT_FALSE(corrupt.LoadImageW(Module(), L"PICTOR_CORRUPT"));
    EXPECT_TRUE(corrupt.IsNull());
}

// Each draw form of CPngImage must become exactly one engine draw while a pass is open, with its
// arguments in the caller's order and nothing painted by GDI+.
TEST_F(EngineTest, PngDrawsThroughTheEngineDuringAPass)
{
    // One row is a draw form together with the engine slot, integer arguments and alpha it must
    // arrive with. bWholeForm marks the form that reports success even when the engine refuses.
    struct Case
    {
        const char* pszName;
        std::function<bool(CPngImage&, CDC*)> draw;
        int nSlot;
        std::vector<int> args;
        BYTE cbAlpha;
        bool bWholeForm;
    };
    // Forms without an alpha argument send 255. The whole alpha form has no engine slot of its own
    // here: at 9, 8 it becomes a part draw of the full 16 by 12 image from source 0, 0, hence {9,
    // 8, 16, 12, 0, 0}. Equal source and target sizes, 3 by 4 in both, still go out as a stretch
    // and are not turned into a part draw.
    const Case cases[] = {
        {"whole", [](CPngImage& i, CDC* p) { return i.DrawImage(p, 4, 5); }, SLOT_DRAW_WHOLE_IMAGE, {4, 5}, 255, false},
        {"part", [](CPngImage& i, CDC* p) { return i.DrawImage(p, 1, 2, 3, 4, 5, 6); }, SLOT_DRAW_PART_IMAGE,
         {1, 2, 3, 4, 5, 6}, 255, false},
        {"stretched", [](CPngImage& i, CDC* p) { return i.DrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8); }, SLOT_DRAW_STRETCH_IMAGE,
         {1, 2, 3, 4, 5, 6, 7, 8}, 255, false},
        {"alpha part", [](CPngImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 60); }, SLOT_DRAW_PART_IMAGE,
         {1, 2, 3, 4, 5, 6}, 60, false},
        {"alpha stretched", [](CPngImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 7, 8, 61); },
         SLOT_DRAW_STRETCH_IMAGE, {1, 2, 3, 4, 5, 6, 7, 8}, 61, false},
        {"alpha stretched at equal size", [](CPngImage& i, CDC* p) { return i.AlphaDrawImage(p, 1, 2, 3, 4, 5, 6, 3, 4, 62); },
         SLOT_DRAW_STRETCH_IMAGE, {1, 2, 3, 4, 5, 6, 3, 4}, 62, false},
        {"alpha whole", [](CPngImage& i, CDC* p) { return i.AlphaDrawImage(p, 9, 8, 63); }, SLOT_DRAW_PART_IMAGE,
         {9, 8, 16, 12, 0, 0}, 63, true},
    };
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    // The second round makes the engine answer no, which shows which forms pass that answer on to
    // their caller.
    for (bool bAnswer : {true, false})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << c.pszName << (bAnswer ? "" : ", engine says no"));
            CSurface surface(30, 30, RGB(1, 1, 1));
            // The pass opens before the Reset because Actions also reports pass calls; the other
            // way round its own record would break the count of one. It closes at the end of each
            // iteration, so every case starts with a new pass.
            CDrawPass pass(&m_Wnd);
            Reset();
            m_Fake.SetDrawResult(bAnswer);
            // With a refusing engine the first six rows must return false, and only the whole
            // alpha row returns true.
            EXPECT_EQ(c.draw(png, surface.DC()), bAnswer || c.bWholeForm);
            const auto actions = Actions();
            ASSERT_EQ(actions.size(), 1u);
            EXPECT_EQ(actions[0].nSlot, c.nSlot);
            EXPECT_EQ(actions[0].pWnd, &m_Wnd);
            EXPECT_STREQ(actions[0].szKey, png.GetImageKey());
            EXPECT_EQ(ArgsOf(actions[0]), c.args);
            EXPECT_EQ(actions[0].cbAlpha, c.cbAlpha);
            // The surface must stay untouched in both rounds: a refused engine draw is not made up
            // for by GDI+.
            EXPECT_EQ(surface.CountNot(RGB(1, 1, 1)), 0);
        }
}

// A loaded CPngImage refuses a second load, yet the engine has been called by then. The order of
// the two steps is visible from outside, and this test pins it down.
TEST_F(EngineTest, PngSecondLoadRegistersButKeepsTheFirstImage)
{
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(Module(), L"PICTOR_OPAQUE"));
    // The pointer is kept to prove identity: the same GDI+ object must survive the refused load,
    // not an equal one made anew.
    Gdiplus::Image* pFirst = png.GetGDIImage();
    EXPECT_FALSE(png.LoadImageW(Module(), L"PICTOR_ALPHA"));
    EXPECT_EQ(png.GetGDIImage(), pFirst);
    const auto loads = Calls(SLOT_LOAD_RESOURCE_IMAGE);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_STREQ(loads[1].szName, L"PICTOR_ALPHA") << "the engine's registration happens first";

    // The live count is compared with its value just before, so images left over from elsewhere do
    // not disturb the result.
    const int nLive = m_Fake.LiveImages();
    Reset();
    EXPECT_TRUE(png.DestroyImage());
    const auto frees = Calls(SLOT_FREE_IMAGE);
    ASSERT_EQ(frees.size(), 1u);
    EXPECT_EQ(frees[0].pWnd, nullptr);
    // The key is read after DestroyImage, so the object must still hold the text of the key it has
    // just freed.
    EXPECT_STREQ(frees[0].szKey, png.GetImageKey());
    EXPECT_EQ(m_Fake.LiveImages(), nLive - 1);
    EXPECT_EQ(png.GetGDIImage(), nullptr);
}

// The file form also registers with the engine first. When the load then fails, the engine image
// has to be freed again, or it would stay alive with no owner to release it.
TEST_F(EngineTest, PngFileLoadThatFailsFreesTheEngineCopy)
{
    // The files are written from the program's own resources, so the test needs no image files
    // beside it.
    const std::wstring good = WriteTempFile(L"engine.png", ResourceBytes(L"PICTOR_ALPHA", L"PNG"));
    const std::wstring bad = WriteTempFile(L"engine_bad.png", ResourceBytes(L"PICTOR_CORRUPT", L"PNG"));
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(good.c_str()));
    const auto loads = Calls(SLOT_LOAD_FILE_IMAGE);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].pWnd, nullptr);
    EXPECT_EQ(png.GetWidth(), 8);

    CPngImage broken;
    // Taken while the good image is still loaded, so that image is part of the count on both sides
    // of the comparison.
    const int nLive = m_Fake.LiveImages();
    Reset();
    EXPECT_FALSE(broken.LoadImageW(bad.c_str()));
    EXPECT_EQ(Count(SLOT_LOAD_FILE_IMAGE), 1);
    EXPECT_EQ(Count(SLOT_FREE_IMAGE), 1);
    EXPECT_EQ(m_Fake.LiveImages(), nLive);
    ::DeleteFileW(good.c_str());
    ::DeleteFileW(bad.c_str());
}

// CPngImageEx is tied to a window and relies on the engine alone. This walks one object through a
// load the engine cannot read, its draws, its release and a new load from a file under another
// window.
TEST_F(EngineTest, PngExLivesOnlyInTheEngine)
{
    CPngImageEx png;
    // The engine cannot read this one: the load still reports success and the image is
    // not null, but it measures 0.
    ASSERT_TRUE(png.LoadImageW(&m_Other, Module(), L"PICTOR_CORRUPT"));
    EXPECT_EQ(png.GetBindWnd(), &m_Other);
    EXPECT_FALSE(png.IsNull());
    EXPECT_EQ(png.GetWidth(), 0);
    const auto loads = Calls(SLOT_LOAD_RESOURCE_IMAGE);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].pWnd, &m_Other);
    EXPECT_STREQ(loads[0].szType, L"PNG");
    // From here the record holds only the height query, which must carry the bound window, where
    // CPngImage passes null.
    Reset();
    EXPECT_EQ(png.GetHeight(), 0);
    EXPECT_EQ(Calls(SLOT_GET_IMAGE_HEIGHT)[0].pWnd, &m_Other);

    // Every draw goes to the engine with the bound window, pass or not, and succeeds.
    struct Case
    {
        std::function<bool(CPngImageEx&, CDC*)> draw;
        int nSlot;
        BYTE cbAlpha;
    };
    // The alpha forms use 5, 6 and 7, so a value that went missing or came from another row would
    // be noticed. The whole alpha form again arrives as a part draw.
    const Case cases[] = {
        {[](CPngImageEx& i, CDC* p) { return i.DrawImage(p, 1, 1); }, SLOT_DRAW_WHOLE_IMAGE, 255},
        {[](CPngImageEx& i, CDC* p) { return i.DrawImage(p, 1, 1, 2, 2, 0, 0); }, SLOT_DRAW_PART_IMAGE, 255},
        {[](CPngImageEx& i, CDC* p) { return i.DrawImage(p, 1, 1, 2, 2, 0, 0, 4, 4); }, SLOT_DRAW_STRETCH_IMAGE, 255},
        {[](CPngImageEx& i, CDC* p) { return i.AlphaDrawImage(p, 1, 1, 2, 2, 0, 0, 5); }, SLOT_DRAW_PART_IMAGE, 5},
        {[](CPngImageEx& i, CDC* p) { return i.AlphaDrawImage(p, 1, 1, 2, 2, 0, 0, 4, 4, 6); }, SLOT_DRAW_STRETCH_IMAGE, 6},
        {[](CPngImageEx& i, CDC* p) { return i.AlphaDrawImage(p, 1, 1, 7); }, SLOT_DRAW_PART_IMAGE, 7},
    };
    CSurface surface(10, 10);
    for (const Case& c : cases)
    {
        Reset();
        // The engine refuses each draw, yet each form must return true. CPngImageEx hides the
        // engine's answer, whereas CPngImage reports it for all but its whole alpha form. No
        // CDrawPass is opened here, so these draws do not depend on one.
        m_Fake.SetDrawResult(false);
        EXPECT_TRUE(c.draw(png, surface.DC()));
        const auto actions = Actions();
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].nSlot, c.nSlot);
        EXPECT_EQ(actions[0].pWnd, &m_Other);
        EXPECT_EQ(actions[0].cbAlpha, c.cbAlpha);
    }

    Reset();
    EXPECT_TRUE(png.DestroyImage());
    ASSERT_EQ(Count(SLOT_FREE_IMAGE), 1);
    EXPECT_EQ(Calls(SLOT_FREE_IMAGE)[0].pWnd, &m_Other);
    // Destroying also drops the binding, and only then does IsNull turn true. The next load has to
    // name its window again.
    EXPECT_EQ(png.GetBindWnd(), nullptr);
    EXPECT_TRUE(png.IsNull());

    const std::wstring path = WriteTempFile(L"engine_ex.png", ResourceBytes(L"PICTOR_OPAQUE", L"PNG"));
    Reset();
    ASSERT_TRUE(png.LoadImageW(&m_Wnd, path.c_str()));
    ASSERT_EQ(Count(SLOT_LOAD_FILE_IMAGE), 1);
    EXPECT_EQ(Calls(SLOT_LOAD_FILE_IMAGE)[0].pWnd, &m_Wnd);
    EXPECT_EQ(png.GetWidth(), 16);
    png.DestroyImage();
    ::DeleteFileW(path.c_str());
}

// ---- Copies

namespace {

enum class Source
{
    Resource,
    File,
};

// How the copy comes about. The assigned form starts from a target that already holds an image, so
// the assignment has an engine image of its own to release as well.
enum class Copy
{
    Construct,
    AssignOverALoadedImage,
};

struct CopyCase
{
    const char* pszName;
    Source source;
    Copy copy;
};

// Two sources times two ways of copying. The test runs the table once for each image class, which
// makes eight runs.
const CopyCase kCopyCases[] = {
    {"resource, copy-constructed", Source::Resource, Copy::Construct},
    {"resource, assigned", Source::Resource, Copy::AssignOverALoadedImage},
    {"file, copy-constructed", Source::File, Copy::Construct},
    {"file, assigned", Source::File, Copy::AssignOverALoadedImage},
};

// The path counts only for file cases and the resource name only for resource cases; the argument
// not in use is ignored.
bool Load(CPngImage& image, const CopyCase& c, const std::wstring& path, LPCWSTR pszResource)
{
    return c.source == Source::File ? image.LoadImageW(path.c_str()) : image.LoadImageW(Module(), pszResource);
}

bool Load(CPngImageEx& image, CWnd* pWnd, const CopyCase& c, const std::wstring& path, LPCWSTR pszResource)
{
    return c.source == Source::File ? image.LoadImageW(pWnd, path.c_str()) : image.LoadImageW(pWnd, Module(), pszResource);
}

} // namespace

// A copy made while the engine is loaded holds an engine image of its own: it still draws
// and measures after the original is gone, and every key the engine handed out is freed
// exactly once. A copied key was freed by both, the second time under the other's feet.
TEST_F(EngineTest, PngCopiesHoldEngineImagesOfTheirOwn)
{
    const std::wstring path = WriteTempFile(L"engine_copy.png", ResourceBytes(L"PICTOR_OPAQUE", L"PNG"));
    // A multiset keeps duplicates, so a key freed twice appears twice and the comparison with the
    // loaded keys fails. A plain set would hide exactly that mistake.
    auto loadedKeys = [this] {
        std::multiset<std::wstring> keys;
        for (int nSlot : {SLOT_LOAD_RESOURCE_IMAGE, SLOT_LOAD_FILE_IMAGE})
            for (const tagFakeGlintCall& call : Calls(nSlot))
                keys.insert(call.szKey);
        return keys;
    };
    auto freedKeys = [this] {
        std::multiset<std::wstring> keys;
        for (const tagFakeGlintCall& call : Calls(SLOT_FREE_IMAGE))
            keys.insert(call.szKey);
        return keys;
    };

    for (bool bBound : {false, true})
        for (const CopyCase& c : kCopyCases)
        {
            SCOPED_TRACE(testing::Message() << (bBound ? "window-bound " : "plain ") << c.pszName);
            const int nLive = m_Fake.LiveImages();
            // Clearing the record per case limits both key lists to this case. It must not be
            // cleared again before the final checks, since they need every load and free since
            // this point.
            Reset();
            // The keys are held as strings of their own because both objects are gone by the time
            // they are compared.
            std::wstring strOriginalKey, strCopyKey;
            CSurface surface(30, 30, RGB(1, 1, 1));
            if (!bBound)
            {
                // Held by pointer so that the original can be destroyed before the copy is used,
                // which is the situation under test.
                auto pOriginal = std::make_unique<CPngImage>();
                ASSERT_TRUE(Load(*pOriginal, c, path, L"PICTOR_OPAQUE"));
                strOriginalKey = pOriginal->GetImageKey();
                std::unique_ptr<CPngImage> pCopy;
                if (c.copy == Copy::Construct)
                    pCopy = std::make_unique<CPngImage>(*pOriginal);
                else
                {
                    pCopy = std::make_unique<CPngImage>();
                    // The target's first image adds a third load: original, this one and the copy.
                    // All three keys must turn up among the freed ones.
                    ASSERT_TRUE(pCopy->LoadImageW(Module(), L"PICTOR_ALPHA"));
                    *pCopy = *pOriginal;
                }
                CPngImage& copy = *pCopy;
                strCopyKey = copy.GetImageKey();
                pOriginal.reset();

                EXPECT_EQ(copy.GetWidth(), 16) << "the engine still knows the copy's image";
                // Declared after the copy, so the pass closes before the copy is destroyed at the
                // end of the block.
                CDrawPass pass(&m_Wnd);
                // Since the record cannot be reset here, the draw is recognised by the count
                // growing by one and is then read from the end of the list.
                const int nBefore = Count(SLOT_DRAW_WHOLE_IMAGE);
                EXPECT_TRUE(copy.DrawImage(surface.DC(), 2, 3));
                const auto draws = Calls(SLOT_DRAW_WHOLE_IMAGE);
                ASSERT_EQ(static_cast<int>(draws.size()), nBefore + 1);
                EXPECT_STREQ(draws.back().szKey, strCopyKey.c_str());
            }
            else
            {
                auto pOriginal = std::make_unique<CPngImageEx>();
                ASSERT_TRUE(Load(*pOriginal, &m_Other, c, path, L"PICTOR_OPAQUE"));
                strOriginalKey = pOriginal->GetImageKey();
                std::unique_ptr<CPngImageEx> pCopy;
                if (c.copy == Copy::Construct)
                    pCopy = std::make_unique<CPngImageEx>(*pOriginal);
                else
                {
                    pCopy = std::make_unique<CPngImageEx>();
                    // The target is bound to m_Wnd on purpose. After the assignment it must report
                    // m_Other, so the window travels with the image.
                    ASSERT_TRUE(pCopy->LoadImageW(&m_Wnd, Module(), L"PICTOR_ALPHA"));
                    *pCopy = *pOriginal;
                }
                CPngImageEx& copy = *pCopy;
                strCopyKey = copy.GetImageKey();
                pOriginal.reset();

                EXPECT_EQ(copy.GetBindWnd(), &m_Other);
                EXPECT_FALSE(copy.IsNull());
                EXPECT_EQ(copy.GetWidth(), 16) << "the engine still knows the copy's image";
                const int nBefore = Count(SLOT_DRAW_WHOLE_IMAGE);
                EXPECT_TRUE(copy.DrawImage(surface.DC(), 2, 3));
                const auto draws = Calls(SLOT_DRAW_WHOLE_IMAGE);
                ASSERT_EQ(static_cast<int>(draws.size()), nBefore + 1);
                EXPECT_STREQ(draws.back().szKey, strCopyKey.c_str());
                EXPECT_EQ(draws.back().pWnd, &m_Other);
            }

            EXPECT_FALSE(strCopyKey.empty());
            EXPECT_NE(strCopyKey, strOriginalKey);
            // Original and copy have both been destroyed by now, so the two lists must match key
            // for key.
            EXPECT_EQ(freedKeys(), loadedKeys()) << "every key freed once, none twice";
            EXPECT_EQ(freedKeys().count(strOriginalKey), 1u);
            EXPECT_EQ(freedKeys().count(strCopyKey), 1u);
            EXPECT_EQ(m_Fake.LiveImages(), nLive);
        }
    ::DeleteFileW(path.c_str());
}

// A copy of an image that holds nothing asks the engine for nothing.
TEST_F(EngineTest, PngCopyOfAnEmptyImageLoadsNothing)
{
    CPngImage empty;
    Reset();
    CPngImage copy(empty);
    EXPECT_EQ(Count(SLOT_LOAD_RESOURCE_IMAGE) + Count(SLOT_LOAD_FILE_IMAGE), 0);
    EXPECT_STREQ(copy.GetImageKey(), L"");
    CPngImageEx emptyEx;
    CPngImageEx copyEx(emptyEx);
    // There was no Reset since the first copy, so this sum covers both classes.
    EXPECT_EQ(Count(SLOT_LOAD_RESOURCE_IMAGE) + Count(SLOT_LOAD_FILE_IMAGE), 0);
    EXPECT_TRUE(copyEx.IsNull());
}

// A strip is one PNG cut into cells 11 pixels high, stacked downwards. Cell n starts at source row
// n times 11, and each cell reaches the engine as a part or stretch draw of the whole PNG.
TEST_F(EngineTest, FrameStripDrawsCellsOfThePngThroughTheEngine)
{
    CGIFImageEx strip;
    ASSERT_TRUE(strip.LoadFromResource(Module(), L"PICTOR_STRIP", 11));
    EXPECT_EQ(strip.GetFrameCount(), 25) << "sizes come from the engine";
    EXPECT_EQ(Count(SLOT_LOAD_RESOURCE_IMAGE), 1);

    CSurface surface(340, 30, RGB(1, 1, 1));
    strip.SetCurrentIndex(4);
    strip.DrawCurrentImageFrame(surface.DC(), 0, 0);
    EXPECT_NE(surface.CountNot(RGB(1, 1, 1)), 0) << "outside a pass: GDI+";

    CDrawPass pass(&m_Wnd);
    Reset();
    strip.DrawImageFrame(surface.DC(), 2, 3);
    strip.DrawCurrentImageFrame(surface.DC(), 5, 6, 100, 20);
    const auto parts = Calls(SLOT_DRAW_PART_IMAGE);
    ASSERT_EQ(parts.size(), 1u);
    // Index 4 gives source row 4 * 11 = 44. The draw made before the pass therefore left the index
    // where it was.
    EXPECT_EQ(ArgsOf(parts[0]), (std::vector<int>{2, 3, 340, 11, 0, 44}));
    const auto stretched = Calls(SLOT_DRAW_STRETCH_IMAGE);
    ASSERT_EQ(stretched.size(), 1u);
    // The source row is now 5 * 11 = 55, so DrawImageFrame moved on by one cell after drawing. The
    // target is 100 by 20, and the source is 100 by 11: its width follows the requested width, not
    // the 340 of the strip.
    EXPECT_EQ(ArgsOf(stretched[0]), (std::vector<int>{5, 6, 100, 20, 0, 55, 100, 11}));
    EXPECT_EQ(stretched[0].pWnd, &m_Wnd);
}
