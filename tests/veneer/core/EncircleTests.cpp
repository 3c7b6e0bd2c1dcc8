// Nine-part frames: borders measured from the pieces, where each piece lands, partial
// tiles, recolouring of bitmap frames, and placing a window inside a frame.
#include <windows.h>

#include <string>

#include "VeneerTestSupport.h"
#include "platform/framework/Wnd.h"
#include "ui/skin/Encircle.h"
#include "ui/skin/SkinDialog.h"
#include "ui/skin/SkinDraw.h"

namespace {

using VeneerTest::Near;
using VeneerTest::PixelAt;
using VeneerTest::TestModule;

// Fills a canvas before drawing. It is far from each colour expected of a piece, so finding it
// again means that nothing was drawn at that pixel.
constexpr COLORREF kSentinel = RGB(1, 2, 3);

// Pattern pixel of a piece: red x*16, green y*16, blue 128.
COLORREF Pattern(int x, int y)
{
    // The colour tells where in its piece a pixel came from: x 1, y 2 gives RGB(16, 32, 128). It
    // repeats after 16 pixels, more than the size of a patterned piece here, so each position has
    // its own colour.
    return RGB((x * 16) % 256, (y * 16) % 256, 128);
}

// The order is that of the structure: top row, middle left and right, bottom row. Literals are
// used, so the pointers stay valid after the return.
tagEncircleResource PngPieces()
{
    return {L"FR_TL", L"FR_TM", L"FR_TR", L"FR_ML", L"FR_MR", L"FR_BL", L"FR_BM", L"FR_BR"};
}

// The same eight positions in the same order, named by numeric resource ids.
tagEncircleResource BitmapPieces()
{
    return {MAKEINTRESOURCEW(3101), MAKEINTRESOURCEW(3102), MAKEINTRESOURCEW(3103), MAKEINTRESOURCEW(3104),
            MAKEINTRESOURCEW(3105), MAKEINTRESOURCEW(3106), MAKEINTRESOURCEW(3107), MAKEINTRESOURCEW(3108)};
}

struct Canvas
{
    CImage image;
    Canvas(int cx, int cy)
    {
        // The image is filled with the sentinel at once, since a new image's pixels are not a
        // known starting point.
        image.Create(cx, cy, 32);
        Veneer::CImageDC dc(image);
        dc.FillSolidRect(0, 0, cx, cy, kSentinel);
    }
};

// One pixel to check, with the colour expected and a few words for the failure message.
struct Probe
{
    int x, y;
    COLORREF crExpected;
    const char* pszWhat;
};

// A 40 x 30 frame of pieces TL 7x9, TM 5x9, TR 6x9, ML 3x4, MR 2x4, BL 7x3, BM 5x3, BR 6x3.
const Probe kPlainFrame[] = {
    {0, 0, RGB(255, 0, 0), "top-left corner"},
    {6, 8, RGB(255, 0, 0), "top-left corner, last pixel"},
    {7, 0, Pattern(0, 0), "first top tile starts after the corner"},
    {13, 2, Pattern(1, 2), "second top tile"},
    {33, 3, Pattern(1, 3), "last top tile is cut, showing its left part"},
    {34, 3, RGB(0, 255, 0), "top-right corner"},
    {39, 8, RGB(0, 255, 0), "top-right corner, last pixel"},
    {0, 9, Pattern(0, 0), "left edge starts under the corner"},
    {2, 26, Pattern(2, 1), "last left tile is cut, showing its top part"},
    {38, 9, RGB(0, 0, 255), "right edge"},
    {39, 26, RGB(0, 0, 255), "right edge, last pixel"},
    {0, 27, RGB(255, 255, 0), "bottom-left corner"},
    {7, 27, RGB(0, 255, 255), "bottom edge"},
    {33, 29, RGB(0, 255, 255), "bottom edge, last tile"},
    {34, 27, RGB(128, 128, 128), "bottom-right corner"},
    {20, 15, kSentinel, "the middle is left alone"},
    {3, 8, RGB(255, 0, 0), "nothing of the left edge above its start"},
};

// Draws a frame of either kind and compares it with the one table, so PNG and bitmap frames must
// place their pieces alike. Top tiles start at 7, 12, 17, 22, 27 and 32 and stop at 40 - 6 = 34,
// so the last shows 2 columns and x 33 is its column 1. Left tiles start at 9 and step by 4 up to
// 27, so y 26 is row 1 of a tile cut to 2 rows.
template <class Frame>
void ExpectPlainFrame(Frame& frame)
{
    Canvas canvas(40, 30);
    {
        Veneer::CImageDC dc(canvas.image);
        CRect rc(0, 0, 40, 30);
        ASSERT_TRUE(frame.DrawEncircleFrame(&dc, rc));
    }
    for (const Probe& p : kPlainFrame)
        EXPECT_TRUE(Near(PixelAt(canvas.image, p.x, p.y), p.crExpected, 2))
            << p.pszWhat << " at " << p.x << "," << p.y << ": " << std::hex << PixelAt(canvas.image, p.x, p.y);
}

TEST(Encircle, MeasuresBordersFromThePieces)
{
    tagEncircleInfo info = {};
    CEncirclePNG png;
    tagEncircleResource pieces = PngPieces();
    ASSERT_TRUE(png.InitEncircleResource(pieces, TestModule()));
    ASSERT_TRUE(png.GetEncircleInfo(info));
    // Top and bottom come from the heights of the rows. Left and right come from the side pieces,
    // 3 and 2 wide, and not from the corners, which are 7 and 6 wide.
    EXPECT_EQ(info.nTBorder, 9);
    EXPECT_EQ(info.nBBorder, 3);
    EXPECT_EQ(info.nLBorder, 3);
    EXPECT_EQ(info.nRBorder, 2);

    CEncircleBMP bmp;
    // The built-in pieces need no names or module from the caller.
    ASSERT_TRUE(bmp.InitDefaultResource());
    bmp.GetEncircleInfo(info);
    EXPECT_EQ(info.nTBorder, 25);
    EXPECT_EQ(info.nBBorder, 2);
    EXPECT_EQ(info.nLBorder, 2);
    EXPECT_EQ(info.nRBorder, 2);

    // The PNG frame's defaults are pictures that exist: the same borders, and it draws.
    CEncirclePNG pngDefault;
    ASSERT_TRUE(pngDefault.InitDefaultResource());
    pngDefault.GetEncircleInfo(info);
    EXPECT_EQ(info.nTBorder, 25);
    EXPECT_EQ(info.nBBorder, 2);
    EXPECT_EQ(info.nLBorder, 2);
    EXPECT_EQ(info.nRBorder, 2);
    {
        Canvas drawn(60, 60);
        Veneer::CImageDC drawnDC(drawn.image);
        CRect rcDrawn(0, 0, 60, 60);
        EXPECT_TRUE(pngDefault.DrawEncircleFrame(&drawnDC, rcDrawn));
        EXPECT_NE(PixelAt(drawn.image, 30, 10), kSentinel) << "the top band is drawn";
        EXPECT_NE(PixelAt(drawn.image, 0, 40), kSentinel) << "the left edge is drawn";
        EXPECT_EQ(PixelAt(drawn.image, 30, 40), kSentinel) << "the middle is left to the window";
    }

    // Pieces that do not load measure 0 and draw nothing (and the draw still ends).
    tagEncircleResource missing = {L"NO_TL", L"NO_TM", L"NO_TR", L"NO_ML", L"NO_MR", L"NO_BL", L"NO_BM", L"NO_BR"};
    // Loading again into the same object has to replace the pieces from before; the zero borders
    // show that none of them remained.
    ASSERT_TRUE(png.InitEncircleResource(missing, TestModule()));
    png.GetEncircleInfo(info);
    EXPECT_EQ(info.nTBorder + info.nBBorder + info.nLBorder + info.nRBorder, 0);
    Canvas canvas(20, 20);
    Veneer::CImageDC dc(canvas.image);
    CRect rc(0, 0, 20, 20);
    // With zero-sized pieces a tiling step would be 0, so this also shows that the loops do not
    // depend on a real size to finish. The draw still returns true.
    EXPECT_TRUE(png.DrawEncircleFrame(&dc, rc));
    EXPECT_EQ(PixelAt(canvas.image, 0, 0), kSentinel);
}

TEST(Encircle, DialogFrameBordersAndInnerRectangle)
{
    // These borders belong to the attributes shared by all skinned dialogs, so a change of the
    // default pictures moves the content of each of them.
    const tagEncircleInfo& frame = CSkinDialog::m_SkinAttribute.m_EncircleInfoFrame;
    EXPECT_EQ(frame.nTBorder, 59);
    EXPECT_EQ(frame.nBBorder, 2);
    EXPECT_EQ(frame.nLBorder, 1);
    EXPECT_EQ(frame.nRBorder, 1);
    const tagEncircleInfo& view = CSkinDialog::m_SkinAttribute.m_EncircleInfoView;
    EXPECT_EQ(view.nTBorder, 59);
    EXPECT_EQ(view.nBBorder, 8);
    EXPECT_EQ(view.nLBorder, 1);
    EXPECT_EQ(view.nRBorder, 1);

    CRect rcFrame(0, 0, 400, 300), rcInner;
    ASSERT_TRUE(CSkinDialog::m_SkinAttribute.m_EncirclePNG.GetEncircleRect(rcFrame, rcInner));
    // Each side moves in by its own border: left 0 + 1, top 0 + 59, right 400 - 1 and bottom 300 -
    // 2.
    EXPECT_EQ(rcInner, CRect(1, 59, 399, 298));
}

TEST(Encircle, PngFramePlacesEveryPiece)
{
    CEncirclePNG frame;
    tagEncircleResource pieces = PngPieces();
    frame.InitEncircleResource(pieces, TestModule());
    ExpectPlainFrame(frame);
}

TEST(Encircle, BitmapFramePlacesEveryPiece)
{
    // Bitmap frames are recoloured by the shared render manager. Another test may have left a
    // different hue there, so the neutral one is set before exact colours are compared.
    VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    CEncircleBMP frame;
    tagEncircleResource pieces = BitmapPieces();
    frame.InitEncircleResource(pieces, TestModule());
    ExpectPlainFrame(frame);
}

// Without a module the names are files: the same pieces written out load from disk.
TEST(Encircle, PngFrameFromFiles)
{
    WCHAR szTemp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, szTemp);
    // Same order as the resource structure, because the paths built from these names are passed on
    // by index.
    const wchar_t* names[8] = {L"FR_TL", L"FR_TM", L"FR_TR", L"FR_ML", L"FR_MR", L"FR_BL", L"FR_BM", L"FR_BR"};
    std::wstring paths[8];
    for (int i = 0; i < 8; ++i)
    {
        HRSRC hRes = ::FindResourceW(TestModule(), names[i], L"PNG");
        ASSERT_NE(hRes, nullptr);
        // The memory belongs to the loaded module and must not be freed here.
        const void* pData = ::LockResource(::LoadResource(TestModule(), hRes));
        paths[i] = std::wstring(szTemp) + L"veneer-core-" + names[i] + L".png";
        // CREATE_ALWAYS replaces a file that an interrupted run may have left.
        HANDLE hFile = ::CreateFileW(paths[i].c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, pData, ::SizeofResource(TestModule(), hRes), &dwWritten, nullptr);
        ::CloseHandle(hFile);
    }
    // The structure holds borrowed pointers, so the strings in paths must outlive the loading.
    tagEncircleResource files = {paths[0].c_str(), paths[1].c_str(), paths[2].c_str(), paths[3].c_str(),
                                 paths[4].c_str(), paths[5].c_str(), paths[6].c_str(), paths[7].c_str()};
    CEncirclePNG frame;
    // The null module is what makes the names count as file paths.
    ASSERT_TRUE(frame.InitEncircleResource(files, nullptr));
    tagEncircleInfo info = {};
    frame.GetEncircleInfo(info);
    EXPECT_EQ(info.nTBorder, 9);
    EXPECT_EQ(info.nRBorder, 2);
    ExpectPlainFrame(frame);
    for (const std::wstring& path : paths)
        ::DeleteFileW(path.c_str());
}

