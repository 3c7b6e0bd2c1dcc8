/*
 * Turns a table count, a cell size and a client area into a grid, then answers questions about
 * that grid from plain values. ComputeLayout comes first; its result is passed by const reference
 * to the scroll limits, the hit tests and the cell rectangles, which keep no state of their own.
 * TableFromPoint finds the table under a client point, CellOffset the place inside its cell and
 * ChairFromOffset the chair there, while TableCellRect goes back from a table to its rectangle.
 * The remaining functions pick picture frames and place names, digits and flash rectangles.
 */
#include "lobby/room/TableGridLayout.h"

#include <algorithm>

#include "lobby/room/TableArtwork.h"

namespace TableGrid {

namespace {

// Edges included, as the artwork's boxes are meant.
bool BoxHolds(const CRect& rc, CPoint pt)
{
    // The right and bottom edges count, unlike in the Win32 PtInRect, so a box from 10 to 20 holds
    // eleven columns.
    return pt.x >= rc.left && pt.x <= rc.right && pt.y >= rc.top && pt.y <= rc.bottom;
}

} // namespace

// Columns come from the width, rows from the table count. Ten cells of 200 x 150 in 700 x 400 give
// 3 columns, (10 + 2) / 3 = 4 rows, 2 visible rows, a left margin of 50 and a scroll maximum of
// 600.
tagTableGridLayout ComputeLayout(WORD wTableCount, CSize sizeTable, int cx, int cy, bool bAvertCheat)
{
    tagTableGridLayout layout;
    layout.nTableWidth = sizeTable.cx;
    layout.nTableHeight = sizeTable.cy;
    layout.wTableCount = wTableCount;
    layout.bAvertCheat = bAvertCheat;
    // The column count stays 0 here, which TableFromPoint, TableCellRect and EnsureVisibleScroll
    // test before they divide by it.
    if (wTableCount == 0 || sizeTable.cx <= 0 || sizeTable.cy <= 0)
        return layout;

    const int w = sizeTable.cx, h = sizeTable.cy;
    // Widened to one cell at least, so a window smaller than a cell still gets one column and one
    // visible row.
    const int W = std::max(cx, w), H = std::max(cy, h);
    layout.nColumnCount = W / w;
    layout.nRowCount = (wTableCount + layout.nColumnCount - 1) / layout.nColumnCount;
    layout.nVisibleRows = H / h;
    if (bAvertCheat)
        layout.nRowCount = layout.nVisibleRows = 1;

    if (wTableCount == 1 || bAvertCheat)
    {
        layout.nXOrigin = (W - w) / 2;
        // Centred vertically only when the cell fits; a taller cell starts at the top.
        layout.nYOrigin = layout.nVisibleRows < layout.nRowCount
                              ? 0
                              : std::max(0, (cy - layout.nRowCount * h) / 2);
    }
    else
    {
        layout.nYOrigin = 0;
        layout.nXOrigin = (W - layout.nColumnCount * w) / 2;
    }
    layout.nScrollMax = layout.nRowCount * h;
    return layout;
}

INT ClampLayoutScroll(const tagTableGridLayout& layout, INT nScrollPos)
{
    // Counts whole rows: 4 rows of 150 with 2 visible allow 0 to 300. The max with 0 matters when
    // more rows fit than exist, as std::clamp needs a lower bound that does not pass the upper
    // one.
    const INT nLimit = std::max(0, layout.nTableHeight * (layout.nRowCount - layout.nVisibleRows));
    return std::clamp(nScrollPos, 0, nLimit);
}

INT ClampScroll(const tagTableGridLayout& layout, INT nScrollPos, INT nClientHeight)
{
    // Counts pixels, so the same 600-pixel grid in a 400-pixel client stops at 200, its last row
    // flush with the bottom edge.
    return std::clamp(nScrollPos, 0, std::max(0, layout.nScrollMax - nClientHeight));
}

// With 3 columns of 200 x 150, a left margin of 50 and scroll 100, the point (300, 80) gives dx
// 250 and dy 180, so column 1, row 1, index 4.
WORD TableFromPoint(const tagTableGridLayout& layout, int x, int y, INT nScrollPos)
{
    if (layout.nTableWidth <= 0 || layout.nTableHeight <= 0 || layout.nColumnCount <= 0)
        return INVALID;
    const int dx = x - layout.nXOrigin, dy = y + nScrollPos - layout.nYOrigin;
    // Must precede the division, which rounds toward zero: a point 10 pixels left of the grid
    // would otherwise land in column 0.
    if (dx < 0 || dy < 0)
        return INVALID;
    const int column = dx / layout.nTableWidth, row = dy / layout.nTableHeight;
    if (column >= layout.nColumnCount || row >= layout.nRowCount)
        return INVALID;
    const int index = column + row * layout.nColumnCount;
    // The last row may be short: 10 tables in 3 columns leave places 10 and 11 empty.
    if (index >= layout.wTableCount)
        return INVALID;
    // The column count still follows the width in this mode, so a point right of the centred cell
    // can yield index 1.
    if (layout.bAvertCheat && index != 0)
        return INVALID;
    return static_cast<WORD>(index);
}

CPoint CellOffset(const tagTableGridLayout& layout, int x, int y, INT nScrollPos)
{
    if (layout.nTableWidth <= 0 || layout.nTableHeight <= 0)
        return CPoint(0, 0);
    const int dx = x - layout.nXOrigin, dy = y + nScrollPos - layout.nYOrigin;
    // The % operator keeps the sign, so the size is added and the remainder taken again: with
    // width 200, dx -30 becomes 170.
    return CPoint(((dx % layout.nTableWidth) + layout.nTableWidth) % layout.nTableWidth,
                  ((dy % layout.nTableHeight) + layout.nTableHeight) % layout.nTableHeight);
}

// The lowest chair index wins where boxes touch or overlap, and the enter box is tried after the
// chairs.
WORD ChairFromOffset(const CTableArtwork& artwork, WORD wChairCount, CPoint ptOffset)
{
    if (artwork.m_bShowUser || artwork.m_bShowChair)
    {
        const WORD wCount = std::min<WORD>(wChairCount, TABLE_ARTWORK_MAX_CHAIR);
        for (WORD i = 0; i < wCount; ++i)
        {
            if (BoxHolds(artwork.m_rcChair[i], ptOffset))
                return i;
        }
    }
    if (artwork.m_bShowEnter)
    {
        const CRect rcEnter(artwork.m_ptEnter, artwork.m_SizeEnter);
        if (BoxHolds(rcEnter, ptOffset))
            return ENTER_CHAIR;
    }
    return INVALID;
}

CRect TableCellRect(const tagTableGridLayout& layout, WORD wTableID, INT nScrollPos)
{
    if (layout.nColumnCount <= 0)
        return CRect(0, 0, 0, 0);
    const int column = wTableID % layout.nColumnCount, row = wTableID / layout.nColumnCount;
    const int x = layout.nXOrigin + column * layout.nTableWidth;
    const int y = layout.nYOrigin + row * layout.nTableHeight - nScrollPos;
    return CRect(x, y, x + layout.nTableWidth, y + layout.nTableHeight);
}

// Scrolls by the least distance: a cell cut off at the top moves to the top edge, one cut off at
// the bottom to the bottom edge, and one in full view asks for no move.
INT EnsureVisibleScroll(const tagTableGridLayout& layout, WORD wTableID, INT nScrollPos, INT nClientHeight)
{
    if (layout.nColumnCount <= 0)
        return nScrollPos;
    const CRect rcCell = TableCellRect(layout, wTableID, nScrollPos);
    INT nNewPos = nScrollPos;
    if (rcCell.top < 0)
        nNewPos += rcCell.top;
    else if (rcCell.bottom > nClientHeight)
        nNewPos += rcCell.bottom - nClientHeight;
    const INT nLimit = std::max(0, layout.nScrollMax - layout.nVisibleRows * layout.nTableHeight);
    return std::clamp(nNewPos, 0, nLimit);
}

INT TableFrame(bool bPlaying, bool bAppointment)
{
    if (bAppointment)
        return bPlaying ? 3 : 2;
    return bPlaying ? 1 : 0;
}

INT EnterFrame(bool bPlaying, bool bHovered, bool bMouseDown)
{
    if (bPlaying)
        return 1;
    if (bHovered)
        return bMouseDown ? 2 : 3;
    return 0;
}

UINT NameTextFormat(INT nDrawStyle, INT nTextHeight)
{
    UINT uFormat = DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS;
    // Bit 0x01 keeps even a low text wrapped. Bit 0x02 aligns a single line right instead of
    // centring it.
    if (nTextHeight <= 12 && (nDrawStyle & 0x01) == 0)
    {
        uFormat = (uFormat & ~DT_WORDBREAK) | DT_SINGLELINE;
        uFormat |= (nDrawStyle & 0x02) != 0 ? DT_RIGHT : DT_CENTER;
    }
    return uFormat;
}

// Bit 0x20 wins over 0x10. With neither, the text is centred: 12 pixels in a box from 40 to 70
// start at 49.
INT NameTextTop(INT nDrawStyle, INT nTextHeight, const CRect& rcName)
{
    if ((nDrawStyle & 0x20) != 0)
        return rcName.bottom - nTextHeight;
    if ((nDrawStyle & 0x10) != 0)
        return rcName.top;
    return rcName.top + (rcName.Height() - nTextHeight) / 2;
}

BYTE MatchButtonFromPoint(CPoint point, INT nX0, CSize sizeButtonFrame, BYTE cbMatchStatus)
{
    if (cbMatchStatus > 1 || sizeButtonFrame.cx <= 0 || sizeButtonFrame.cy <= 0)
        return 0;
    const CRect rcButton(nX0 + 235, 125, nX0 + 235 + sizeButtonFrame.cx, 125 + sizeButtonFrame.cy);
    if (!rcButton.PtInRect(point))
        return 0;
    return static_cast<BYTE>(cbMatchStatus + 1);
}

INT MatchButtonFrame(bool bPressed, bool bHovered)
{
    if (bHovered)
        return bPressed ? 1 : 2;
    return 0;
}

// The digits of 305 at nX 160 with width 20 start at 120, 140 and 160, or at 160, 180 and 200 when
// placed by the first digit.
tagDigitRun PlaceDigits(DWORD dwValue, INT nX, INT nDigitWidth, bool bByFirstDigit, INT nMinDigits)
{
    tagDigitRun run;
    BYTE reversed[10];
    INT n = 0;
    // Runs once even for 0, which thus shows one digit. Ten places hold the largest DWORD,
    // 4294967295.
    do
    {
        reversed[n++] = static_cast<BYTE>(dwValue % 10);
        dwValue /= 10;
    } while (dwValue != 0 && n < 10);
    // Zeros added at the end of the reversed digits become leading ones: 7 with two digits turns
    // into 07.
    while (n < nMinDigits && n < 10)
        reversed[n++] = 0;

    run.nCount = n;
    // The last digit's left edge; placed by the first digit, it moves right past the others.
    const INT nXLast = bByFirstDigit ? nX + (n - 1) * nDigitWidth : nX;
    for (INT i = 0; i < n; ++i)
    {
        run.cbDigit[i] = reversed[n - 1 - i];
        run.nXDigit[i] = nXLast - (n - 1 - i) * nDigitWidth;
    }
    return run;
}

void SplitCountdown(INT nSeconds, INT& nHours, INT& nMinutes, INT& nSecondsPart)
{
    if (nSeconds < 0)
        nSeconds = 0;
    // Hours wrap at 100 to fit two digits: 3725 seconds give 1, 2 and 5, while 360000 give 0
    // hours.
    nHours = (nSeconds / 3600) % 100;
    nMinutes = (nSeconds / 60) % 60;
    nSecondsPart = nSeconds % 60;
}

CRect FlashFrame(const CRect& rcStart, INT nFrame)
{
    CRect rc = rcStart;
    rc.DeflateRect(4 * nFrame, 4 * nFrame);
    return rc;
}

} // namespace TableGrid
