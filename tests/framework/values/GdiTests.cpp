/*
 * Exercises the framework's GDI wrappers against real GDI objects: which wrapper deletes its
 * handle, how objects move in and out of a device context, and what drawing calls leave on the
 * pixels. Most drawing tests paint into a Canvas, a white bitmap in memory, and read colours back
 * from its bits. WindowDCs paints a real popup window instead, and its static window procedure
 * hands results to the test through static members. Objects put into a DC are taken out again
 * before they are destroyed, because GDI does not reliably delete an object that is still
 * selected.
 */
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Wnd.h"
#include "tests/support/Pump.h"
#include "ValuesTestSupport.h"
#include "ValuesTestsResource.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// A memory DC drawing into a top-down 32-bit DIB whose pixels the test reads.
class Canvas
{
public:
    Canvas(int cx, int cy) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = cx;
        // A negative height stores the top row first, so At can find a pixel at y * m_cx + x
        // without flipping y.
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        // The pixel memory belongs to the DIB section, so m_pBits is valid only while m_bitmap
        // holds this handle.
        m_bitmap.Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0));
        m_pBits = static_cast<DWORD*>(pBits);
        m_dc.CreateCompatibleDC(nullptr);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        // The raw handle is copied so that the destructor does not depend on the borrowed wrapper
        // in m_pOld still existing.
        m_hOld = m_pOld ? m_pOld->m_hObject : nullptr;
        m_dc.FillSolidRect(0, 0, cx, cy, kWhite);
    }
    // Puts the DC's first bitmap back before the members go. m_dc is declared after m_bitmap and
    // so is destroyed before it.
    ~Canvas() { m_dc.SelectObject(m_hOld); }

    CDC& dc() { return m_dc; }
    // GDI may batch drawing calls, so the flush must come before the read or the bits could be
    // stale. Coordinates are not range-checked; callers stay inside the canvas.
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        // Rows of 32-bit pixels need no padding, so one row is exactly m_cx DWORDs.
        DWORD p = m_pBits[y * m_cx + x];
        // A DIB pixel is 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so red and blue trade places.
        // Pure blue is stored as 0x000000FF and comes back as RGB(0, 0, 255), which is 0x00FF0000.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    int CountNot(COLORREF background) const
    {
        int n = 0;
        // Each comparison adds 0 or 1. Callers use the total as a rough measure of ink where exact
        // glyph shapes are unknown.
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                n += At(x, y) != background;
        return n;
    }

    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;

private:
    int m_cx, m_cy;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

class GdiObjects : public GdiLeakTest
{
protected:
    // Runs once, ahead of the first test's own SetUp, so the cached fonts exist before that test
    // starts. The font made here is deleted on return.
    static void SetUpTestSuite()
    {
        // Wine keeps the first fonts of a face in a cache of its own.
        CFont font;
        font.CreatePointFont(90, L"Tahoma");
    }
};

TEST_F(GdiObjects, TheLeakCounterSeesObjects)
{
    // Guards the fixture itself: a counter that never moves would pass any leak.
    DWORD nBefore = GdiObjectCount();
    HBRUSH h = ::CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_EQ(GdiObjectCount(), nBefore + 1);
    ::DeleteObject(h);
    EXPECT_EQ(GdiObjectCount(), nBefore);
}

// One way for a wrapper to come by a handle. Returning the base pointer lets a single loop treat
// pens, fonts and regions alike.
struct OwnershipCase
{
    const char* name;
    std::function<std::unique_ptr<CGdiObject>()> create;
};

