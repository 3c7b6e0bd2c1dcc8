/*
 * Finds where a chair's banker mark belongs on the screen, captures that box and counts the pixels
 * near the flag's colour, polling until the count settles the question.
 */
#include <windows.h>

#include "tests/games/bull/banker-lobby/BankerBullScreen.h"

#include <cstdlib>

#include "tests/support/Capture.h"
#include "tests/support/Pump.h"

namespace BankerBullRun
{
namespace
{
constexpr int kTolerance = 28;
// Counts from 30 to 150 prove neither state, so WaitForMark goes on polling there.
constexpr int kShown = 150; // flag pixels of a drawn mark (its oval is some 600)
constexpr int kAbsent = 30;

bool Near(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= kTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= kTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= kTolerance;
}
} // namespace

int FlagPixels(const CBankerBullRun& run, WORD wChair)
{
    const tagBankerBullGame& game = run.Info();
    const RECT rcView = run.ViewOnScreen();
    // The mark's place depends on the view chair and the view's present size, so both are worked
    // out anew for each capture.
    const POINT pt = game.BankerMark(game.ViewChair(wChair), rcView.right - rcView.left, rcView.bottom - rcView.top);
    // BankerMark answers in view coordinates; the capture needs screen ones.
    const RECT rcBox = {rcView.left + pt.x, rcView.top + pt.y, rcView.left + pt.x + game.nBankerFlagSize,
                        rcView.top + pt.y + game.nBankerFlagSize};
    const KivTest::CCapture box = KivTest::CaptureScreen(rcBox);
    int n = 0;
    for (int y = 0; y < box.m_nHeight; ++y)
        for (int x = 0; x < box.m_nWidth; ++x)
            n += Near(KivTest::PixelOf(box, x, y), game.crBankerFlag) ? 1 : 0;
    return n;
}

bool WaitForMark(const CBankerBullRun& run, WORD wChair, bool bShown)
{
    return KivTest::PumpMessagesUntil(
        [&] {
            const int n = FlagPixels(run, wChair);
            return bShown ? n > kShown : n < kAbsent;
        },
        10000);
}
} // namespace BankerBullRun
