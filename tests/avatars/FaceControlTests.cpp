// Facet's face-item control, loaded as the lobby loads it: the factory and the version rule,
// the slots callers use by position, and every kind of face drawn at several sizes into a
// window and read back from the screen against Facet's own pictures.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "avatars/FaceControl.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Geometry.h"
#include "shared/ComponentLoader.h"
#include "tests/avatars/FacetTestSupport.h"

using namespace FacetTest;
using KivTest::CCapture;
using KivTest::CaptureClient;
using KivTest::PixelOf;

namespace {

// Checks the face-item control in three ways: through the component loader, as directly created
// objects, and by raw slot number. The loading tests watch the singleton that GetInstance returns,
// so they need no other control to be alive when they start. The drawing tests share a fixture
// that holds one control and one host window. They hand a draw function to Paint, which installs
// it in the host and captures the client area. The captured pixels are then compared with cells of
// the module's own pictures, with computed colours, or with the white background where nothing may
// be drawn.
class CFaceItemControlHelper : public CComponentLoader<IFaceItemControl>
{
public:
    // The defaults ask for the control's own interface at its own version; the refusal tests
    // override both to send requests that must fail.
    CFaceItemControlHelper(REFGUID guid = IID_IFaceItemControl, DWORD version = VER_IFaceItemControl)
        : CComponentLoader(guid, version, FACE_ITEM_CONTROL_MODULE, FACE_ITEM_CONTROL_FACTORY)
    {
    }
};

PKIV_COMPONENT_FACTORY Factory()
{
    // GetModuleHandleW adds no reference and does not load anything, so the module must already be
    // loaded, and must stay loaded while the returned pointer is used. The factory test keeps a
    // loader alive for that purpose.
    FARPROC proc = GetProcAddress(GetModuleHandleW(FACE_ITEM_CONTROL_MODULE), FACE_ITEM_CONTROL_FACTORY);
    // The detour through void (*)() is a neutral function-pointer type, which avoids the warning
    // compilers can give for a direct cast between unrelated signatures.
    return reinterpret_cast<PKIV_COMPONENT_FACTORY>(reinterpret_cast<void (*)()>(proc));
}

TEST(FaceControlLoading, LoaderGetsTheControlWithFacetsPictures)
{
    // A control left over from an earlier test would hold the singleton place, and the identity
    // check below would then compare the wrong object.
    ASSERT_EQ(CFaceItemControl::GetInstance(), nullptr);
    {
        // The loader sits in an inner scope so that its destructor has run before the last check
        // of the test looks for a remaining control.
        CFaceItemControlHelper loader;
        ASSERT_TRUE(loader.LoadComponent()) << loader.GetErrorDescribe();
        IFaceItemControl* control = loader.GetInterface();
        // The class pointer is converted to the interface first, so that two pointers of the same
        // type are compared.
        EXPECT_EQ(static_cast<IFaceItemControl*>(CFaceItemControl::GetInstance()), control);
        EXPECT_EQ(control->GetFaceCount(), 10);  // the strip is 640 pixels wide
        EXPECT_EQ(CFaceItemControl::GetInstance()->GetLevelIconCount(), 20);
        // Starts from 1 x 1 so that 64 x 64 can only come from the call itself.
        CSize size(1, 1);
        control->GetFaceItemSize(size);
        EXPECT_EQ(size, CSize(64, 64));

        tagAvatarResource resource = {};
        control->GetAvatarResource(resource);
        HMODULE facet = GetModuleHandleW(L"Facet.dll");
        EXPECT_EQ(resource.hResInstance, facet);
        // The name must be an integer id packed into a pointer. This is asserted before the number
        // is compared, since the address of a string would make that comparison meaningless.
        ASSERT_TRUE(IS_INTRESOURCE(resource.pszResource));
        EXPECT_EQ(reinterpret_cast<ULONG_PTR>(resource.pszResource), 2012u);
        EXPECT_NE(FindResourceW(resource.hResInstance, resource.pszResource, L"PNG"), nullptr);
        // These pictures are looked up by string, so the names have to match the resources letter
        // by letter, IMAME included. FindResourceW only locates them; nothing is decoded here.
        for (LPCWSTR name : {L"USER_FACE_IMAGE", L"USER_FACE_BIG_IMAGE", L"USER_FACE_LEVEL_IMAGE", L"USER_VIP_IMAGE",
                             L"FACE_ITEM_FRAME", L"USER_LEVEL_IMAME_0_0", L"USER_LEVEL_IMAME_10_1", L"FACE_EDIT_GRAY"})
            EXPECT_NE(FindResourceW(facet, name, L"PNG"), nullptr) << KivTest::Utf8(name);
    }
    EXPECT_EQ(CFaceItemControl::GetInstance(), nullptr) << "the loader released the control";
}

// One request for an interface at a version, with the answer expected from both QueryInterface and
// the factory.
struct VersionCase
{
    const char* name;
    const GUID* guid;
    DWORD version;
    // True when a non-null pointer must come back, false when the request must be refused with
    // null.
    bool answered;
};

// An id that matches neither interface in the table, so the refusal is due to the id alone: the
// version sent with it is the accepted one.
const GUID kOtherGuid = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};