TEST_F(GdiObjects, WhatAnObjectCreatesOrAttachesItDeletes)
{
    // The first five entries create the handle through the wrapper; the last hands over one made
    // by the raw API. Both routes must end in ownership.
    const OwnershipCase cases[] = {
        {"pen", [] { auto p = std::make_unique<CPen>(); p->CreatePen(PS_SOLID, 1, 0); return std::unique_ptr<CGdiObject>(std::move(p)); }},
        {"brush", [] { auto p = std::make_unique<CBrush>(); p->CreateSolidBrush(0); return std::unique_ptr<CGdiObject>(std::move(p)); }},
        {"font", [] { auto p = std::make_unique<CFont>(); p->CreatePointFont(90, L"Tahoma"); return std::unique_ptr<CGdiObject>(std::move(p)); }},
        {"bitmap", [] { auto p = std::make_unique<CBitmap>(); p->CreateBitmap(4, 4, 1, 32, nullptr); return std::unique_ptr<CGdiObject>(std::move(p)); }},
        {"region", [] { auto p = std::make_unique<CRgn>(); p->CreateRectRgn(0, 0, 5, 5); return std::unique_ptr<CGdiObject>(std::move(p)); }},
        {"attached", [] { auto p = std::make_unique<CBrush>(); p->Attach(::CreateSolidBrush(0)); return std::unique_ptr<CGdiObject>(std::move(p)); }},
    };
    for (const OwnershipCase& c : cases)
    {
        auto p = c.create();
        HGDIOBJ h = p->m_hObject;
        // A null handle also has object type 0, so without this stop a failed create would satisfy
        // the final check.
        ASSERT_NE(h, nullptr) << c.name;
        EXPECT_TRUE(p->IsOwned()) << c.name;
        EXPECT_NE(::GetObjectType(h), 0u) << c.name;
        // The handle value was copied beforehand because the wrapper is gone after this.
        // GetObjectType returns 0 for a handle that no longer names an object.
        p.reset();
        EXPECT_EQ(::GetObjectType(h), 0u) << c.name << " was not deleted";
    }
}

TEST_F(GdiObjects, DetachAndBorrowedWrappersLeaveTheHandle)
{
    HBRUSH hBrush = nullptr;
    {
        CBrush brush(RGB(9, 9, 9));
        // Detach empties the wrapper and passes the duty to delete on to the test, which calls the
        // raw DeleteObject further down.
        hBrush = static_cast<HBRUSH>(brush.Detach());
        EXPECT_EQ(brush.m_hObject, nullptr);
    }
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH)) << "detached handles survive";

    CBrush* pTemp = CBrush::FromHandle(hBrush);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp, CBrush::FromHandle(hBrush)) << "one wrapper per handle and thread";
    EXPECT_FALSE(pTemp->IsOwned());
    EXPECT_TRUE(pTemp->DeleteObject()) << "a borrowed handle is only dropped";
    // This ends the life of temporary wrappers, so pTemp must not be used from here on; only the
    // raw handle is.
    Trellis::FreeTemporaryObjects();
    EXPECT_EQ(::GetObjectType(hBrush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(CGdiObject::FromHandle(nullptr), nullptr);
    ::DeleteObject(hBrush);

    // Stock objects belong to the system, so a wrapper letting go of one must leave it usable for
    // everybody else.
    CGdiObject stock;
    ASSERT_TRUE(stock.CreateStockObject(WHITE_BRUSH));
    stock.DeleteObject();
    EXPECT_EQ(::GetObjectType(::GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH));
}

TEST_F(GdiObjects, CreateOnAHeldObjectFailsAndKeepsIt)
{
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 1, 1)));
    HGDIOBJ hFirst = brush.m_hObject;
    // Both refusals, for a new brush and for a ready-made handle, must leave the first handle in
    // place. A silent replacement would lose the only reference to it.
    EXPECT_FALSE(brush.CreateSolidBrush(RGB(2, 2, 2)));
    EXPECT_FALSE(brush.Attach(::GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(brush.m_hObject, hFirst);
    LOGBRUSH lb = {};
    // The result is the number of bytes written. Reading the colour back shows that the brush
    // itself is still the first one.
    ASSERT_EQ(brush.GetLogBrush(&lb), static_cast<int>(sizeof(lb)));
    EXPECT_EQ(lb.lbColor, RGB(1, 1, 1));

    CRgn rgn;
    ASSERT_TRUE(rgn.CreateRectRgn(0, 0, 1, 1));
    EXPECT_FALSE(rgn.CreateRectRgn(0, 0, 2, 2)) << "a region must be empty before it is made";
    EXPECT_TRUE(brush.DeleteObject());
    EXPECT_FALSE(brush.DeleteObject()) << "nothing left to delete";
    // Deleting leaves the wrapper empty rather than spent, so the same object can create again.
    EXPECT_TRUE(brush.CreateSolidBrush(RGB(3, 3, 3)));
}

TEST_F(GdiObjects, FontsKeepWhatTheyWereMadeWith)
{
    CFont point;
    ASSERT_TRUE(point.CreatePointFont(120, L"Tahoma"));
    LOGFONTW lf = {};
    ASSERT_GT(point.GetLogFont(&lf), 0);
    HDC hScreen = ::GetDC(nullptr);
    // Point sizes are given in tenths, and 720 is 72 points per inch times ten. At 96 dpi, 120
    // gives -(120 * 96 / 720) = -16; the minus sign asks for character height rather than cell
    // height.
    const int nExpected = -::MulDiv(120, ::GetDeviceCaps(hScreen, LOGPIXELSY), 720);
    ::ReleaseDC(nullptr, hScreen);
    EXPECT_EQ(lf.lfHeight, nExpected);
    EXPECT_STREQ(lf.lfFaceName, L"Tahoma");

    CFont song;
    // Unlike CreatePointFont, the height here is already in logical units and must come back
    // unscaled.
    ASSERT_TRUE(song.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, GB2312_CHARSET,
                                OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH, L"宋体"));
    ASSERT_GT(song.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, L"宋体");

    CFont copy;
    // lf now holds what was read back from song. The copy needs a handle of its own, since each
    // wrapper deletes the one it holds.
    ASSERT_TRUE(copy.CreateFontIndirect(&lf));
    EXPECT_NE(copy.m_hObject, song.m_hObject);
}

