// Not a test: an MDI frame with one page window on a small flow chart, to
// look at the canvas as a user would (tools/screenshot-canvas takes its picture).
#include "PageWindowList.h"

#include <BlockSettings.h>
#include <DiagramServices.h>
#include <EditMDI.h>
#include <Fonts.h>
#include <PaletteIconTable.h>
#include <Page.h>
#include <PowerBlock.h>
#include <PowerBlockIcon.h>
#include <Program.h>
#include <vok/VokApi.h>

#include <owl/owl.h>

#include <memory>

namespace {

// CreateProgramWindow takes 40 pixels off the width and 80 off the height, so the page window is
// asked for at 1060 by 640, inside the frame.
constexpr int kFrameWidth = 1100;
constexpr int kFrameHeight = 720;

// The frame, the application object and the session controller of the demo.
class DemoServices : public DiagramServices, public DiagramFrameServices, public DiagramSessionServices {
public:
  // GetMainFrame and GetSessionController both hand back this same object, so a caller reaches one
  // shared window list and one active program by either route.
  DiagramFrameServices* GetMainFrame() override { return this; }
  bool IsOptionSet(uint32_t) override { return false; }
  int32_t GetGridStep() override { return kStandardGridStep; }
  // Null until WinMain has built the table. The caller gets a plain pointer; ownership stays with
  // the services.
  PaletteIconTable* GetCurrentIconTable() override { return table.get(); }
  void UpdateCommandUI() override {}
  DiagramSessionServices* GetSessionController() override { return this; }

  void BroadcastObjectChange(UIObject* object, int kind, int flags) override { windows.Broadcast(object, kind, flags); }
  void UpdateWindowCaptions() override {}
  void SetStatusLineText(int, const char*, bool) override {}
  void ClearStatusLine() override {}
  void SetActiveProgram(Program* program) override { active = program; }
  Program* GetActiveProgram() override { return active; }
  EditMDI* FindPageWindow(Page* page) override { return windows.Find(page); }
  // The client pointer must be set first. WinMain fills it in once the frame exists, and opens the
  // page window after that.
  EditMDI* CreateProgramWindow(Program* program, Page* page) override {
    return windows.Open(client, program, page, kFrameWidth - 40, kFrameHeight - 80);
  }
  void PageWindowClosed(EditMDI* window) override { windows.Closed(window); }

  int FileSave() override { return 0; }
  int FileClose() override { return 0; }

  // Declared before the window list, so it is destroyed after it.
  std::unique_ptr<PaletteIconTable> table;
  TMDIClient* client = nullptr;
  Program* active = nullptr;
  PageWindowList windows;
};

// Every block counts as complete but the one still to be set up.
class DemoSettings : public BlockSettingsRecords {
public:
  // lstrcmpA gives 0 for equal strings, so the exact name "Fax1" yields 0 and other names yield 1.
  int UpdateIconFinished(PowerBlock& block) override { return lstrcmpA(block.GetName(), "Fax1") != 0; }
  void ReleaseReferences(PowerBlock&) override {}
  // Answers as a cancelled dialog would, without opening one.
  int EditProperties(PowerBlock&) override { return IDCANCEL; }
};

// Returns null when the table has no icon for the type or the block gets no handle. Connect
// accepts such a null, so a missing block costs the chart its lines and nothing else.
PowerBlock* Place(Page& page, PaletteIconTable& table, int32_t type, const char* name, int32_t x, int32_t y) {
  PowerBlockIcon* icon = table.FindIconByType(type);
  if (!icon)
    return nullptr;
  int32_t refused = 0;
  auto* block = new PowerBlock(&page, name, icon->GetInfo(), icon, x, y, &refused);
  if (!block->GetHandle()) {
    // Happens before AddPowerBlock, so the page is not given a block without a handle.
    delete block;
    return nullptr;
  }
  page.AddPowerBlock(*block);
  return block;
}

void Connect(PowerBlock* source, const char* output, PowerBlock* target) {
  if (source && target)
    source->ConnectOutput(target, output, false);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Fonts fonts(kFontDescriptors);
  SetProgramFonts(&fonts);
  DemoServices services;
  DemoSettings settings;
  SetDiagramServices(&services);
  SetBlockSettingsRecords(&settings);
  IconGroupInfo** storage = CatalogueStorage(vok::kBlockListCurrent);
  // The list must be fetched into the storage before the icon table is built from it.
  vokGetPowerBlockList(storage, vok::kBlockListCurrent, 1, 1, 1, 1);
  services.table = std::make_unique<PaletteIconTable>(storage);

  auto* client = new TMDIClient;
  auto* frame = new TMDIFrame("Canvas", TResId(), *client);
  frame->Attr.X = 0;
  frame->Attr.Y = 0;
  frame->Attr.W = kFrameWidth;
  frame->Attr.H = kFrameHeight;
  if (!frame->Create())
    return 1;
  frame->Show(SW_SHOW);
  services.client = client;

  auto* program = new Program("Holidays.ed", Program::kForEditing);
  auto* page = new Page(program, "Main", Page::kMainPage, Page::kProgramPage);
  program->AddPage(*page);
  PaletteIconTable& table = *services.table;
  // The x positions grow along the flow, from 30 for Begin to 1080 for Goodbye, so the chart reads
  // from left to right, with three branches leaving Opening.
  PowerBlock* begin = Place(*page, table, vok::kBlockBegin, "Begin", 30, 120);
  PowerBlock* menu = Place(*page, table, vok::kBlockMenu, "MainMenu", 230, 100);
  PowerBlock* day = Place(*page, table, vok::kBlockDayControl, "Opening", 520, 60);
  PowerBlock* voice = Place(*page, table, vok::kBlockExpressVoiceMessaging, "Messages", 820, 40);
  PowerBlock* fax = Place(*page, table, vok::kBlockFaxSend, "Fax1", 820, 230);
  PowerBlock* end = Place(*page, table, vok::kBlockEnd, "Goodbye", 1080, 150);
  Connect(begin, "Start", menu);
  Connect(menu, "Choices", day);
  Connect(day, "Weekdays", voice);
  Connect(day, "Saturday", fax);
  Connect(day, "Sunday", end);
  Connect(voice, "Done", end);
  Connect(fax, "Failed", end);

  if (EditMDI* window = services.CreateProgramWindow(program, page))
    window->Show(SW_SHOWMAXIMIZED);

  MSG msg;
  // Testing the window first ends the loop once the frame is gone, without waiting for another
  // message. GetMessageA gives 0 for WM_QUIT and -1 for an error, and both stop the loop.
  while (IsWindow(frame->HWindow) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // The three registrations point at locals of this function, so they are taken back while those
  // objects still exist.
  SetDiagramServices(nullptr);
  SetBlockSettingsRecords(nullptr);
  SetProgramFonts(nullptr);
  return 0;
}