// Read the version as four bytes from the top: product, main, sub, build. Product, main and build
// must equal 6, 1 and 0, while sub may be lower than the control's 1 but not higher. So 0x06010000
// is answered (sub 0), 0x06010200 is refused (sub 2), and 0x06010101 is refused for its build byte
// although its sub matches.
const VersionCase kVersionCases[] = {
    {"own version", &IID_IFaceItemControl, 0x06010100, true},
    {"older sub", &IID_IFaceItemControl, 0x06010000, true},
    {"base interface", &IID_IUnknownEx, 0x06010100, true},
    {"newer sub", &IID_IFaceItemControl, 0x06010200, false},
    {"other main", &IID_IFaceItemControl, 0x06020100, false},
    {"other build", &IID_IFaceItemControl, 0x06010101, false},
    {"other product", &IID_IFaceItemControl, 0x05010100, false},
    {"unknown interface", &kOtherGuid, 0x06010100, false},
};

TEST(FaceControlLoading, FactoryAndQueryFollowTheVersionRuleAndRefusalsLeaveNoControl)
{
    {
        // This loader does two jobs: it keeps the module mapped while the raw factory pointer is
        // called, and it holds the first control, so objects made in the loop cannot become the
        // singleton.
        CFaceItemControlHelper keepLoaded;
        ASSERT_TRUE(keepLoaded.LoadComponent()) << keepLoaded.GetErrorDescribe();
        IFaceItemControl* held = keepLoaded.GetInterface();
        PKIV_COMPONENT_FACTORY factory = Factory();
        ASSERT_NE(factory, nullptr);
        for (const VersionCase& c : kVersionCases)
        {
            SCOPED_TRACE(c.name);
            // The answer is the pointer itself rather than a status code. It is not released here,
            // because it is the held control, whose lifetime belongs to the loader.
            void* answer = held->QueryInterface(*c.guid, c.version);
            EXPECT_EQ(answer != nullptr, c.answered);
            if (answer != nullptr)
            {
                // Holds for the base interface as well: both ids lead to the same address, so
                // callers may compare the pointers.
                EXPECT_EQ(answer, static_cast<void*>(held));
            }
            // An answered factory call makes a further object that the test owns and must release.
            // The cast to IUnknownEx fits both interface ids that are answered.
            void* made = factory(*c.guid, c.version);
            EXPECT_EQ(made != nullptr, c.answered);
            if (made != nullptr)
                static_cast<IUnknownEx*>(made)->Release();
            // Creating, refusing and releasing other objects must leave the held control in the
            // singleton place.
            EXPECT_EQ(static_cast<IFaceItemControl*>(CFaceItemControl::GetInstance()), held);
        }
    }
    // A refused object that was not deleted would still be the singleton.
    for (const VersionCase& c : kVersionCases)
    {
        if (c.answered)
            continue;
        SCOPED_TRACE(c.name);
        // The scope above has closed, so no control is held at this point and the singleton place
        // is free. That is what makes a leftover object visible in the check below.
        CFaceItemControlHelper loader(*c.guid, c.version);
        EXPECT_FALSE(loader.LoadComponent());
        EXPECT_EQ(CFaceItemControl::GetInstance(), nullptr);
    }
}

