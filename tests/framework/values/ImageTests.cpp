/*
 * Checks CImage against one small PNG, an indexed bitmap resource and bitmaps made on the spot:
 * loading, memory layout, alpha, handle ownership and drawing. The fixture compares the count of
 * live GDI objects before and after a test, so a bitmap or DC that is not given back fails it even
 * when the pixels are right. One shared helper reads the premultiplied bytes straight from memory,
 * another draws over white into a second image and reads the result through its DC. The picture
 * file has to lie beside the test program.
 */
#include <windows.h>
#include <shlwapi.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/framework/Image.h"
#include "ValuesTestSupport.h"
#include "ValuesTestsResource.h"

namespace {

// The test picture (tools/assets/make_test_images.pl), 8 x 8 in quadrants:
// top-left opaque red, top-right red at alpha 128, bottom-left transparent,
// bottom-right opaque blue.
const POINT kOpaqueRed = {1, 1};
const POINT kHalfRed = {6, 1};
const POINT kClear = {1, 6};
const POINT kOpaqueBlue = {6, 6};

std::wstring ExeFolder()
{
    // A null module means the running program. The file name is then cut off in place, so the
    // tests find their files whatever the current directory is.
    WCHAR path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    ::PathRemoveFileSpecW(path);
    return path;
}

std::wstring PicturePath()
{
    return ExeFolder() + L"\\values_alpha.png";
}

// Bytes of pixel (x, y), walking rows by the signed pitch.
const BYTE* PixelBytes(const CImage& image, int x, int y)
{
    // GetBits points at row 0 and the pitch is negative for bottom-up images, so the same sum
    // serves both orientations. In the test picture (1, 6) lies at 6 * -32 + 1 * 32 / 8 = -188
    // bytes from row 0.
    return static_cast<const BYTE*>(image.GetBits()) + y * image.GetPitch() + x * image.GetBPP() / 8;
}

// Allows 2 levels per channel because blending rounds. Half red over white leaves 255 * 127 / 255
// = 127 of green, and the 128 expected below still matches.
void ExpectNear(COLORREF actual, int r, int g, int b, const char* what)
{
    EXPECT_NEAR(GetRValue(actual), r, 2) << what;
    EXPECT_NEAR(GetGValue(actual), g, 2) << what;
    EXPECT_NEAR(GetBValue(actual), b, 2) << what;
}

class CImageTest : public GdiLeakTest
{
protected:
    // Runs once, before the first SetUp takes its count, so what GDI+ keeps is part of the
    // baseline and is not charged to the first test as a leak.
    static void SetUpTestSuite()
    {
        // The first decode starts GDI+ for the process, which makes objects of its own.
        CImage warm;
        warm.Load(PicturePath().c_str());
    }

    // Checks a loaded copy of the test picture: its format and its premultiplied bits.
    static void ExpectTestPicture(const CImage& image)
    {
        // A failed ASSERT leaves just this helper. The calling test carries on with its next
        // statement.
        ASSERT_FALSE(image.IsNull());
        EXPECT_EQ(image.GetWidth(), 8);
        EXPECT_EQ(image.GetHeight(), 8);
        EXPECT_EQ(image.GetBPP(), 32);
        EXPECT_TRUE(image.HasAlphaChannel());
        EXPECT_TRUE(image.IsDIBSection());
        // 8 pixels of 4 bytes make 32, negative because row 1 lies below row 0 in memory.
        EXPECT_EQ(image.GetPitch(), -32) << "loads are bottom-up";

        // Memory order is blue, green, red, alpha. Colours are stored already multiplied by alpha,
        // so pure red at alpha 128 is held as 255 * 128 / 255 = 128.
        struct Expect { POINT pt; BYTE b, g, r, a; const char* what; } cases[] = {
            {kOpaqueRed, 0, 0, 255, 255, "opaque red"},
            {kHalfRed, 0, 0, 128, 128, "half red, premultiplied"},
            {kClear, 0, 0, 0, 0, "transparent"},
            {kOpaqueBlue, 255, 0, 0, 255, "opaque blue"},
        };
        for (const Expect& c : cases)
        {
            const BYTE* p = PixelBytes(image, c.pt.x, c.pt.y);
            EXPECT_EQ(p[0], c.b) << c.what;
            EXPECT_EQ(p[1], c.g) << c.what;
            EXPECT_EQ(p[2], c.r) << c.what;
            EXPECT_EQ(p[3], c.a) << c.what;
            EXPECT_EQ(p, image.GetPixelAddress(c.pt.x, c.pt.y)) << c.what;
        }
    }

