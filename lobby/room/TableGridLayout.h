// The table grid's arithmetic, without a window: the layout of the cells, the hit tests,
// the scroll limits, the picture frames and the match page's digit placement.
#pragma once

#include <windows.h>

#include "platform/framework/Geometry.h"

class CTableArtwork;

struct tagTableGridLayout
{
    INT nTableWidth = 0;   // the artwork's cell
    INT nTableHeight = 0;
    INT nXOrigin = 0;      // left and top margins
    INT nYOrigin = 0;
    INT nColumnCount = 0;
    INT nRowCount = 0;
    INT nVisibleRows = 0;
    INT nScrollMax = 0;    // rows x cell height
    WORD wTableCount = 0;
    bool bAvertCheat = false;
};

namespace TableGrid {
constexpr WORD INVALID = 0xFFFF;
constexpr WORD ENTER_CHAIR = 100;

// The layout of wTableCount cells of the given size in a client area of cx x cy.
tagTableGridLayout ComputeLayout(WORD wTableCount, CSize sizeTable, int cx, int cy, bool bAvertCheat);
// The scroll position kept after a layout: [0, h x (rows - visible rows)].
INT ClampLayoutScroll(const tagTableGridLayout& layout, INT nScrollPos);
// The scroll position after a scroll command: [0, scroll maximum - client height].
INT ClampScroll(const tagTableGridLayout& layout, INT nScrollPos, INT nClientHeight);

// The table under a client point, INVALID for none.
WORD TableFromPoint(const tagTableGridLayout& layout, int x, int y, INT nScrollPos);
// The point inside its cell.
CPoint CellOffset(const tagTableGridLayout& layout, int x, int y, INT nScrollPos);
// The chair under a point inside a cell (ENTER_CHAIR for the enter box), INVALID for none.
WORD ChairFromOffset(const CTableArtwork& artwork, WORD wChairCount, CPoint ptOffset);
// The cell of a table in client coordinates (not checked against the table count).
CRect TableCellRect(const tagTableGridLayout& layout, WORD wTableID, INT nScrollPos);
// The scroll position that brings a table's cell into view.
INT EnsureVisibleScroll(const tagTableGridLayout& layout, WORD wTableID, INT nScrollPos, INT nClientHeight);

// Frame of the table composite: 3 playing appointment, 2 appointment, 1 playing, 0 other.
INT TableFrame(bool bPlaying, bool bAppointment);
// Frame of the enter picture: 1 playing; hovered: 2 with the mouse down, 3 up; else 0.
INT EnterFrame(bool bPlaying, bool bHovered, bool bMouseDown);
// DrawText format and vertical place of a name: nTop is the text's top inside the box.
UINT NameTextFormat(INT nDrawStyle, INT nTextHeight);
INT NameTextTop(INT nDrawStyle, INT nTextHeight, const CRect& rcName);

// Match page.
// Button value under a point: 1 in status 0, 2 in status 1, 0 for none (status 2 too).
BYTE MatchButtonFromPoint(CPoint point, INT nX0, CSize sizeButtonFrame, BYTE cbMatchStatus);
// Frame of the sign-up button strip: 1 pressed and hovered, 2 hovered, 0 other.
INT MatchButtonFrame(bool bPressed, bool bHovered);

// The digits of a number drawn from its last digit leftwards, one digit width apart.
// nX is the last digit's left edge, or with bByFirstDigit the first digit's. nMinDigits
// pads with leading zeros (2 for the clock fields, which show the value modulo 100).
struct tagDigitRun
{
    INT nCount = 0;
    BYTE cbDigit[10] = {};   // from the first (leftmost) digit
    INT nXDigit[10] = {};    // left edge of each
};
tagDigitRun PlaceDigits(DWORD dwValue, INT nX, INT nDigitWidth, bool bByFirstDigit, INT nMinDigits = 1);
// Hours, minutes and seconds of a countdown, each modulo 100 for its two-digit field.
void SplitCountdown(INT nSeconds, INT& nHours, INT& nMinutes, INT& nSecondsPart);

// The rectangles of a flash: 21 frames, each 4 pixels smaller on every side.
constexpr INT FLASH_FRAMES = 21;
CRect FlashFrame(const CRect& rcStart, INT nFrame);
} // namespace TableGrid
