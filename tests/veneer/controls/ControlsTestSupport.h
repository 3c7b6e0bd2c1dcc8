// Shared helpers of the skinned-control tests: the managers a program makes at start-up,
// a host window that records what its children tell it, pumping and screen pixels.
#pragma once

#include <windows.h>

#include <vector>

#include "tests/support/ModalSteps.h"
#include "tests/support/WindowTest.h"

namespace ControlsTest {

// Applies the neutral scheme once (every attribute record gets its values).
void ApplyNeutralScheme();

using KivTest::CaptureClient;
using KivTest::CaptureWindow;
using KivTest::Near;
using KivTest::PixelOf;
using KivTest::Pump;
using KivTest::PumpUntil;

// A visible top-level window of ours that children report to.
class CHostWnd : public KivTest::CHostWnd
{
public:
    struct Command
    {
        UINT uID;
        UINT uCode;
    };
    std::vector<Command> m_Commands;
    std::vector<UINT> m_Notifications;   // WM_NOTIFY codes

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

} // namespace ControlsTest

// Every test starts from the neutral scheme and leaves no window of the thread behind.
class ControlsTestBase : public KivTest::WindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    ControlsTest::CHostWnd m_Host;
};
