// The Direct3D classes on a real window under Xvfb (Wine's Direct3D 9 over Mesa): what a
// texture, a sprite, raw pixels and a font draw is read back from the back buffer and
// checked pixel by pixel; resets keep what was loaded; a device that cannot be made is
// answered with false and no call to the sink.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/rendrix/D3DFont.h"
#include "platform/rendrix/D3DImage.h"
#include "tests/rendrix/D3DTestKit.h"
#include "tests/rendrix/RendrixFiles.h"
#include "tests/support/ArtFiles.h"

#include <memory>
#include <vector>

using namespace RendrixTest;

namespace
{
constexpr DWORD kBlack = 0x000000;
constexpr DWORD kLeft = 0xC02040;  // 0xRRGGBB, the left half of the halves image
constexpr DWORD kRight = 0x30D070; // its right half

// COLORREF keeps red in the lowest byte, the reverse of the 0xRRGGBB constants here, so 0xC02040
// becomes 0x4020C0. Passing the constants on directly would swap red and blue in the PNG files.
COLORREF ToColorRef(DWORD rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Every pixel its own colour: any shift or blur of the mapping shows.
DWORD GridColour(int x, int y)
{
    // Stays within a byte for the 16 x 8 grid: red reaches 15 * 16 + 8 = 248 and green 7 * 32 + 16
    // = 240. Cell (3,2) is 0x385080. The fixed blue keeps every cell well away from black.
    return DWORD(x * 16 + 8) << 16 | DWORD(y * 32 + 16) << 8 | 0x80;
}

RECT Box(int x, int y, int cx, int cy)
{
    return RECT{x, y, x + cx, y + cy};
}

// Both kinds of image, drawn by the same tests.
enum class Kind
{
    Texture,
    Sprite
};

std::unique_ptr<CD3DImage> MakeImage(Kind kind)
{
    if (kind == Kind::Texture)
        return std::make_unique<CD3DTexture>();
    return std::make_unique<CD3DSprite>();
}

// Runs each test once per image kind, through the common base class, so textures and sprites are
// held to the same pixels. Both pictures are written to the test's own folder and loaded before
// the test body starts.
class ImageTest : public D3DTest, public ::testing::WithParamInterface<Kind>
{
protected:
    void SetUp() override
    {
        // Must come first: it makes the folder the pictures are written to and the device they are
        // loaded on.
        D3DTest::SetUp();
        const std::wstring halves = Folder() + L"\\halves.png";
        ASSERT_TRUE(KivTest::WritePng(halves, 64, 32, [](int x, int) { return ToColorRef(x < 32 ? kLeft : kRight); }));
        const std::wstring grid = Folder() + L"\\grid.png";
        ASSERT_TRUE(KivTest::WritePng(grid, 16, 8, [](int x, int y) { return ToColorRef(GridColour(x, y)); }));
        m_pHalves = MakeImage(GetParam());
        m_pGrid = MakeImage(GetParam());
        ASSERT_TRUE(m_pHalves->LoadImage(&m_Device, halves.c_str()));
        ASSERT_TRUE(m_pGrid->LoadImage(&m_Device, grid.c_str()));
    }

    std::unique_ptr<CD3DImage> m_pHalves;
    std::unique_ptr<CD3DImage> m_pGrid;
};

TEST_P(ImageTest, WholeImagesLandPixelForPixelWhereTheyAreDrawn)
{
    EXPECT_EQ(m_pGrid->GetWidth(), 16);
    EXPECT_EQ(m_pGrid->GetHeight(), 8);
    // The lambda runs inside the device's render callback, so the draws and their expectations
    // take place during the frame and the pixels are checked after Render returns.
    const Frame& frame = Render([&](CD3DDevice* pDevice) {
        EXPECT_TRUE(m_pGrid->DrawImage(pDevice, 50, 60));
        EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 100, 20));
    });
    frame.Save(GetParam() == Kind::Texture ? L"rendrix-texture-whole" : L"rendrix-sprite-whole");
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_TRUE(NearColour(frame.At(50 + x, 60 + y), GridColour(x, y), 2))
                << "grid pixel " << x << "," << y << " reads " << std::hex << frame.At(50 + x, 60 + y);
    // The halves image is 64 wide and drawn at x = 100, so its colours meet at x = 132.
    EXPECT_EQ(frame.Count(Box(100, 20, 32, 32), kLeft), 32 * 32);
    EXPECT_EQ(frame.Count(Box(132, 20, 32, 32), kRight), 32 * 32);
    // Nothing beside them.
    EXPECT_EQ(frame.At(49, 60), kBlack);
    // These are the first pixels past each edge: 50 + 16 = 66, 60 + 8 = 68, 100 + 64 = 164 and 20
    // + 32 = 52. A draw one pixel too large lights one of them.
    EXPECT_EQ(frame.At(66, 60), kBlack);
    EXPECT_EQ(frame.At(50, 68), kBlack);
    EXPECT_EQ(frame.At(164, 30), kBlack);
    EXPECT_EQ(frame.At(120, 52), kBlack);
    // Everything but the two images must be black: 76800 - 128 - 2048 = 74624 pixels. No colour in
    // either image is near black, so the count cannot be met by accident.
    EXPECT_EQ(frame.Count(Box(0, 0, kWidth, kHeight), kBlack, 2), kWidth * kHeight - 16 * 8 - 64 * 32);
}