    // Draws the image with its alpha over white and checks what the DC shows.
    static void ExpectBlendOverWhite(const CImage& image)
    {
        CImage target;
        // The target is created without an alpha channel, as a plain surface whose colours can be
        // read back with GetPixel.
        ASSERT_TRUE(target.Create(8, 8, 32));
        HDC hDC = target.GetDC();
        CDC* pDC = CDC::FromHandle(hDC);
        pDC->FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
        EXPECT_TRUE(image.Draw(hDC, 0, 0));
        ExpectNear(pDC->GetPixel(kOpaqueRed), 255, 0, 0, "opaque red");
        ExpectNear(pDC->GetPixel(kHalfRed), 255, 128, 128, "half red over white");
        ExpectNear(pDC->GetPixel(kClear), 255, 255, 255, "transparent");
        ExpectNear(pDC->GetPixel(kOpaqueBlue), 0, 0, 255, "opaque blue");

        // A constant alpha on top of the pixel alpha: half of opaque red is half red.
        pDC->FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255));
        // Both alphas multiply: 128 * 128 / 255 is about 64, so half red covers a quarter of the
        // white and leaves 255 - 64 = 191 of green and blue. The white fill before it is needed,
        // as the first Draw has already coloured the target.
        EXPECT_TRUE(image.AlphaBlend(hDC, 0, 0, 128));
        ExpectNear(pDC->GetPixel(kOpaqueRed), 255, 127, 127, "opaque red at 128");
        ExpectNear(pDC->GetPixel(kHalfRed), 255, 191, 191, "half red at 128");
        target.ReleaseDC();
    }
};

TEST_F(CImageTest, PngFromAResourceDrawsWithItsAlpha)
{
    CImage image;
    // The type name L"PNG" selects the resource as raw file data, unlike the overload with a bare
    // id, which the tests use for bitmap resources.
    ASSERT_TRUE(image.LoadFromResource(::GetModuleHandleW(nullptr),
                                       MAKEINTRESOURCEW(IDR_VALUES_ALPHA), L"PNG"));
    ExpectTestPicture(image);
    ExpectBlendOverWhite(image);
}

TEST_F(CImageTest, PngFromAFileAndFromAStream)
{
    CImage fromFile;
    ASSERT_EQ(fromFile.Load(PicturePath().c_str()), S_OK);
    ExpectTestPicture(fromFile);
    ExpectBlendOverWhite(fromFile);

    IStream* pStream = nullptr;
    ASSERT_EQ(::SHCreateStreamOnFileW(PicturePath().c_str(), STGM_READ, &pStream), S_OK);
    CImage fromStream;
    EXPECT_EQ(fromStream.Load(pStream), S_OK);
    // The test drops its reference before it looks at the pixels, so the decoded image must not
    // depend on the caller keeping the stream.
    pStream->Release();
    ExpectTestPicture(fromStream);
}

