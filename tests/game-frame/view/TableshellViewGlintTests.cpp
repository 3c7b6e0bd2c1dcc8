// A game that realises its view through Glint has every drawing helper take the Glint path
// once the engine is loaded: the marks are the view's own pictures, loaded once and kept;
// faces are the custom face's pixels or a cell of the system face strip. The recording fake
// engine stands for Glint (this program asks it to load before Pictor looks for it).
#include <windows.h>

#include <vector>

#include "avatars/FaceItemControl.h"
#include "game-frame/app/GlobalUnits.h"
#include "game-frame/view/TableshellViewGDI.h"
#include "tests/fake-glint/FakeGlint.h"
#include "tests/support/FakeUserItem.h"
#include "tests/support/WindowTest.h"
#include "ui/images/Glint.h"

#include <gtest/gtest.h>

namespace
{
class CFakeGlintEnvironment : public testing::Environment
{
public:
    void SetUp() override { ::SetEnvironmentVariableW(L"KIV_FAKE_GLINT", L"1"); }
};

[[maybe_unused]] testing::Environment* const g_pFake = testing::AddGlobalTestEnvironment(new CFakeGlintEnvironment);

constexpr int kClockWidth = 48; // USER_CLOCK_BACK
constexpr int kClockHeight = 50;
constexpr int kDigitWidth = 14; // a cell of USER_CLOCK_ITEM
constexpr int kDigitHeight = 20;
constexpr int kReadyWidth = 64; // USER_READY
constexpr int kReadyHeight = 28;

// A game drawing its chairs with the frame's helpers, through Glint.
class CGlintView : public CTableshellViewGDI
{
public:
    bool RealizeWIN7() override { return m_bRealize; }
    void DrawGameView(CDC* pDC, int, int) override
    {
        DrawUserReady(pDC, 200, 100);
        DrawUserClock(pDC, 300, 100, 7);
        for (IClientUserItem* pItem : m_Faces)
            DrawUserAvatar(pDC, 40, 50, 64, 64, pItem);
    }
    bool m_bRealize = true;
    std::vector<IClientUserItem*> m_Faces;
};

class TableshellViewGlint : public KivTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_NE(nullptr, CGlint::GetGlint()) << "the fake engine did not load";
        ASSERT_TRUE(m_Fake.Bind());
        ASSERT_TRUE(m_FaceControl.LoadComponent());
        CGlobalUnits::GetInstance()->RegisterGlobalModule(GLOBAL_MODULE_FACE_CONTROL, m_FaceControl.GetInterface());
        ASSERT_TRUE(m_Host.CreateHost(10, 10, 660, 500));
        ASSERT_TRUE(m_View.CreateGameViewWnd(&m_Host, 201));
        m_View.SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER);
        m_Fake.Reset();
    }
    void TearDown() override
    {
        m_View.DestroyWindow();
        m_Host.DestroyWindow();
        CGlobalUnits::GetInstance()->UnRegisterGlobalModule(GLOBAL_MODULE_FACE_CONTROL, m_FaceControl.GetInterface());
        m_FaceControl.CloseComponent();
        WindowTest::TearDown();
    }
    void Paint()
    {
        m_View.InvalidGameView(0, 0, 0, 0);
        m_View.UpdateWindow();
    }
    std::vector<tagFakeGlintCall> Calls(int nSlot) const
    {
        std::vector<tagFakeGlintCall> calls;
        for (int i = 0; i < m_Fake.CallCount(); ++i)
            if (m_Fake.GetCall(i)->nSlot == nSlot)
                calls.push_back(*m_Fake.GetCall(i));
        return calls;
    }
    std::vector<std::vector<int>> Args(int nSlot) const
    {
        std::vector<std::vector<int>> args;
        for (const tagFakeGlintCall& call : Calls(nSlot))
            args.emplace_back(call.nArgs, call.nArgs + call.nArgCount);
        return args;
    }
    int Loads(LPCWSTR pszName) const
    {
        int n = 0;
        for (const tagFakeGlintCall& call : Calls(SLOT_LOAD_RESOURCE_IMAGE))
            n += lstrcmpW(call.szName, pszName) == 0 ? 1 : 0;
        return n;
    }

    FakeGlintApi m_Fake;
    CFrameFaceItemControlHelper m_FaceControl;
    KivTest::CHostWnd m_Host;
    CGlintView m_View;
};

