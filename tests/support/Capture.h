// Screen capture helpers for window tests: grab what the display shows, count ink, save PNG.
#pragma once

#include <string>
#include <vector>

// Capturing tests pump so that windows paint and the X server catches up first.
#include "tests/support/Pump.h"

namespace KivTest {

// 32-bit BGRA pixels, top-down.
struct CCapture
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<DWORD> m_Pixels;

    DWORD At(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * m_nWidth + x]; }
    // Pixels whose colour differs from the background by more than the tolerance per channel.
    int CountInk(COLORREF background, int tolerance = 48) const;
    bool SavePng(const std::wstring& path) const;
};

// The pixel as COLORREF; CLR_INVALID outside the capture.
COLORREF PixelOf(const CCapture& capture, int x, int y);

// What the screen shows inside the rectangle (screen coordinates).
CCapture CaptureScreen(const RECT& rc);
// What a memory DC holds (a DIB section the caller rendered into).
CCapture CaptureDC(HDC hdc, int width, int height);

// The folder of the test program, its work directory.
std::wstring WorkDirectory();
// Folder for screenshots a person may look at: <work directory>\screenshots.
std::wstring ScreenshotFolder();

}
