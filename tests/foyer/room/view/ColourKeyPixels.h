// What a capture of a window's client area shows of the colour key inside one of its
// children: keyed art drawn without its key leaves magenta there.
#pragma once

#include <windows.h>

#include "platform/framework/Wnd.h"
#include "tests/support/Capture.h"

#include <algorithm>

namespace RoomTest
{
// The child's box in the parent's client coordinates.
inline CRect ChildRect(CWnd& parent, HWND hChild)
{
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    parent.ScreenToClient(&rc);
    return rc;
}

// Pixels of the colour key in the child's box of a capture of the parent's client area.
inline int KeyPixels(const KivTest::CCapture& capture, CWnd& parent, HWND hChild)
{
    const CRect rc = ChildRect(parent, hChild);
    int n = 0;
    for (int y = std::max(0L, rc.top); y < std::min(static_cast<LONG>(capture.m_nHeight), rc.bottom); ++y)
        for (int x = std::max(0L, rc.left); x < std::min(static_cast<LONG>(capture.m_nWidth), rc.right); ++x)
            n += KivTest::PixelOf(capture, x, y) == RGB(255, 0, 255) ? 1 : 0;
    return n;
}
} // namespace RoomTest