TEST(FaceControlLoading, SingletonIsTheFirstLiveControlAndCopiesDrawAlike)
{
    ASSERT_EQ(CFaceItemControl::GetInstance(), nullptr);
    // Both objects come from new and are ended by Release, which destroys them: the singleton is
    // null after the last one.
    auto* first = new CFaceItemControl();
    // The copy constructor must not take over the singleton place while the first object lives.
    auto* second = new CFaceItemControl(*first);
    EXPECT_EQ(CFaceItemControl::GetInstance(), first);
    EXPECT_EQ(second->GetFaceCount(), first->GetFaceCount());
    EXPECT_EQ(second->GetLevelIconCount(), first->GetLevelIconCount());
    // The copy goes first, to show that the end of an object that is not the singleton leaves the
    // pointer alone. Releasing in the other order would not test this.
    second->Release();
    EXPECT_EQ(CFaceItemControl::GetInstance(), first);
    first->Release();
    EXPECT_EQ(CFaceItemControl::GetInstance(), nullptr);
}

// ---------------------------------------------------------------------------------------
// Drawing into a window, read back from the screen.

class FaceControlDrawing : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Created ahead of the assertions below: googletest still runs TearDown when SetUp fails
        // fatally, and TearDown uses this pointer without a check.
        m_pControl = new CFaceItemControl();
        ASSERT_TRUE(m_Host.CreateHost(30, 30, 460, 360));
        ASSERT_TRUE(LoadFacetPicture(L"USER_FACE_IMAGE", m_Faces));
        ASSERT_TRUE(LoadFacetPicture(L"USER_FACE_BIG_IMAGE", m_Big));
        ASSERT_TRUE(LoadFacetPicture(L"USER_VIP_IMAGE", m_Marks));
        ASSERT_TRUE(LoadFacetPicture(L"USER_FACE_LEVEL_IMAGE", m_Levels));
        ASSERT_TRUE(LoadFacetPicture(L"FACE_ITEM_FRAME", m_Frames));
    }
    void TearDown() override
    {
        // The host still holds the last draw function, whose captures refer to locals of a
        // finished test and to the control. Destroying the window before the control is released
        // means no late repaint can run it.
        m_Host.DestroyWindow();
        m_pControl->Release();
        WindowTest::TearDown();
    }
    // Installs the draw function and returns what the client area then shows. The function is not
    // cleared afterwards, so anything it captures by reference must outlive further painting of
    // the window; the next Paint replaces it.
    CCapture Paint(std::function<void(CDC*)> draw)
    {
        m_Host.m_Draw = std::move(draw);
        return CaptureClient(m_Host.GetSafeHwnd());
    }

    // Holds the fixture's one reference, given back in TearDown.
    CFaceItemControl* m_pControl = nullptr;
    CPaintHost m_Host;
    // The reference pictures, as the tests below address them: faces in 64 x 64 cells with the
    // normal row at y 0 and the grey row at y 64; large faces in 100 x 150 cells; marks in 64 x 64
    // cells starting with mark 1; level icons in 32 x 32 cells with two rows; frames in cells 74
    // pixels wide.
    CImage m_Faces, m_Big, m_Marks, m_Levels, m_Frames;
};

struct SizeCase
{
    int cx, cy;
};
// Covers 1:1, an exact half, an uneven reduction (64 to 20), enlargement, and two boxes that are
// not square, so that width and height are scaled independently.
const SizeCase kSizes[] = {{64, 64}, {32, 32}, {20, 20}, {100, 100}, {48, 80}, {150, 96}};