TEST_F(CImageTest, FailedLoadsLeaveTheImageAsItWas)
{
    const std::wstring notPicture = ExeFolder() + L"\\values_not_a_picture.png";
    HANDLE hFile = ::CreateFileW(notPicture.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    // The 21 bytes start like a PNG signature and leave out the literal's closing zero. The file
    // opens, so the load has to fail in decoding and not in finding it.
    DWORD nWritten = 0;
    ::WriteFile(hFile, "\x89PNG but nothing more", 21, &nWritten, nullptr);
    ::CloseHandle(hFile);

    // One signature for the whole table: lambdas without captures convert to the plain function
    // pointer. The casts on nullptr in the cases choose between the path and the stream overload.
    struct LoadCase { const char* name; HRESULT (*load)(CImage&, const std::wstring&); HRESULT expected; };
    const LoadCase cases[] = {
        {"missing file", [](CImage& i, const std::wstring&) { return i.Load(L"C:\\no\\such\\file.png"); }, E_FAIL},
        {"not a picture", [](CImage& i, const std::wstring& p) { return i.Load(p.c_str()); }, E_FAIL},
        {"empty path", [](CImage& i, const std::wstring&) { return i.Load(L""); }, E_INVALIDARG},
        {"null path", [](CImage& i, const std::wstring&) { return i.Load(static_cast<LPCWSTR>(nullptr)); }, E_INVALIDARG},
        {"null stream", [](CImage& i, const std::wstring&) { return i.Load(static_cast<IStream*>(nullptr)); }, E_INVALIDARG},
    };
    for (const LoadCase& c : cases)
    {
        // A new image per case, so the null state checked below comes from this load and not from
        // an earlier one.
        CImage image;
        EXPECT_EQ(c.load(image, notPicture), c.expected) << c.name;
        EXPECT_TRUE(image.IsNull()) << c.name;
        EXPECT_EQ(image.GetBits(), nullptr) << c.name;
        EXPECT_EQ(image.GetWidth(), 0) << c.name;
    }
    ::DeleteFileW(notPicture.c_str());

    HINSTANCE hExe = ::GetModuleHandleW(nullptr);
    CImage image;
    EXPECT_FALSE(image.LoadFromResource(hExe, MAKEINTRESOURCEW(9999), L"PNG"));
    EXPECT_FALSE(image.LoadFromResource(hExe, 9999u));
    // The id exists, but as a bitmap resource, so a lookup under the type L"PNG" must not find it.
    EXPECT_FALSE(image.LoadFromResource(hExe, MAKEINTRESOURCEW(IDB_VALUES_INDEX), L"PNG"))
        << "wrong resource type";
    EXPECT_TRUE(image.IsNull());
    {
        CImage target;
        ASSERT_TRUE(target.Create(2, 2, 32));
        EXPECT_FALSE(image.Draw(target.GetDC(), 0, 0)) << "a null image draws nothing";
        target.ReleaseDC();
    }

    // A loaded image keeps its picture: Destroy comes first.
    ASSERT_TRUE(image.LoadFromResource(hExe, IDB_VALUES_INDEX));
    // The conversion lends the handle and the image stays its owner. The value is kept to show
    // that the refused calls did not swap the bitmap, and later that Destroy deleted it.
    HBITMAP hFirst = image;
    EXPECT_EQ(image.Load(PicturePath().c_str()), E_UNEXPECTED);
    EXPECT_FALSE(image.Create(2, 2, 32));
    EXPECT_EQ(static_cast<HBITMAP>(image), hFirst);
    image.Destroy();
    // GetObjectType gives 0 for a handle that is no longer valid. This is asked before the next
    // Load, since a new object could be given a freed handle value.
    EXPECT_EQ(::GetObjectType(hFirst), 0u);
    EXPECT_EQ(image.Load(PicturePath().c_str()), S_OK);
}

TEST_F(CImageTest, AttachRefusalDoesNotTakeTheBitmap)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 2, 32));
    HBITMAP hOther = ::CreateBitmap(1, 1, 1, 32, nullptr);
    // The image already holds a bitmap, so Attach refuses and ownership does not move. The test
    // therefore has to delete hOther itself, or the leak count would fail.
    EXPECT_FALSE(image.Attach(hOther));
    EXPECT_EQ(::GetObjectType(hOther), static_cast<DWORD>(OBJ_BITMAP)) << "still the caller's";
    ::DeleteObject(hOther);
}

TEST_F(CImageTest, BitmapResourceKeepsItsColourTable)
{
    CImage image;
    ASSERT_TRUE(image.LoadFromResource(::GetModuleHandleW(nullptr), IDB_VALUES_INDEX));
    EXPECT_EQ(image.GetBPP(), 8);
    EXPECT_TRUE(image.IsIndexed());
    EXPECT_FALSE(image.HasAlphaChannel());
    EXPECT_EQ(image.GetMaxColorTableEntries(), 256);
    // 4 pixels of 1 byte fill exactly one 4-byte unit, so the rows need no padding.
    EXPECT_EQ(image.GetPitch(), -4);

    // Rows 0 1 2 3 / 3 2 1 0 of black, red, green, blue.
    EXPECT_EQ(*PixelBytes(image, 1, 0), 1);
    // Second row, first pixel: index 3, which the colour table turns into the blue that GetPixel
    // reports below.
    EXPECT_EQ(*PixelBytes(image, 0, 1), 3);
    EXPECT_EQ(image.GetPixel(1, 0), RGB(255, 0, 0));
    EXPECT_EQ(image.GetPixel(0, 1), RGB(0, 0, 255));
    // The width is 4, so x = 4 is the first column outside.
    EXPECT_EQ(image.GetPixel(4, 0), CLR_INVALID);

    RGBQUAD table[4] = {};
    image.GetColorTable(0, 4, table);
    EXPECT_EQ(table[1].rgbRed, 255);
    EXPECT_EQ(table[3].rgbBlue, 255);

    // Recolouring the table recolours the pixels and keeps the indices.
    RGBQUAD yellow = {0, 255, 255, 0};
    // RGBQUAD lists blue first, so {0, 255, 255, 0} is green plus red. One entry is replaced,
    // starting at index 1.
    image.SetColorTable(1, 1, &yellow);
    EXPECT_EQ(image.GetPixel(1, 0), RGB(255, 255, 0));
    EXPECT_EQ(*PixelBytes(image, 1, 0), 1);
}