TEST_P(ImageTest, PartsStretchingAndAlphaDrawWhatTheySay)
{
    // The arguments are destination corner and size, then source corner and, when scaling, source
    // size. The five destination boxes do not overlap, so each check below sees the result of a
    // single draw.
    const Frame& frame = Render([&](CD3DDevice* pDevice) {
        // The right half alone, at (10, 10).
        EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 10, 10, 32, 32, 32, 0));
        // The whole image stretched to twice its size at (10, 100).
        EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 10, 100, 128, 64, 0, 0, 64, 32));
        // A grid cell (3, 2) blown up to 20 by 20 at (200, 10).
        EXPECT_TRUE(m_pGrid->DrawImage(pDevice, 200, 10, 20, 20, 3, 2, 1, 1));
        // Half transparent over black, whole and in part.
        EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 200, 100, BYTE(128)));
        EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 200, 180, 32, 32, 0, 0, BYTE(64)));
    });
    frame.Save(GetParam() == Kind::Texture ? L"rendrix-texture-parts" : L"rendrix-sprite-parts");
    EXPECT_EQ(frame.Count(Box(10, 10, 32, 32), kRight), 32 * 32);
    EXPECT_EQ(frame.At(9, 10), kBlack);
    EXPECT_EQ(frame.At(42, 10), kBlack);
    // Stretched: away from the seam each half fills its doubled area.
    EXPECT_EQ(frame.Count(Box(10, 100, 60, 64), kLeft), 60 * 64);
    // The seam of the doubled image lies at 10 + 64 = 74. The two boxes end at 70 and begin at 78,
    // leaving four pixels on either side for the blend between the colours.
    EXPECT_EQ(frame.Count(Box(78, 100, 60, 64), kRight), 60 * 64);
    EXPECT_EQ(frame.At(138, 130), kBlack);
    EXPECT_EQ(frame.At(70, 164), kBlack);
    // A stretched texel is smoothed towards its neighbours at its edges; its middle holds it.
    EXPECT_EQ(frame.Count(Box(207, 17, 6, 6), GridColour(3, 2), 8), 6 * 6) << std::hex << frame.At(210, 20);
    // The cell covers x from 200 up to but not including 220, so smoothing must not reach either
    // neighbouring column.
    EXPECT_EQ(frame.At(199, 20), kBlack);
    EXPECT_EQ(frame.At(220, 20), kBlack);
    // Alpha 128 over black gives half of each channel, alpha 64 a quarter.
    const DWORD halfLeft = 0x601020;
    // 0xC0, 0x20 and 0x40 scaled by 128 / 255 come to 0x60, 0x10 and 0x20; the tolerance of 3
    // takes up rounding in the blend.
    EXPECT_EQ(frame.Count(Box(200, 100, 32, 32), halfLeft, 3), 32 * 32) << std::hex << frame.At(210, 110);
    // By 64 / 255 the same channels come to 0x30, 0x08 and 0x10.
    EXPECT_EQ(frame.Count(Box(200, 180, 32, 32), 0x300810, 3), 32 * 32) << std::hex << frame.At(210, 190);
}