TEST_F(FaceControlDrawing, SystemFacesNormalAndGreyMatchTheirCellsAtEverySize)
{
    // The first cell, one in the middle and the last of the ten, at source x 0, 192 and 576.
    for (WORD face : {WORD{0}, WORD{3}, WORD{9}})
    {
        for (bool grey : {false, true})
        {
            for (const SizeCase& size : kSizes)
            {
                SCOPED_TRACE(testing::Message() << "face " << face << (grey ? " grey " : " ") << size.cx << "x" << size.cy);
                const CCapture shot = Paint([&](CDC* dc) {
                    if (grey)
                        m_pControl->DrawFaceOffLine(dc, 10, 12, size.cx, size.cy, face, WORD{0});
                    else
                        m_pControl->DrawFaceNormal(dc, 10, 12, size.cx, size.cy, face, WORD{0});
                });
                // Face 3 in grey, for instance, is compared with the cell at (192, 64). The mark
                // passed above is 0, which adds nothing over the face.
                EXPECT_TRUE(IsGoodMatch(
                    CompareStretched(shot, 10, 12, size.cx, size.cy, m_Faces, face * 64, grey ? 64 : 0, 64, 64),
                    size.cx, size.cy));
                // Nothing outside the box.
                EXPECT_EQ(PixelOf(shot, 9, 12 + size.cy / 2), RGB(255, 255, 255));
                // The box is half open: at x 10 and width 64 it covers 10 to 73, so column 74 is
                // the first one outside.
                EXPECT_EQ(PixelOf(shot, 10 + size.cx, 12 + size.cy / 2), RGB(255, 255, 255));
            }
        }
    }
    // The 64 x 64 forms are the boxed ones at 64.
    const CCapture boxed = Paint([&](CDC* dc) { m_pControl->DrawFaceOffLine(dc, 20, 20, WORD{4}, WORD{0}); });
    // Face 4 in grey is the cell at (256, 64), drawn at its natural size by the overload that
    // takes no box.
    EXPECT_TRUE(IsGoodMatch(CompareStretched(boxed, 20, 20, 64, 64, m_Faces, 4 * 64, 64, 64, 64, 3), 64, 64));
}

TEST_F(FaceControlDrawing, FaceNumbersPastTheCountDrawFaceZero)
{
    // With ten faces, 10 is the first number past the end and 0xFFFF the largest a WORD can hold.
    for (WORD face : {WORD{10}, WORD{11}, WORD{0xFFFF}})
    {
        SCOPED_TRACE(face);
        const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceNormal(dc, 30, 30, face, WORD{0}); });
        EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 30, 30, 64, 64, m_Faces, 0, 0, 64, 64, 3), 64, 64));
        // Large faces come from a separate strip, so the fallback to cell 0 is checked there too,
        // at the natural 100 x 150.
        const CCapture big = Paint([&](CDC* dc) { m_pControl->DrawFaceBig(dc, 30, 30, 100, 150, face); });
        EXPECT_TRUE(IsGoodMatch(CompareStretched(big, 30, 30, 100, 150, m_Big, 0, 0, 100, 150, 3), 100, 150));
    }
}

TEST_F(FaceControlDrawing, MemberMarksOneToNineLieOverTheFaceAndOthersDrawNone)
{
    // The mark's badge sits in the top-right of its cell: compare that corner.
    struct MarkCase
    {
        WORD mark;
        bool drawn;
    };
    // Takes both ends of the drawn range and the numbers just outside it, 0 and 10. Mark 0 matters
    // most: an unchecked (mark - 1) would point in front of the strip.
    for (const MarkCase& c : {MarkCase{1, true}, MarkCase{5, true}, MarkCase{9, true}, MarkCase{0, false},
                              MarkCase{10, false}, MarkCase{0xFFFF, false}})
    {
        // The doubled size shows that the mark is scaled together with the face.
        for (const SizeCase& size : {SizeCase{64, 64}, SizeCase{128, 128}})
        {
            SCOPED_TRACE(testing::Message() << "mark " << c.mark << " at " << size.cx);
            const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceNormal(dc, 40, 40, size.cx, size.cy, WORD{2}, c.mark); });
            // The badge takes 24 of the cell's 64 pixels, which is 3/8: 24 at size 64 and 48 at
            // size 128.
            const int corner = size.cx * 3 / 8;  // the badge's box, scaled
            const int x = 40 + size.cx - corner, y = 40;
            // Mark 5 lies in the cell that starts at 4 * 64 = 256, so its badge starts at 256 + 40
            // = 296 and ends at the cell's right edge, 320. Without a mark the whole box must
            // equal plain face 2, so a stray mark anywhere in it would show.
            if (c.drawn)
                EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, x, y, corner, corner, m_Marks, (c.mark - 1) * 64 + 40, 0, 24, 24),
                                        corner / 2, corner / 2));
            else
                EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 40, 40, size.cx, size.cy, m_Faces, 2 * 64, 0, 64, 64, 3),
                                        size.cx, size.cy));
        }
    }
}