TEST_F(TableshellViewGlint, TheMarksAreTheViewsOwnPicturesLoadedOnceAndDrawnThroughTheEngine)
{
    Paint();
    Paint();
    EXPECT_EQ(1, Loads(L"USER_READY"));
    EXPECT_EQ(1, Loads(L"USER_CLOCK_BACK"));
    EXPECT_EQ(1, Loads(L"USER_CLOCK_ITEM"));
    for (const tagFakeGlintCall& call : Calls(SLOT_DRAW_WHOLE_IMAGE))
        EXPECT_EQ(static_cast<CWnd*>(&m_View), call.pWnd) << "bound to the view";
    // Per paint: the ready mark centred on (200, 100), the clock's back centred on (300, 100).
    const std::vector<int> ready{200 - kReadyWidth / 2, 100 - kReadyHeight / 2};
    const std::vector<int> back{300 - kClockWidth / 2, 100 - kClockHeight / 2};
    EXPECT_EQ((std::vector<std::vector<int>>{ready, back, ready, back}), Args(SLOT_DRAW_WHOLE_IMAGE));
    // The digits 0 and 7 at (L + 13, T + 27) and (L + 28, T + 27).
    const int L = back[0], T = back[1];
    const std::vector<int> tens{L + 13, T + 27, kDigitWidth, kDigitHeight, 0, 0};
    const std::vector<int> units{L + 28, T + 27, kDigitWidth, kDigitHeight, 7 * kDigitWidth, 0};
    EXPECT_EQ((std::vector<std::vector<int>>{tens, units, tens, units}), Args(SLOT_DRAW_PART_IMAGE));
}

TEST_F(TableshellViewGlint, FacesAreTheCustomFacesPixelsOrACellOfTheSystemStrip)
{
    KivTest::CFakeUserItem custom(10001, L"custom");
    custom.m_Data.dwCustomID = 5;
    custom.m_Face.dwDataSize = sizeof(custom.m_Face);
    KivTest::CFakeUserItem offline(10002, L"offline");
    offline.m_Data.wFaceID = 3;
    offline.m_Data.cbUserStatus = US_OFFLINE;
    KivTest::CFakeUserItem unknown(10003, L"unknown");
    unknown.m_Data.wFaceID = 60000; // beyond the strip: face 0
    m_View.m_Faces = {&custom, &offline, &unknown};
    Paint();

    EXPECT_EQ((std::vector<std::vector<int>>{{40, 50, 64, 64, 32, 32}}), Args(SLOT_DRAW_PIXELS));
    // The strip: 32-pixel cells, a normal row of 64 pixels then its offline half.
    std::vector<std::vector<int>> faces;
    for (const tagFakeGlintCall& call : Calls(SLOT_DRAW_STRETCH_IMAGE))
        faces.emplace_back(call.nArgs, call.nArgs + call.nArgCount);
    EXPECT_EQ((std::vector<std::vector<int>>{{40, 50, 64, 64, 3 * 32, 32, 32, 32}, {40, 50, 64, 64, 0, 0, 32, 32}}),
              faces);
}

TEST_F(TableshellViewGlint, AGameThatDoesNotRealiseThroughGlintDrawsWithGdi)
{
    m_View.m_bRealize = false;
    Paint();
    EXPECT_TRUE(Calls(SLOT_BEGIN_DRAW).empty());
    EXPECT_TRUE(Calls(SLOT_DRAW_WHOLE_IMAGE).empty());
    EXPECT_TRUE(Calls(SLOT_DRAW_PART_IMAGE).empty());
}
} // namespace