TEST_F(GdiObjects, BitmapsFromTheResourceChain)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(IDB_VALUES_INDEX));
    BITMAP bm = {};
    ASSERT_TRUE(bmp.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, 4);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_TRUE(bmp.GetSize() == CSize(4, 2));

    CBitmap missing;
    // A failed load leaves the wrapper empty, and asking an empty bitmap for its size gives zeros.
    EXPECT_FALSE(missing.LoadBitmap(9999));
    EXPECT_EQ(missing.m_hObject, nullptr);
    EXPECT_TRUE(missing.GetSize() == CSize(0, 0));
}

TEST_F(GdiObjects, RegionsCombineAndComeFromAColourKey)
{
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 0, 30, 10);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), ERROR) << "the target must exist";
    // An empty region is enough as a target, because CombineRgn replaces its contents.
    both.CreateRectRgn(0, 0, 0, 0);
    // Two separate squares cannot be one rectangle, hence COMPLEXREGION. x = 15 falls in the gap
    // between 10 and 20, yet the bounding box spans it.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(5, 5));
    EXPECT_FALSE(both.PtInRegion(15, 5));
    EXPECT_TRUE(both.PtInRegion(CPoint(29, 9)));
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_TRUE(box == CRect(0, 0, 30, 10));
    // Only RGN_COPY works with a single source, so RGN_AND without a second region is an error.
    EXPECT_EQ(both.CombineRgn(&a, nullptr, RGN_AND), ERROR);

    CRgn round;
    ASSERT_TRUE(round.CreateRoundRectRgn(0, 0, 40, 40, 20, 20));
    // The 20 by 20 corner ellipse has radius 10 and its centre at (10, 10). The point (0, 0) is
    // about 14 away, so it is cut off.
    EXPECT_FALSE(round.PtInRegion(0, 0)) << "a rounded corner is outside";
    EXPECT_TRUE(round.PtInRegion(20, 20));

    // Index bitmap rows: 0 1 2 3 / 3 2 1 0 (black, red, green, blue). Key red.
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(IDB_VALUES_INDEX));
    CRgn keyed;
    ASSERT_TRUE(keyed.CreateFromBitmap(bmp, RGB(255, 0, 0)));
    // True where the pixel differs from the key. The rows mirror each other, putting the holes at
    // x = 1 and then x = 2, so reading the bitmap upside down would fail.
    const bool inside[2][4] = {{true, false, true, true}, {true, true, false, true}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(keyed.PtInRegion(x, y) != FALSE, inside[y][x]) << x << "," << y;

    CBitmap allKey;
    allKey.CreateBitmap(3, 3, 1, 32, nullptr);   // all black
    CRgn none;
    ASSERT_TRUE(none.CreateFromBitmap(allKey, RGB(0, 0, 0)));
    // When every pixel matches the key, the call still succeeds and yields an existing region with
    // no area.
    EXPECT_EQ(none.GetRgnBox(&box), NULLREGION);
}

class DrawingDC : public GdiLeakTest
{
};

