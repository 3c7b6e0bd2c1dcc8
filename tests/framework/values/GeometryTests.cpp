/*
 * Checks the arithmetic of the rectangle, point and size classes without a window or device
 * context. Rectangle operations run from a table in which each entry builds a result from scratch,
 * so no entry depends on another; measures, hit tests and conversions are checked one by one.
 */
#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/framework/Geometry.h"

namespace {

// make is a function rather than a finished value, so expectations inside it run when the loop
// reaches the entry.
struct RectCase
{
    const char* name;
    std::function<CRect()> make;
    CRect expected;
};

TEST(CRectOps, OperationsGiveTheRectangleExpected)
{
    // The lambdas capture these by value and change only their own copies, so the inputs stay the
    // same throughout.
    const CRect a(10, 20, 110, 70);   // 100 x 50
    const CRect b(60, 40, 200, 100);
    const CRect apart(500, 500, 510, 510);
    // Inflating by (2, 3) moves every side outwards: 10 - 2, 20 - 3, 110 + 2, 70 + 3 gives (8, 17,
    // 112, 73). The failed intersection starts from (1, 2, 3, 4) to show that old values are
    // cleared. SubtractRect can trim a to 60 on the right because the other rectangle covers its
    // full height.
    const RectCase cases[] = {
        {"OffsetRect", [=] { CRect r = a; r.OffsetRect(5, -5); return r; }, CRect(15, 15, 115, 65)},
        {"OffsetRect by a size", [=] { CRect r = a; r.OffsetRect(CSize(-10, 0)); return r; }, CRect(0, 20, 100, 70)},
        {"InflateRect", [=] { CRect r = a; r.InflateRect(2, 3); return r; }, CRect(8, 17, 112, 73)},
        {"InflateRect four sides", [=] { CRect r = a; r.InflateRect(1, 2, 3, 4); return r; }, CRect(9, 18, 113, 74)},
        {"DeflateRect", [=] { CRect r = a; r.DeflateRect(10, 5); return r; }, CRect(20, 25, 100, 65)},
        {"DeflateRect by a rect", [=] { CRect r = a; RECT d = {1, 2, 3, 4}; r.DeflateRect(&d); return r; }, CRect(11, 22, 107, 66)},
        {"IntersectRect", [=] { CRect r; EXPECT_TRUE(r.IntersectRect(&a, &b)); return r; }, CRect(60, 40, 110, 70)},
        {"IntersectRect apart is all zero", [=] { CRect r(1, 2, 3, 4); EXPECT_FALSE(r.IntersectRect(&a, &apart)); return r; }, CRect(0, 0, 0, 0)},
        {"IntersectRect touching edges", [=] { CRect r; CRect c(110, 20, 120, 70); EXPECT_FALSE(r.IntersectRect(&a, &c)); return r; }, CRect(0, 0, 0, 0)},
        {"UnionRect", [=] { CRect r; EXPECT_TRUE(r.UnionRect(&a, &b)); return r; }, CRect(10, 20, 200, 100)},
        {"UnionRect ignores an empty one", [=] { CRect r; CRect e(0, 0, 0, 0); r.UnionRect(&a, &e); return r; }, a},
        {"operator &", [=] { return a & b; }, CRect(60, 40, 110, 70)},
        {"operator |", [=] { return a | b; }, CRect(10, 20, 200, 100)},
        {"operator + point", [=] { return a + CPoint(1, 1); }, CRect(11, 21, 111, 71)},
        {"operator - size", [=] { return a - CSize(10, 20); }, CRect(0, 0, 100, 50)},
        {"operator += rect inflates", [=] { CRect r = a; RECT d = {1, 1, 1, 1}; r += &d; return r; }, CRect(9, 19, 111, 71)},
        {"NormalizeRect", [] { CRect r(10, 10, 0, 0); r.NormalizeRect(); return r; }, CRect(0, 0, 10, 10)},
        {"MoveToXY keeps size", [=] { CRect r = a; r.MoveToXY(0, 0); return r; }, CRect(0, 0, 100, 50)},
        {"SetRect", [] { CRect r; r.SetRect(1, 2, 3, 4); return r; }, CRect(1, 2, 3, 4)},
        {"from point and size", [] { return CRect(CPoint(5, 6), CSize(10, 20)); }, CRect(5, 6, 15, 26)},
        {"SubtractRect", [=] { CRect r; CRect right(60, 0, 200, 100); r.SubtractRect(&a, &right); return r; }, CRect(10, 20, 60, 70)},
    };
    for (const RectCase& c : cases)
        EXPECT_TRUE(c.make() == c.expected) << c.name;
}

TEST(CRectOps, MeasuresAndTests)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_TRUE(r.Size() == CSize(100, 50));
    EXPECT_TRUE(r.TopLeft() == CPoint(10, 20));
    EXPECT_TRUE(r.BottomRight() == CPoint(110, 70));
    // The midpoint of each pair of sides: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_TRUE(r.CenterPoint() == CPoint(60, 45));

    // Half-open: left and top inside, right and bottom outside.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(109, 69)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 50)));
    EXPECT_FALSE(r.PtInRect(CPoint(50, 70)));
    EXPECT_FALSE(r.PtInRect(CPoint(9, 20)));

    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(10, 10, 0, 20).IsRectEmpty()) << "negative width";
    EXPECT_TRUE(CRect().IsRectNull());
    // Empty and null differ: this rectangle has no area, but null requires all four sides to be
    // zero.
    EXPECT_FALSE(CRect(5, 5, 5, 5).IsRectNull());

    // Only left and top are written, so the far corner stays put and the width grows from 100 to
    // 110.
    r.TopLeft() = CPoint(0, 0);   // the corners are views of the rectangle
    EXPECT_TRUE(r == CRect(0, 0, 110, 70));
    r.BottomRight().Offset(1, 1);
    EXPECT_TRUE(r == CRect(0, 0, 111, 71));

    LPRECT p = r;   // a CRect is a RECT
    EXPECT_EQ(p->right, 111);
    RECT plain = {1, 2, 3, 4};
    CRect fromPlain(plain);
    EXPECT_TRUE(fromPlain == plain);
}

TEST(CPointSize, Arithmetic)
{
    CPoint p(3, 4);
    p += CSize(1, 1);
    EXPECT_TRUE(p == CPoint(4, 5));
    // Subtracting two points gives a size, the distance between them: 4 - 1 = 3 and 5 - 2 = 3.
    EXPECT_TRUE(p - CPoint(1, 2) == CSize(3, 3));
    EXPECT_TRUE(-p == CPoint(-4, -5));
    EXPECT_TRUE(CSize(2, 3) + CSize(1, 1) == CSize(3, 4));
    // A mouse message's coordinates are signed 16-bit halves.
    CPoint fromLParam(static_cast<LPARAM>(MAKELONG(static_cast<WORD>(-5), 7)));
    // As a WORD, -5 is 0xFFFB, or 65531 if read unsigned. The constructor must extend the sign of
    // each half to get -5 back.
    EXPECT_TRUE(fromLParam == CPoint(-5, 7));
}

} // namespace
