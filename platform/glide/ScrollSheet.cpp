#include "platform/glide/ScrollSheet.h"

#include <algorithm>

namespace Glide {

namespace {

enum Column
{
    COL_UP = 0,
    COL_DOWN = 1,
    COL_LEFT = 2,
    COL_RIGHT = 3,
    COL_VTHUMB_TOP = 4,
    COL_VTHUMB_GRIP = 5,
    COL_VTHUMB_BOTTOM = 6,
    COL_HTHUMB_LEFT = 7,
    COL_HTHUMB_GRIP = 8,
    COL_HTHUMB_RIGHT = 9,
    COL_VTRACK = 10,
    COL_HTRACK = 11,
    COL_SIZEBOX = 12,
};

// A part of one tile stretched into a rectangle.
void Piece(HDC hDC, HDC hSheetDC, const RECT& rc, int nColumn, TileState state, int xSrc, int ySrc, int cxSrc, int cySrc)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    ::StretchBlt(hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hSheetDC, nColumn * kTile + xSrc,
                 static_cast<int>(state) * kTile + ySrc, cxSrc, cySrc, SRCCOPY);
}

void Tile(HDC hDC, HDC hSheetDC, const RECT& rc, int nColumn, TileState state)
{
    Piece(hDC, hSheetDC, rc, nColumn, state, 0, 0, kTile, kTile);
}

// A track tile's middle line drawn along the bar: its edges stay one line thick however long
// the track is.
void Track(HDC hDC, HDC hSheetDC, const RECT& rc, bool bVertical, TileState state)
{
    if (bVertical)
        Piece(hDC, hSheetDC, rc, COL_VTRACK, state, 0, kTile / 2, kTile, 1);
    else
        Piece(hDC, hSheetDC, rc, COL_HTRACK, state, kTile / 2, 0, 1, kTile);
}

TileState StateOf(const tagBarLook& look, Part part)
{
    if (look.bDisabled)
        return TileState::Normal;
    if (look.ePressed == part)
        return TileState::Pressed;
    if (look.eHot == part)
        return TileState::Hover;
    return TileState::Normal;
}

// The thumb from three tiles: the ends keep their own size, the middle is the end tile's
// middle row stretched, and the grip sits at the centre when there is room for it.
void DrawThumb(HDC hDC, HDC hSheetDC, const RECT& rc, bool bVertical, TileState state)
{
    const int nHalf = kTile / 2;
    const int nLength = bVertical ? rc.bottom - rc.top : rc.right - rc.left;
    const int nCap = std::min(nHalf, nLength / 2);
    const int nGrip = kTile / 2;
    if (bVertical)
    {
        Piece(hDC, hSheetDC, {rc.left, rc.top, rc.right, rc.top + nCap}, COL_VTHUMB_TOP, state, 0, 0, kTile, nCap);
        Piece(hDC, hSheetDC, {rc.left, rc.top + nCap, rc.right, rc.bottom - nCap}, COL_VTHUMB_TOP, state, 0, nHalf,
              kTile, 1);
        Piece(hDC, hSheetDC, {rc.left, rc.bottom - nCap, rc.right, rc.bottom}, COL_VTHUMB_BOTTOM, state, 0, kTile - nCap,
              kTile, nCap);
        if (nLength >= nGrip + 2 * 3)
        {
            const int y = rc.top + (nLength - nGrip) / 2;
            Piece(hDC, hSheetDC, {rc.left, y, rc.right, y + nGrip}, COL_VTHUMB_GRIP, state, 0, (kTile - nGrip) / 2,
                  kTile, nGrip);
        }
        return;
    }
    Piece(hDC, hSheetDC, {rc.left, rc.top, rc.left + nCap, rc.bottom}, COL_HTHUMB_LEFT, state, 0, 0, nCap, kTile);
    Piece(hDC, hSheetDC, {rc.left + nCap, rc.top, rc.right - nCap, rc.bottom}, COL_HTHUMB_LEFT, state, nHalf, 0, 1,
          kTile);
    Piece(hDC, hSheetDC, {rc.right - nCap, rc.top, rc.right, rc.bottom}, COL_HTHUMB_RIGHT, state, kTile - nCap, 0, nCap,
          kTile);
    if (nLength >= nGrip + 2 * 3)
    {
        const int x = rc.left + (nLength - nGrip) / 2;
        Piece(hDC, hSheetDC, {x, rc.top, x + nGrip, rc.bottom}, COL_HTHUMB_GRIP, state, (kTile - nGrip) / 2, 0, nGrip,
              kTile);
    }
}

class CSheetDC
{
public:
    CSheetDC(HDC hDC, HBITMAP hSheet) : m_hDC(::CreateCompatibleDC(hDC))
    {
        m_hOld = m_hDC ? ::SelectObject(m_hDC, hSheet) : nullptr;
    }
    ~CSheetDC()
    {
        if (m_hDC)
        {
            ::SelectObject(m_hDC, m_hOld);
            ::DeleteDC(m_hDC);
        }
    }
    CSheetDC(const CSheetDC&) = delete;
    CSheetDC& operator=(const CSheetDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

} // namespace

void DrawBar(HDC hDC, HBITMAP hSheet, const tagBarLayout& layout, const tagBarLook& look)
{
    const RECT& rcBar = layout.rcBar;
    const int cx = rcBar.right - rcBar.left;
    const int cy = rcBar.bottom - rcBar.top;
    if (hSheet == nullptr || cx <= 0 || cy <= 0)
        return;
    // One buffer a bar: the parts land on the screen together.
    HDC hBuffer = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, cx, cy);
    if (hBuffer == nullptr || hBitmap == nullptr)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hBuffer)
            ::DeleteDC(hBuffer);
        return;
    }
    HGDIOBJ hOldBitmap = ::SelectObject(hBuffer, hBitmap);
    ::SetViewportOrgEx(hBuffer, -rcBar.left, -rcBar.top, nullptr);
    {
        CSheetDC sheet(hDC, hSheet);
        HDC hSheetDC = sheet.Get();
        ::SetStretchBltMode(hBuffer, COLORONCOLOR);
        const bool bVertical = layout.bVertical;
        Tile(hBuffer, hSheetDC, PartRect(layout, Part::Arrow1), bVertical ? COL_UP : COL_LEFT,
             StateOf(look, Part::Arrow1));
        Tile(hBuffer, hSheetDC, PartRect(layout, Part::Arrow2), bVertical ? COL_DOWN : COL_RIGHT,
             StateOf(look, Part::Arrow2));
        if (layout.nThumbSize == 0)
        {
            RECT rcTrack = rcBar;
            if (bVertical)
            {
                rcTrack.top += layout.nArrow;
                rcTrack.bottom -= layout.nArrow;
            }
            else
            {
                rcTrack.left += layout.nArrow;
                rcTrack.right -= layout.nArrow;
            }
            Track(hBuffer, hSheetDC, rcTrack, bVertical, TileState::Normal);
        }
        else
        {
            Track(hBuffer, hSheetDC, PartRect(layout, Part::Page1), bVertical, StateOf(look, Part::Page1));
            Track(hBuffer, hSheetDC, PartRect(layout, Part::Page2), bVertical, StateOf(look, Part::Page2));
            DrawThumb(hBuffer, hSheetDC, PartRect(layout, Part::Thumb), bVertical, StateOf(look, Part::Thumb));
        }
    }
    ::SetViewportOrgEx(hBuffer, 0, 0, nullptr);
    ::BitBlt(hDC, rcBar.left, rcBar.top, cx, cy, hBuffer, 0, 0, SRCCOPY);
    ::SelectObject(hBuffer, hOldBitmap);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hBuffer);
}

void DrawSizeBox(HDC hDC, HBITMAP hSheet, const RECT& rc)
{
    if (hSheet == nullptr)
        return;
    CSheetDC sheet(hDC, hSheet);
    ::SetStretchBltMode(hDC, COLORONCOLOR);
    Tile(hDC, sheet.Get(), rc, COL_SIZEBOX, TileState::Normal);
}

} // namespace Glide
