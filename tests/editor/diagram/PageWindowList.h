#pragma once

// The frame's list of page windows as tests and the canvas demo keep it:
// windows opened in an MDI client, every change handed to each of them, and
// the list kept when one closes.

#include <vector>

namespace owl {
class TMDIClient;
}
class EditMDI;
class Page;
class Program;
class UIObject;

class PageWindowList {
public:
  // Null without a client.
  EditMDI* Open(owl::TMDIClient* client, Program* program, Page* page, int width, int height);
  void Broadcast(UIObject* object, int kind, int flags);
  void Closed(EditMDI* window);
  EditMDI* Find(Page* page) const;
  bool Holds(const EditMDI* window) const;

  std::vector<EditMDI*> windows;
};