TEST_F(CImageTest, CreateOrientationAndPixelAccess)
{
    struct OrientationCase { const char* name; int height; int bpp; DWORD flags; int pitch; };
    // The sign of the height picks the orientation and rows are rounded up to 4 bytes: 5 * 3 = 15
    // becomes 16 at 24 bits, and 5 * 1 = 5 becomes 8 at 8 bits.
    const OrientationCase cases[] = {
        {"bottom-up 32", 3, 32, CImage::createAlphaChannel, -20},
        {"top-down 32", -3, 32, 0, 20},
        {"bottom-up 24 pads rows", 3, 24, 0, -16},
        {"top-down 8", -3, 8, 0, 8},
    };
    for (const OrientationCase& c : cases)
    {
        CImage image;
        ASSERT_TRUE(image.Create(5, c.height, c.bpp, c.flags)) << c.name;
        EXPECT_EQ(image.GetHeight(), 3) << c.name;
        EXPECT_EQ(image.GetPitch(), c.pitch) << c.name;
        EXPECT_EQ(image.HasAlphaChannel(), c.flags != 0) << c.name;
        // The 8-bit case is left out because its bytes are table indices, not colour values.
        if (c.bpp >= 24)
        {
            // GDI's idea of (4, 2) and the memory walk by pitch agree.
            image.SetPixel(4, 2, RGB(10, 20, 30));
            const BYTE* p = static_cast<const BYTE*>(image.GetPixelAddress(4, 2));
            ASSERT_NE(p, nullptr) << c.name;
            EXPECT_EQ(p[0], 30) << c.name;
            EXPECT_EQ(p[1], 20) << c.name;
            EXPECT_EQ(p[2], 10) << c.name;
            EXPECT_EQ(p, PixelBytes(image, 4, 2)) << c.name;
        }
        EXPECT_EQ(image.GetPixelAddress(5, 0), nullptr) << c.name;
        if (c.bpp >= 16)
        {
            CImage again;
            // Detach gives up the bitmap and Attach takes it over, so one image owns it at any
            // time.
            ASSERT_TRUE(again.Attach(image.Detach())) << c.name;
            EXPECT_EQ(again.GetPitch(), c.pitch) << c.name << ": Attach finds the orientation";
            EXPECT_EQ(again.GetPixelAddress(4, 2), PixelBytes(again, 4, 2)) << c.name;
            // With 3 rows, a wrong orientation would swap rows 0 and 2, and the 30 written at (4,
            // 2) would not be found here.
            EXPECT_EQ(static_cast<const BYTE*>(again.GetPixelAddress(4, 2))[0], 30) << c.name;
        }
    }

    CImage bad;
    // Refused in turn: a width of zero, a depth of 12 bits, and an alpha channel at 24 bits, where
    // a pixel has no byte for it.
    EXPECT_FALSE(bad.Create(0, 4, 32));
    EXPECT_FALSE(bad.Create(4, 4, 12));
    EXPECT_FALSE(bad.Create(4, 4, 24, CImage::createAlphaChannel));
    EXPECT_TRUE(bad.IsNull());
}

TEST_F(CImageTest, DetachCopyAndSharedDC)
{
    CImage image;
    ASSERT_EQ(image.Load(PicturePath().c_str()), S_OK);

    CImage copy(image);
    EXPECT_NE(static_cast<HBITMAP>(copy), static_cast<HBITMAP>(image));
    ExpectTestPicture(copy);
    // Turns the red pixel green in the copy. The red byte in the original must still be 255, which
    // shared bits would not give.
    copy.SetPixel(kOpaqueRed.x, kOpaqueRed.y, RGB(0, 255, 0));
    EXPECT_EQ(PixelBytes(image, kOpaqueRed.x, kOpaqueRed.y)[2], 255) << "the copy is its own";

    // GetDC counts its users: the second call returns the same DC, and the DC is deleted when the
    // last user releases it.
    HDC hFirst = image.GetDC();
    HDC hSecond = image.GetDC();
    EXPECT_EQ(hFirst, hSecond);
    image.ReleaseDC();
    EXPECT_EQ(::GetObjectType(hFirst), static_cast<DWORD>(OBJ_MEMDC)) << "one user is left";
    image.ReleaseDC();
    EXPECT_EQ(::GetObjectType(hFirst), 0u);
    image.ReleaseDC();   // one too many does nothing

    HBITMAP hBitmap = image.Detach();
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.GetBits(), nullptr);
    CImage other;
    ASSERT_TRUE(other.Attach(hBitmap));
    EXPECT_EQ(other.GetPitch(), -32) << "Attach reads the orientation";
    // Set by hand after Attach, because the shared check below demands an alpha channel.
    EXPECT_TRUE(other.SetHasAlphaChannel(true));
    ExpectTestPicture(other);

    HDC hForgotten = other.GetDC();
    // GDI does not delete a bitmap that is still selected into a DC, so Destroy has to let go of
    // the DC as well.
    other.Destroy();   // a forgotten ReleaseDC does not keep the bitmap alive
    EXPECT_EQ(::GetObjectType(hForgotten), 0u);
    EXPECT_EQ(::GetObjectType(hBitmap), 0u);
}