TEST_F(FaceControlDrawing, LargeFacesStretchTheirCell)
{
    // Natural size, half, double, and a flat box that changes the proportions: the cell fills the
    // box instead of keeping its shape.
    for (const SizeCase& size : {SizeCase{100, 150}, SizeCase{50, 75}, SizeCase{200, 300}, SizeCase{120, 60}})
    {
        SCOPED_TRACE(testing::Message() << size.cx << "x" << size.cy);
        const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceBig(dc, 5, 5, size.cx, size.cy, WORD{7}); });
        // Face 7 starts at 7 * 100 = 700 in the large strip.
        EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 5, 5, size.cx, size.cy, m_Big, 700, 0, 100, 150), size.cx, size.cy));
    }
}

TEST_F(FaceControlDrawing, LevelIconsByLevelAndGenderWithLevelsPastTheStripOnTheLast)
{
    struct LevelCase
    {
        BYTE gender;
        WORD level;
        int column, row;
    };
    // The level picks the column and the gender the row: 0 uses the upper row, 1 and 2 the lower.
    // The strip has 20 columns, so level 20 and level 0xFFFF both end on column 19.
    const LevelCase cases[] = {{0, 0, 0, 0}, {0, 7, 7, 0}, {1, 7, 7, 1}, {2, 3, 3, 1}, {0, 19, 19, 0}, {1, 20, 19, 1},
                               {0, 0xFFFF, 19, 0}};
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "gender " << int(c.gender) << " level " << c.level);
        const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceLevel(dc, 50, 60, c.gender, c.level); });
        EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 50, 60, 32, 32, m_Levels, c.column * 32, c.row * 32, 32, 32, 3), 32, 32));
        // An icon at x 50 covers 50 to 81, so column 83 must still be background.
        EXPECT_EQ(PixelOf(shot, 50 + 33, 60 + 16), RGB(255, 255, 255)) << "drawn 1:1";
    }
}

TEST_F(FaceControlDrawing, LevelFiguresPickTheirPictureAndColumn)
{
    struct FigureCase
    {
        BYTE gender;
        WORD level;
        BYTE status, direction;
        LPCWSTR picture;
        int column;
    };
    // The picture name carries the level, held at 10 at most, then 0 for gender 0 or 1 for genders
    // 1 and 2. In these rows the column is direction * 2, plus 1 when the status is 5: direction 2
    // with status 5 gives column 5, and direction 1 with status 1 gives column 2. Level 99 with
    // gender 2 therefore uses the 10_1 picture.
    const FigureCase cases[] = {
        {0, 0, 2, 0, L"USER_LEVEL_IMAME_0_0", 0},  {0, 0, 5, 0, L"USER_LEVEL_IMAME_0_0", 1},
        {1, 4, 2, 2, L"USER_LEVEL_IMAME_4_1", 4},  {1, 4, 5, 2, L"USER_LEVEL_IMAME_4_1", 5},
        {2, 99, 5, 3, L"USER_LEVEL_IMAME_10_1", 7}, {0, 10, 1, 1, L"USER_LEVEL_IMAME_10_0", 2},
    };
    for (const FigureCase& c : cases)
    {
        SCOPED_TRACE(KivTest::Utf8(c.picture) + " column " + std::to_string(c.column));
        CImage figure;
        ASSERT_TRUE(LoadFacetPicture(c.picture, figure));
        const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceLevel(dc, 20, 20, c.gender, c.level, c.status, c.direction); });
        EXPECT_TRUE(IsGoodMatch(CompareStretched(shot, 20, 20, 76, 129, figure, c.column * 76, 0, 76, 129, 3), 40, 60));
    }
    // A direction past the strip draws nothing rather than reading beyond the picture.
    const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceLevel(dc, 20, 20, BYTE{0}, WORD{1}, BYTE{5}, BYTE{4}); });
    // Direction 4 with status 5 would be column 9, starting at x 684, whereas column 7, the
    // highest used above, ends at 608.
    EXPECT_EQ(shot.CountInk(RGB(255, 255, 255), 8), 0);
}