TEST_F(DrawingDC, SelectObjectHandsBackThePreviousObject)
{
    Canvas canvas(8, 8);
    ASSERT_NE(canvas.m_pOld, nullptr);
    EXPECT_EQ(canvas.m_pOld->GetObjectType(), static_cast<UINT>(OBJ_BITMAP));
    // The DC's original bitmap comes back in a borrowed wrapper, so dropping that wrapper must not
    // delete it.
    EXPECT_FALSE(canvas.m_pOld->IsOwned());

    CFont font;
    font.CreatePointFont(100, L"Tahoma");
    CFont* pOldFont = canvas.dc().SelectObject(&font);
    ASSERT_NE(pOldFont, nullptr);
    // Handles are compared, not pointers, so the check holds whichever wrapper object is returned.
    EXPECT_EQ(canvas.dc().GetCurrentFont()->m_hObject, font.m_hObject);
    CFont* pMine = canvas.dc().SelectObject(pOldFont);
    EXPECT_EQ(pMine->m_hObject, font.m_hObject);

    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* pOldPen = canvas.dc().SelectObject(&pen);
    ASSERT_NE(pOldPen, nullptr);
    EXPECT_EQ(canvas.dc().GetCurrentPen()->m_hObject, pen.m_hObject);
    canvas.dc().SelectObject(pOldPen);

    // The cast picks the brush overload. Selecting nothing returns null.
    EXPECT_EQ(canvas.dc().SelectObject(static_cast<CBrush*>(nullptr)), nullptr);
    EXPECT_NE(canvas.dc().SelectStockObject(NULL_BRUSH), nullptr);
}

