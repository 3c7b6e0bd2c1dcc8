// A small host for Hornpool's view without the frame: a visible top-level window, the view
// as its child, and an engine window that records the messages the view and its card rows
// send it. The pictures are the program's (set hornpool in this test program).
#pragma once

#include <windows.h>

#include <vector>

#include "games/bull/hornpool/HornpoolView.h"
#include "tests/game-frame/app/QuietEngine.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"

namespace HornpoolViewTest
{
constexpr int kViewWidth = 780;
constexpr int kViewHeight = 700;
// Posted after an action, so that waiting for it proves every message posted before arrived.
constexpr UINT kMsgSentinel = WM_APP + 77;

struct EngineMessage
{
    UINT uMessage;
    WPARAM wParam;
    LPARAM lParam;
    DWORD dwTick;
};

// The engine's window as the view sees it: every WM_USER+n and the sentinel recorded.
class CRecordingEngine : public CQuietEngine
{
public:
    bool CreateRecorder();
    bool OnInitClientEngine() override { return true; }

    // The messages of that number, in order.
    std::vector<EngineMessage> Of(UINT uMessage) const;
    // Posts the sentinel and pumps until it arrives; false when it does not.
    bool Drain();
    // Called on each recorded message, inside the engine's window procedure.
    void (*m_pOnMessage)(const EngineMessage&, void*) = nullptr;
    void* m_pContext = nullptr;

    std::vector<EngineMessage> m_Messages;
    int m_nSentinels = 0;

protected:
    BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class HornpoolViewFixture : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Redraws the view and reads back what it and its card rows show.
    KivTest::CCapture Shown();
    HWND ViewWnd() { return m_View.GetSafeHwnd(); }
    // A left click at a client point of the window, as the mouse gives it.
    static void Click(HWND hWnd, CPoint point);
    static void ButtonDown(HWND hWnd, CPoint point);
    static void ButtonUp(HWND hWnd, CPoint point);

    CRecordingEngine m_Engine;
    KivTest::CHostWnd m_Host;
    CHornpoolView m_View;
};

// Pixels of the box that differ between the two captures by more than the tolerance.
int Differences(const KivTest::CCapture& a, const RECT& rcA, const KivTest::CCapture& b, int xb, int yb,
                int nTolerance = 3);
// Pixels of the box near the colour.
int CountNear(const KivTest::CCapture& a, const RECT& rc, COLORREF crColour, int nTolerance = 8);
// A picture drawn by the caller into a fresh image of that size over a fill colour.
template <class DRAW>
KivTest::CCapture Render(int cx, int cy, COLORREF crFill, DRAW draw)
{
    CImage image;
    image.Create(cx, cy, 32);
    HDC hDC = image.GetDC();
    CDC* pDC = CDC::FromHandle(hDC);
    pDC->FillSolidRect(0, 0, cx, cy, crFill);
    draw(pDC);
    KivTest::CCapture capture = KivTest::CaptureDC(hDC, cx, cy);
    image.ReleaseDC();
    return capture;
}
// The rectangle of a child window in its parent's client coordinates.
CRect ChildRect(HWND hChild);
} // namespace HornpoolViewTest
