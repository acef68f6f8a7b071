#pragma once

// A workspace for tests of the canvas and the page windows: the program's
// named fonts, a real MDI frame whose client the services double opens page
// windows in, and a fixture over the diagram fixture that opens them.

#include "DiagramTestKit.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <Fonts.h>
#include <ObjectChild.h>

#include <memory>

// The program's font table while alive.
class ProgramFonts {
public:
  ProgramFonts();
  ~ProgramFonts();
  ProgramFonts(const ProgramFonts&) = delete;
  ProgramFonts& operator=(const ProgramFonts&) = delete;
  FontObject* Find(const char* name) const { return FindFont(&m_fonts, name); }

private:
  Fonts m_fonts;
  Fonts* m_previous;
};

// An MDI frame with its client, shown, destroyed with the object.
class MdiWorkspace {
public:
  MdiWorkspace(int width = 900, int height = 700);
  ~MdiWorkspace();
  MdiWorkspace(const MdiWorkspace&) = delete;
  MdiWorkspace& operator=(const MdiWorkspace&) = delete;
  TMDIClient& Client() { return *m_client; }
  TMDIFrame& Frame() { return *m_frame; }

private:
  TMDIClient* m_client;
  TMDIFrame* m_frame;
};

// The diagram fixture with fonts, a workspace and the session controller.
// Page windows own the program once one is open: the last to close ends it.
class CanvasTest : public DiagramTest {
protected:
  CanvasTest();
  ~CanvasTest() override;

  // A page window on the page (the main page by default), through the frame.
  EditMDI* OpenPageWindow(Page* page = nullptr);
  // The program, whoever owns it now.
  Program* TheProgram() const { return programObject; }
  // Sizes the window's client area and lets it lay out its panes.
  static void SizeClient(EditMDI& window, int width, int height);
  // A goto from the output of the source to the target, routed on the page.
  Goto* Connect(PowerBlock& source, const char* output, PowerBlock& target);

  ProgramFonts fonts;
  SessionDouble session;
  std::unique_ptr<MdiWorkspace> workspace;
};

// The display objects of the canvas that show the object, any class.
std::vector<DisplayObject*> ViewsOn(ObjectChild& canvas, UIObject* object);
// The view of that class of the object on the canvas, or null.
DisplayObject* ViewOf(ObjectChild& canvas, UIObject* object, classType viewClass);
class PowerBlockObject;
PowerBlockObject* BlockViewOf(ObjectChild& canvas, PowerBlock* block);