TEST_P(ImageTest, PartsOutsideTheImageAreCutAndEmptyOnesDrawNothing)
{
    const Frame& frame = Render([&](CD3DDevice* pDevice) {
        // Asks 48 columns from column 48: only the last 16 exist, drawn where they fall.
        EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 10, 10, 48, 32, 48, 0));
        // The image's columns run from 0 to 63, so a part starting at 64 is just past the end and
        // has nothing to draw.
        EXPECT_FALSE(m_pHalves->DrawImage(pDevice, 10, 60, 32, 32, 64, 0)) << "wholly right of the image";
        // From -40 a width of 32 ends at -8, still short of column 0.
        EXPECT_FALSE(m_pHalves->DrawImage(pDevice, 10, 60, 32, 32, -40, 0)) << "wholly left of it";
        EXPECT_FALSE(m_pHalves->DrawImage(pDevice, 10, 60, 0, 32, 0, 0)) << "no width";
        EXPECT_FALSE(m_pHalves->DrawImage(pDevice, 10, 60, 32, -5, 0, 0)) << "negative height";
        EXPECT_FALSE(m_pHalves->DrawImage(nullptr, 10, 60));
    });
    // Of the 48 columns asked for, 64 - 48 = 16 exist. They appear unscaled at x = 10 to 25, and
    // the rest of the requested box stays black instead of being filled by stretching or
    // repeating.
    EXPECT_EQ(frame.Count(Box(10, 10, 16, 32), kRight), 16 * 32);
    EXPECT_EQ(frame.Count(Box(26, 10, 40, 32), kBlack, 2), 40 * 32);
    // The refused draws were all aimed at y = 60, while the accepted one ends at y = 42. Any ink
    // from row 50 down would mean that a call drew something and still returned false.
    EXPECT_EQ(frame.Count(Box(0, 50, kWidth, kHeight - 50), kBlack, 2), kWidth * (kHeight - 50));
}

TEST_P(ImageTest, ImagesFromResourcesLoadAndBrokenOnesLeaveTheImageEmpty)
{
    std::vector<BYTE> png;
    {
        const std::wstring path = Folder() + L"\\mark.png";
        ASSERT_TRUE(KivTest::WritePng(path, 24, 12, [](int, int) { return ToColorRef(kRight); }));
        HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        png.resize(::GetFileSize(hFile, nullptr));
        DWORD cbRead = 0;
        ::ReadFile(hFile, png.data(), DWORD(png.size()), &cbRead, nullptr);
        ::CloseHandle(hFile);
    }
    // The first half of a real picture: it begins as a PNG should and then breaks off, unlike the
    // garbage bytes, which are wrong from the start.
    std::vector<BYTE> truncated(png.begin(), png.begin() + ptrdiff_t(png.size() / 2));
    // Builds a module with the good picture and two bad ones as resources, so the loader is tested
    // on its real path. The module stays loaded until the test no longer needs its resources.
    HMODULE hModule = MakeResourceModule(Folder() + L"\\ArtHost.dll",
                                         {{L"PNG", L"USER_READY", png},
                                          {L"PNG", L"BROKEN", truncated},
                                          {L"PNG", L"GARBAGE", Bytes(300, 0x42)}});
    ASSERT_NE(hModule, nullptr);
    std::unique_ptr<CD3DImage> pImage = MakeImage(GetParam());
    ASSERT_TRUE(pImage->LoadImage(&m_Device, hModule, L"USER_READY", L"PNG"));
    EXPECT_FALSE(pImage->IsNull());
    EXPECT_EQ(pImage->GetWidth(), 24);
    EXPECT_EQ(pImage->GetHeight(), 12);
    const Frame& frame = Render([&](CD3DDevice* pDevice) { EXPECT_TRUE(pImage->DrawImage(pDevice, 5, 5)); });
    EXPECT_EQ(frame.Count(Box(5, 5, 24, 12), kRight), 24 * 12);

    struct Case
    {
        const char* name;
        LPCWSTR pszName;
        LPCWSTR pszType;
    };
    // The same image object is used throughout. In the first case it still holds the good picture,
    // so that failed load must empty it and not leave the old one in place; the later cases check
    // that it stays empty.
    for (const Case& c : {Case{"missing", L"NONE", L"PNG"}, Case{"other type", L"USER_READY", L"WAVE"},
                          Case{"truncated", L"BROKEN", L"PNG"}, Case{"garbage", L"GARBAGE", L"PNG"}})
    {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(pImage->LoadImage(&m_Device, hModule, c.pszName, c.pszType));
        EXPECT_TRUE(pImage->IsNull());
        EXPECT_EQ(pImage->GetWidth(), 0);
        EXPECT_FALSE(pImage->DrawImage(&m_Device, 0, 0));
    }
    EXPECT_FALSE(pImage->LoadImage(&m_Device, (Folder() + L"\\missing.png").c_str()));
    EXPECT_FALSE(pImage->LoadImage(nullptr, hModule, L"USER_READY", L"PNG")) << "no device";
    EXPECT_TRUE(pImage->IsNull());
    // Render hands out the sink's one frame, so this call also overwrites what the earlier
    // reference shows. The earlier checks had to come before it.
    const Frame& after = Render([&](CD3DDevice* pDevice) { EXPECT_FALSE(pImage->DrawImage(pDevice, 5, 5)); });
    EXPECT_EQ(after.Count(Box(0, 0, kWidth, kHeight), kBlack, 2), kWidth * kHeight);
    ::FreeLibrary(hModule);
}

