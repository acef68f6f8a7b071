/*
 * Coordinate arithmetic on half-open rectangles: left and top belong to a rectangle, right and
 * bottom lie just outside it. Offset and Inflate change the object and return it for chaining,
 * while OffsetBy and Normalized leave it alone and return a new value. Measurements and tests use
 * the edges as stored, so swapped edges give negative sizes until Normalized is applied.
 */
#pragma once

// Points, sizes and rectangles over the Win32 structures they extend, so that
// they pass wherever a POINT, SIZE or RECT is asked for.

#include <windows.h>

namespace owl {

class TPoint : public POINT {
public:
  TPoint() : POINT{0, 0} {}
  TPoint(int px, int py) : POINT{px, py} {}
  TPoint(const POINT& p) : POINT(p) {}

  TPoint OffsetBy(int dx, int dy) const { return TPoint(x + dx, y + dy); }
  TPoint& Offset(int dx, int dy) {
    x += dx;
    y += dy;
    return *this;
  }
  bool operator==(const TPoint& other) const { return x == other.x && y == other.y; }
  bool operator!=(const TPoint& other) const { return !(*this == other); }
};

class TSize : public SIZE {
public:
  TSize() : SIZE{0, 0} {}
  TSize(int dx, int dy) : SIZE{dx, dy} {}
  TSize(const SIZE& s) : SIZE(s) {}

  bool operator==(const TSize& other) const { return cx == other.cx && cy == other.cy; }
  bool operator!=(const TSize& other) const { return !(*this == other); }
};

class TRect : public RECT {
public:
  TRect() : RECT{0, 0, 0, 0} {}
  TRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
  // Origin (10, 20) with extent (30, 40) gives right 40 and bottom 60, so Size() returns the
  // extent again.
  TRect(const TPoint& origin, const TSize& extent)
      : RECT{origin.x, origin.y, origin.x + extent.cx, origin.y + extent.cy} {}
  TRect(const RECT& r) : RECT(r) {}

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  TSize Size() const { return TSize(Width(), Height()); }
  TPoint TopLeft() const { return TPoint(left, top); }
  TPoint BottomRight() const { return TPoint(right, bottom); }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool Contains(const TPoint& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  // Strict comparisons: spans 0..10 and 10..20 share only an edge and do not touch.
  bool Touches(const TRect& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }

  TRect& Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  // Moves both edges, so the width grows by twice dx. Negative values shrink, and can cross the
  // edges: width 10 with dx -6 becomes -2.
  TRect& Inflate(int dx, int dy) {
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
    return *this;
  }
  // Each axis is swapped independently: (30, 5, 10, 20) becomes (10, 5, 30, 20).
  TRect Normalized() const {
    TRect r(*this);
    if (r.left > r.right) {
      LONG t = r.left;
      r.left = r.right;
      r.right = t;
    }
    if (r.top > r.bottom) {
      LONG t = r.top;
      r.top = r.bottom;
      r.bottom = t;
    }
    return r;
  }

  bool operator==(const TRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const TRect& o) const { return !(*this == o); }
};

} // namespace owl
