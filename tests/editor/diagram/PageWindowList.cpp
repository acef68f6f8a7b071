/*
 * Opens page windows in an MDI client, hands changes to them and tells a program's remaining
 * windows when one closes. A window joins the list once created and leaves through Closed, which
 * its closing must reach while the window can still be read.
 */
#include "PageWindowList.h"

#include <EditMDI.h>
#include <Program.h>
#include <WindowLayout.h>

#include <algorithm>

EditMDI* PageWindowList::Open(owl::TMDIClient* client, Program* program, Page* page, int width, int height) {
  if (!client || !program)
    return nullptr;
  auto* window = new EditMDI(*client, &PageWindowLayout(), program, page, program->GetFileName());
  window->Attr.X = window->Attr.Y = 0;
  window->Attr.W = width;
  window->Attr.H = height;
  if (!window->Create()) {
    delete window;
    return nullptr;
  }
  // Listed before its panes are built, so a change broadcast meanwhile reaches it too.
  windows.push_back(window);
  program->PageWindowOpened();
  window->RebuildPanes();
  return window;
}

void PageWindowList::Broadcast(UIObject* object, int kind, int flags) {
  // A window may close while it hears the change.
  const std::vector<EditMDI*> listed = windows;
  // Holds compares addresses only, so a window closed by an earlier one's reaction is skipped
  // without being touched.
  for (EditMDI* window : listed)
    if (Holds(window))
      window->ObjectChanged(object, kind, flags);
}

void PageWindowList::Closed(EditMDI* window) {
  // Removed first, so the loop below leaves out the closing window itself.
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  for (EditMDI* other : windows)
    if (other->GetProgram() == window->GetProgram())
      other->SiblingClosed(window->GetWindowNumber());
}

EditMDI* PageWindowList::Find(Page* page) const {
  for (EditMDI* window : windows)
    if (window->GetPage() == page)
      return window;
  return nullptr;
}

bool PageWindowList::Holds(const EditMDI* window) const {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}