TEST_P(ImageTest, LoadedImagesSurviveAResetAndGoWithTheDevice)
{
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The window is a pop-up without a frame, so the 400 x 300 window size is also the client size
    // that the reset must pick up.
    ASSERT_TRUE(m_Device.ResetD3DDevice());
    EXPECT_EQ(m_Sink.m_nLost, 1);
    EXPECT_EQ(m_Sink.m_nReset, 1);
    EXPECT_EQ(m_Sink.m_ResetSize.cx, 400);
    EXPECT_EQ(m_Sink.m_ResetSize.cy, 300);
    EXPECT_EQ(m_Device.GetWidth(), 400);
    // This place lies beyond the old 320 x 240 area. The draw can show up only if the back buffer
    // really grew and the image, loaded before the reset, is still usable.
    const Frame& frame = Render([&](CD3DDevice* pDevice) { EXPECT_TRUE(m_pHalves->DrawImage(pDevice, 330, 260)); });
    ASSERT_EQ(frame.cx, 400);
    ASSERT_EQ(frame.cy, 300);
    EXPECT_EQ(frame.Count(Box(330, 260, 32, 32), kLeft), 32 * 32);
    EXPECT_EQ(frame.Count(Box(362, 260, 32, 32), kRight), 32 * 32);

    // Destroying the device empties the images loaded on it, although the objects live on in the
    // fixture. Afterwards they report null and refuse to draw instead of using a dead device.
    m_Device.DestroyD3DDevice();
    EXPECT_TRUE(m_pHalves->IsNull());
    EXPECT_TRUE(m_pGrid->IsNull());
    EXPECT_FALSE(m_pHalves->DrawImage(&m_Device, 0, 0));
}

// The second lambda gives each run a readable suffix, Texture or Sprite, in place of an index.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rendrix, ImageTest, ::testing::Values(Kind::Texture, Kind::Sprite),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::Texture ? "Texture" : "Sprite";
                         });

using RawPixelTest = D3DTest;