TEST(Encircle, NarrowFrameDrawsNoTopTileAndTheCornersOverlap)
{
    CEncirclePNG frame;
    tagEncircleResource pieces = PngPieces();
    frame.InitEncircleResource(pieces, TestModule());
    // In a width of 10 the left corner covers x 0 to 6 and the right one 4 to 9. The top band
    // would run from 7 to 4, so no tile fits. The right corner is drawn later and wins the shared
    // columns 4 to 6.
    Canvas canvas(10, 30);
    {
        Veneer::CImageDC dc(canvas.image);
        CRect rc(0, 0, 10, 30);
        frame.DrawEncircleFrame(&dc, rc);
    }
    for (int x = 0; x < 4; ++x)
        EXPECT_TRUE(Near(PixelAt(canvas.image, x, 4), RGB(255, 0, 0), 2)) << x;
    for (int x = 4; x < 10; ++x)
        EXPECT_TRUE(Near(PixelAt(canvas.image, x, 4), RGB(0, 255, 0), 2)) << x;
}

TEST(Encircle, BitmapFrameFollowsTheScheme)
{
    CEncircleBMP frame;
    tagEncircleResource pieces = BitmapPieces();
    frame.InitEncircleResource(pieces, TestModule());
    // Draws on a new canvas each time, so no call sees the pixels of an earlier one. The sampled
    // point, 38,12, is on the right edge, which is plain blue in the neutral scheme.
    auto cornerColour = [&frame] {
        Canvas canvas(40, 30);
        Veneer::CImageDC dc(canvas.image);
        CRect rc(0, 0, 40, 30);
        frame.DrawEncircleFrame(&dc, rc);
        return PixelAt(canvas.image, 38, 12);
    };
    VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    const COLORREF crNeutral = cornerColour();
    VeneerTest::Render().SetSkinRenderInfo({30, 0.0, 0.0});
    const COLORREF crOrange = cornerColour();
    // Back to neutral for the last comparison below, and so that later tests do not inherit the
    // hue.
    VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    EXPECT_TRUE(Near(crNeutral, RGB(0, 0, 255), 2));
    // The distance of 30 is well above the tolerance of 2 used for equal colours, so a rounding
    // difference cannot pass as a recolouring.
    EXPECT_FALSE(Near(crOrange, crNeutral, 30)) << std::hex << crOrange;
    // Recolouring is not remembered: the next neutral draw is the picture again.
    EXPECT_EQ(cornerColour(), crNeutral);
}

