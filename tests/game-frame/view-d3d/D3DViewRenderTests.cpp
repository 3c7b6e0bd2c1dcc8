// Continuous rendering: the render thread has frames drawn on the UI thread without any
// invalidation, one thread however often it is started, ending with the window; frames
// are counted per second; windows inside the scene are drawn over the game and take the
// view's mouse messages.
#include <windows.h>

#include <tlhelp32.h>

#include <vector>

#include "platform/rendrix/VirtualEngine.h"
#include "tests/game-frame/view-d3d/D3DViewProbe.h"

#include <gtest/gtest.h>

using namespace ViewD3DTest;

namespace
{
int ThreadsOfThisProcess()
{
    const HANDLE hSnap = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int nCount = 0;
    for (BOOL b = ::Thread32First(hSnap, &entry); b; b = ::Thread32Next(hSnap, &entry))
        nCount += entry.th32OwnerProcessID == ::GetCurrentProcessId() ? 1 : 0;
    ::CloseHandle(hSnap);
    return nCount;
}

class D3DViewRender : public D3DViewTest
{
};

TEST_F(D3DViewRender, OneRenderThreadDrawsFramesOnTheUiThreadUntilTheWindowGoes)
{
    ASSERT_TRUE(CreateView());
    SizeView(kWidth, kHeight);
    ASSERT_TRUE(m_View.IsD3DReady());
    DWORD dwDrawThread = 0;
    int nStep = 0;
    m_View.m_Draw = [&](CD3DDevice* pDevice) {
        dwDrawThread = ::GetCurrentThreadId();
        pDevice->FillRect(20 + (nStep++ % 200), 20, 12, 12, 0xFFF0F0F0);
    };
    KivTest::Pump(50);
    const int nThreads = ThreadsOfThisProcess();
    m_View.StartRenderThread();
    m_View.StartRenderThread();
    EXPECT_TRUE(m_View.HasRenderThread());
    EXPECT_EQ(nThreads + 1, ThreadsOfThisProcess()) << "a second start makes no second thread";

    // Nothing invalidates the view: the frames come from the render thread's messages.
    const int nRenders = m_View.m_nRenders;
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.m_nRenders >= nRenders + 20; }, 5000));
    EXPECT_EQ(::GetCurrentThreadId(), dwDrawThread) << "frames are drawn on the UI thread";
    EXPECT_EQ(m_View.m_nAdvances, m_View.m_nRenders);

    m_View.DestroyWindow();
    // The view waited for the thread's end before letting the window go.
    EXPECT_FALSE(m_View.HasRenderThread()) << "the thread ends with the window";
    EXPECT_FALSE(m_View.IsD3DReady());
}

TEST_F(D3DViewRender, FramesPerSecondAreCountedOnlyOnceAWholeSecondWasRendered)
{
    ASSERT_TRUE(CreateView());
    SizeView(kWidth, kHeight);
    ASSERT_TRUE(m_View.IsD3DReady());
    const DWORD dwStart = ::GetTickCount();
    m_View.StartRenderThread();
    // Sampled after every frame of the first 900 ms.
    bool bCountedEarly = false;
    m_View.m_Draw = [&](CD3DDevice*) {
        if (::GetTickCount() - dwStart < 900 && m_View.GetFramesPerSecond() != 0)
            bCountedEarly = true;
    };
    ASSERT_TRUE(KivTest::PumpUntil([&] { return ::GetTickCount() - dwStart >= 900; }, 3000));
    EXPECT_GT(m_View.m_nRenders, 0);
    EXPECT_FALSE(bCountedEarly) << "0 during the first second of rendering";
    ASSERT_TRUE(KivTest::PumpUntil([&] { return m_View.GetFramesPerSecond() != 0; }, 3000));
    EXPECT_LT(m_View.GetFrameCount(), m_View.GetFramesPerSecond() + 100u) << "the count starts again";
}

// A button-like window of the scene: a solid box that records the mouse messages it takes.
class CSceneBox : public CVirtualWindow
{
public:
    std::vector<UINT> m_Messages;
    POINT m_ptLast{};

protected:
    VOID OnWindowDraw(CD3DDevice* pD3DDevice, const RECT& rc) override
    {
        pD3DDevice->FillRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0xFFD02040);
    }
    bool OnEventMouse(UINT uMessage, WPARAM, INT x, INT y) override
    {
        if (uMessage == WM_LBUTTONDOWN || uMessage == WM_LBUTTONUP)
        {
            m_Messages.push_back(uMessage);
            m_ptLast = POINT{x, y};
        }
        return true;
    }
};

TEST_F(D3DViewRender, SceneWindowsAreDrawnOverTheGameAndTakeTheViewsClicks)
{
    ASSERT_TRUE(CreateView());
    SizeView(kWidth, kHeight);
    ASSERT_TRUE(m_View.IsD3DReady());
    // The game draws under where the box lies; the box covers it.
    m_View.m_Draw = [](CD3DDevice* pDevice) { pDevice->FillRect(200, 200, 100, 60, 0xFF2040E0); };
    CSceneBox box;
    ASSERT_TRUE(box.CreateVirtualWindow(&m_View.GetVirtualEngine(), RECT{200, 200, 300, 260}));
    ASSERT_TRUE(ScreenShows([](const KivTest::CCapture& c) {
        return KivTest::PixelOf(c, 250, 230) == RGB(0xD0, 0x20, 0x40) && KivTest::PixelOf(c, 150, 230) == kGroundRgb;
    })) << "the scene's window is drawn over the game";

    // A click on the box goes to it through the view's pre-translation, in its coordinates.
    ::SetFocus(nullptr);
    ::PostMessageW(m_View.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 230));
    ::PostMessageW(m_View.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(250, 230));
    ASSERT_TRUE(KivTest::PumpUntil([&] { return box.m_Messages.size() >= 2; }, 2000, KivTest::PumpMode::PreTranslate));
    EXPECT_EQ((std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}), box.m_Messages);
    EXPECT_EQ(50, box.m_ptLast.x);
    EXPECT_EQ(30, box.m_ptLast.y);
    EXPECT_NE(m_View.GetSafeHwnd(), ::GetFocus()) << "the view itself never saw the press";

    // A click beside it is the view's own: it takes the focus.
    ::PostMessageW(m_View.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    ::PostMessageW(m_View.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_TRUE(KivTest::PumpUntil([&] { return ::GetFocus() == m_View.GetSafeHwnd(); }, 2000,
                                   KivTest::PumpMode::PreTranslate));
    EXPECT_EQ(2u, box.m_Messages.size());
    box.DestroyVirtualWindow();
}
} // namespace
