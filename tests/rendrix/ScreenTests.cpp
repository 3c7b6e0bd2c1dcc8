// A presented frame reaches the screen: what the device draws is read off the display,
// inside the window's client area and nowhere around it.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/rendrix/D3DImage.h"
#include "tests/rendrix/D3DTestKit.h"
#include "tests/support/Capture.h"
#include "tests/support/Pump.h"

using namespace RendrixTest;

namespace
{
TEST(PresentedFrame, TheScreenShowsWhatTheDeviceDrew)
{
    HWND hWnd = MakeWindow(200, 150, 120, 90);
    ASSERT_NE(hWnd, nullptr);
    ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    CD3DDirect direct;
    ASSERT_TRUE(direct.CreateD3DDirect());
    RecordingSink sink;
    sink.m_Draw = [](CD3DDevice* pDevice) {
        pDevice->FillRect(0, 0, 100, 150, 0xFF20C040);
        pDevice->FillRect(100, 0, 100, 150, 0xFFE03020);
    };
    CD3DDevice device;
    ASSERT_TRUE(device.CreateD3DDevice(hWnd, &sink));
    POINT origin{0, 0};
    ::ClientToScreen(hWnd, &origin);
    const RECT rcScreen{origin.x - 10, origin.y - 10, origin.x + 210, origin.y + 160};
    KivTest::CCapture capture;
    // Presenting goes through the X server: wait until the frame shows.
    const bool bShown = KivTest::PumpMessagesUntil(
        [&] {
            device.RenderD3DDevice();
            capture = KivTest::CaptureScreen(rcScreen);
            return KivTest::PixelOf(capture, 60, 85) == RGB(0x20, 0xC0, 0x40) &&
                   KivTest::PixelOf(capture, 160, 85) == RGB(0xE0, 0x30, 0x20);
        },
        5000);
    capture.SavePng(KivTest::ScreenshotFolder() + L"\\rendrix-present.png");
    ASSERT_TRUE(bShown) << "the screen never showed the frame";
    // The whole client area and nothing outside it.
    for (int y = 10; y < 160; y += 7)
        for (int x = 10; x < 210; x += 7)
            EXPECT_EQ(KivTest::PixelOf(capture, x, y), x < 110 ? RGB(0x20, 0xC0, 0x40) : RGB(0xE0, 0x30, 0x20))
                << x << "," << y;
    EXPECT_NE(KivTest::PixelOf(capture, 5, 85), RGB(0x20, 0xC0, 0x40));
    EXPECT_NE(KivTest::PixelOf(capture, 214, 85), RGB(0xE0, 0x30, 0x20));
    device.DestroyD3DDevice();
    ::DestroyWindow(hWnd);
}
} // namespace
