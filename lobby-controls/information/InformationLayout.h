// What the message box decides before and without a window: its buttons, icon and default
// button from the MB_ type, the geometry from the measured text and the frame, the
// countdown title and the id a command ends the box with.
#pragma once

#include <windows.h>

#include "lobby-controls/CommonkitApi.h"
#include "platform/framework/CString.h"
#include "ui/skin/Encircle.h"

namespace Information {

constexpr UINT kMaxButtons = 3;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 22;
constexpr int kIconSize = 32;
// The title buffer of the countdown holds 32 characters with its terminator.
constexpr int kMaxTitleLength = 31;

struct tagBoxButton
{
    UINT uID;
    LPCWSTR pszText;
};

struct tagBoxButtonSet
{
    UINT nCount;
    tagBoxButton Buttons[kMaxButtons];
};

struct tagBoxLayout
{
    int nContentWidth;
    int nContentHeight;
    RECT rcText;                   // client coordinates
    POINT ptIcon;                  // top-left of the 32 x 32 icon
    SIZE sizeWindow;
    RECT rcButton[kMaxButtons];    // only the first nCount are used
    UINT nButtonCount;
};

// Bits 0-3 of the type; every value without a set of its own is a single OK button.
COMMONKIT_API const tagBoxButtonSet& GetButtonSet(UINT uType);
// IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION or, for every other value of bits 4-7, IDI_ASTERISK.
COMMONKIT_API LPCWSTR GetIconName(UINT uType);
// Bits 8-11 of the type; 0 when they name no shown button.
COMMONKIT_API UINT GetDefaultIndex(UINT uType, UINT nButtonCount);

// Size of the text as the box draws it: lines break at line feeds only, tabs expand, a
// line wider than the measuring box is never cut or wrapped. Empty text is 0 x 0.
COMMONKIT_API SIZE MeasureText(HFONT hFont, LPCWSTR pszText);

// The largest text that keeps a box with that frame within an area of that size (a work
// area's); never below 1 x 1.
COMMONKIT_API SIZE MaxTextSize(SIZE sizeArea, const tagEncircleInfo& frame);

// The text as a box can show it within sizeMax (as MeasureText measures): a line wider than
// sizeMax.cx breaks after the last space that fits, else after the last character that fits
// (never inside a surrogate pair), and goes on in the next line; when the lines are taller
// than sizeMax.cy, the last one that fits ends in "…" and the rest is left out. Text that
// fits comes back as it is.
COMMONKIT_API CString FitText(HFONT hFont, LPCWSTR pszText, SIZE sizeMax);

// Geometry for a text of that size and the frame's borders (top = caption height).
// Button counts outside 1-3 are taken as 1.
COMMONKIT_API tagBoxLayout ComputeLayout(SIZE sizeText, UINT nButtonCount, const tagEncircleInfo& frame);

// "<caption> （<n> 秒）", cut to 31 characters (never through a surrogate pair).
COMMONKIT_API CString FormatCountdownTitle(LPCWSTR pszCaption, UINT nSeconds);

// The result a command id ends the box with: a shown button's own id; IDOK the default
// button; IDCANCEL (Escape, close, end of the countdown) the last button; others themselves.
COMMONKIT_API int MapCommand(UINT uCommand, const tagBoxButtonSet& buttons, UINT nDefaultIndex);

} // namespace Information