TEST_F(DrawingDC, FillsFramesAndEdgesLandOnThePixels)
{
    Canvas canvas(20, 20);
    CDC& dc = canvas.dc();
    // An unusual background colour makes it visible if the fill fails to put the old one back.
    dc.SetBkColor(RGB(7, 7, 7));
    dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(7, 7, 7)) << "FillSolidRect restores the background colour";
    EXPECT_EQ(canvas.At(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(9, 9), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(10, 10), kWhite);

    // The arguments are position and size, so the frame covers 10 to 19 both ways. Where the two
    // colours meet, at the top-right and bottom-left corners, the second one wins.
    dc.Draw3dRect(10, 10, 10, 10, RGB(0, 255, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 255, 0));   // top-left corner
    EXPECT_EQ(canvas.At(15, 10), RGB(0, 255, 0));   // top edge
    EXPECT_EQ(canvas.At(10, 15), RGB(0, 255, 0));   // left edge
    EXPECT_EQ(canvas.At(19, 10), RGB(0, 0, 255));   // top-right corner
    EXPECT_EQ(canvas.At(10, 19), RGB(0, 0, 255));   // bottom-left corner
    EXPECT_EQ(canvas.At(19, 19), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(15, 15), kWhite);           // inside untouched

    CBrush brush(RGB(0, 0, 0));
    dc.FrameRect(CRect(0, 10, 10, 20), &brush);
    EXPECT_EQ(canvas.At(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(canvas.At(5, 15), kWhite);
    dc.FillRect(CRect(2, 12, 4, 14), &brush);
    EXPECT_EQ(canvas.At(3, 13), RGB(0, 0, 0));
}

TEST_F(DrawingDC, LinesShapesAndSavedStates)
{
    Canvas canvas(30, 30);
    CDC& dc = canvas.dc();
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.MoveTo(0, 5);
    dc.LineTo(10, 5);
    // LineTo moves the current position to the end point even though that pixel stays unpainted.
    EXPECT_TRUE(dc.GetCurrentPosition() == CPoint(10, 5));
    EXPECT_EQ(canvas.At(0, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(9, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(10, 5), kWhite) << "the end point is not drawn";

    CBrush brush(RGB(255, 0, 0));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(canvas.At(10, 10), RGB(0, 0, 255));   // outline in the pen
    EXPECT_EQ(canvas.At(15, 15), RGB(255, 0, 0));   // inside in the brush
    // The slanted side runs along x + y = 49. (22, 22) sums to 44 and is inside; (28, 28) sums to
    // 56 and is outside.
    const POINT tri[3] = {{20, 20}, {29, 20}, {20, 29}};
    dc.Polygon(tri, 3);
    EXPECT_EQ(canvas.At(22, 22), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(28, 28), kWhite);
    dc.RoundRect(CRect(0, 20, 10, 30), CPoint(6, 6));
    EXPECT_EQ(canvas.At(5, 25), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(0, 20), kWhite) << "rounded corner";

    int nSaved = dc.SaveDC();
    ASSERT_NE(nSaved, 0);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SelectStockObject(BLACK_PEN);
    // One restore must undo both changes made since SaveDC, the text colour and the selected pen.
    EXPECT_TRUE(dc.RestoreDC(nSaved));
    EXPECT_NE(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetCurrentPen()->m_hObject, pen.m_hObject);

    // brush and pen are destroyed before canvas, while its DC still exists, so they have to be
    // deselected here.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

TEST_F(DrawingDC, TextIsMeasuredAndDrawn)
{
    Canvas canvas(120, 40);
    CDC& dc = canvas.dc();
    CFont font;
    font.CreatePointFont(120, L"Tahoma");
    CFont* pOld = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));

    const CString text(L"Hall 大厅");
    CSize size = dc.GetTextExtent(text);
    EXPECT_GT(size.cx, 20);
    EXPECT_GT(size.cy, 8);
    // A length of -1 means the text runs to its terminating null.
    EXPECT_TRUE(dc.GetTextExtent(L"Hall 大厅", -1) == size);
    EXPECT_LT(dc.GetTextExtent(L"Hall", 4).cx, size.cx);

    CRect rc(0, 0, 120, 40);
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    EXPECT_GT(dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
    int nInk = canvas.CountNot(kWhite);
    EXPECT_GT(nInk, 20);
    EXPECT_EQ(canvas.At(0, 0), kWhite);

    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and writes the needed size into calc instead.
    dc.DrawText(L"Hall", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Width(), dc.GetTextExtent(L"Hall", 4).cx);

    // Wipes the earlier text so that the next count sees only what TextOut draws.
    dc.FillSolidRect(&rc, kWhite);
    EXPECT_TRUE(dc.TextOut(2, 2, CString(L"文字")));
    EXPECT_GT(canvas.CountNot(kWhite), 10);

    CRect ellipsis(0, 0, 30, 20);
    CString longText(L"a text far too long for thirty pixels");
    // DT_MODIFYSTRING asks Windows to write the shortened text back into the buffer it was given;
    // that write must not reach the CString.
    dc.DrawText(longText, &ellipsis, DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_SINGLELINE);
    EXPECT_STREQ(longText, L"a text far too long for thirty pixels")
        << "the caller's text is never written into";
    dc.SelectObject(pOld);
}

TEST_F(DrawingDC, BlitsBetweenDCs)
{
    Canvas src(4, 4), dst(8, 8);
    src.dc().FillSolidRect(0, 0, 4, 4, RGB(0, 0, 255));
    src.dc().FillSolidRect(0, 0, 2, 2, RGB(255, 0, 255));   // key colour

    EXPECT_TRUE(dst.dc().BitBlt(0, 0, 4, 4, &src.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 255));
    EXPECT_EQ(dst.At(3, 3), RGB(0, 0, 255));

    // The source square starting at (2, 2) is wholly blue, so the stretched copy must also cover
    // the key colour left at (0, 0).
    EXPECT_TRUE(dst.dc().StretchBlt(0, 0, 8, 8, &src.dc(), 2, 2, 2, 2, SRCCOPY));
    EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(dst.At(7, 7), RGB(0, 0, 255));

    dst.dc().FillSolidRect(0, 0, 8, 8, kWhite);
    EXPECT_TRUE(dst.dc().TransparentBlt(0, 0, 4, 4, &src.dc(), 0, 0, 4, 4, RGB(255, 0, 255)));
    EXPECT_EQ(dst.At(0, 0), kWhite) << "key pixels leave the target";
    EXPECT_EQ(dst.At(3, 3), RGB(0, 0, 255));

    dst.dc().FillSolidRect(0, 0, 8, 8, kWhite);
    // A constant alpha of 128 with no per-pixel alpha. Blue over white leaves red at 255 * 127 /
    // 255 = 127 and blue at 255; the tolerance of 2 allows for rounding.
    BLENDFUNCTION half = {AC_SRC_OVER, 0, 128, 0};
    EXPECT_TRUE(dst.dc().AlphaBlend(0, 0, 4, 4, &src.dc(), 0, 0, 4, 4, half));
    COLORREF c = dst.At(3, 3);
    EXPECT_NEAR(GetRValue(c), 127, 2);
    EXPECT_NEAR(GetBValue(c), 255, 2);

    EXPECT_FALSE(dst.dc().TransparentBlt(0, 0, 4, 4, nullptr, 0, 0, 4, 4, 0));
}

TEST_F(DrawingDC, TemporaryAndAttachedDCs)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    CDC* pTemp = CDC::FromHandle(hDC);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp, CDC::FromHandle(hDC));
    EXPECT_EQ(pTemp->GetSafeHdc(), hDC);
    Trellis::FreeTemporaryObjects();
    EXPECT_EQ(::GetObjectType(hDC), static_cast<DWORD>(OBJ_MEMDC)) << "a temporary DC only borrows";
    {
        CDC dc;
        EXPECT_TRUE(dc.Attach(hDC));
        EXPECT_FALSE(dc.CreateCompatibleDC(nullptr)) << "already holds a DC";
    }
    EXPECT_EQ(::GetObjectType(hDC), 0u) << "an attached DC is deleted with its object";

    HDC hKept = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // After Detach the DC outlives its object, so the test has to delete it by hand.
        hKept = dc.Detach();
    }
    EXPECT_EQ(::GetObjectType(hKept), static_cast<DWORD>(OBJ_MEMDC));
    ::DeleteDC(hKept);
    EXPECT_EQ(CDC::FromHandle(nullptr), nullptr);
}

// Window DCs on a real window.
class WindowDCs : public GdiLeakTest
{
protected:
    // A window procedure has no fixture object to write to, so it reports through the static
    // members.
    static LRESULT CALLBACK Proc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg == WM_PAINT)
        {
            CWnd wnd;
            wnd.m_hWnd = hWnd;
            {
                // The inner scope ends the paint while wnd still holds the window handle.
                CPaintDC dc(&wnd);
                s_bPaintDC = dc.m_hDC != nullptr;
                s_rcPaint = dc.m_ps.rcPaint;
                dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(0, 128, 0));
            }
            // wnd only borrowed the window, so it is emptied before its destructor runs.
            wnd.m_hWnd = nullptr;
            ++s_nPaints;
            return 0;
        }
        return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TrellisValuesPaint";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"paint", WS_POPUP | WS_VISIBLE, 0, 0,
                                   60, 40, nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(m_hWnd, nullptr);
        Pump();
        ::ReleaseDC(m_hWnd, ::GetDC(m_hWnd));   // the window's first DCs are cached
        ::ReleaseDC(m_hWnd, ::GetWindowDC(m_hWnd));
        // The base set-up comes last, so the window, its first paint and its cached DCs already
        // exist when it runs.
        GdiLeakTest::SetUp();
    }
    void TearDown() override
    {
        // Mirrors SetUp: the base check runs while the window still exists, and only then is the
        // window destroyed.
        GdiLeakTest::TearDown();
        ::DestroyWindow(m_hWnd);
    }
    static void Pump() { KivTest::DispatchPending(); }

    HWND m_hWnd = nullptr;
    static inline bool s_bPaintDC = false;
    static inline RECT s_rcPaint = {};
    static inline int s_nPaints = 0;
};