TEST_F(RawPixelTest, ACustomFaceBlockIsStretchedOverItsBox)
{
    // 32 by 32 with four quadrants, half transparent in the last one's alpha: raw pixels are
    // drawn as they are (alpha used).
    std::vector<DWORD> face(32 * 32);
    // Row by row with the top row first, as 0xAARRGGBB: red and green above, blue and half
    // transparent white below.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            face[size_t(y) * 32 + size_t(x)] = y < 16 ? (x < 16 ? 0xFFFF0000 : 0xFF00FF00) : (x < 16 ? 0xFF0000FF : 0x80FFFFFF);
    // No picture is loaded into this texture; the form that takes raw pixels brings its own source
    // with each call.
    CD3DTexture texture;
    const Frame& frame = Render([&](CD3DDevice* pDevice) {
        // 32 x 32 pixels go into a 64 x 64 box, so each quadrant grows from 16 to 32 pixels a
        // side.
        EXPECT_TRUE(texture.DrawImage(pDevice, 100, 50, 64, 64, face.data(), 32, 32));
        EXPECT_TRUE(texture.DrawImage(pDevice, 10, 10, 32, 32, face.data(), 32, 32));
        EXPECT_FALSE(texture.DrawImage(pDevice, 10, 10, 32, 32, static_cast<const DWORD*>(nullptr), 32, 32));
        EXPECT_FALSE(texture.DrawImage(pDevice, 10, 10, 32, 32, face.data(), 0, 32));
    });
    // Each box is set in by two pixels from its 32 x 32 quadrant, which leaves 28 x 28 clear of
    // the smoothing where colours meet and at the outer edge.
    EXPECT_EQ(frame.Count(Box(102, 52, 28, 28), 0xFF0000), 28 * 28);
    EXPECT_EQ(frame.Count(Box(134, 52, 28, 28), 0x00FF00), 28 * 28);
    EXPECT_EQ(frame.Count(Box(102, 84, 28, 28), 0x0000FF), 28 * 28);
    // White at alpha 0x80 over the black frame leaves 0x80 in each channel. An ignored alpha would
    // leave full white.
    EXPECT_EQ(frame.Count(Box(134, 84, 28, 28), 0x808080, 3), 28 * 28) << std::hex << frame.At(140, 90);
    EXPECT_EQ(frame.At(99, 60), kBlack);
    EXPECT_EQ(frame.At(164, 60), kBlack);
    // Drawn at its own size there is no smoothing, so whole quadrants are checked up to their
    // edges: the last one starts at 10 + 16 = 26.
    EXPECT_EQ(frame.Count(Box(10, 10, 16, 16), 0xFF0000, 2), 16 * 16);
    EXPECT_EQ(frame.Count(Box(26, 26, 16, 16), 0x808080, 3), 16 * 16);
}

using FontTest = D3DTest;

TEST_F(FontTest, TextIsDrawnInItsColourInsideItsBoxAndAroundItsPoint)
{
    CD3DFont font;
    EXPECT_TRUE(font.IsNull());
    EXPECT_FALSE(font.DrawText(&m_Device, L"x", 0, 0, 0, 0xFFFFFFFF)) << "before CreateFont";
    LOGFONTW logFont{};
    // A negative height asks for a character height of 20 pixels, without the internal leading
    // that a positive height would include.
    logFont.lfHeight = -20;
    logFont.lfWeight = FW_BOLD;
    lstrcpyW(logFont.lfFaceName, L"Tahoma");
    // The font is made without a device; one is supplied with each draw. That is why a font can
    // outlast a device, as the next test checks.
    ASSERT_TRUE(font.CreateFont(logFont));
    const RECT rcText = Box(20, 20, 200, 40);
    const Frame& frame = Render([&](CD3DDevice* pDevice) {
        EXPECT_TRUE(font.DrawText(pDevice, L"WMWMWM", rcText, DT_LEFT | DT_TOP | DT_SINGLELINE, 0xFFFF2020));
        // The point form takes x and y in place of a rectangle, and the flags say how the text
        // lies around that point. With both centring flags the point is the middle of the text.
        EXPECT_TRUE(font.DrawText(pDevice, L"HHHH", 160, 150, DT_CENTER | DT_VCENTER, 0xFF20FF20));
        EXPECT_FALSE(font.DrawText(pDevice, L"", 10, 200, 0, 0xFFFFFFFF));
        EXPECT_FALSE(font.DrawText(pDevice, nullptr, 10, 200, 0, 0xFFFFFFFF));
    });
    frame.Save(L"rendrix-font");
    // Red ink in the box and nowhere above or left of it (a smoothed edge may reach one
    // pixel out); its stems are fully red.
    const RECT box = frame.InkBox(Box(0, 0, kWidth, 100));
    EXPECT_GE(box.left, 19);
    EXPECT_GE(box.top, 19);
    EXPECT_LE(box.bottom, 60);
    EXPECT_GT(box.right - box.left, 60) << "six wide letters";
    EXPECT_GT(frame.Count(rcText, 0xFF2020, 24), 100);
    EXPECT_EQ(frame.Count(rcText, 0x20FF20, 60), 0);
    // The point form centres its ink on (160, 150).
    const RECT green = frame.InkBox(Box(0, 100, kWidth, 100));
    // InkBox returns an empty rectangle when it finds nothing; stopping here keeps the centre
    // checks from working on zeros.
    ASSERT_LT(green.left, green.right) << "no green text";
    EXPECT_NEAR((green.left + green.right) / 2, 160, 3);
    EXPECT_NEAR((green.top + green.bottom) / 2, 150, 4);
    EXPECT_GT(frame.Count(Box(0, 100, kWidth, 100), 0x20FF20, 24), 40);
    EXPECT_EQ(frame.Count(Box(0, 190, kWidth, 50), kBlack, 2), kWidth * 50);
}

