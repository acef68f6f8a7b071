#pragma once

#include "UIObject.h"

#include <classlib/Object.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class DisplayList;
class ObjectChild;

// Class numbers of the display objects (their ClassId).
constexpr classType kViewIcon = 0;
constexpr classType kViewPowerBlock = 308;
constexpr classType kViewGotoBlock = 309;
constexpr classType kViewLineSegment = 310;
constexpr classType kViewLineLabel = 311;
constexpr classType kViewLineBlock = 312;
constexpr classType kViewBranch = 313;
constexpr classType kViewTextNote = 314;

// The canvases alive now, each under a small number, so that each of the
// many views of a page keeps two bytes for its canvas instead of a pointer.
class CanvasNumbers {
public:
  static constexpr std::size_t kCount = 65536;

  // 0 (no canvas) when every number is taken.
  static uint16_t Enrol(ObjectChild* canvas) noexcept;
  static void Release(uint16_t number) noexcept;
  static ObjectChild* Find(uint16_t number) noexcept { return s_canvases[number]; }

private:
  static ObjectChild* s_canvases[kCount];
};

// The drawable, hit-testable view of one program object or palette icon on
// one canvas. Its rectangle is in the canvas's logical coordinates. It joins
// the display-object list of the object it shows when it is built and leaves
// it when it is destroyed; the canvas owns it.
// Aligned to 8 on every target: a grid cell keeps a layer in its low bits.
class alignas(8) DisplayObject : public Object {
public:
  // Mouse events of DoAction.
  static constexpr int kLeftPress = 1;
  static constexpr int kRightPress = 2;
  static constexpr int kEdit = 3; // double click
  static constexpr int kRightDoubleClick = 4;
  static constexpr int kOpen = 7; // double click with Ctrl held

  static constexpr int kLayerCount = 6;
  static constexpr int kDefaultLayer = 1;

  // Status-line texts; none is not the same as an empty text.
  using Hint = std::optional<std::string>;

  DisplayObject(ObjectChild* canvas, UIObject* object, const RECT& rect);
  ~DisplayObject() override;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  const char* ClassName() const override { return "VOKOBJECT"; }

  // Acts on a mouse event at a logical point; non-zero when it was consumed.
  virtual int DoAction(int x, int y, int kind);
  // placement is all zero when painting the screen; clip is a clip rectangle
  // for text, or null.
  virtual void Draw(HDC dc, const RECT& placement, const RECT* clip);
  virtual void Reserved() {}
  virtual bool ShowsObject(const UIObject* object) const;
  virtual bool Intersects(const RECT& rect) const;
  // All four edges inclusive.
  virtual bool ContainsPoint(int x, int y) const;
  virtual bool CanDrag() const { return false; }
  virtual int Layer() const { return kDefaultLayer; }
  virtual RECT AnchorRect() const { return m_rect; }
  virtual Hint HoverHint() const { return std::nullopt; }
  virtual Hint DragHint() const { return std::nullopt; }
  virtual Hint SelectHint() const { return std::nullopt; }

  ObjectChild* GetCanvas() const { return CanvasNumbers::Find(m_canvasNumber); }
  UIObject* GetObject() const { return m_object; }
  const RECT& GetRect() const { return m_rect; }

  // The shown object or the related one is being destroyed while this view
  // still shows it: the view forgets it, and its canvas, if it has one,
  // forgets it too and takes the view away.
  void ShownObjectDestroyed(UIObject* dying);

  // The next view in the display-object list of the owner; null at its end.
  DisplayObject* NextViewOf(const UIObject* owner) const {
    return owner == m_object ? m_nextOfObject : owner == m_related ? m_nextOfRelated : nullptr;
  }

protected:
  // Also joins the display-object list of an object related to the shown one
  // (an output box's block, a segment's goto).
  void AlsoListWith(UIObject* related);
  // A new rectangle; the canvas's grid follows when the object is on it.
  void SetRect(const RECT& rect);
  UIObject* GetRelatedObject() const { return m_related; }
  bool IsSelectedOnCanvas(const UIObject* object) const;

  RECT m_rect;

private:
  friend class ObjectChild;
  friend class DisplayList;
  friend class UIObject;

  // The link of this view in the display-object list of the owner, or null
  // when it is in neither of its lists.
  DisplayObject** LinkFor(const UIObject* owner) {
    return owner == m_object ? &m_nextOfObject : owner == m_related ? &m_nextOfRelated : nullptr;
  }

  UIObject* m_object;
  UIObject* m_related = nullptr;
  DisplayObject* m_nextOfObject = nullptr;
  DisplayObject* m_nextOfRelated = nullptr;
  uint32_t m_layerStamp = 0; // order of arrival in its layer (DisplayList)
  uint16_t m_canvasNumber;
  bool m_onCanvas = false; // in a layer and the grid of the canvas
};

template <class F> void UIObject::ForEachView(F action) const {
  for (DisplayObject* view = m_firstView; view;) {
    DisplayObject* next = view->NextViewOf(this);
    action(*view);
    view = next;
  }
}