TEST_F(FaceControlDrawing, SelectionFramesDrawTheirStateCellAroundTheFace)
{
    for (BYTE state : {BYTE{0}, BYTE{1}, BYTE{2}})
    {
        SCOPED_TRACE(int(state));
        // The coordinates are those of the face, not of the frame. The frame reaches 5 pixels
        // further on each side, which gives 5 + 64 + 5 = 74 and puts its corner at (35, 35).
        const CCapture shot = Paint([&](CDC* dc) { m_pControl->DrawFaceItemFrame(dc, 40, 40, state); });
        // The border's top-left corner at (35, 35), one 74-pixel cell per state.
        int off = 0;
        // Walks the top edge and the left edge together, three pixels deep, and counts the
        // differences, so a failure reports one number instead of hundreds of messages.
        for (int i = 0; i < 74; ++i)
            for (int t = 0; t < 3; ++t)
            {
                off += !KivTest::Near(PixelOf(shot, 35 + i, 35 + t), KivTest::PixelAt(m_Frames, state * 74 + i, t), 4);
                off += !KivTest::Near(PixelOf(shot, 35 + t, 35 + i), KivTest::PixelAt(m_Frames, state * 74 + t, i), 4);
            }
        EXPECT_EQ(off, 0);
        EXPECT_EQ(PixelOf(shot, 70, 70), RGB(255, 255, 255)) << "the inside stays clear";
    }
    // State 3 is one past the last of the three states and must leave the window blank.
    const CCapture none = Paint([&](CDC* dc) { m_pControl->DrawFaceItemFrame(dc, 40, 40, BYTE{3}); });
    EXPECT_EQ(none.CountInk(RGB(255, 255, 255), 8), 0);
}

// One shared buffer: a second QuadrantFace call overwrites the pixels behind a pointer returned
// earlier. Being static, it stays valid for draw functions that run after the call has returned.
DWORD g_Pattern[KIV_CUSTOM_FACE_PIXELS];

// Four solid quadrants; the top byte is set on purpose (it is not drawn).
const DWORD* QuadrantFace(DWORD tl, DWORD tr, DWORD bl, DWORD br)
{
    // Rows are stored from the top down, 32 DWORDs to a row, so pixel (x, y) is entry y * 32 + x.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            g_Pattern[y * 32 + x] = 0xAB000000u | (y < 16 ? (x < 16 ? tl : tr) : (x < 16 ? bl : br));
    return g_Pattern;
}

TEST_F(FaceControlDrawing, PixelFacesDrawTheirQuadrantsAndGreyByTheRule)
{
    // In these DWORDs the lowest byte is blue, whereas in a COLORREF it is red. That is why
    // 0x000000FF is expected as RGB(0, 0, 255) below.
    const DWORD* pixels = QuadrantFace(0x000000FF, 0x00FF0000, 0x0000FF00, 0x00000000);
    // Grey: v = 0.30 b0 + 0.59 b1 + 0.11 b2 of the DWORD's bytes from the lowest.
    const COLORREF normal[4] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 0)};
    // Worked out with fractions cut off: b0 = 255 gives 76.5, so 76; b2 = 255 gives 28.05, so 28;
    // b1 = 255 gives 150.45, so 150.
    const COLORREF grey[4] = {RGB(76, 76, 76), RGB(28, 28, 28), RGB(150, 150, 150), RGB(0, 0, 0)};
    for (bool offline : {false, true})
    {
        for (const SizeCase& size : kSizes)
        {
            SCOPED_TRACE(testing::Message() << (offline ? "grey " : "") << size.cx << "x" << size.cy);
            const CCapture shot = Paint([&](CDC* dc) {
                if (offline)
                    m_pControl->DrawFaceOffLine(dc, 10, 10, size.cx, size.cy, pixels);
                else
                    m_pControl->DrawFaceNormal(dc, 10, 10, size.cx, size.cy, pixels);
            });
            // The quadrant centres lie as far as possible from the seams, where stretching may
            // blend neighbouring colours. For a 48 x 80 box at (10, 10) they are at x 22 and 46
            // and at y 30 and 70.
            const POINT centres[4] = {{10 + size.cx / 4, 10 + size.cy / 4}, {10 + size.cx * 3 / 4, 10 + size.cy / 4},
                                      {10 + size.cx / 4, 10 + size.cy * 3 / 4}, {10 + size.cx * 3 / 4, 10 + size.cy * 3 / 4}};
            for (int q = 0; q < 4; ++q)
                EXPECT_TRUE(KivTest::Near(PixelOf(shot, centres[q].x, centres[q].y), (offline ? grey : normal)[q], 3))
                    << "quadrant " << q << " is " << std::hex << PixelOf(shot, centres[q].x, centres[q].y);
        }
    }
}