TEST_F(FontTest, AFontKeepsDrawingAfterAResetAndAfterItsDeviceIsRemade)
{
    CD3DFont font;
    ASSERT_TRUE(font.CreateFont(24, FW_NORMAL, L"Tahoma"));
    const RECT rcText = Box(10, 10, 300, 50);
    // One lambda serves all three frames, so any difference in ink comes from the device and not
    // from the drawing.
    auto draw = [&](CD3DDevice* pDevice) { EXPECT_TRUE(font.DrawText(pDevice, L"IIIIIII", rcText, 0, 0xFFFFFFFF)); };
    const Frame& first = Render(draw);
    first.Save(L"rendrix-font-reset");
    // Taken as a number at once, because the reference points to the sink's frame, which the next
    // Render overwrites.
    const int nBefore = first.CountInk(rcText);
    EXPECT_GT(nBefore, 50);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 330, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(m_Device.ResetD3DDevice());
    // The text box, which ends at (310,60), still fits the 330 x 250 window, and the text is not
    // scaled with it. The same amount of ink is therefore expected.
    EXPECT_EQ(Render(draw).CountInk(rcText), nBefore);
    m_Device.DestroyD3DDevice();
    EXPECT_FALSE(font.IsNull()) << "the font is kept, its device font goes";
    EXPECT_FALSE(font.DrawText(&m_Device, L"I", 0, 0, 0, 0xFFFFFFFF));
    ASSERT_TRUE(m_Device.CreateD3DDevice(m_hWnd, &m_Sink));
    // The font was not created again, so it must build what it needs on the new device from the
    // settings it kept.
    EXPECT_EQ(Render(draw).CountInk(rcText), nBefore);
}

TEST_F(FontTest, TheBannerFontDrawsChineseText)
{
    // The table-message font of the game view: 黑体, GB2312, as the view builds it.
    LOGFONTW logFont{};
    // Positive, so 20 is the height of the whole character cell, unlike the negative height in the
    // first font test.
    logFont.lfHeight = 20;
    logFont.lfWeight = 200;
    logFont.lfCharSet = GB2312_CHARSET;
    lstrcpyW(logFont.lfFaceName, L"黑体");
    CD3DFont font;
    ASSERT_TRUE(font.CreateFont(logFont));
    // As wide as the window, so centring in the box puts the middle of the text at kWidth / 2 =
    // 160.
    const RECT rcText = Box(0, 50, kWidth, 40);
    const Frame& frame = Render([&](CD3DDevice* pDevice) {
        EXPECT_TRUE(font.DrawText(pDevice, L"系统配桌，请稍候", rcText, DT_CENTER, 0xFFFFFFFF));
    });
    frame.Save(L"rendrix-font-chinese");
    const RECT box = frame.InkBox(Box(0, 0, kWidth, kHeight));
    EXPECT_GT(frame.CountInk(rcText), 200);
    // At least 14 pixels for each character, 112 in all. Lost or much too narrow glyphs would fall
    // short of this, even if some ink were present.
    EXPECT_GT(box.right - box.left, 8 * 14) << "eight characters wide";
    EXPECT_NEAR((box.left + box.right) / 2, kWidth / 2, 4);
    EXPECT_GE(box.top, 50);
}