TEST_F(CImageTest, BlitFormsAndColourKey)
{
    // Source: 4 x 4, left half magenta (the key), right half blue, no alpha.
    CImage source;
    ASSERT_TRUE(source.Create(4, 4, 32));
    {
        CDC* pDC = CDC::FromHandle(source.GetDC());
        pDC->FillSolidRect(0, 0, 4, 4, RGB(0, 0, 255));
        pDC->FillSolidRect(0, 0, 2, 4, RGB(255, 0, 255));
        source.ReleaseDC();
    }
    CImage target;
    ASSERT_TRUE(target.Create(8, 8, 32));
    HDC hDC = target.GetDC();
    CDC* pDC = CDC::FromHandle(hDC);
    // Run before most of the blits, so that pixels left by the previous form cannot satisfy the
    // next check.
    auto clear = [&] { pDC->FillSolidRect(0, 0, 8, 8, RGB(255, 255, 255)); };

    clear();
    // The 4 x 4 source lands on 4 to 7 both ways: its (0, 0) shows at (4, 4), its (3, 3) at (7,
    // 7), and (3, 3) of the target stays white.
    EXPECT_TRUE(source.BitBlt(hDC, 4, 4));
    EXPECT_EQ(pDC->GetPixel(4, 4), RGB(255, 0, 255));
    EXPECT_EQ(pDC->GetPixel(7, 7), RGB(0, 0, 255));
    EXPECT_EQ(pDC->GetPixel(3, 3), RGB(255, 255, 255));

    clear();
    // Takes 2 x 2 pixels from (2, 2) on, which is inside the blue half. Target (2, 2) is just
    // outside the rectangle.
    EXPECT_TRUE(source.BitBlt(hDC, CRect(0, 0, 2, 2), CPoint(2, 2)));
    EXPECT_EQ(pDC->GetPixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pDC->GetPixel(2, 2), RGB(255, 255, 255));

    clear();
    // Twice the size, so target (1, 1) comes from source (0, 0) and target (6, 6) from source (3,
    // 3).
    EXPECT_TRUE(source.StretchBlt(hDC, 0, 0, 8, 8));
    EXPECT_EQ(pDC->GetPixel(1, 1), RGB(255, 0, 255));
    EXPECT_EQ(pDC->GetPixel(6, 6), RGB(0, 0, 255));

    clear();
    EXPECT_FALSE(source.TransparentBlt(hDC, 0, 0, 4, 4)) << "no key given and none set";
    EXPECT_TRUE(source.TransparentBlt(hDC, 0, 0, 4, 4, RGB(255, 0, 255)));
    EXPECT_EQ(pDC->GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(pDC->GetPixel(3, 0), RGB(0, 0, 255));

    clear();
    // Returns the key set before, and CLR_INVALID stands for none. Passing CLR_INVALID further
    // down removes the key again.
    EXPECT_EQ(source.SetTransparentColor(RGB(255, 0, 255)), CLR_INVALID);
    EXPECT_TRUE(source.Draw(hDC, CRect(0, 0, 8, 8)));   // keyed and stretched
    EXPECT_EQ(pDC->GetPixel(1, 1), RGB(255, 255, 255));
    EXPECT_EQ(pDC->GetPixel(6, 1), RGB(0, 0, 255));
    source.SetTransparentColor(CLR_INVALID);
    EXPECT_TRUE(source.Draw(hDC, 0, 0));   // a plain copy
    EXPECT_EQ(pDC->GetPixel(1, 1), RGB(255, 0, 255));

    clear();
    // Without an alpha channel the constant alone decides: blue at 128 over white leaves 255 * 127
    // / 255 = 127 of red and green, and blue stays 255.
    EXPECT_TRUE(source.AlphaBlend(hDC, CRect(0, 0, 4, 4), CRect(0, 0, 4, 4), 128));
    ExpectNear(pDC->GetPixel(3, 0), 127, 127, 255, "constant alpha without an alpha channel");
    target.ReleaseDC();
}

} // namespace
