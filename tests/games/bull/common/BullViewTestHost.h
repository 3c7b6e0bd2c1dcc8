// A small host for a bull game's view without the frame: a visible top-level window, the
// view as its child, and an engine window that records the messages the view and its card
// rows send it; with the read-back helpers the view tests share. The pictures are the
// program's, carried by the test program itself.
#pragma once

#include <windows.h>

#include <vector>

#include "tests/game-frame/app/QuietEngine.h"
#include "tests/support/Capture.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

namespace BullViewTest
{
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

// A left click at a client point of the window, as the mouse gives it.
void Click(HWND hWnd, CPoint point);
void ButtonDown(HWND hWnd, CPoint point);
void ButtonUp(HWND hWnd, CPoint point);

// The view of a game, cx x cy, in a host window at (10, 10).
template <class VIEW, int cx, int cy>
class CViewFixture : public KivTest::WindowTest
{
public:
    static constexpr int kViewWidth = cx;
    static constexpr int kViewHeight = cy;

protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_TRUE(m_Engine.CreateRecorder());
        ASSERT_EQ(&m_Engine, CTableshellEngine::GetInstance());
        ASSERT_TRUE(m_Host.CreateHost(10, 10, cx + 20, cy + 20));
        ASSERT_TRUE(m_View.CreateGameViewWnd(&m_Host, 201));
        m_View.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER);
        m_View.UpdateWindow();
    }
    void TearDown() override
    {
        // The view takes its popups with it; the window check below finds any left.
        if (m_View.GetSafeHwnd() != nullptr)
            m_View.DestroyWindow();
        m_Host.DestroyWindow();
        m_Engine.DestroyWindow();
        WindowTest::TearDown();
    }

    // Redraws the view and reads back what it and its child windows show.
    KivTest::CCapture Shown()
    {
        m_View.InvalidGameView(0, 0, 0, 0);
        return KivTest::CaptureClient(ViewWnd());
    }
    HWND ViewWnd() { return m_View.GetSafeHwnd(); }
    static void Click(HWND hWnd, CPoint point) { BullViewTest::Click(hWnd, point); }
    static void ButtonDown(HWND hWnd, CPoint point) { BullViewTest::ButtonDown(hWnd, point); }
    static void ButtonUp(HWND hWnd, CPoint point) { BullViewTest::ButtonUp(hWnd, point); }

    CRecordingEngine m_Engine;
    KivTest::CHostWnd m_Host;
    VIEW m_View;
};

// A card row of the fixture's view under the mouse: a point on a card, the click on it
// and the selection messages the clicks posted to the engine. The game's SetUp sets the row.
template <class FIXTURE, class ROW, UINT SELECTION>
class CCardRowFixture : public FIXTURE
{
protected:
    // A point inside card i's own column, in the middle of its band.
    CPoint OnCard(int i) const
    {
        const CPoint origin = m_pRow->CardOrigin(i);
        return CPoint(origin.x + 5, origin.y + m_pRow->CardHeight() / 2);
    }
    void ClickCard(int i) { FIXTURE::Click(m_pRow->GetSafeHwnd(), OnCard(i)); }
    std::vector<EngineMessage> Selections()
    {
        EXPECT_TRUE(this->m_Engine.Drain());
        return this->m_Engine.Of(SELECTION);
    }

    ROW* m_pRow = nullptr;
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
} // namespace BullViewTest
