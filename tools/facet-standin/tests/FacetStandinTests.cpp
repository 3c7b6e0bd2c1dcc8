#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "shared/ComponentLoader.h"
#include "tests/support/Leaks.h"
#include "tools/facet-standin/FacetStandin.h"

namespace
{
class CFaceItemControlHelper : public CComponentLoader<IFaceItemControl>
{
public:
    CFaceItemControlHelper()
        : CComponentLoader(IID_IFaceItemControl, VER_IFaceItemControl, FACE_ITEM_CONTROL_MODULE,
                           FACE_ITEM_CONTROL_FACTORY)
    {
    }
    CFaceItemControlHelper(REFGUID guid, DWORD version)
        : CComponentLoader(guid, version, FACE_ITEM_CONTROL_MODULE, FACE_ITEM_CONTROL_FACTORY)
    {
    }
};

PKIV_COMPONENT_FACTORY Factory()
{
    FARPROC proc = GetProcAddress(GetModuleHandleW(FACE_ITEM_CONTROL_MODULE), FACE_ITEM_CONTROL_FACTORY);
    return reinterpret_cast<PKIV_COMPONENT_FACTORY>(reinterpret_cast<void (*)()>(proc));
}

TEST(FacetStandinLoading, LoaderGetsTheControlAndItsResources)
{
    ASSERT_EQ(CFaceItemControl::GetInstance(), nullptr);
    {
        CFaceItemControlHelper loader;
        ASSERT_TRUE(loader.LoadComponent()) << loader.GetErrorDescribe();
        IFaceItemControl* control = loader.GetInterface();
        EXPECT_EQ(static_cast<IFaceItemControl*>(CFaceItemControl::GetInstance()), control);

        EXPECT_EQ(control->GetFaceCount(), 10);  // the shipped strip is 640 pixels wide
        CSize size(1, 1);
        control->GetFaceItemSize(size);
        EXPECT_EQ(size, CSize(64, 64));

        tagAvatarResource resource = {};
        control->GetAvatarResource(resource);
        HMODULE facet = GetModuleHandleW(L"Facet.dll");
        EXPECT_EQ(resource.hResInstance, facet);
        ASSERT_TRUE(IS_INTRESOURCE(resource.pszResource));
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(resource.pszResource), 2012u);
        // Both pictures the lobby's table artwork and the game frame load from the module.
        EXPECT_NE(FindResourceW(resource.hResInstance, resource.pszResource, L"PNG"), nullptr);
        EXPECT_NE(FindResourceW(facet, FACE_STRIP_RESOURCE, L"PNG"), nullptr);
    }
    EXPECT_EQ(CFaceItemControl::GetInstance(), nullptr) << "the loader released the control";
}

struct VersionCase
{
    const char* name;
    const GUID* guid;
    DWORD version;
    bool answered;
};

const GUID kOtherGuid = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

const VersionCase kVersionCases[] = {
    {"own version", &IID_IFaceItemControl, 0x06010100, true},
    {"older sub", &IID_IFaceItemControl, 0x06010000, true},
    {"base interface", &IID_IUnknownEx, 0x06010100, true},
    {"newer sub", &IID_IFaceItemControl, 0x06010200, false},
    {"other main", &IID_IFaceItemControl, 0x06020100, false},
    {"older main", &IID_IFaceItemControl, 0x06000100, false},
    {"other build", &IID_IFaceItemControl, 0x06010101, false},
    {"other product", &IID_IFaceItemControl, 0x05010100, false},
    {"engine version", &IID_IFaceItemControl, KIV_ENGINE_VERSION, false},
    {"unknown interface", &kOtherGuid, 0x06010100, false},
};

TEST(FacetStandinLoading, FactoryAndQueryFollowTheVersionRule)
{
    CFaceItemControlHelper keepLoaded;
    ASSERT_TRUE(keepLoaded.LoadComponent()) << keepLoaded.GetErrorDescribe();
    IFaceItemControl* held = keepLoaded.GetInterface();
    PKIV_COMPONENT_FACTORY factory = Factory();
    ASSERT_NE(factory, nullptr);

    for (const VersionCase& c : kVersionCases)
    {
        SCOPED_TRACE(c.name);
        void* answer = held->QueryInterface(*c.guid, c.version);
        EXPECT_EQ(answer != nullptr, c.answered);
        if (answer != nullptr)
        {
            EXPECT_EQ(answer, static_cast<void*>(held));
        }

        void* made = factory(*c.guid, c.version);
        EXPECT_EQ(made != nullptr, c.answered);
        if (made != nullptr)
            static_cast<IUnknownEx*>(made)->Release();
        EXPECT_EQ(static_cast<IFaceItemControl*>(CFaceItemControl::GetInstance()), held);
    }
}

