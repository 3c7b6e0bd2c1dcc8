// CPoint, CSize, CRect: the Win32 POINT, SIZE and RECT with members.
// They add no data, so a CRect* is a RECT* (and LPRECT converts implicitly).
// Rectangles are half-open: right and bottom are outside, as GDI has them.
#pragma once

#include <windows.h>

// Declared ahead because CPoint's operators name both types; their bodies stand further down,
// where the types are complete.
class CSize;
class CRect;

// Has no virtual functions and no fields of its own, so its layout stays that of POINT.
// CRect::TopLeft and BottomRight depend on this when they view two of a rectangle's fields as a
// CPoint.
class CPoint : public tagPOINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT pt) { x = pt.x; y = pt.y; }
    inline CPoint(SIZE sz);
    // LOWORD is x, HIWORD is y, both signed (as a mouse message's lParam).
    explicit CPoint(LPARAM dwPoint)
    {
        // The cast to short restores the sign that LOWORD drops: for 0x0014FFF6 the low word 65526
        // becomes x = -10, and y is 20. Without it, a point left of or above the origin would land
        // far to the right or below.
        x = static_cast<short>(LOWORD(dwPoint));
        y = static_cast<short>(HIWORD(dwPoint));
    }

    void SetPoint(int X, int Y) { x = X; y = Y; }
    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT pt) { x += pt.x; y += pt.y; }
    inline void Offset(SIZE sz);

    bool operator==(POINT pt) const { return x == pt.x && y == pt.y; }
    bool operator!=(POINT pt) const { return !(*this == pt); }
    CPoint& operator+=(SIZE sz) { x += sz.cx; y += sz.cy; return *this; }
    CPoint& operator-=(SIZE sz) { x -= sz.cx; y -= sz.cy; return *this; }
    CPoint& operator+=(POINT pt) { x += pt.x; y += pt.y; return *this; }
    CPoint& operator-=(POINT pt) { x -= pt.x; y -= pt.y; return *this; }
    CPoint operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
    CPoint operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
    CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    // The argument's type decides the result: taking away a SIZE gives a moved point, taking away
    // a POINT gives a CSize. (10, 20) - (3, 5) is the size (7, 15).
    inline CSize operator-(POINT pt) const;   // the distance between two points
    CPoint operator-() const { return CPoint(-x, -y); }
    // Moves a copy of the rectangle by this point; it doesn't grow it, as CRect + const RECT*
    // does. A null pointer counts as the all-zero rectangle, so the result is an empty one at this
    // point.
    inline CRect operator+(const RECT* prc) const;
    inline CRect operator-(const RECT* prc) const;
};

// Negative values are kept as they are, so a CSize can also serve as a signed offset, as in
// CRect::OffsetRect.
class CSize : public tagSIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE sz) { cx = sz.cx; cy = sz.cy; }
    CSize(POINT pt) { cx = pt.x; cy = pt.y; }

    void SetSize(int CX, int CY) { cx = CX; cy = CY; }

    bool operator==(SIZE sz) const { return cx == sz.cx && cy == sz.cy; }
    bool operator!=(SIZE sz) const { return !(*this == sz); }
    CSize& operator+=(SIZE sz) { cx += sz.cx; cy += sz.cy; return *this; }
    CSize& operator-=(SIZE sz) { cx -= sz.cx; cy -= sz.cy; return *this; }
    CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
    CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT pt) const { return CPoint(cx + pt.x, cy + pt.y); }
    CPoint operator-(POINT pt) const { return CPoint(cx - pt.x, cy - pt.y); }
};

inline CPoint::CPoint(SIZE sz) { x = sz.cx; y = sz.cy; }
inline void CPoint::Offset(SIZE sz) { x += sz.cx; y += sz.cy; }
inline CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }

