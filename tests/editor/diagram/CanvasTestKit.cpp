/*
 * Puts real page windows under canvas tests: a font table, an MDI frame, and lookups of the views
 * that show an object on one canvas. The fixture lends the frame's client to the services double,
 * which opens windows in it. Opening the first window hands the program from the fixture to the
 * windows.
 */
#include "CanvasTestKit.h"

#include <DisplayObject.h>
#include <Goto.h>
#include <ListWalk.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockObject.h>

ProgramFonts::ProgramFonts() : m_fonts(kFontDescriptors), m_previous(GetProgramFonts()) { SetProgramFonts(&m_fonts); }

ProgramFonts::~ProgramFonts() { SetProgramFonts(m_previous); }

MdiWorkspace::MdiWorkspace(int width, int height) : m_client(new TMDIClient), m_frame(nullptr) {
  m_frame = new TMDIFrame("Workspace", TResId(), *m_client);
  m_frame->Attr.X = 0;
  m_frame->Attr.Y = 0;
  m_frame->Attr.W = width;
  m_frame->Attr.H = height;
  EXPECT_TRUE(m_frame->Create());
  m_frame->Show(SW_SHOW);
}

// The frame takes its client and every page window with it.
MdiWorkspace::~MdiWorkspace() { delete m_frame; }

CanvasTest::CanvasTest() : workspace(std::make_unique<MdiWorkspace>()) {
  services.mdiClient = &workspace->Client();
  services.session = &session;
}

CanvasTest::~CanvasTest() {
  // The windows go while the services double still has the client; its raw pointer is cleared once
  // the client is gone.
  workspace.reset();
  services.mdiClient = nullptr;
}

EditMDI* CanvasTest::OpenPageWindow(Page* page) {
  // Released, not deleted, because page windows own the program from here on; later calls find the
  // pointer empty and use programObject.
  if (program)
    program.release();
  EditMDI* window = services.CreateProgramWindow(programObject, page ? page : mainPage);
  EXPECT_NE(window, nullptr);
  return window;
}

void CanvasTest::SizeClient(EditMDI& window, int width, int height) {
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window.HWindow, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window.HWindow, GWL_EXSTYLE)));
  // With borders of 4, a client 800 wide gives an outer rectangle from -4 to 804, so the window is
  // made 808 wide.
  SetWindowPos(window.HWindow, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

Goto* CanvasTest::Connect(PowerBlock& source, const char* output, PowerBlock& target) {
  Goto* gotoLine = source.ConnectOutput(&target, output, false);
  EXPECT_NE(gotoLine, nullptr) << output;
  return gotoLine;
}

std::vector<DisplayObject*> ViewsOn(ObjectChild& canvas, UIObject* object) {
  std::vector<DisplayObject*> views;
  for (DisplayObject* view : ElementsOf<DisplayObject>(object->DisplayObjects()))
    if (view->GetCanvas() == &canvas && view->GetObject() == object)
      views.push_back(view);
  return views;
}

DisplayObject* ViewOf(ObjectChild& canvas, UIObject* object, classType viewClass) {
  for (DisplayObject* view : ViewsOn(canvas, object))
    if (view->ClassId() == viewClass)
      return view;
  return nullptr;
}

PowerBlockObject* BlockViewOf(ObjectChild& canvas, PowerBlock* block) {
  // The cast rests on the class id that ViewOf compared; a null result stays null.
  return static_cast<PowerBlockObject*>(ViewOf(canvas, block, kViewPowerBlock));
}
