// The main frame's geometry as plain arithmetic, so it can be checked without a window.
#pragma once

#include <windows.h>

#include "platform/framework/Geometry.h"

namespace FrameLayout
{
// The smallest frame, and the size used without stored settings.
constexpr int kMinWidth = 1024;
constexpr int kMinHeight = 740;
// The caption band: drags and double clicks above this line act on the frame.
constexpr int kCaptionHeight = 80;
// The sizing edges of the restored frame.
constexpr int kEdge = 5;

// Stored size settings; a value of -1 means "not stored" (its default applies).
struct tagScreenSetting
{
    bool bKeyOpened;    // the settings key exists at all
    int nWidth;
    int nHeight;
};

// The restored rectangle, centred in a work area of the given size. The work area's own
// origin is not added (the frame is laid out as if the area started at the screen origin).
CRect NormalRect(int nWorkWidth, int nWorkHeight, const tagScreenSetting& setting);
// The frame's own maximised rectangle: the work area grown by 2 on every side.
CRect MaximisedRect(const CRect& rcWork);
// The splitter's drag range for a client width.
void SplitterLimits(int cx, int& nMinPos, int& nMaxPos);
// x of navigation button i (0..4) for a client width.
int NavButtonX(int cx, int nIndex);
// The hit-test code of a client point of the restored frame (HTNOWHERE: the default).
LRESULT HitTest(const CPoint& point, int cx, int cy);
} // namespace FrameLayout
