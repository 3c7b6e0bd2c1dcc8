// The scoped selection and the double-buffered paint: what every control that draws uses.
#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/framework/Gdi.h"
#include "platform/framework/Wnd.h"
#include "ValuesTestSupport.h"

namespace {

// Red, green and blue differ from one another in each of the three colours below, so a mix-up of
// channels would fail the comparisons.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(220, 20, 30);
const COLORREF kBlue = RGB(20, 40, 200);
const COLORREF kMark = RGB(10, 180, 60);

// A memory DC over a white top-down 32-bit DIB, as a target the test can read back.
class Target
{
public:
    // The bitmap has to be in the DC before the fill, since a new memory DC has only a one-pixel
    // bitmap. The pixel memory belongs to the bitmap and is valid only as long as that exists.
    Target(int cx, int cy) : m_cx(cx)
    {
        void* pBits = nullptr;
        m_hBitmap = CreateTopDownDib(cx, cy, 32, &pBits);
        m_pBits = static_cast<const DWORD*>(pBits);
        m_hDC = ::CreateCompatibleDC(nullptr);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        RECT rc = {0, 0, cx, cy};
        ::FillRect(m_hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    // The old bitmap goes back in first, because a bitmap cannot be deleted while a DC holds it.
    ~Target()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteDC(m_hDC);
        ::DeleteObject(m_hBitmap);
    }
    // A copy would release the same handles a second time.
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;

    HDC Hdc() const { return m_hDC; }
    HBITMAP Bitmap() const { return m_hBitmap; }
    // GDI may hold drawing calls back, so they are flushed before the memory is read. The DIB
    // keeps red in the high byte and COLORREF keeps it in the low one: kRed is stored as
    // 0x00DC141E and comes back as RGB(220, 20, 30).
    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        // Rows run from the top down, and at 32 bits they have no padding, so a row is m_cx values
        // long. In a target 40 wide, (5, 7) is at 7 * 40 + 5 = 285.
        const DWORD p = m_pBits[y * m_cx + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

private:
    int m_cx;
    HBITMAP m_hBitmap = nullptr;
    const DWORD* m_pBits = nullptr;
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// ---- Scoped selection

struct ObjectKind
{
    const char* pszName;
    UINT uType;   // for GetCurrentObject
    std::function<HGDIOBJ(int)> make;   // a distinct object per seed
};

// Made from the screen's DC, since a bitmap compatible with a fresh memory DC would be monochrome.
// The seed is not needed: each call gives a new bitmap.
HGDIOBJ MakeBitmap(int)
{
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 4, 4);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

// googletest finds this by its name and argument type and prints the kind's name in place of the
// raw bytes of the structure.
void PrintTo(const ObjectKind& kind, std::ostream* os)
{
    *os << kind.pszName;
}

// The kinds that SelectObject swaps for the previous object of the same kind. A region behaves
// differently and has its case further down.
const ObjectKind kKinds[] = {
    {"Pen", OBJ_PEN, [](int n) -> HGDIOBJ { return ::CreatePen(PS_SOLID, 1 + n, RGB(n, 2, 3)); }},
    {"Brush", OBJ_BRUSH, [](int n) -> HGDIOBJ { return ::CreateSolidBrush(RGB(n, 20, 30)); }},
    {"Font", OBJ_FONT,
     [](int n) -> HGDIOBJ {
         return ::CreateFontW(-10 - n, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Tahoma");
     }},
    {"Bitmap", OBJ_BITMAP, MakeBitmap},
};

// Runs each test once per kind, with a DC of its own and two objects to select. The base SetUp
// comes first and the base TearDown last, so everything created here lies between them.
class ScopedSelectKinds : public GdiLeakTest, public ::testing::WithParamInterface<ObjectKind>
{
protected:
    void SetUp() override
    {
        GdiLeakTest::SetUp();
        m_hDC = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(m_hDC, nullptr);
        for (int i = 0; i < 2; ++i)
        {
            m_hObject[i] = GetParam().make(i);
            ASSERT_NE(m_hObject[i], nullptr);
        }
        // Read before a test selects anything: this is what the DC has to hold again at the end.
        m_hBefore = Current();
    }
    void TearDown() override
    {
        // Has to be asked while the DC still exists. The DC is then deleted before the objects,
        // because GDI does not delete a pen, brush or bitmap properly while it is selected.
        EXPECT_EQ(Current(), m_hBefore) << "the DC ends with what it had";
        ::DeleteDC(m_hDC);
        for (HGDIOBJ h : m_hObject)
            ::DeleteObject(h);
        GdiLeakTest::TearDown();
    }
    HGDIOBJ Current() const { return ::GetCurrentObject(m_hDC, GetParam().uType); }

    HDC m_hDC = nullptr;
    HGDIOBJ m_hObject[2] = {};
    HGDIOBJ m_hBefore = nullptr;
};

// The basic promise: the constructor selects and remembers, and the destructor puts back.
// IsSelected and GetPrevious are read inside the scope, where they still have a meaning.
TEST_P(ScopedSelectKinds, TheEndPutsBackWhatTheSelectReplaced)
{
    {
        CScopedSelect select(m_hDC, m_hObject[0]);
        EXPECT_TRUE(select.IsSelected());
        EXPECT_EQ(Current(), m_hObject[0]);
        EXPECT_EQ(select.GetPrevious(), m_hBefore);
    }
    EXPECT_EQ(Current(), m_hBefore);
}

TEST_P(ScopedSelectKinds, NestedScopesUnwindInOrder)
{
    {
        CScopedSelect outer(m_hDC, m_hObject[0]);
        {
            // Its previous object is the outer scope's one. C++ destroys the inner object first,
            // so the DC steps back from 1 to 0 and then to its starting object.
            CScopedSelect inner(m_hDC, m_hObject[1]);
            EXPECT_EQ(Current(), m_hObject[1]);
        }
        EXPECT_EQ(Current(), m_hObject[0]) << "the inner scope puts back the outer's object";
    }
    EXPECT_EQ(Current(), m_hBefore);
}

TEST_P(ScopedSelectKinds, ASecondSelectStillEndsWithTheFirstPrevious)
{
    {
        CScopedSelect select(m_hDC, m_hObject[0]);
        // Only the first select records the previous object. If this one recorded it too, the
        // scope would end with m_hObject[0] still in the DC, and that object could not be deleted.
        EXPECT_TRUE(select.Select(m_hObject[1]));
        EXPECT_EQ(Current(), m_hObject[1]);
        EXPECT_EQ(select.GetPrevious(), m_hBefore) << "not the object of the first select";
    }
    EXPECT_EQ(Current(), m_hBefore);
}

// The generator names each run after its kind, as in TheEndPutsBackWhatTheSelectReplaced/Pen.
// googletest wants such names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Objects, ScopedSelectKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<ObjectKind>& info) { return std::string(info.param.pszName); });

// Two DCs and two pens, for the tests in which a selection changes its owner or its DC.
class ScopedSelect : public GdiLeakTest
{
protected:
    void SetUp() override
    {
        GdiLeakTest::SetUp();
        // Taken by reference, so that the new handles are stored in the member array.
        for (HDC& hDC : m_hDC)
            hDC = ::CreateCompatibleDC(nullptr);
        m_hPen[0] = ::CreatePen(PS_SOLID, 2, kRed);
        m_hPen[1] = ::CreatePen(PS_SOLID, 3, kBlue);
        m_hBefore = Pen(0);
    }
    void TearDown() override
    {
        for (HDC hDC : m_hDC)
            ::DeleteDC(hDC);
        for (HPEN hPen : m_hPen)
            ::DeleteObject(hPen);
        GdiLeakTest::TearDown();
    }
    HGDIOBJ Pen(int nDC) const { return ::GetCurrentObject(m_hDC[nDC], OBJ_PEN); }

    HDC m_hDC[2] = {};
    HPEN m_hPen[2] = {};
    HGDIOBJ m_hBefore = nullptr;   // the same stock pen in both DCs
};

TEST_F(ScopedSelect, AMovedSelectionIsPutBackOnceByItsNewOwner)
{
    {
        // Held by pointer so that the test can destroy the moved-from object while the new owner
        // still lives. Two locals would go in the opposite order.
        auto pFirst = std::make_unique<CScopedSelect>(m_hDC[0], m_hPen[0]);
        CScopedSelect taken(std::move(*pFirst));
        EXPECT_FALSE(pFirst->IsSelected());
        pFirst.reset();
        EXPECT_EQ(Pen(0), m_hPen[0]) << "the moved-from object puts nothing back";
        EXPECT_TRUE(taken.IsSelected());

        // An early restore also ends the duty to restore: the destructor must not act again. The
        // pen selected by hand below would be lost if it did.
        taken.Restore();
        EXPECT_EQ(Pen(0), m_hBefore);
        EXPECT_FALSE(taken.IsSelected());
        // Selected by hand after the restore: the end of the scope must leave it alone.
        ::SelectObject(m_hDC[0], m_hPen[1]);
    }
    EXPECT_EQ(Pen(0), m_hPen[1]) << "a restored selection is not put back twice";
    ::SelectObject(m_hDC[0], m_hBefore);
}

TEST_F(ScopedSelect, AssigningRestoresTheOldSelectionAndTakesTheNew)
{
    {
        CScopedSelect select;
        EXPECT_FALSE(select.IsSelected());
        // An object made without a DC refuses and stays empty, and it can still be given a
        // selection by assignment.
        EXPECT_FALSE(select.Select(m_hPen[0])) << "no DC to select into";

        select = CScopedSelect(m_hDC[0], m_hPen[0]);
        EXPECT_EQ(Pen(0), m_hPen[0]);

        // The assignment has two duties: undo the selection in the first DC and take over the one
        // in the second. The temporary on the right must then end without putting anything back.
        select = CScopedSelect(m_hDC[1], m_hPen[1]);
        EXPECT_EQ(Pen(0), m_hBefore) << "the first DC got its pen back at the assignment";
        EXPECT_EQ(Pen(1), m_hPen[1]);
        // The first DC is no longer this object's: what happens there stays.
        ::SelectObject(m_hDC[0], m_hPen[0]);
    }
    EXPECT_EQ(Pen(1), m_hBefore) << "the second DC got its pen back at the end";
    EXPECT_EQ(Pen(0), m_hPen[0]);
    ::SelectObject(m_hDC[0], m_hBefore);
}

TEST_F(ScopedSelect, NothingIsSelectedWithoutADcAnObjectOrForARegion)
{
    // Plays two parts: the object of the region case, and the region GetClipRgn would copy into.
    // GetClipRgn answers 0 if the DC has no clip region, and nothing is copied then.
    HRGN hRegion = ::CreateRectRgn(0, 0, 2, 2);
    // Created and deleted at once, to get a handle that was valid and no longer is.
    HPEN hDeleted = ::CreatePen(PS_SOLID, 1, kMark);
    ::DeleteObject(hDeleted);
    const struct
    {
        const char* pszCase;
        HDC hDC;
        HGDIOBJ hObject;
    } cases[] = {
        {"no DC", nullptr, m_hPen[0]},
        {"no object", m_hDC[0], nullptr},
        {"a region (its select answers a type, not a region)", m_hDC[0], hRegion},
        {"a deleted object", m_hDC[0], hDeleted},
    };
    for (const auto& c : cases)
    {
        {
            CScopedSelect select(c.hDC, c.hObject);
            // SelectObject answers a region with a small code in place of a previous object.
            // Treating that code as a handle would later try to select it, so a region has to be
            // refused.
            EXPECT_FALSE(select.IsSelected()) << c.pszCase;
            EXPECT_EQ(Pen(0), m_hBefore) << c.pszCase;
            EXPECT_EQ(::GetClipRgn(m_hDC[0], hRegion), 0) << c.pszCase << ": no clip region was set";
        }
        EXPECT_EQ(Pen(0), m_hBefore) << c.pszCase;
    }
    // A typed null pointer picks the constructor that takes a CDC*; the cases above go through the
    // one that takes an HDC.
    CDC* pNoDC = nullptr;
    CScopedSelect none(pNoDC, m_hPen[0]);
    EXPECT_FALSE(none.IsSelected());
    ::DeleteObject(hRegion);
}

TEST_F(ScopedSelect, TakesTheFrameworkWrappers)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen pen(PS_SOLID, 1, kRed);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    {
        // Passes the wrappers as they are. They are declared before the selections and outlive
        // them, so both are out of the DC before they are destroyed.
        CScopedSelect selectPen(&dc, pen);
        CScopedSelect selectFont(&dc, font);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen.GetSafeHandle());
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font.GetSafeHandle());
    }
    EXPECT_NE(::GetCurrentObject(dc, OBJ_PEN), pen.GetSafeHandle());
    EXPECT_NE(::GetCurrentObject(dc, OBJ_FONT), font.GetSafeHandle());
}

// ---- Double-buffered paint over a given DC

class BufferOverDC : public GdiLeakTest
{
};

TEST_F(BufferOverDC, DrawsInTheAreasOwnCoordinatesAndLandsInTheAreaAtTheEnd)
{
    // The area is deliberately off the origin and smaller than the target, so that a wrong offset
    // or size shows in the probes.
    Target target(40, 30);
    const CRect rcArea(5, 7, 25, 17);
    {
        CBufferDC buffer(target.Hdc(), rcArea);
        ASSERT_TRUE(buffer.IsValid());
        // The area measures 25 - 5 = 20 by 17 - 7 = 10, and the buffer counts from its own corner.
        EXPECT_TRUE(buffer.GetRect() == CRect(0, 0, 20, 10));
        EXPECT_EQ(::GetObjectType(buffer.GetSafeHdc()), static_cast<DWORD>(OBJ_MEMDC));
        buffer.FillSolidRect(buffer.GetRect(), kRed);
        buffer.SetPixel(0, 0, kMark);
        // (10, 10) lies inside the area, so it would already be red if the fill had gone straight
        // to the target.
        EXPECT_EQ(target.At(10, 10), kWhite) << "nothing reaches the target before the end";
    }
    EXPECT_EQ(target.At(5, 7), kMark) << "the buffer's (0, 0) is the area's top left";
    // Right and bottom edges are exclusive: (24, 16) is the last pixel inside, while (25, 16) and
    // (24, 17) are just outside and stay white. The others check the near edges and the far
    // corners.
    const struct
    {
        int x, y;
        COLORREF cr;
    } probes[] = {{6, 7, kRed}, {24, 16, kRed}, {15, 12, kRed}, {4, 7, kWhite}, {5, 6, kWhite},
                  {25, 16, kWhite}, {24, 17, kWhite}, {0, 0, kWhite}, {39, 29, kWhite}};
    for (const auto& p : probes)
        EXPECT_EQ(target.At(p.x, p.y), p.cr) << p.x << "," << p.y;
}

TEST_F(BufferOverDC, TheTargetKeepsItsObjects)
{
    Target target(20, 20);
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    // Declared after the font, so the font leaves the target's DC before it is destroyed.
    CScopedSelect targetFont(target.Hdc(), font);
    {
        CBufferDC buffer(target.Hdc(), CRect(0, 0, 20, 20));
        ASSERT_TRUE(buffer.IsValid());
        // Left selected on purpose: the buffer's end must cope.
        ::SelectObject(buffer, ::GetStockObject(BLACK_BRUSH));
        buffer.FillSolidRect(0, 0, 20, 20, kBlue);
    }
    // The target must still hold its own bitmap and the font chosen by the caller, whatever was
    // selected into the buffer.
    EXPECT_EQ(::GetCurrentObject(target.Hdc(), OBJ_BITMAP), target.Bitmap());
    EXPECT_EQ(::GetCurrentObject(target.Hdc(), OBJ_FONT), font.GetSafeHandle());
    EXPECT_EQ(target.At(19, 19), kBlue);
}

TEST_F(BufferOverDC, AnEmptyAreaOrNoTargetGivesNoDcAndDrawsNothing)
{
    Target target(30, 30);
    // The upside-down rectangle has its right and bottom edges before its left and top ones. It
    // counts as empty and is not turned round.
    const struct
    {
        const char* pszCase;
        HDC hTarget;
        RECT rc;
    } cases[] = {
        {"empty", target.Hdc(), {0, 0, 0, 0}},
        {"no width", target.Hdc(), {5, 5, 5, 15}},
        {"no height", target.Hdc(), {5, 5, 15, 5}},
        {"upside down", target.Hdc(), {20, 20, 10, 10}},
        {"no target", nullptr, {0, 0, 10, 10}},
    };
    for (const auto& c : cases)
    {
        {
            CBufferDC buffer(c.hTarget, c.rc);
            EXPECT_FALSE(buffer.IsValid()) << c.pszCase;
            EXPECT_EQ(buffer.GetSafeHdc(), nullptr) << c.pszCase;
            // Drawing on a buffer without a DC must do nothing. Had this fill reached the target,
            // it would have covered both points checked below.
            buffer.FillSolidRect(0, 0, 30, 30, kRed);
        }
        EXPECT_EQ(target.At(10, 10), kWhite) << c.pszCase;
        EXPECT_EQ(target.At(15, 7), kWhite) << c.pszCase;
    }
    // Typed as CDC*, to go through the other constructor as well.
    CDC* pNoTarget = nullptr;
    CBufferDC none(pNoTarget, CRect(0, 0, 10, 10));
    EXPECT_FALSE(none.IsValid());
}

TEST_F(BufferOverDC, TheMemoryHasTheDepthAskedFor)
{
    Target target(8, 8);
    for (int nBits : {32, 16})
    {
        CBufferDC buffer(target.Hdc(), CRect(0, 0, 8, 8), nBits);
        ASSERT_TRUE(buffer.IsValid());
        BITMAP bm = {};
        // Reads the size and depth from the bitmap that is really selected in the buffer, not from
        // the numbers passed in.
        ASSERT_TRUE(::GetObjectW(::GetCurrentObject(buffer, OBJ_BITMAP), sizeof(bm), &bm));
        EXPECT_EQ(bm.bmBitsPixel, nBits);
        EXPECT_EQ(bm.bmWidth, 8);
        EXPECT_EQ(bm.bmHeight, 8);
    }
    {
        // No depth is given here, so this checks the default. The colour has low bits set that
        // 16-bit memory would lose: five bits of red turn 0x13 into 0x10.
        CBufferDC buffer(target.Hdc(), CRect(0, 0, 8, 8));
        buffer.FillSolidRect(0, 0, 8, 8, RGB(0x13, 0x57, 0x9B));
    }
    EXPECT_EQ(target.At(3, 3), RGB(0x13, 0x57, 0x9B)) << "32 bits keep every colour";
}

// ---- Double-buffered paint of a real window

class CPaintProbe : public CWnd
{
public:
    COLORREF m_crFill = kBlue;
    int m_nPaints = 0;
    // CLR_INVALID is no colour, so a paint that never reached the reading differs from one that
    // read the window.
    COLORREF m_crOnScreenMidPaint = CLR_INVALID;
    DWORD m_dwDrawType = 0;
    SIZE m_szMemory = {};

protected:
    // The buffer is made first and lives until the method returns; its destructor copies the
    // picture to the window. The paint is counted before the validity test, so that a paint
    // without an area is counted too.
    void OnPaint() override
    {
        CBufferDC buffer(this);
        ++m_nPaints;
        if (!buffer.IsValid())
            return;
        buffer.FillSolidRect(buffer.GetRect(), m_crFill);
        buffer.FillSolidRect(CRect(10, 10, 30, 20), kMark);
        m_dwDrawType = ::GetObjectType(buffer.GetSafeHdc());
        BITMAP bm = {};
        ::GetObjectW(::GetCurrentObject(buffer, OBJ_BITMAP), sizeof(bm), &bm);
        m_szMemory = {bm.bmWidth, bm.bmHeight};
        // A second DC on the window itself shows what the user sees while the buffer is still
        // being drawn. (5, 5) lies outside the marked rectangle, so it holds the fill colour of
        // the last finished paint.
        HDC hWindow = ::GetDC(m_hWnd);
        m_crOnScreenMidPaint = ::GetPixel(hWindow, 5, 5);
        ::ReleaseDC(m_hWnd, hWindow);
    }
    // TRUE tells the system that erasing is done. A real erase would wipe the old picture before
    // the new one is copied.
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

class BufferedWindowPaint : public GdiLeakTest
{
protected:
    void SetUp() override
    {
        // The window is made and painted before the base SetUp runs, so that what it allocates on
        // first use is not counted as a leak of the test.
        ASSERT_TRUE(m_Probe.CreateEx(0, nullptr, L"buffered paint", WS_POPUP | WS_VISIBLE, 60, 60, 80, 50, nullptr,
                                     nullptr));
        Repaint();
        ::ReleaseDC(m_Probe.m_hWnd, ::GetDC(m_Probe.m_hWnd));   // the window's first DCs are cached
        GdiLeakTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the base check runs while the window still exists, just as it did
        // at the start.
        GdiLeakTest::TearDown();
        m_Probe.DestroyWindow();
    }
    // RDW_UPDATENOW paints before the call returns, so a test can look at the results straight
    // away.
    void Repaint() { ::RedrawWindow(m_Probe.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    COLORREF OnScreen(int x, int y) const
    {
        HDC hDC = ::GetDC(m_Probe.m_hWnd);
        const COLORREF cr = ::GetPixel(hDC, x, y);
        ::ReleaseDC(m_Probe.m_hWnd, hDC);
        return cr;
    }

    CPaintProbe m_Probe;
};

TEST_F(BufferedWindowPaint, TheWindowShowsTheOldPictureUntilTheWholeNewOneIsCopied)
{
    // SetUp has already painted in blue. Changing the fill to red makes the old and the new
    // picture distinguishable.
    ASSERT_EQ(OnScreen(5, 5), kBlue);
    m_Probe.m_crFill = kRed;
    m_Probe.m_nPaints = 0;
    Repaint();
    ASSERT_EQ(m_Probe.m_nPaints, 1);
    EXPECT_EQ(m_Probe.m_dwDrawType, static_cast<DWORD>(OBJ_MEMDC)) << "drawing goes to memory";
    EXPECT_EQ(m_Probe.m_szMemory.cx, 80);
    EXPECT_EQ(m_Probe.m_szMemory.cy, 50);
    EXPECT_EQ(m_Probe.m_crOnScreenMidPaint, kBlue) << "no half-drawn picture on the screen";
    EXPECT_EQ(OnScreen(5, 5), kRed);
    // The last pixel of the 80 by 50 window, so the copy reached the far corner.
    EXPECT_EQ(OnScreen(79, 49), kRed);
    EXPECT_EQ(OnScreen(10, 10), kMark);
    // The mark covers 10 to 29 across and 10 to 19 down; (30, 20) is the first point beyond its
    // corner.
    EXPECT_EQ(OnScreen(29, 19), kMark);
    EXPECT_EQ(OnScreen(30, 20), kRed);
    // The handler makes no BeginPaint call of its own, so the buffer has to validate the window.
    // An area left invalid would bring WM_PAINT again and again.
    EXPECT_FALSE(::GetUpdateRect(m_Probe.m_hWnd, nullptr, FALSE)) << "the paint validated the window";
}

TEST_F(BufferedWindowPaint, ManyPaintsLeaveNoGdiObjectsBehind)
{
    const DWORD nBefore = GdiObjectCount();
    m_Probe.m_nPaints = 0;
    // One object lost per paint would raise the count by 200. The last round has i = 199, which is
    // odd, so the window ends up red.
    for (int i = 0; i < 200; ++i)
    {
        m_Probe.m_crFill = i % 2 ? kRed : kBlue;
        Repaint();
    }
    EXPECT_EQ(m_Probe.m_nPaints, 200);
    EXPECT_EQ(OnScreen(5, 5), kRed);
    EXPECT_EQ(GdiObjectCount(), nBefore);
}

TEST_F(BufferedWindowPaint, AWindowWithoutAreaDrawsNothing)
{
    m_Probe.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_Probe.m_nPaints = 0;
    // The paints in SetUp left OBJ_MEMDC here, so it is cleared to show whether the next paint
    // drew anything.
    m_Probe.m_dwDrawType = 0;
    // An empty client area gets no WM_PAINT of its own: send one to see the empty case.
    m_Probe.SendMessage(WM_PAINT);
    // The handler did run and left at its IsValid test, which is why the count is 1 while the
    // recorded type stays 0.
    EXPECT_EQ(m_Probe.m_nPaints, 1);
    EXPECT_EQ(m_Probe.m_dwDrawType, 0u) << "no memory to draw into";
}

} // namespace
