// Shared pieces of the web host tests: OLE and control hosting as the programs turn them
// on, a control-container manager that stands for the machine's browser control, the
// parent window every test builds on, and screen reading.
#pragma once

#include <windows.h>

#include "platform/framework/OleControl.h"
#include "tests/support/WindowTest.h"

namespace WebTest {

// How the sites of the test manager treat a control.
enum class ControlMode
{
    Real,      // the machine's control, as the default manager makes it
    Missing,   // creation refused, as on a machine without the control
    StandIn,   // the host window is made but no control lives in it (events come from tests)
};

// Installs the test manager in that mode (process-wide; every fixture sets its own).
void UseControls(ControlMode eMode);

// Commonkit's module (pictures, templates).
HINSTANCE CommonkitModule();

using KivTest::Near;
using KivTest::PixelAt;
using KivTest::Pump;
using KivTest::PumpUntil;

// Top-level windows of this process that are visible (a prompt would be one more).
int VisibleTopLevelWindows();

} // namespace WebTest

// A visible popup parent at a fixed place on the screen; no window may be left behind by a
// test. (GDI objects are counted over repeated cycles instead: the first use of a control
// or a font fills caches that live as long as the process.)
class WebWindowTest : public KivTest::WindowTest
{
protected:
    static constexpr int kLeft = 40;
    static constexpr int kTop = 40;
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 320;

    void SetUp() override;
    void TearDown() override;

    CWnd m_Parent;
};
