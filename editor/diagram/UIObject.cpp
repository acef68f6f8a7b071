#include "UIObject.h"

UIObject::UIObject() { m_views.ownsElements(0); }

// The display objects belong to their canvases; they only leave the list.
UIObject::~UIObject() { m_views.flush(Container::NoDelete); }
