/*
 * Stands in for the frame, the application and the settings records while program objects run in
 * tests, noting what they ask and answering from fields a test sets. The services and settings
 * doubles install themselves on construction and put their predecessor back on destruction, so
 * nested ones must end in reverse order. The fixture creates its program and main page once these
 * doubles, a real main window and the block catalogue are in place. Canvas anchors and segment
 * rows serve the tests of goto routing.
 */
#include "DiagramTestKit.h"

#include <EditMDI.h>
#include <Goto.h>
#include <ObjectChange.h>
#include <ListWalk.h>
#include <PowerBlockIcon.h>
#include <Segment.h>

#include <ostream>

namespace {
const char* const kFrameClass = "DiagramTestFrame";
constexpr int kPageWindowWidth = 640;
constexpr int kPageWindowHeight = 480;
// The frame's message for the model library's notifications.
constexpr UINT kModelNotifyMessage = 2025;
} // namespace

DiagramServicesDouble::DiagramServicesDouble() : m_previous(SetDiagramServices(this)) {}

DiagramServicesDouble::~DiagramServicesDouble() { SetDiagramServices(m_previous); }

void DiagramServicesDouble::BroadcastObjectChange(UIObject* object, int kind, int flags) {
  // Recorded before the windows hear it, so a broadcast that a window makes in reply is listed
  // after the one that caused it.
  broadcasts.push_back({object, kind, flags});
  pageWindows.Broadcast(object, kind, flags);
}

void DiagramServicesDouble::SetActivePage(Page* page) {
  activePage = page;
  // The active program follows the page; a null page clears both.
  activeProgram = page ? page->GetProgram() : nullptr;
}

void DiagramServicesDouble::ActivatePageWindow(EditMDI* window) {
  // Recorded even when no message can be sent. GetActivePageWindow answers with the last entry, so
  // a null window makes it answer null.
  activatedWindows.push_back(window);
  if (window && window->HWindow && mdiClient && mdiClient->HWindow)
    SendMessageA(mdiClient->HWindow, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->HWindow), 0);
}

EditMDI* DiagramServicesDouble::FindPageWindow(Page* page) { return pageWindows.Find(page); }

EditMDI* DiagramServicesDouble::CreateProgramWindow(Program* program, Page* page) {
  EditMDI* window = pageWindows.Open(mdiClient, program, page, kPageWindowWidth, kPageWindowHeight);
  // Only a window that really opened counts as a caption update.
  if (window)
    ++captionUpdates;
  return window;
}

void DiagramServicesDouble::PageWindowClosed(EditMDI* window) {
  pageWindows.Closed(window);
  ++captionUpdates;
}

void DiagramServicesDouble::SetStatusLineText(int priority, const char* text, bool) {
  // Priority 2 with the text "Ready" is kept as "2:Ready"; a null text leaves "2:".
  statusLine.push_back(std::to_string(priority) + ":" + (text ? text : ""));
}

SettingsRecordsDouble::SettingsRecordsDouble() : m_previous(SetBlockSettingsRecords(this)) {}

SettingsRecordsDouble::~SettingsRecordsDouble() { SetBlockSettingsRecords(m_previous); }

int SettingsRecordsDouble::UpdateIconFinished(PowerBlock& block) {
  finishedAsked.push_back(block.GetName());
  return std::find(finishedBlocks.begin(), finishedBlocks.end(), block.GetName()) != finishedBlocks.end() ? 1 : 0;
}

int SettingsRecordsDouble::EditProperties(PowerBlock& block) {
  // The callback runs before sheetAnswer is read, so it can still choose the answer for this very
  // call.
  if (duringSheet)
    duringSheet(block);
  return sheetAnswer;
}

MainFrameWindow::MainFrameWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kFrameClass;
  // The class stays registered after a window is destroyed. For a later window in the same process
  // this call fails and the existing class is used.
  RegisterClassA(&wc);
  m_window = CreateWindowA(kFrameClass, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  EXPECT_NE(m_window, nullptr);
  // Messages sent during CreateWindowA arrive before this pointer is stored; WindowProc leaves
  // those to the default handler.
  SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_scope = std::make_unique<ScopedMainWindow>(m_window);
  vokSetNotificationMessage(kModelNotifyMessage);
}

MainFrameWindow::~MainFrameWindow() {
  // Undoes the constructor in reverse: the notification message first, then the main window
  // registration, and the window itself last.
  vokSetNotificationMessage(0);
  m_scope.reset();
  DestroyWindow(m_window);
}

int MainFrameWindow::Count(UINT message) const {
  int count = 0;
  for (const FrameMessage& m : frameMessages)
    if (m.message == message)
      ++count;
  return count;
}