TEST_F(FaceControlDrawing, BadBoxesAndNullTargetsDrawNothing)
{
    const DWORD* pixels = QuadrantFace(0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080);
    // The calls share one picture, since the expected result is the same for them: no ink. The
    // list covers zero and negative sizes, positions whose edges would overflow an int (INT_MAX -
    // 10 plus 40, INT_MIN minus the frame's 5), and a null pixel pointer.
    const CCapture shot = Paint([&](CDC* dc) {
        m_pControl->DrawFaceNormal(dc, 10, 10, 0, 40, WORD{1}, WORD{1});
        m_pControl->DrawFaceNormal(dc, 10, 10, 40, -5, WORD{1}, WORD{1});
        m_pControl->DrawFaceOffLine(dc, INT_MAX - 10, 10, 40, 40, WORD{1}, WORD{1});
        m_pControl->DrawFaceNormal(dc, 10, 10, -1, -1, pixels);
        m_pControl->DrawFaceNormal(dc, 10, 10, 40, 40, nullptr);
        m_pControl->DrawFaceBig(dc, 10, 10, 0, 0, WORD{1});
        m_pControl->DrawFaceItemFrame(dc, INT_MIN, INT_MIN, BYTE{0});
    });
    EXPECT_EQ(shot.CountInk(RGB(255, 255, 255), 8), 0);
    // With a null target there is nothing to capture; passing means that the calls return
    // normally.
    m_pControl->DrawFaceNormal(nullptr, 10, 10, WORD{1}, WORD{1});
    m_pControl->DrawFaceLevel(nullptr, 10, 10, BYTE{1}, WORD{1});
    m_pControl->DrawFaceLevel(nullptr, 10, 10, BYTE{1}, WORD{1}, BYTE{5}, BYTE{1});
    m_pControl->DrawFaceNormal(nullptr, 10, 10, 20, 20, DWORD{1}, DWORD{2}, WORD{1});
}

TEST_F(FaceControlDrawing, DrawingLeavesTheCallersStretchModeAlone)
{
    const DWORD* pixels = QuadrantFace(0x00FF0000, 0x0000FF00, 0x000000FF, 0x00808080);
    int before = 0, after = 0;
    // The mode is set explicitly and read back inside the draw function, because it belongs to
    // this device context. The 50 x 50 boxes force real stretching, once from caller pixels and
    // once from the picture strips with a mark on top.
    Paint([&](CDC* dc) {
        ::SetStretchBltMode(dc->GetSafeHdc(), COLORONCOLOR);
        before = ::GetStretchBltMode(dc->GetSafeHdc());
        m_pControl->DrawFaceNormal(dc, 10, 10, 50, 50, pixels);
        m_pControl->DrawFaceNormal(dc, 70, 10, 50, 50, WORD{3}, WORD{2});
        after = ::GetStretchBltMode(dc->GetSafeHdc());
    });
    EXPECT_EQ(after, before);
}

// By raw slot, as a caller in another module calls: a member-function pointer made from
// the slot, so the call uses the member calling convention (this in ECX).
struct CAnyObject;

// A is deduced from the arguments, so callers must pass the exact parameter types, as in BYTE{2}
// or WORD{5}; a plain 2 would go as an int. Reference parameters are passed as pointers, which is
// how they travel in the call.
template <class R, class... A>
R CallSlot(IFaceItemControl* control, int slot, A... args)
{
    using Method = R (CAnyObject::*)(A...);
    // The first word of the object points to its table of functions. The slot indexes that table,
    // and the adjustment of 0 leaves the object address unchanged.
    struct
    {
        void* pFunction;
        ptrdiff_t nAdjust;
    } raw = {(*reinterpret_cast<void***>(control))[slot], 0};
    static_assert(sizeof(raw) == sizeof(Method), "a non-virtual member pointer is {function, adjustment}");
    Method method;
    // No cast turns a plain address into a member-function pointer, so the bytes are copied; the
    // assertion above guarantees that the sizes agree.
    memcpy(&method, &raw, sizeof(method));
    return (reinterpret_cast<CAnyObject*>(control)->*method)(args...);
}