TEST(Encircle, BlendedFrameMixesWithWhatLiesBeneath)
{
    VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    CEncircleBMP frame;
    tagEncircleResource pieces = BitmapPieces();
    frame.InitEncircleResource(pieces, TestModule());
    Canvas canvas(40, 30);
    {
        Veneer::CImageDC dc(canvas.image);
        CRect rc(0, 0, 40, 30);
        // Blue is passed as the key colour and 128 as the strength of the blend, about half frame
        // and half canvas.
        frame.DrawEncircleFrame(&dc, rc, RGB(0, 0, 255), 128);
    }
    // The expected value is computed from the red corner and the sentinel; one step of extra
    // tolerance allows for rounding.
    EXPECT_TRUE(Near(PixelAt(canvas.image, 0, 0), VeneerTest::Blend(RGB(255, 0, 0), kSentinel, 128), 3));
    // The key colour (the right edge) is left out.
    EXPECT_EQ(PixelAt(canvas.image, 38, 12), kSentinel);
}

TEST(Encircle, AnimatedFrameComposesTheTopBandFromItsLeftEdge)
{
    VeneerTest::Render().SetSkinRenderInfo({CSkinRenderManager::kNeutralHue, 0.0, 0.0});
    CEncircleBMP frame;
    tagEncircleResource pieces = BitmapPieces();
    frame.InitEncircleResource(pieces, TestModule());
    CGIFImageEx animation;
    ASSERT_TRUE(animation.LoadFromResource(TestModule(), L"CORE_LAYER", 16));
    Canvas canvas(40, 30);
    {
        Veneer::CImageDC dc(canvas.image);
        CRect rc(0, 0, 40, 30);
        frame.DrawEncircleFrame(&dc, rc, Veneer::kColorKey, &animation, 20, 2);
        // The same form without an animation, over the first drawing. The checks below therefore
        // see the band with no picture in it.
        frame.DrawEncircleFrame(&dc, rc, Veneer::kColorKey, nullptr, 0, 0);
    }
    // Tiles step from the band's left edge (x = 0), not from the corner's end.
    EXPECT_TRUE(Near(PixelAt(canvas.image, 33, 3), Pattern(33 % 5, 3), 2));
    // The corner still covers the start of the band, so it has to be drawn on top of the tiles.
    EXPECT_TRUE(Near(PixelAt(canvas.image, 0, 0), RGB(255, 0, 0), 2));
    EXPECT_TRUE(Near(PixelAt(canvas.image, 38, 12), RGB(0, 0, 255), 2));

    Canvas withAnimation(40, 30);
    {
        Veneer::CImageDC dc(withAnimation.image);
        CRect rc(0, 0, 40, 30);
        frame.DrawEncircleFrame(&dc, rc, Veneer::kColorKey, &animation, 20, 2);
    }
    // The animation was placed at 20,2, so 21,3 is its own pixel 1,1. The band alone would show
    // column 21 % 5 = 1 but row 3, so the green value tells the two apart.
    EXPECT_TRUE(Near(PixelAt(withAnimation.image, 21, 3), Pattern(1, 1), 2));
}

