// What the scroll-bar window tests share: the bars' places as the window lays them out, the
// mouse on them as the system delivers it (a press in the non-client area, then moves and
// the release to the capturing window), and what the bars show.
#pragma once

#include <windows.h>

#include "platform/glide/ScrollGeometry.h"
#include "tests/support/WindowTest.h"

namespace GlideTest {

// The bar's rectangle in the window's coordinates (empty when the window shows none).
RECT BarInWindow(HWND hWnd, int nBar);
SCROLLINFO InfoOf(HWND hWnd, int nBar);
// The bar's parts for its state now, as Glide lays them out.
Glide::tagBarLayout LayoutOf(HWND hWnd, int nBar);
// The screen point nAlong pixels from the bar's start, across its middle.
POINT OnBar(HWND hWnd, int nBar, int nAlong);
POINT MiddleOf(HWND hWnd, int nBar, Glide::Part part);

void Press(HWND hWnd, int nBar, POINT ptScreen);
void MoveTo(HWND hWnd, POINT ptScreen);
void Release(HWND hWnd, POINT ptScreen);
// Press and release on the same point.
void Click(HWND hWnd, int nBar, POINT ptScreen);

// The middle of the thumb's grip as drawn, along the bar from its start; -1 when no grip
// is drawn. Read from the window's surface after it painted everything again, or (bAsIs)
// as it stands.
int DrawnGrip(HWND hWnd, int nBar, bool bAsIs = false);
// Pixels of the first arrow that differ from the sheet's normal tile (a stretched tile may
// differ along one row and one column where the stretch rounds).
int ArrowMismatches(HWND hWnd, int nBar, bool bAsIs = false);

// The window and its scroll-bar state in the screenshot folder.
void Shot(HWND hWnd, LPCWSTR pszName);

} // namespace GlideTest