using DeviceTest = D3DTest;

TEST_F(DeviceTest, TheDeviceCoversTheClientAreaAndCallsItsSinkInOrder)
{
    EXPECT_TRUE(m_Device.IsCreated());
    EXPECT_EQ(m_Device.GetWindow(), m_hWnd);
    EXPECT_EQ(m_Sink.m_nInit, 1);
    EXPECT_EQ(m_Sink.m_InitSize.cx, kWidth);
    EXPECT_EQ(m_Sink.m_InitSize.cy, kHeight);
    EXPECT_TRUE(m_Device.CreateD3DDevice(m_hWnd, &m_Sink)) << "a second call keeps the device";
    // Set-up already made the device and called the sink once. The repeated call answers true but
    // must not initialise the sink a second time.
    EXPECT_EQ(m_Sink.m_nInit, 1);
    const Frame& frame = Render([](CD3DDevice* pDevice) {
        EXPECT_TRUE(pDevice->FillRect(0, 0, 10, 10, 0xFF2040F0));
        // Reaches exactly to the corner, 300 + 20 = 320 and 220 + 20 = 240, which shows that the
        // back buffer covers the client area to its last pixel.
        EXPECT_TRUE(pDevice->FillRect(300, 220, 20, 20, 0xFFFFFFFF));
        // Colours are 0xAARRGGBB and the alpha is honoured: half transparent white over black must
        // read as 0x808080.
        EXPECT_TRUE(pDevice->FillRect(100, 100, 10, 10, 0x80FFFFFF));
        EXPECT_FALSE(pDevice->FillRect(50, 50, 0, 10, 0xFFFFFFFF));
    });
    ASSERT_EQ(frame.cx, kWidth);
    ASSERT_EQ(frame.cy, kHeight);
    EXPECT_EQ(frame.Count(Box(0, 0, 10, 10), 0x2040F0, 2), 100);
    EXPECT_EQ(frame.Count(Box(300, 220, 20, 20), 0xFFFFFF, 2), 400);
    EXPECT_EQ(frame.Count(Box(100, 100, 10, 10), 0x808080, 3), 100);
    // Every frame starts black.
    const Frame& next = Render(nullptr);
    // With a null drawing the sink skips the draw but still reads the frame back. The tolerance is
    // 0, so no trace of the three earlier rectangles may remain.
    EXPECT_EQ(next.Count(Box(0, 0, kWidth, kHeight), kBlack, 0), kWidth * kHeight);
    EXPECT_EQ(m_Sink.m_nRender, 2);
    EXPECT_EQ(m_Sink.m_nLost, 0);
}

TEST_F(DeviceTest, AResetToAnEmptyClientAreaKeepsTheDevice)
{
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The empty size must be noticed before anything is given up: the sink hears of no lost
    // device, and the old width stays in force.
    EXPECT_FALSE(m_Device.ResetD3DDevice());
    EXPECT_EQ(m_Sink.m_nLost, 0);
    EXPECT_TRUE(m_Device.IsCreated());
    EXPECT_EQ(m_Device.GetWidth(), kWidth);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(m_Device.ResetD3DDevice());
    // The square ends at (200,100), the far corner of the new area, so it is complete only if the
    // second reset took the new size.
    const Frame& frame = Render([](CD3DDevice* pDevice) { pDevice->FillRect(190, 90, 10, 10, 0xFFFFFFFF); });
    EXPECT_EQ(frame.cx, 200);
    EXPECT_EQ(frame.Count(Box(190, 90, 10, 10), 0xFFFFFF, 2), 100);
}

