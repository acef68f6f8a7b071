#pragma once

// A control: a child window of a class the control names (a system control
// or one registered by someone else), created by the framework or found in a
// dialog template by its id. Either way it is subclassed, so that its
// messages pass its response table first.

#include <owl/window.h>

namespace owl {

class TControl : public TWindow {
public:
  TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h, TModule* module = nullptr);
  // The control with this id in the parent's dialog template, bound when the parent is set up.
  TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
};

} // namespace owl
