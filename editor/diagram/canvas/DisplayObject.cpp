/*
 * Ties a view to its canvas and to the one or two objects whose view lists it has joined. The
 * canvas is held as a small number and looked up on each use, with 0 for none. Building a view
 * enters it in its object's list, and destroying it takes it out of both lists, except where a
 * dying object has been forgotten first.
 */
#include "DisplayObject.h"

#include "ObjectChild.h"
#include "UIObject.h"

#include <algorithm>

namespace {
SRWLOCK g_canvasNumbersLock = SRWLOCK_INIT;
uint16_t g_lastCanvasNumber = 0;
} // namespace

ObjectChild* CanvasNumbers::s_canvases[CanvasNumbers::kCount] = {};

uint16_t CanvasNumbers::Enrol(ObjectChild* canvas) noexcept {
  if (!canvas)
    return 0;
  AcquireSRWLockExclusive(&g_canvasNumbersLock);
  uint16_t found = 0;
  // From the last one handed out, so that a number just released is not
  // handed out again at once.
  for (std::size_t step = 1; step < kCount && found == 0; ++step) {
    const auto number = static_cast<uint16_t>((g_lastCanvasNumber + step) % kCount);
    // Number 0 is skipped so that its entry stays null: after 65535 the search passes over 0 and
    // tries 1.
    if (number != 0 && !s_canvases[number])
      found = number;
  }
  if (found != 0) {
    s_canvases[found] = canvas;
    g_lastCanvasNumber = found;
  }
  ReleaseSRWLockExclusive(&g_canvasNumbersLock);
  return found;
}

void CanvasNumbers::Release(uint16_t number) noexcept {
  if (number == 0)
    return;
  AcquireSRWLockExclusive(&g_canvasNumbersLock);
  s_canvases[number] = nullptr;
  ReleaseSRWLockExclusive(&g_canvasNumbersLock);
}

DisplayObject::DisplayObject(ObjectChild* canvas, UIObject* object, const RECT& rect)
    : m_rect(rect), m_object(object), m_canvasNumber(canvas ? canvas->CanvasNumber() : 0) {
  if (m_object)
    m_object->AddDisplayObject(*this);
}

DisplayObject::~DisplayObject() {
  if (m_related)
    m_related->RemoveDisplayObject(*this);
  if (m_object)
    m_object->RemoveDisplayObject(*this);
}

void DisplayObject::AlsoListWith(UIObject* related) {
  // A view has one link for its object and one for a related object, so the same object twice, or
  // a second related one, has no link left to use.
  if (!related || related == m_object || m_related)
    return;
  // Set before joining, because LinkFor and NextViewOf recognise the second list by comparing its
  // owner with m_related.
  m_related = related;
  m_related->AddDisplayObject(*this);
}

void DisplayObject::SetRect(const RECT& rect) {
  if (EqualRect(&rect, &m_rect))
    return;
  ObjectChild* canvas = GetCanvas();
  if (canvas && m_onCanvas)
    canvas->RelocateDisplayObject(this, rect);
  else
    m_rect = rect;
}

int DisplayObject::DoAction(int, int, int) { return 0; }

void DisplayObject::Draw(HDC, const RECT&, const RECT*) {}

bool DisplayObject::ShowsObject(const UIObject* object) const { return object == m_object; }

// As IntersectRect answers, without a call into the system for every object
// a grid walk meets.
bool DisplayObject::Intersects(const RECT& rect) const {
  // Rectangles that only touch do not intersect: for 0 to 10 and 10 to 20 the test is 10 < 10.
  // ContainsPoint differs, since x = 10 lies inside both.
  return std::max(rect.left, m_rect.left) < std::min(rect.right, m_rect.right) &&
         std::max(rect.top, m_rect.top) < std::min(rect.bottom, m_rect.bottom);
}

bool DisplayObject::ContainsPoint(int x, int y) const {
  return m_rect.left <= x && x <= m_rect.right && m_rect.top <= y && y <= m_rect.bottom;
}

bool DisplayObject::IsSelectedOnCanvas(const UIObject* object) const {
  ObjectChild* canvas = GetCanvas();
  return canvas && object && canvas->IsSelected(object);
}

void DisplayObject::ShownObjectDestroyed(UIObject* dying) {
  // The dying object's list is emptied by its own destructor.
  if (dying == m_object)
    m_object = nullptr;
  if (dying == m_related)
    m_related = nullptr;
  // The pointers to the dying object are cleared by now, so a destructor run during the removal
  // does not call back into it.
  if (ObjectChild* canvas = GetCanvas()) {
    canvas->ForgetObject(dying);
    canvas->RemoveDisplayObject(this, true);
  }
}
