// The sheet the bars are drawn from: 16 x 16 tiles in rows normal, hover, pressed; columns
// arrow up, down, left, right; vertical thumb top, grip, bottom; horizontal thumb left,
// grip, right; vertical track, horizontal track; size box.
#pragma once

#include <windows.h>

#include "platform/glide/ScrollGeometry.h"

namespace Glide {

enum class TileState
{
    Normal = 0,
    Hover = 1,
    Pressed = 2,
};

constexpr int kTile = 16;

struct tagBarLook
{
    Part eHot = Part::None;       // under the pointer
    Part ePressed = Part::None;   // held down (and the pointer still on it)
    bool bDisabled = false;
};

// Draws the bar into hDC at its layout rectangle.
void DrawBar(HDC hDC, HBITMAP hSheet, const tagBarLayout& layout, const tagBarLook& look);
void DrawSizeBox(HDC hDC, HBITMAP hSheet, const RECT& rc);

} // namespace Glide
