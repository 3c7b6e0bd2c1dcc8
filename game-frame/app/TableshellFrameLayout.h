// The frame window's geometry, apart from any window so that it can be checked alone: its
// size at creation, the places of its children, its resize edges and its least size.
#pragma once

#include <windows.h>

#include "game-frame/include/TableshellApi.h"
#include "platform/framework/Geometry.h"

namespace TableshellFrame
{
// The layout never gets smaller than this, even when the window does.
constexpr int kLeastWidth = 1024;
constexpr int kLeastHeight = 740;
constexpr int kSplitterWidth = 8;
constexpr int kFlashSize = 300;
// The band that drags the window and takes the double click.
constexpr int kCaptionBand = 32;
// The resize edges' thickness.
constexpr int kEdge = 3;

// The border's thickness: top, bottom, left, right.
struct Border
{
    int nTop = 0;
    int nBottom = 0;
    int nLeft = 0;
    int nRight = 0;
};

struct Layout
{
    int nSplitter = 0; // the splitter's left edge
    CRect rcView;
    CRect rcSplitter;
    CRect rcControl;
    CPoint ptPrizePool;
    CPoint ptOption;
    CPoint ptSound;
    CPoint ptMin;
    CPoint ptMax;
    CPoint ptClose;
};

// The window at creation. bKeyOpened: the interface key opened, and dwWidth, dwHeight are
// its values (defaults half the work area); they are raised to the least size, and every
// size is cut to the work area. Centred on the work area's size, not on its origin.
TABLESHELL_API CRect InitialRect(const RECT& rcWork, bool bKeyOpened, DWORD dwWidth, DWORD dwHeight);

// The children for a layout size W x H (never below the least size) and the border.
TABLESHELL_API Layout ComputeLayout(int nFrameWidth, int nFrameHeight, const Border& border, bool bShowControl);

// The resize edge under a client point of a w x h client area of a window that is not
// maximised; HTNOWHERE where the default handling decides.
TABLESHELL_API LRESULT EdgeHitTest(CPoint point, int cx, int cy);

// The Flash window's place over the view (both in screen coordinates).
TABLESHELL_API CPoint FlashPosition(const CRect& rcViewScreen);

// The least tracking size: the least layout size, or the work area where that is smaller.
TABLESHELL_API CSize LeastTrackSize(const RECT& rcWork);
} // namespace TableshellFrame