TEST_F(WindowDCs, PaintClientAndWindowDCs)
{
    // Showing the window may already have painted it, so the count starts again. UpdateWindow
    // sends WM_PAINT straight to Proc, so the results are ready when it returns.
    s_nPaints = 0;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
    EXPECT_EQ(s_nPaints, 1);
    EXPECT_TRUE(s_bPaintDC);
    EXPECT_TRUE(CRect(s_rcPaint) == CRect(0, 0, 60, 40));
    EXPECT_FALSE(::GetUpdateRect(m_hWnd, nullptr, FALSE)) << "CPaintDC validated the window";

    CWnd wnd;
    wnd.m_hWnd = m_hWnd;
    {
        // The scope releases the DC before wnd gives up its handle at the end of the test.
        CClientDC dc(&wnd);
        ASSERT_NE(dc.m_hDC, nullptr);
        EXPECT_EQ(::WindowFromDC(dc.m_hDC), m_hWnd);
        dc.FillSolidRect(0, 0, 10, 10, RGB(255, 0, 0));
        EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    }
    {
        CWindowDC dc(&wnd);
        ASSERT_NE(dc.m_hDC, nullptr);
        CRect clip;
        dc.GetClipBox(&clip);
        EXPECT_GE(clip.Width(), 60);
    }
    {
        CClientDC screen(nullptr);
        EXPECT_NE(screen.m_hDC, nullptr) << "no window: the screen";
    }
    wnd.m_hWnd = nullptr;
}

} // namespace