TEST(FacetStandinLoading, RefusedFactoryCallLeavesNoControlBehind)
{
    // The singleton points at the newest unreleased first control: a refused object that
    // was not deleted would still hold it.
    for (const VersionCase& c : kVersionCases)
    {
        if (c.answered)
            continue;
        SCOPED_TRACE(c.name);
        CFaceItemControlHelper loader(*c.guid, c.version);
        EXPECT_FALSE(loader.LoadComponent());
        EXPECT_STREQ(loader.GetErrorDescribe(), L"调用函数“CreateFaceItemControl”生成对象失败");
        EXPECT_EQ(CFaceItemControl::GetInstance(), nullptr);
    }
}

TEST(FacetStandinLoading, SingletonIsTheFirstLiveControl)
{
    ASSERT_EQ(CFaceItemControl::GetInstance(), nullptr);
    auto* first = new CFaceItemControl();
    auto* second = new CFaceItemControl(*first);
    EXPECT_EQ(CFaceItemControl::GetInstance(), first);
    EXPECT_EQ(second->GetFaceCount(), first->GetFaceCount());
    second->Release();
    EXPECT_EQ(CFaceItemControl::GetInstance(), first);
    first->Release();
    EXPECT_EQ(CFaceItemControl::GetInstance(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Drawing into a white 32-bit memory DC.

constexpr int kCanvasWidth = 220;
constexpr int kCanvasHeight = 240;
constexpr DWORD kWhite = 0x00FFFFFF;

class FacetStandinDrawing : public testing::Test
{
protected:
    void SetUp() override
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kCanvasWidth;
        info.bmiHeader.biHeight = -kCanvasHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_hMemDC = CreateCompatibleDC(nullptr);
        m_hBitmap = CreateDIBSection(m_hMemDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        ASSERT_NE(m_hBitmap, nullptr);
        m_hOldBitmap = SelectObject(m_hMemDC, m_hBitmap);
        m_dc.Attach(m_hMemDC);
        Clear();
        m_pControl = new CFaceItemControl();
    }
    void TearDown() override
    {
        if (m_pControl != nullptr)
            m_pControl->Release();
        m_dc.Detach();
        SelectObject(m_hMemDC, m_hOldBitmap);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hMemDC);
    }

    void Clear()
    {
        GdiFlush();
        std::fill(m_pBits, m_pBits + kCanvasWidth * kCanvasHeight, kWhite);
    }
    DWORD Pixel(int x, int y) const { return m_pBits[y * kCanvasWidth + x] & 0x00FFFFFF; }
    std::vector<DWORD> Snapshot() const
    {
        GdiFlush();
        std::vector<DWORD> pixels(m_pBits, m_pBits + kCanvasWidth * kCanvasHeight);
        for (DWORD& px : pixels)
            px &= 0x00FFFFFF;
        return pixels;
    }
    // Non-white pixels inside and outside the box.
    void CountInk(const RECT& box, int& inside, int& outside) const
    {
        GdiFlush();
        inside = outside = 0;
        for (int y = 0; y < kCanvasHeight; ++y)
        {
            for (int x = 0; x < kCanvasWidth; ++x)
            {
                if (Pixel(x, y) == kWhite)
                    continue;
                const POINT pt = {x, y};
                ++(PtInRect(&box, pt) ? inside : outside);
            }
        }
    }

    HDC m_hMemDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
    CFaceItemControl* m_pControl = nullptr;
};

DWORD g_Pattern[KIV_CUSTOM_FACE_PIXELS];

// Four solid quadrants; the top byte is set on purpose (it is not drawn).
const DWORD* QuadrantFace(DWORD tl, DWORD tr, DWORD bl, DWORD br)
{
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            g_Pattern[y * 32 + x] = y < 16 ? (x < 16 ? tl : tr) : (x < 16 ? bl : br);
    return g_Pattern;
}

using DrawCall = std::function<void(IFaceItemControl*, CDC*, int x, int y, int cx, int cy)>;

struct DrawCase
{
    const char* name;
    DrawCall draw;
    int fixedWidth;   // 0: the box is the caller's cx, cy
    int fixedHeight;
    int offset;       // the box starts this far up and left of (x, y)
    int minimumInk;
};

std::vector<DrawCase> DrawCases()
{
    const DWORD* pixels = QuadrantFace(0xFF2040C0, 0x00C04020, 0x0020C040, 0x80808080);
    return {
        {"picture face", [](IFaceItemControl* c, CDC* dc, int x, int y, int cx, int cy) { c->DrawFaceNormal(dc, x, y, cx, cy, 7u, 12u, WORD{3}); }, 0, 0, 0, 800},
        {"pixels in box", [pixels](IFaceItemControl* c, CDC* dc, int x, int y, int cx, int cy) { c->DrawFaceNormal(dc, x, y, cx, cy, pixels); }, 0, 0, 0, 1500},
        {"system face in box", [](IFaceItemControl* c, CDC* dc, int x, int y, int cx, int cy) { c->DrawFaceNormal(dc, x, y, cx, cy, WORD{4}, WORD{2}); }, 0, 0, 0, 800},
        {"pixels 64", [pixels](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceNormal(dc, x, y, pixels); }, 64, 64, 0, 3000},
        {"system face 64", [](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceNormal(dc, x, y, WORD{1}, WORD{9}); }, 64, 64, 0, 2000},
        {"grey pixels in box", [pixels](IFaceItemControl* c, CDC* dc, int x, int y, int cx, int cy) { c->DrawFaceOffLine(dc, x, y, cx, cy, pixels); }, 0, 0, 0, 1500},
        {"grey face in box", [](IFaceItemControl* c, CDC* dc, int x, int y, int cx, int cy) { c->DrawFaceOffLine(dc, x, y, cx, cy, WORD{2}, WORD{0}); }, 0, 0, 0, 800},
        {"grey pixels 64", [pixels](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceOffLine(dc, x, y, pixels); }, 64, 64, 0, 3000},
        {"grey face 64", [](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceOffLine(dc, x, y, WORD{3}, WORD{5}); }, 64, 64, 0, 2000},
        {"seated figure", [](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceLevel(dc, x, y, BYTE{1}, WORD{4}, BYTE{5}, BYTE{1}); }, 76, 129, 0, 1500},
        {"level icon", [](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceLevel(dc, x, y, BYTE{0}, WORD{3}); }, 32, 32, 0, 200},
        {"big face", [](IFaceItemControl* c, CDC* dc, int x, int y, int cx, int cy) { c->DrawFaceBig(dc, x, y, cx, cy, WORD{6}); }, 0, 0, 0, 800},
        {"selection frame", [](IFaceItemControl* c, CDC* dc, int x, int y, int, int) { c->DrawFaceItemFrame(dc, x, y, BYTE{1}); }, 74, 74, 5, 200},
    };
}

TEST_F(FacetStandinDrawing, EveryOperationInksItsBoxOnlyAndLeavesTheDCAsItWas)
{
    constexpr int x = 40, y = 50, cx = 50, cy = 44;
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_DOT, 1, RGB(4, 5, 6));
    HGDIOBJ oldBrush = SelectObject(m_hMemDC, brush);
    HGDIOBJ oldPen = SelectObject(m_hMemDC, pen);
    HGDIOBJ font = SelectObject(m_hMemDC, GetStockObject(ANSI_FIXED_FONT));
    SetTextColor(m_hMemDC, RGB(7, 8, 9));
    SetBkMode(m_hMemDC, OPAQUE);
    SetStretchBltMode(m_hMemDC, COLORONCOLOR);
    const DWORD gdiBefore = KivTest::GdiObjectCount();

    for (const DrawCase& c : DrawCases())
    {
        SCOPED_TRACE(c.name);
        Clear();
        c.draw(m_pControl, &m_dc, x, y, cx, cy);
        const RECT box = {x - c.offset, y - c.offset, x - c.offset + (c.fixedWidth ? c.fixedWidth : cx),
                          y - c.offset + (c.fixedHeight ? c.fixedHeight : cy)};
        int inside = 0, outside = 0;
        CountInk(box, inside, outside);
        EXPECT_GE(inside, c.minimumInk);
        EXPECT_EQ(outside, 0);

        EXPECT_EQ(GetCurrentObject(m_hMemDC, OBJ_BRUSH), brush);
        EXPECT_EQ(GetCurrentObject(m_hMemDC, OBJ_PEN), pen);
        EXPECT_EQ(GetCurrentObject(m_hMemDC, OBJ_FONT), GetStockObject(ANSI_FIXED_FONT));
        EXPECT_EQ(GetTextColor(m_hMemDC), RGB(7, 8, 9));
        EXPECT_EQ(GetBkMode(m_hMemDC), OPAQUE);
        EXPECT_EQ(GetStretchBltMode(m_hMemDC), COLORONCOLOR);
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(GetClipRgn(m_hMemDC, clip), 0) << "a clip region was left behind";
        DeleteObject(clip);
    }
    // Fonts, pens and brushes of one drawing are deleted after it.
    EXPECT_EQ(KivTest::GdiObjectCount(), gdiBefore);

    SelectObject(m_hMemDC, font);
    SelectObject(m_hMemDC, oldPen);
    SelectObject(m_hMemDC, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

TEST_F(FacetStandinDrawing, BadBoxesAndNullTargetsDrawNothing)
{
    struct Box
    {
        const char* name;
        int x, y, cx, cy;
    };
    const Box boxes[] = {
        {"zero width", 40, 40, 0, 40},
        {"negative height", 40, 40, 40, -5},
        {"past the int range", INT_MAX - 10, 40, 64, 64},
        {"frame origin at the int minimum", INT_MIN, INT_MIN, 50, 50},
    };
    for (const DrawCase& c : DrawCases())
    {
        SCOPED_TRACE(c.name);
        c.draw(m_pControl, nullptr, 10, 10, 30, 30);  // no DC: nothing, and no crash
        CDC empty;
        c.draw(m_pControl, &empty, 10, 10, 30, 30);
        for (const Box& b : boxes)
        {
            if (c.fixedWidth != 0 && b.x > 0 && b.x < INT_MAX - 200)
                continue;  // fixed-size drawings ignore cx, cy
            SCOPED_TRACE(b.name);
            Clear();
            c.draw(m_pControl, &m_dc, b.x, b.y, b.cx, b.cy);
            EXPECT_EQ(Snapshot(), std::vector<DWORD>(kCanvasWidth * kCanvasHeight, kWhite));
        }
    }

    Clear();
    m_pControl->DrawFaceNormal(&m_dc, 10, 10, 40, 40, static_cast<const DWORD*>(nullptr));
    m_pControl->DrawFaceOffLine(&m_dc, 10, 10, static_cast<const DWORD*>(nullptr));
    m_pControl->DrawFaceItemFrame(&m_dc, 20, 20, BYTE{3});
    m_pControl->DrawFaceItemFrame(&m_dc, 20, 20, BYTE{255});
    EXPECT_EQ(Snapshot(), std::vector<DWORD>(kCanvasWidth * kCanvasHeight, kWhite));
}

TEST_F(FacetStandinDrawing, FacesMarksAndFiguresAreTellApart)
{
    auto draw = [this](const std::function<void()>& paint) {
        Clear();
        paint();
        return Snapshot();
    };
    const WORD count = m_pControl->GetFaceCount();
    const auto face0 = draw([&] { m_pControl->DrawFaceNormal(&m_dc, 20, 20, WORD{0}, WORD{0}); });
    EXPECT_EQ(draw([&] { m_pControl->DrawFaceNormal(&m_dc, 20, 20, count, WORD{0}); }), face0)
        << "a face number at the count draws face 0";
    EXPECT_NE(draw([&] { m_pControl->DrawFaceNormal(&m_dc, 20, 20, WORD{1}, WORD{0}); }), face0);
    EXPECT_NE(draw([&] { m_pControl->DrawFaceNormal(&m_dc, 20, 20, WORD{0}, WORD{1}); }), face0)
        << "member mark 1 is drawn";
    EXPECT_EQ(draw([&] { m_pControl->DrawFaceNormal(&m_dc, 20, 20, WORD{0}, WORD{10}); }), face0)
        << "member mark 10 is not";
    EXPECT_EQ(draw([&] { m_pControl->DrawFaceOffLine(&m_dc, 20, 20, count, WORD{0}); }),
              draw([&] { m_pControl->DrawFaceOffLine(&m_dc, 20, 20, WORD{0}, WORD{0}); }));

    // The offline face is grey throughout; the normal one is not.
    auto isGrey = [](const std::vector<DWORD>& pixels) {
        for (DWORD px : pixels)
            if ((px & 0xFF) != ((px >> 8) & 0xFF) || (px & 0xFF) != ((px >> 16) & 0xFF))
                return false;
        return true;
    };
    EXPECT_TRUE(isGrey(draw([&] { m_pControl->DrawFaceOffLine(&m_dc, 20, 20, WORD{3}, WORD{0}); })));
    EXPECT_FALSE(isGrey(face0));

    const auto seated = draw([&] { m_pControl->DrawFaceLevel(&m_dc, 20, 20, BYTE{0}, WORD{2}, BYTE{2}, BYTE{0}); });
    EXPECT_NE(draw([&] { m_pControl->DrawFaceLevel(&m_dc, 20, 20, BYTE{0}, WORD{2}, BYTE{5}, BYTE{0}); }), seated)
        << "a playing user looks different";
    EXPECT_NE(draw([&] { m_pControl->DrawFaceLevel(&m_dc, 20, 20, BYTE{1}, WORD{2}, BYTE{2}, BYTE{0}); }), seated)
        << "gender shows";
    EXPECT_EQ(draw([&] { m_pControl->DrawFaceLevel(&m_dc, 20, 20, BYTE{0}, WORD{10}, BYTE{2}, BYTE{0}); }),
              draw([&] { m_pControl->DrawFaceLevel(&m_dc, 20, 20, BYTE{0}, WORD{99}, BYTE{2}, BYTE{0}); }))
        << "levels above 10 draw the level-10 figure";
}

// The lobby and the game frame call the operations by position: call each slot raw
// and check it does what the named operation does.
// A member-function pointer made from the raw slot, so the call uses the compiler's
// member calling convention (this in ECX), as a caller in another module does.
struct CAnyObject;

template <class R, class... A>
R CallSlot(IFaceItemControl* control, int slot, A... args)
{
    using Method = R (CAnyObject::*)(A...);
    struct
    {
        void* pFunction;
        ptrdiff_t nAdjust;
    } raw = {(*reinterpret_cast<void***>(control))[slot], 0};
    static_assert(sizeof(raw) == sizeof(Method), "a non-virtual member pointer is {function, adjustment}");
    Method method;
    memcpy(&method, &raw, sizeof(method));
    return (reinterpret_cast<CAnyObject*>(control)->*method)(args...);
}

TEST_F(FacetStandinDrawing, OperationsSitInTheirSlots)
{
    IFaceItemControl* control = m_pControl;
    EXPECT_EQ(CallSlot<WORD>(control, 2), control->GetFaceCount());
    CSize size;
    CallSlot<void, CSize*>(control, 3, &size);
    EXPECT_EQ(size, CSize(64, 64));
    tagAvatarResource resource = {};
    CallSlot<void, tagAvatarResource*>(control, 4, &resource);
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(resource.pszResource), 2012u);
    EXPECT_NE(CallSlot<void*>(control, 1, &IID_IFaceItemControl, VER_IFaceItemControl), nullptr);

    const DWORD* pixels = QuadrantFace(0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080);
    CDC* dc = &m_dc;
    struct SlotCase
    {
        int slot;
        std::function<void()> named, raw;
    };
    const SlotCase cases[] = {
        {5, [&] { control->DrawFaceItemFrame(dc, 20, 20, BYTE{2}); },
         [&] { CallSlot<void>(control, 5, dc, 20, 20, BYTE{2}); }},
        {6, [&] { control->DrawFaceNormal(dc, 10, 10, 50, 40, DWORD{1}, DWORD{23}, WORD{4}); },
         [&] { CallSlot<void>(control, 6, dc, 10, 10, 50, 40, DWORD{1}, DWORD{23}, WORD{4}); }},
        {7, [&] { control->DrawFaceNormal(dc, 10, 10, 50, 40, pixels); },
         [&] { CallSlot<void>(control, 7, dc, 10, 10, 50, 40, pixels); }},
        {8, [&] { control->DrawFaceNormal(dc, 10, 10, 50, 40, WORD{5}, WORD{1}); },
         [&] { CallSlot<void>(control, 8, dc, 10, 10, 50, 40, WORD{5}, WORD{1}); }},
        {9, [&] { control->DrawFaceNormal(dc, 10, 10, pixels); },
         [&] { CallSlot<void>(control, 9, dc, 10, 10, pixels); }},
        {10, [&] { control->DrawFaceNormal(dc, 10, 10, WORD{6}, WORD{2}); },
         [&] { CallSlot<void>(control, 10, dc, 10, 10, WORD{6}, WORD{2}); }},
        {11, [&] { control->DrawFaceOffLine(dc, 10, 10, 50, 40, pixels); },
         [&] { CallSlot<void>(control, 11, dc, 10, 10, 50, 40, pixels); }},
        {12, [&] { control->DrawFaceOffLine(dc, 10, 10, 50, 40, WORD{5}, WORD{1}); },
         [&] { CallSlot<void>(control, 12, dc, 10, 10, 50, 40, WORD{5}, WORD{1}); }},
        {13, [&] { control->DrawFaceOffLine(dc, 10, 10, pixels); },
         [&] { CallSlot<void>(control, 13, dc, 10, 10, pixels); }},
        {14, [&] { control->DrawFaceOffLine(dc, 10, 10, WORD{6}, WORD{2}); },
         [&] { CallSlot<void>(control, 14, dc, 10, 10, WORD{6}, WORD{2}); }},
        {15, [&] { control->DrawFaceLevel(dc, 10, 10, BYTE{1}, WORD{3}, BYTE{5}, BYTE{2}); },
         [&] { CallSlot<void>(control, 15, dc, 10, 10, BYTE{1}, WORD{3}, BYTE{5}, BYTE{2}); }},
        {16, [&] { control->DrawFaceLevel(dc, 10, 10, BYTE{1}, WORD{3}); },
         [&] { CallSlot<void>(control, 16, dc, 10, 10, BYTE{1}, WORD{3}); }},
        {17, [&] { control->DrawFaceBig(dc, 10, 10, 50, 75, WORD{4}); },
         [&] { CallSlot<void>(control, 17, dc, 10, 10, 50, 75, WORD{4}); }},
    };
    const std::vector<DWORD> blank(kCanvasWidth * kCanvasHeight, kWhite);
    for (const SlotCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        Clear();
        c.named();
        const std::vector<DWORD> named = Snapshot();
        Clear();
        c.raw();
        EXPECT_NE(named, blank);
        EXPECT_EQ(Snapshot(), named);
    }
}

TEST_F(FacetStandinDrawing, CustomFacePixelsAreDrawnAndGreyedByTheirBytes)
{
    // Quadrant centres of a 64 x 64 drawing at (20, 20).
    const POINT centres[4] = {{36, 36}, {68, 36}, {36, 68}, {68, 68}};

    m_pControl->DrawFaceNormal(&m_dc, 20, 20, QuadrantFace(0xFF123456, 0x00FF0000, 0x000000FF, 0));
    GdiFlush();
    const DWORD normal[4] = {0x123456, 0xFF0000, 0x0000FF, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(centres[i].x, centres[i].y), normal[i]) << "quadrant " << i;
    EXPECT_EQ(GetStretchBltMode(m_hMemDC), BLACKONWHITE) << "the halftone mode is put back";

    Clear();
    // Lowest byte 255 -> 76; third byte 255 -> 28; second byte 255 -> 150; 0 stays 0.
    m_pControl->DrawFaceOffLine(&m_dc, 20, 20, QuadrantFace(0x000000FF, 0x00FF0000, 0x0000FF00, 0xFF000000));
    GdiFlush();
    const DWORD grey[4] = {76 * 0x010101u, 28 * 0x010101u, 150 * 0x010101u, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(centres[i].x, centres[i].y), grey[i]) << "quadrant " << i;
}
} // namespace