// Counts the calls of the drawing hook and looks at the pieces it is handed.
class CMarkedFrame : public CEncirclePNG
{
public:
    int m_nCalls = 0;

protected:
    bool PreDrawEncircleImage(tagEncirclePNG& images) override
    {
        ++m_nCalls;
        // The sizes of the first and last pieces show that they are loaded by the time the hook
        // runs.
        EXPECT_EQ(images.ImageTL.GetWidth(), 7);
        EXPECT_EQ(images.ImageBR.GetHeight(), 3);
        return true;
    }
};

TEST(Encircle, SubclassSeesTheLoadedPiecesBeforeEachDraw)
{
    CMarkedFrame frame;
    tagEncircleResource pieces = PngPieces();
    frame.InitEncircleResource(pieces, TestModule());
    Canvas canvas(40, 30);
    Veneer::CImageDC dc(canvas.image);
    CRect rc(0, 0, 40, 30);
    frame.DrawEncircleFrame(&dc, rc);
    frame.DrawEncircleFrame(&dc, rc);
    // Two draws after one load give two calls, so the hook belongs to drawing and not to loading.
    EXPECT_EQ(frame.m_nCalls, 2);
}

class EncirclePlacement : public VeneerWindowTest
{
};

TEST_F(EncirclePlacement, MovesAWindowOntoTheInnerRectangle)
{
    CWnd parent;
    // A plain popup has no caption or border, and the child's position is read relative to its
    // client area.
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, L"child", WS_CHILD, CRect(0, 0, 10, 10), &parent, 1));
    CEncirclePNG frame;
    tagEncircleResource pieces = PngPieces();
    frame.InitEncircleResource(pieces, TestModule());

    CRect rcFrame(10, 20, 110, 80);
    EXPECT_TRUE(frame.SetWindowPos(&child, rcFrame));
    CRect rc;
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    // The borders are 3, 9, 2 and 3, so the inner rectangle is 10 + 3, 20 + 9, 110 - 2 and 80 - 3.
    EXPECT_EQ(rc, CRect(13, 29, 108, 77));

    // The deferred form takes part in a batch that the caller opens and closes. The window has its
    // new place only after the batch ends, so its rectangle is read after that.
    HDWP hDwp = ::BeginDeferWindowPos(1);
    CRect rcOther(0, 0, 50, 50);
    EXPECT_TRUE(frame.DeferWindowPos(&child, hDwp, rcOther));
    ::EndDeferWindowPos(hDwp);
    child.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    // The same borders on a 50 by 50 frame: 0 + 3, 0 + 9, 50 - 2 and 50 - 3.
    EXPECT_EQ(rc, CRect(3, 9, 48, 47));

    // A window object with no window behind it is refused just like a null pointer, in both the
    // direct and the deferred form.
    CWnd empty;
    EXPECT_FALSE(frame.SetWindowPos(&empty, rcFrame));
    EXPECT_FALSE(frame.SetWindowPos(nullptr, rcFrame));
    EXPECT_FALSE(frame.DeferWindowPos(&empty, nullptr, rcFrame));
    // The child goes before its parent, while both objects still hold their handles.
    child.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
