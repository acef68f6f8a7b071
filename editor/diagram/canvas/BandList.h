#pragma once

#include "UIObject.h"

#include <classlib/List.h>
#include <windows.h>

class ObjectChild;

// One outline of a drag. It draws with R2_NOTXORPEN, so drawing it twice
// erases it.
class BandObject : public UIObject {
public:
  virtual void Draw(HDC dc) const = 0;
  virtual void Offset(int dx, int dy) = 0;
};

class RectBandObject : public BandObject {
public:
  explicit RectBandObject(const RECT& rect) : m_rect(rect) {}
  void Draw(HDC dc) const override;
  void Offset(int dx, int dy) override { OffsetRect(&m_rect, dx, dy); }
  const RECT& Rect() const { return m_rect; }

private:
  RECT m_rect;
};

class LineBandObject : public BandObject {
public:
  LineBandObject(int x1, int y1, int x2, int y2) : m_from{x1, y1}, m_to{x2, y2} {}
  void Draw(HDC dc) const override;
  void Offset(int dx, int dy) override;
  POINT From() const { return m_from; }
  POINT To() const { return m_to; }

private:
  POINT m_from;
  POINT m_to;
};

// The outlines of the one drag of the process, drawn on one canvas in its
// logical coordinates.
class BandList {
public:
  BandList() = default;
  ~BandList();
  BandList(const BandList&) = delete;
  BandList& operator=(const BandList&) = delete;

  // Nothing when the bands already belong to the canvas; otherwise the old
  // bands go and the canvas and origin are taken.
  void Begin(ObjectChild* canvas, int x, int y);
  void AddRect(const RECT& rect);
  void AddLine(int x1, int y1, int x2, int y2);
  // Draws every band once when the flag differs from the drawn flag.
  void Show(bool show);
  // Moves the bands so that the origin comes to (x, y).
  void MoveTo(int x, int y);
  // Hides and deletes every band; no canvas.
  void Reset();

  ObjectChild* Canvas() const { return m_canvas; }
  bool IsShown() const { return m_shown; }
  POINT Origin() const { return POINT{m_originX, m_originY}; }
  const List& Bands() const { return m_bands; }
  int Count() const { return m_bands.getItemsInContainer(); }
  // A canvas that goes lets go of the bands without drawing on it.
  void ForgetCanvas(ObjectChild* canvas);

private:
  void Add(BandObject* band);
  void DrawAll();
  void DrawOne(const BandObject& band);

  ObjectChild* m_canvas = nullptr;
  List m_bands;
  int m_originX = 0;
  int m_originY = 0;
  bool m_shown = false;
};

BandList& GetBandList();
