// The frame window makes the game's view its child 201 and keeps it over its client area.
#include <windows.h>

#include "game-frame/app/TableshellWnd.h"
#include "tests/game-frame/view/ViewProbe.h"
#include "tests/support/WindowTest.h"

#include <gtest/gtest.h>

class TableshellViewFrame : public KivTest::WindowTest
{
};

TEST_F(TableshellViewFrame, TheFrameWindowCreatesTheRegisteredViewAndLaysItOutOnEveryResize)
{
    // Nothing below hands this view to the frame. It has to exist before Create, which gives it
    // its window.
    ViewTest::CProbeView view;
    auto* pFrame = new CTableshellWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), nullptr,
                               nullptr));
    // Kept because the rest of the test, the destruction included, works on the window and does
    // not touch pFrame again.
    const HWND hFrame = pFrame->GetSafeHwnd();
    ASSERT_NE(nullptr, view.GetSafeHwnd());
    EXPECT_EQ(hFrame, ::GetParent(view.GetSafeHwnd()));
    EXPECT_EQ(201, ::GetDlgCtrlID(view.GetSafeHwnd()));

    ::SetWindowPos(hFrame, nullptr, 0, 0, 1100, 780, SWP_NOZORDER | SWP_NOMOVE);
    RECT rcClient{};
    ::GetClientRect(hFrame, &rcClient);
    // Caption and borders take part of the 1100 x 780, so the expected size is read back from the
    // frame's client area.
    EXPECT_EQ(CSize(rcClient.right, rcClient.bottom), view.m_LastLayout) << "the game laid out at the frame's size";
    RECT rcView{};
    ::GetClientRect(view.GetSafeHwnd(), &rcView);
    EXPECT_EQ(rcClient.right, rcView.right);
    EXPECT_EQ(rcClient.bottom, rcView.bottom);

    ::DestroyWindow(hFrame);
    // Windows destroys children with their parent. The view object is a local that outlives its
    // window, so its handle must read null by now.
    EXPECT_EQ(nullptr, view.GetSafeHwnd()) << "the view's window went with its frame";
}
