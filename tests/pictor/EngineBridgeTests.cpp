// The bridge: where the engine comes from, drawing passes, and a factory that answers null.
#include <windows.h>

#include <string>

#include "tests/pictor/EngineTestSupport.h"

using namespace PictorTest;

TEST_F(EngineTest, LoadedOnceByFullPathFromTheProgramFolder)
{
    WCHAR szExpected[MAX_PATH] = {};
    ASSERT_TRUE(CGlint::GetEnginePath(szExpected, MAX_PATH));
    WCHAR szProgram[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, szProgram, MAX_PATH);
    std::wstring folder(szProgram);
    // Cuts after the last backslash and keeps it, so the file name can be appended directly.
    folder.resize(folder.rfind(L'\\') + 1);
    EXPECT_EQ(std::wstring(szExpected), folder + L"Glint.dll");

    // GetModuleHandleW does not load anything, so a non-null handle means the library is already
    // in the process. It adds no reference and must not be freed.
    HMODULE hEngine = ::GetModuleHandleW(L"Glint.dll");
    ASSERT_NE(hEngine, nullptr);
    WCHAR szLoaded[MAX_PATH] = {};
    ::GetModuleFileNameW(hEngine, szLoaded, MAX_PATH);
    // Windows paths do not depend on case, and the loader may report another spelling than the
    // expected path.
    EXPECT_EQ(_wcsicmp(szLoaded, szExpected), 0) << "loaded from " << std::string(szLoaded, szLoaded + wcslen(szLoaded));
    EXPECT_EQ(CGlint::GetGlint(), CGlint::GetGlint());
    EXPECT_EQ(CGlint::GetLoadedGlint(), CGlint::GetGlint());

    // Four characters cannot hold the path with its terminator. The function has to report failure
    // instead of a shortened path.
    WCHAR szShort[4];
    EXPECT_FALSE(CGlint::GetEnginePath(szShort, 4));
}

TEST_F(EngineTest, DrawingPassSetsAndClearsTheCurrentWindow)
{
    EXPECT_EQ(CGlint::GetCurrentWnd(), nullptr);
    EXPECT_TRUE(CGlint::BeginDraw(&m_Wnd));
    EXPECT_EQ(CGlint::GetCurrentWnd(), &m_Wnd);
    EXPECT_TRUE(CGlint::EndDraw(&m_Wnd));
    EXPECT_EQ(CGlint::GetCurrentWnd(), nullptr);
    // The current window is cleared when the pass ends, but both engine calls still carry the
    // window they were given.
    const auto actions = Actions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].nSlot, SLOT_BEGIN_DRAW);
    EXPECT_EQ(actions[0].pWnd, &m_Wnd);
    EXPECT_EQ(actions[1].nSlot, SLOT_END_DRAW);
    EXPECT_EQ(actions[1].pWnd, &m_Wnd);
}

TEST_F(EngineTest, CustomPixelsGoStraightToTheEngine)
{
    DWORD pixels[6] = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0};
    EXPECT_TRUE(CBitImage::D2DDrawCustomImage(&m_Wnd, 1, 2, 30, 20, pixels, 3, 2, 200));
    m_Fake.SetDrawResult(false);
    EXPECT_FALSE(CBitImageEx::D2DDrawCustomImage(&m_Other, 5, 6, 7, 8, pixels, 3, 2, 9));
    const auto calls = Calls(SLOT_DRAW_PIXELS);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].pWnd, &m_Wnd);
    EXPECT_EQ(ArgsOf(calls[0]), (std::vector<int>{1, 2, 30, 20, 3, 2}));
    // The engine receives the caller's own pointer, so no copy is made on the way and the buffer
    // must stay valid during the call.
    EXPECT_EQ(calls[0].pPixels, pixels);
    EXPECT_EQ(calls[0].cbAlpha, 200);
    EXPECT_EQ(calls[1].pWnd, &m_Other);
    EXPECT_EQ(CGlint::GetCurrentWnd(), nullptr) << "no drawing pass was needed";
}

// Runs in a child process whose fake returns null from its factory.
TEST(EngineFactoryChild, DISABLED_NullFactoryKeepsTheLibraryAndDrawsWithGdi)
{
    EXPECT_EQ(CGlint::GetGlint(), nullptr);
    EXPECT_NE(::GetModuleHandleW(L"Glint.dll"), nullptr) << "a library without a usable factory stays loaded";
    CWnd wnd;
    // Without an engine no pass can begin, which callers must read as a cue to draw with GDI.
    EXPECT_FALSE(CGlint::BeginDraw(&wnd));
    CPngImage png;
    ASSERT_TRUE(png.LoadImageW(::GetModuleHandleW(nullptr), L"PICTOR_OPAQUE"));
    EXPECT_EQ(png.GetWidth(), 16) << "sizes from GDI+";
}

TEST(EngineFactory, NullFactoryAnswerIsNoEngine)
{
    // The child is found by its full test name, including the DISABLED_ prefix that keeps it out
    // of normal runs. Renaming that test means changing this string too.
    EXPECT_EQ(RunChildTest(L"EngineFactoryChild.DISABLED_NullFactoryKeepsTheLibraryAndDrawsWithGdi", L"null"), 0u)
        << "the child's checks failed";
}
