/*
 * Fills in the creation attributes of child controls, either from explicit geometry or from a
 * dialog resource.
 */
#include <owl/control.h>

namespace owl {

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module)
    : TWindow(parent, title, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP;
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module) {
  Attr.Id = resourceId;
  // The dialog manager creates this control, so it mustn't be auto-created as well.
  SetFlag(wfFromResource);
  DisableAutoCreate();
}

} // namespace owl
