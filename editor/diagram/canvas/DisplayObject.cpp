#include "DisplayObject.h"

#include "ObjectChild.h"
#include "UIObject.h"

DisplayObject::DisplayObject(ObjectChild* canvas, UIObject* object, const RECT& rect)
    : m_rect(rect), m_canvas(canvas), m_object(object) {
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
  if (!related || related == m_object || m_related)
    return;
  m_related = related;
  m_related->AddDisplayObject(*this);
}

void DisplayObject::SetRect(const RECT& rect) {
  if (EqualRect(&rect, &m_rect))
    return;
  if (m_canvas && m_onCanvas)
    m_canvas->RelocateDisplayObject(this, rect);
  else
    m_rect = rect;
}

int DisplayObject::DoAction(int, int, int) { return 0; }

void DisplayObject::Draw(HDC, const RECT&, const RECT*) {}

bool DisplayObject::ShowsObject(const UIObject* object) const { return object == m_object; }

bool DisplayObject::Intersects(const RECT& rect) const {
  RECT overlap;
  return IntersectRect(&overlap, &rect, &m_rect) != FALSE;
}

bool DisplayObject::ContainsPoint(int x, int y) const {
  return m_rect.left <= x && x <= m_rect.right && m_rect.top <= y && y <= m_rect.bottom;
}

bool DisplayObject::IsSelectedOnCanvas(const UIObject* object) const {
  return m_canvas && object && m_canvas->IsSelected(object);
}

void DisplayObject::ShownObjectDestroyed(UIObject* dying) {
  // The dying object's list is emptied by its own destructor.
  if (dying == m_object)
    m_object = nullptr;
  if (dying == m_related)
    m_related = nullptr;
  if (m_canvas) {
    m_canvas->ForgetObject(dying);
    m_canvas->RemoveDisplayObject(this, true);
  }
}