LRESULT CALLBACK MainFrameWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainFrameWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (self == nullptr)
    return DefWindowProcA(window, message, wParam, lParam);
  if (message == kModelNotifyMessage) {
    ModelNotification n{static_cast<int32_t>(wParam), nullptr, nullptr};
    // For these two codes lParam is read as a pointer to block data; with other codes the program
    // and block handles stay null.
    if (n.code == vok::kNotifyBlockOutputs || n.code == vok::kNotifyBlockDefinition) {
      const auto* data = reinterpret_cast<const vokBlockNotifyData*>(lParam);
      n.program = data->program;
      n.block = data->block;
    }
    // The callback gets the local record, not the list's element, so a notification nested inside
    // it may grow the list without harm to the reference.
    self->notifications.push_back(n);
    if (self->onNotification)
      self->onNotification(n);
    return 0;
  }
  if (message == DiagramFrameServices::kOpenPageMessage || message == DiagramFrameServices::kBlocksRemovedMessage) {
    self->frameMessages.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

CurrentCatalogue::CurrentCatalogue() {
  // The storage is filled before the icon table is built over it.
  IconGroupInfo** storage = CatalogueStorage(vok::kBlockListCurrent);
  EXPECT_GT(vokGetPowerBlockList(storage, vok::kBlockListCurrent, 1, 1, 1, 1), 0);
  m_table = std::make_unique<PaletteIconTable>(storage);
}

PowerBlockIcon& CurrentCatalogue::IconOf(int32_t type) {
  PowerBlockIcon* icon = m_table->FindIconByType(type);
  EXPECT_NE(icon, nullptr) << "type " << type;
  return *icon;
}

DiagramTest::DiagramTest() {
  services.iconTable = &catalogue.Table();
  program = std::make_unique<Program>("Test.ed", Program::kForEditing);
  // The raw pointer keeps the program reachable after the unique_ptr has released it to page
  // windows.
  programObject = program.get();
  EXPECT_NE(program->GetHandle(), nullptr);
  mainPage = AddPage("Main", Page::kMainPage);
}

// Ends a program the fixture still owns while the doubles are alive to hear its destructors; after
// a release there is nothing left to delete here.
DiagramTest::~DiagramTest() { program.reset(); }

PowerBlock* DiagramTest::AddBlock(Page& page, int32_t type, const char* name, int32_t x, int32_t y) {
  PowerBlockIcon& icon = catalogue.IconOf(type);
  // Starts at -1 so that the check for 0 below fails both when the model reports a refusal and
  // when the constructor leaves the value unwritten.
  int32_t refused = -1;
  auto* block = new PowerBlock(&page, name, icon.GetInfo(), &icon, x, y, &refused);
  EXPECT_NE(block->GetHandle(), nullptr) << name;
  EXPECT_EQ(refused, 0) << name;
  page.AddPowerBlock(*block);
  return block;
}

Page* DiagramTest::AddPage(const char* name, uint32_t type) {
  auto* page = new Page(programObject, name, type, Page::kProgramPage);
  EXPECT_NE(page->GetHandle(), nullptr) << name;
  programObject->AddPage(*page);
  return page;
}

std::vector<std::string> DiagramTest::BlockNames(const Page& page) {
  std::vector<std::string> names;
  ForEachOf<PowerBlock>(page.PowerBlocks(), [&names](PowerBlock& block) { names.push_back(block.GetName()); });
  return names;
}

void CanvasDouble::OutputAnchor(PowerBlock& block, const char*, int32_t& x, int32_t& y, int32_t& halfWidth) {
  // A block without an entry gets one filled with zeros, so a test that sets no anchor sees 0, 0
  // and a half width of 0. The entry and rectangle lookups below work the same way.
  const Output& o = outputs[&block];
  x = o.x;
  y = o.y;
  halfWidth = o.halfWidth;
}

void CanvasDouble::BlockEntryAnchor(PowerBlock& block, int32_t& x, int32_t& y, int32_t& nameOverhang,
                                    int32_t& typeOverhang) {
  const Entry& e = entries[&block];
  x = e.x;
  y = e.y;
  nameOverhang = e.nameOverhang;
  typeOverhang = e.typeOverhang;
}

RECT CanvasDouble::BlockRect(PowerBlock& block) { return rects[&block]; }

// GoogleTest prints rows through this when a comparison fails, for example (10,20)-(10,60).
std::ostream& operator<<(std::ostream& stream, const SegmentRow& row) {
  return stream << "(" << row.x1 << "," << row.y1 << ")-(" << row.x2 << "," << row.y2 << ")";
}

std::vector<SegmentRow> Rows(const Goto& gotoLine) {
  std::vector<SegmentRow> rows;
  for (int i = 0; i < gotoLine.SegmentCount(); ++i) {
    const Segment* s = gotoLine.SegmentAt(i);
    rows.push_back({s->x1, s->y1, s->x2, s->y2});
  }
  return rows;
}