TEST_F(FaceControlDrawing, OperationsSitInTheirSlots)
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
    // The same drawing made twice, once through the named method and once through the slot number.
    struct SlotCase
    {
        int slot;
        std::function<void(CDC*)> named, raw;
    };
    // Slots 6 to 10 are overloads of DrawFaceNormal and 11 to 14 overloads of DrawFaceOffLine,
    // told apart by their argument types. Reordering or inserting virtual methods in the interface
    // shifts these numbers and breaks callers that use positions. Both halves of a pair must pass
    // the same values.
    const SlotCase cases[] = {
        {5, [&](CDC* dc) { control->DrawFaceItemFrame(dc, 20, 20, BYTE{2}); },
         [&](CDC* dc) { CallSlot<void>(control, 5, dc, 20, 20, BYTE{2}); }},
        {6, [&](CDC* dc) { control->DrawFaceNormal(dc, 10, 10, 50, 40, DWORD{1}, DWORD{23}, WORD{4}); },
         [&](CDC* dc) { CallSlot<void>(control, 6, dc, 10, 10, 50, 40, DWORD{1}, DWORD{23}, WORD{4}); }},
        {7, [&](CDC* dc) { control->DrawFaceNormal(dc, 10, 10, 50, 40, pixels); },
         [&](CDC* dc) { CallSlot<void>(control, 7, dc, 10, 10, 50, 40, pixels); }},
        {8, [&](CDC* dc) { control->DrawFaceNormal(dc, 10, 10, 50, 40, WORD{5}, WORD{1}); },
         [&](CDC* dc) { CallSlot<void>(control, 8, dc, 10, 10, 50, 40, WORD{5}, WORD{1}); }},
        {9, [&](CDC* dc) { control->DrawFaceNormal(dc, 10, 10, pixels); },
         [&](CDC* dc) { CallSlot<void>(control, 9, dc, 10, 10, pixels); }},
        {10, [&](CDC* dc) { control->DrawFaceNormal(dc, 10, 10, WORD{6}, WORD{2}); },
         [&](CDC* dc) { CallSlot<void>(control, 10, dc, 10, 10, WORD{6}, WORD{2}); }},
        {11, [&](CDC* dc) { control->DrawFaceOffLine(dc, 10, 10, 50, 40, pixels); },
         [&](CDC* dc) { CallSlot<void>(control, 11, dc, 10, 10, 50, 40, pixels); }},
        {12, [&](CDC* dc) { control->DrawFaceOffLine(dc, 10, 10, 50, 40, WORD{5}, WORD{1}); },
         [&](CDC* dc) { CallSlot<void>(control, 12, dc, 10, 10, 50, 40, WORD{5}, WORD{1}); }},
        {13, [&](CDC* dc) { control->DrawFaceOffLine(dc, 10, 10, pixels); },
         [&](CDC* dc) { CallSlot<void>(control, 13, dc, 10, 10, pixels); }},
        {14, [&](CDC* dc) { control->DrawFaceOffLine(dc, 10, 10, WORD{6}, WORD{2}); },
         [&](CDC* dc) { CallSlot<void>(control, 14, dc, 10, 10, WORD{6}, WORD{2}); }},
        {15, [&](CDC* dc) { control->DrawFaceLevel(dc, 10, 10, BYTE{1}, WORD{3}, BYTE{5}, BYTE{2}); },
         [&](CDC* dc) { CallSlot<void>(control, 15, dc, 10, 10, BYTE{1}, WORD{3}, BYTE{5}, BYTE{2}); }},
        {16, [&](CDC* dc) { control->DrawFaceLevel(dc, 10, 10, BYTE{1}, WORD{3}); },
         [&](CDC* dc) { CallSlot<void>(control, 16, dc, 10, 10, BYTE{1}, WORD{3}); }},
        {17, [&](CDC* dc) { control->DrawFaceBig(dc, 10, 10, 50, 75, WORD{4}); },
         [&](CDC* dc) { CallSlot<void>(control, 17, dc, 10, 10, 50, 75, WORD{4}); }},
    };
    for (const SlotCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        const CCapture named = Paint(c.named);
        const CCapture raw = Paint(c.raw);
        // Two blank pictures would also be equal, so the named drawing must first leave some ink.
        EXPECT_GT(named.CountInk(RGB(255, 255, 255), 8), 0);
        // Exact equality, with no tolerance: the same control draws the same arguments in the same
        // window.
        EXPECT_EQ(raw.m_Pixels, named.m_Pixels);
    }
}

} // namespace
