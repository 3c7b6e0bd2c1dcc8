// Bad input fails cleanly with the documented result, and nothing leaks: every operation,
// good or bad, leaves the process's GDI object count where it was (decoded GIF frames
// hold bitmaps, so a frame picture left behind shows here too).
#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/framework/Wnd.h"
#include "tests/pictor/PictorTestSupport.h"
#include "tests/pictor/PictorTestsResource.h"
#include "ui/images/Pictor.h"

using namespace PictorTest;

namespace {

HINSTANCE Module()
{
    return ::GetModuleHandleW(nullptr);
}

const std::vector<COLORREF> kPalette = {RGB(255, 0, 0), RGB(0, 0, 255)};

std::vector<BYTE> GarbageLzwGif()
{
    CGifBuilder b;
    b.Header(4, 4, kPalette);
    // An image descriptor whose data is no LZW stream (code size 8, then noise).
    b.Raw({0x2C, 0, 0, 0, 0, 4, 0, 4, 0, 0, 8, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0});
    b.Trailer();
    return b.Bytes();
}

struct Case
{
    const char* pszName;
    std::function<bool()> run;   // true when the outcome is the documented one
};

} // namespace

TEST(BadInput, FailsCleanlyAndLeaksNoGdiObject)
{
    const std::wstring corruptPath = WriteTempFile(L"corrupt.png", ResourceBytes(L"PICTOR_CORRUPT", L"PNG"));
    const std::vector<BYTE> garbageGif = GarbageLzwGif();
    const std::wstring garbageGifPath = WriteTempFile(L"garbage.gif", garbageGif);

    const Case cases[] = {
        {"corrupt PNG resource",
         [] {
             CPngImage png;
             CSurface s(4, 4);
             return !png.LoadImageW(Module(), L"PICTOR_CORRUPT") && png.IsNull() && png.GetWidth() == 0
                 && png.GetHeight() == 0 && !png.DrawImage(s.DC(), 0, 0) && !png.AlphaDrawImage(s.DC(), 0, 0, 4, 4, 0, 0, 9);
         }},
        {"zero-size PNG resource",
         [] {
             CPngImage png;
             return !png.LoadImageW(Module(), L"PICTOR_ZERO") && png.IsNull() && png.GetWidth() == 0;
         }},
        {"missing PNG resource",
         [] {
             CPngImageEx png;
             return !png.LoadImageW(nullptr, Module(), L"NO_SUCH_PNG") && png.IsNull() && png.GetWidth() == 0;
         }},
        {"corrupt PNG file",
         [&] {
             CPngImage png;
             return !png.LoadImageW(corruptPath.c_str()) && png.IsNull();
         }},
        {"PNG from a null path",
         [] {
             CPngImage png;
             return !png.LoadImageW(static_cast<LPCWSTR>(nullptr)) && png.IsNull();
         }},
        {"missing bitmap resource",
         [] {
             CBitImage bitmap;
             CSurface s(4, 4);
             return !bitmap.LoadFromResource(Module(), IDB_TEST_MISSING) && bitmap.IsNull()
                 && !bitmap.TransDrawImage(s.DC(), 0, 0, 4, 4, 0, 0, kMagenta);
         }},
        {"GIF with a bad signature",
         [] {
             std::vector<BYTE> data = {'G', 'I', 'F', '9', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
             CGIFImage gif;
             return !gif.LoadFromMemroy(data.data(), static_cast<long>(data.size())) && gif.IsNull();
         }},
        {"GIF whose frame OLE cannot decode",
         [&] {
             CGIFImage gif;
             std::vector<BYTE> data = garbageGif;
             // The load itself succeeds with the frames decoded before the bad one: none.
             return gif.LoadFromMemroy(data.data(), static_cast<long>(data.size())) && gif.GetFrameCount() == 0;
         }},
        {"GIF file that is no GIF",
         [&] {
             CGIFImage gif;
             return !gif.LoadFromFile(corruptPath.c_str()) && gif.IsNull();
         }},
        {"GIF file that decodes badly",
         [&] {
             CGIFImage gif;
             return gif.LoadFromFile(garbageGifPath.c_str());
         }},
        {"missing GIF resource",
         [] {
             CGIFImage gif;
             return !gif.LoadFromResource(Module(), L"NO_SUCH_GIF") && gif.IsNull();
         }},
        {"frame strip of height 0",
         [] {
             CGIFImageEx strip;
             return !strip.LoadFromResource(Module(), L"PICTOR_STRIP", 0) && strip.IsNull();
         }},
        {"frame strip from a corrupt PNG",
         [] {
             CGIFImageEx strip;
             CSurface s(4, 4, RGB(1, 1, 1));
             strip.DrawCurrentImageFrame(s.DC(), 0, 0, 4, 4);
             return !strip.LoadFromResource(Module(), L"PICTOR_CORRUPT", 2) && strip.GetFrameCount() == 0
                 && s.CountNot(RGB(1, 1, 1)) == 0;
         }},
        {"zero-size part of an image",
         [] {
             CBitImage bitmap;
             CRgn rgn;
             CSurface s(4, 4, RGB(1, 1, 1));
             return MakeImage(bitmap, 3, 3, [](int, int) { return RGB(5, 5, 5); })
                 && bitmap.CreateImageRegion(rgn, 3, 3, 5, 5, kMagenta) && rgn.GetSafeHandle() != nullptr
                 && bitmap.AlphaDrawImage(s.DC(), 0, 0, 0, 0, 0, 0, 128)
                 && bitmap.TransDrawImage(s.DC(), 0, 0, 0, 0, 0, 0, 7, 7, kMagenta) && s.CountNot(RGB(1, 1, 1)) == 0;
         }},
        // The good paths, which make and free temporary images, DCs, masks and pictures.
        {"GIF resource loaded, drawn and destroyed",
         [] {
             CGIFImage gif;
             CSurface s(16, 16);
             const bool ok = gif.LoadFromResource(Module(), L"PICTOR_ANIM") && gif.GetFrameCount() == 3;
             gif.DrawImageFrame(s.DC(), 0, 0);
             CGIFImage copy(gif);
             gif.DestroyImage();
             return ok && copy.GetFrameCount() == 3;
         }},
        {"bitmap draws with temporaries",
         [] {
             CBitImage bitmap;
             CSurface s(30, 30);
             CRgn rgn;
             return bitmap.LoadFromResource(Module(), IDB_TEST_PATTERN) && bitmap.TransDrawImage(s.DC(), 0, 0, kMagenta)
                 && bitmap.TransDrawImage(s.DC(), 0, 0, 30, 30, 0, 0, 16, 12, kMagenta)
                 && bitmap.AlphaDrawImage(s.DC(), 1, 1, 100) && bitmap.BlendDrawImage(s.DC(), 2, 2, kMagenta, 100)
                 && bitmap.BlendDrawImage(s.DC(), 0, 0, 20, 20, 0, 0, 16, 12, kMagenta, 100)
                 && bitmap.CreateImageRegion(rgn, kMagenta) && bitmap.DrawImageTile(s.DC(), 0, 0, 30, 30);
         }},
        {"PNG draws and text",
         [] {
             CPngImage png;
             CSurface s(30, 30);
             CWnd wnd;
             CDFontEx font;
             font.CreateFontW(&wnd, L"Tahoma", 12, 400);
             RECT rc = {0, 0, 30, 30};
             font.DrawTextW(s.DC(), L"ab", &rc, 0, DT_LEFT);
             font.DrawTextW(s.DC(), L"ab", 1, 1, 0, 1);
             font.DeleteFont();
             return png.LoadImageW(Module(), L"PICTOR_ALPHA") && png.DrawImage(s.DC(), 0, 0)
                 && png.AlphaDrawImage(s.DC(), 0, 0, 20, 20, 0, 0, 8, 8, 100);
         }},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_TRUE(c.run()) << "first run";   // warms up lazily made system objects
        Trellis::FreeTemporaryObjects();
        const int nBefore = GdiObjectCount();
        ASSERT_GT(nBefore, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(c.run());
        Trellis::FreeTemporaryObjects();
        EXPECT_EQ(GdiObjectCount(), nBefore);
    }
    ::DeleteFileW(corruptPath.c_str());
    ::DeleteFileW(garbageGifPath.c_str());
}
