#include "UIObject.h"

#include "DisplayObject.h"
#include "ListWalk.h"

UIObject::UIObject() { m_views.ownsElements(0); }

UIObject::~UIObject() {
  for (DisplayObject* view : ElementsOf<DisplayObject>(m_views))
    view->ShownObjectDestroyed(this);
  m_views.flush(Container::NoDelete);
}

void UIObject::AddDisplayObject(DisplayObject& view) { m_views.add(view); }

void UIObject::RemoveDisplayObject(DisplayObject& view) { m_views.detach(view); }
