// A Direct3D game view as a game would write one, counting what the frame calls, and a
// window fixture: a visible top-most host with the view as its child 201. What it draws
// (a plain ground, the frame's marks at fixed places) is read back off the screen.
#pragma once

#include <windows.h>

#include <functional>

#include "game-frame/view/TableshellViewD3D.h"
#include "tests/support/WindowTest.h"

namespace ViewD3DTest
{
constexpr DWORD kGround = 0xFF145A28;
constexpr COLORREF kGroundRgb = RGB(0x14, 0x5A, 0x28);

class CProbeViewD3D : public CTableshellViewD3D
{
public:
    void RectifyControl(int cx, int cy) override
    {
        ++m_nLayouts;
        m_LastLayout = CSize(cx, cy);
    }
    void AdvanceGameView() override { ++m_nAdvances; }
    void InitGameView(CD3DDevice*, int cx, int cy) override
    {
        ++m_nInits;
        m_InitSize = CSize(cx, cy);
        m_bFontsAtInit = !m_D3DFont.IsNull() && !m_BannerFont.IsNull();
        m_bMarksAtInit = !m_TextureUserReady.IsNull() && !m_TextureMemberFlag.IsNull() &&
                         !m_TextureClockItem.IsNull() && !m_TextureClockBack.IsNull();
    }
    void RenderGameView(CD3DDevice* pD3DDevice, int cx, int cy) override
    {
        ++m_nRenders;
        pD3DDevice->FillRect(0, 0, cx, cy, kGround);
        if (m_Draw)
            m_Draw(pD3DDevice);
    }

    int MessageLeft() const { return m_nMessageLeft; }
    WORD MessageCount() const { return m_wMessageCount; }
    CD3DTexture& ReadyTexture() { return m_TextureUserReady; }

    std::function<void(CD3DDevice*)> m_Draw;
    int m_nLayouts = 0;
    int m_nAdvances = 0;
    int m_nInits = 0;
    int m_nRenders = 0;
    bool m_bFontsAtInit = false;
    bool m_bMarksAtInit = false;
    CSize m_LastLayout;
    CSize m_InitSize;
};

// A visible top-most host of that client size with the probe view as its child 201.
class D3DViewTest : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the view's window (not yet sized) in the host.
    bool CreateView();
    // Sizes the view (a WM_SIZE of that size).
    void SizeView(int cx, int cy);
    // Renders until the screen shows the predicate true of the capture of the view's
    // client area; the last capture is kept.
    bool ScreenShows(const std::function<bool(const KivTest::CCapture&)>& shows, DWORD dwTimeout = 5000);
    COLORREF Screen(int x, int y) const { return KivTest::PixelOf(m_Capture, x, y); }

    KivTest::CHostWnd m_Host;
    CProbeViewD3D m_View;
    KivTest::CCapture m_Capture;
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;
};
} // namespace ViewD3DTest