// Uses plain TEST and not the fixture, whose set-up would already have created Direct3D and a
// device. The failing conditions are tried one at a time, and the same device object must still
// succeed at the end.
TEST(DeviceCreation, WithoutDirect3DOrAWindowNoDeviceIsMadeAndTheSinkIsNotCalled)
{
    HWND hWnd = MakeWindow(100, 80);
    ASSERT_NE(hWnd, nullptr);
    RecordingSink sink;
    CD3DDevice device;
    EXPECT_FALSE(device.CreateD3DDevice(hWnd, &sink)) << "no CD3DDirect alive";
    {
        // The block limits the lifetime of the Direct3D object. The device is destroyed inside it,
        // before the object it was created from goes away.
        CD3DDirect direct;
        EXPECT_FALSE(device.CreateD3DDevice(hWnd, &sink)) << "CreateD3DDirect not called";
        ASSERT_TRUE(direct.CreateD3DDirect());
        EXPECT_FALSE(device.CreateD3DDevice(nullptr, &sink));
        // The handle is not null but no longer names a window, so a check for null alone would let
        // it through.
        HWND hGone = MakeWindow(100, 80);
        ::DestroyWindow(hGone);
        EXPECT_FALSE(device.CreateD3DDevice(hGone, &sink)) << "a destroyed window";
        EXPECT_FALSE(device.IsCreated());
        EXPECT_EQ(device.GetDirect3DDevice(), nullptr);
        EXPECT_FALSE(device.RenderD3DDevice());
        EXPECT_FALSE(device.ResetD3DDevice());
        EXPECT_FALSE(device.FillRect(0, 0, 5, 5, 0xFFFFFFFF));
        // The counters only go up from 0, so a sum of 0 proves that each of them is still 0.
        EXPECT_EQ(sink.m_nInit + sink.m_nLost + sink.m_nReset + sink.m_nRender, 0);
        CD3DTexture texture;
        EXPECT_FALSE(texture.LoadImage(&device, L"nothing.png"));
        CD3DFont font;
        // Creating the font needs no device, so the refusal in the next line comes from the device
        // that was not made.
        font.CreateFont(12, FW_NORMAL, L"Tahoma");
        EXPECT_FALSE(font.DrawText(&device, L"x", 0, 0, 0, 0xFFFFFFFF));

        // A later try on a live window succeeds (the view tries again on its next WM_SIZE).
        EXPECT_TRUE(device.CreateD3DDevice(hWnd, &sink));
        // Exactly one call: the failed attempts on this object left no trace that would add to the
        // count or suppress it.
        EXPECT_EQ(sink.m_nInit, 1);
        EXPECT_TRUE(device.RenderD3DDevice());
        device.DestroyD3DDevice();
    }
    EXPECT_FALSE(device.IsCreated());
    ::DestroyWindow(hWnd);
}

TEST(DeviceCreation, AWindowDestroyedUnderALiveDeviceFailsItsFramesCleanly)
{
    // Locals are destroyed in reverse order, so Direct3D, declared first, outlasts the device, and
    // the device outlasts the texture loaded on it.
    CD3DDirect direct;
    ASSERT_TRUE(direct.CreateD3DDirect());
    HWND hWnd = MakeWindow(100, 80);
    RecordingSink sink;
    CD3DDevice device;
    ASSERT_TRUE(device.CreateD3DDevice(hWnd, &sink));
    CD3DTexture texture;
    const std::wstring path = FreshFolder(L"rendrix-d3d-destroyed") + L"\\dot.png";
    ASSERT_TRUE(KivTest::WritePng(path, 4, 4, [](int, int) { return RGB(255, 255, 255); }));
    // Loaded while the window is alive, so the device has something to release once the window is
    // gone.
    ASSERT_TRUE(texture.LoadImage(&device, path.c_str()));
    ::DestroyWindow(hWnd);
    // The result is deliberately not checked, since presenting to a destroyed window may succeed
    // or fail; only returning without a crash matters.
    device.RenderD3DDevice(); // whatever Direct3D answers, it must come back
    EXPECT_FALSE(device.ResetD3DDevice());
    device.DestroyD3DDevice();
    // Tearing down the device must still reach the texture and empty it, even though the window
    // was destroyed first.
    EXPECT_TRUE(texture.IsNull());
}
} // namespace