// Edges are stored as given and not put in order. Until NormalizeRect runs, left may exceed right
// and Width or Height may be negative.
class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rc) { ::CopyRect(this, &rc); }
    // Null gives an all-zero rectangle. The pointer operators below build on this, but CopyRect
    // passes its pointer on without such a check.
    CRect(const RECT* prc) { if (prc) ::CopyRect(this, prc); else left = top = right = bottom = 0; }
    // Since right is exclusive, it is simply left plus width: point (10, 20) with size (30, 40)
    // gives (10, 20, 40, 60).
    CRect(POINT pt, SIZE sz) { left = pt.x; top = pt.y; right = pt.x + sz.cx; bottom = pt.y + sz.cy; }
    CRect(POINT topLeft, POINT bottomRight)
    {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Views the neighbouring fields left and top as x and y. The reference points into this
    // rectangle, so writing through it moves one corner and changes the size, and it must not
    // outlive the rectangle.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty: no area (width or height zero or negative). Null: all four zero.
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
    // Stricter than IsRectEmpty: (5, 5, 5, 5) is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // For (0, 0, 10, 10) the point (0, 0) is inside and (10, 5) is outside. A rectangle with
    // swapped edges contains no point, so normalize it first.
    bool PtInRect(POINT pt) const { return ::PtInRect(this, pt) != FALSE; }
    bool EqualRect(const RECT* prc) const { return ::EqualRect(this, prc) != FALSE; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRect(POINT topLeft, POINT bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    void CopyRect(const RECT* prc) { ::CopyRect(this, prc); }

    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
    // The right edge must be set first, while left still holds the old value that Width needs.
    // With left 10, right 30 and x 50, right becomes 70 and then left 50; in the other order the
    // width would be lost.
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

    // Moves both opposite edges, so the width grows by twice dx: (10, 10, 20, 20) by 2, 3 becomes
    // (8, 7, 22, 23).
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(SIZE sz) { InflateRect(sz.cx, sz.cy); }
    // The four fields are read as separate margins for the four sides, not as a position.
    void InflateRect(const RECT* prc)
    {
        left -= prc->left; top -= prc->top; right += prc->right; bottom += prc->bottom;
    }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Nothing stops the edges from crossing: a width of 10 deflated by 6 ends as -2.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE sz) { InflateRect(-sz.cx, -sz.cy); }
    void DeflateRect(const RECT* prc)
    {
        left += prc->left; top += prc->top; right -= prc->right; bottom -= prc->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps crossed edges, as when a selection is dragged up or to the left; the area stays the
    // same.
    void NormalizeRect()
    {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // The overlap; an empty result is all zero and returns false.
    bool IntersectRect(const RECT* prc1, const RECT* prc2)
    {
        return ::IntersectRect(this, prc1, prc2) != FALSE;
    }
    // The smallest rectangle holding both; an empty operand is ignored.
    bool UnionRect(const RECT* prc1, const RECT* prc2)
    {
        return ::UnionRect(this, prc1, prc2) != FALSE;
    }
    // The result must be one rectangle, so something is cut off only when the second spans the
    // first fully in one direction. (0, 0, 100, 50) less (60, 0, 120, 50) leaves (0, 0, 60, 50);
    // less (60, 20, 120, 50) it stays whole.
    bool SubtractRect(const RECT* prcSrc1, const RECT* prcSrc2)
    {
        return ::SubtractRect(this, prcSrc1, prcSrc2) != FALSE;
    }

    CRect& operator=(const RECT& rc) { ::CopyRect(this, &rc); return *this; }
    bool operator==(const RECT& rc) const
    {
        return left == rc.left && top == rc.top && right == rc.right && bottom == rc.bottom;
    }
    bool operator!=(const RECT& rc) const { return !(*this == rc); }
    CRect& operator+=(POINT pt) { OffsetRect(pt); return *this; }
    CRect& operator+=(SIZE sz) { OffsetRect(sz); return *this; }
    // Adding a rectangle widens this one by four margins; the union is |=. A CRect operand also
    // lands here, through its conversion to LPCRECT.
    CRect& operator+=(const RECT* prc) { InflateRect(prc); return *this; }
    CRect& operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); return *this; }
    CRect& operator-=(SIZE sz) { OffsetRect(-sz.cx, -sz.cy); return *this; }
    CRect& operator-=(const RECT* prc) { DeflateRect(prc); return *this; }
    // Works from a copy, so that the rectangle being written is not also an input.
    CRect& operator&=(const RECT& rc) { CRect a(*this); IntersectRect(&a, &rc); return *this; }
    CRect& operator|=(const RECT& rc) { CRect a(*this); UnionRect(&a, &rc); return *this; }
    CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
    CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE sz) const { CRect r(*this); r.OffsetRect(sz); return r; }
    CRect operator-(SIZE sz) const { CRect r(*this); r.OffsetRect(-sz.cx, -sz.cy); return r; }
    CRect operator+(const RECT* prc) const { CRect r(*this); r.InflateRect(prc); return r; }
    CRect operator-(const RECT* prc) const { CRect r(*this); r.DeflateRect(prc); return r; }
    CRect operator&(const RECT& rc) const { CRect r; r.IntersectRect(this, &rc); return r; }
    CRect operator|(const RECT& rc) const { CRect r; r.UnionRect(this, &rc); return r; }
};

inline CRect CPoint::operator+(const RECT* prc) const { return CRect(prc) + *this; }
inline CRect CPoint::operator-(const RECT* prc) const { return CRect(prc) - *this; }
