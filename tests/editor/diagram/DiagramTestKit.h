#pragma once

// Doubles of what the program objects ask of the frame, the application and
// the settings records, a real main window that hears the frame's messages
// and the model's notifications, and a fixture with a program and its main
// page over the model library's own block catalogue.

#include "PageWindowList.h"

#include <BlockSettings.h>
#include <DiagramServices.h>
#include <FoundationDoubles.h>
#include <GotoRouteCanvas.h>
#include <Page.h>
#include <PaletteIconTable.h>
#include <PowerBlock.h>
#include <Program.h>
#include <TestSeams.h>
#include <vok/VokApi.h>

#include <owl/owl.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class EditMDI;

// The session controller's file commands: counts them and answers as told.
class SessionDouble : public DiagramSessionServices {
public:
  int FileSave() override {
    events.push_back("save");
    return saveAnswer;
  }
  int FileClose() override {
    events.push_back("close");
    return 0;
  }
  int saveAnswer = 0;
  std::vector<std::string> events;
};

// The frame, the application object and the session controller, while alive.
// Given an MDI client it keeps page windows as the frame does: it opens
// them, passes every broadcast to each of them and hears them close.
class DiagramServicesDouble : public DiagramServices, public DiagramFrameServices {
public:
  DiagramServicesDouble();
  ~DiagramServicesDouble() override;
  DiagramServicesDouble(const DiagramServicesDouble&) = delete;
  DiagramServicesDouble& operator=(const DiagramServicesDouble&) = delete;

  DiagramFrameServices* GetMainFrame() override { return hasFrame ? this : nullptr; }
  bool IsOptionSet(uint32_t bit) override { return (options & bit) != 0; }
  int32_t GetGridStep() override { return gridStep; }
  PaletteIconTable* GetCurrentIconTable() override { return iconTable; }
  void UpdateCommandUI() override { ++commandUpdates; }
  DiagramSessionServices* GetSessionController() override { return session; }
  DiagramClipboardServices* GetProgramClipboard() override {
    return clipboard ? clipboard : DiagramServices::GetProgramClipboard();
  }

  void BroadcastObjectChange(UIObject* object, int kind, int flags) override;
  void UpdateWindowCaptions() override { ++captionUpdates; }
  void SetStatusLineText(int priority, const char* text, bool updateNow) override;
  void ClearStatusLine() override { statusLine.push_back("<cleared>"); }
  void SetActiveProgram(Program* program) override { activeProgram = program; }
  void SetActivePage(Page* page) override;
  Program* GetActiveProgram() override { return activeProgram; }
  void BlockDestroyed(PowerBlock& block) override { destroyedBlocks.push_back(&block); }
  void ActivatePageWindow(EditMDI* window) override;
  EditMDI* FindPageWindow(Page* page) override;
  EditMDI* CreateProgramWindow(Program* program, Page* page) override;
  void PageWindowClosed(EditMDI* window) override;
  bool IsClosing() override { return closing; }
  EditMDI* GetActivePageWindow() override { return activatedWindows.empty() ? nullptr : activatedWindows.back(); }
  void GetCachedPageSize(int32_t& width, int32_t& height) override {
    width = pageSize.cx;
    height = pageSize.cy;
  }
  // The naming dialog: records its caption and answers as told.
  int RunNameBlockDialog(owl::TWindow*, char* name, int nameSize, const char* caption, int) override {
    nameCaptions.push_back(caption);
    if (nameAnswer == IDOK)
      lstrcpynA(name, nameGiven.c_str(), nameSize);
    return nameAnswer;
  }

  struct Broadcast {
    UIObject* object;
    int kind;
    int flags;
  };

  bool hasFrame = true;
  // Blocks whose destructor told the frame, by address (not to be reached).
  std::vector<const PowerBlock*> destroyedBlocks;
  uint32_t options = 0;
  int32_t gridStep = DiagramServices::kStandardGridStep;
  PaletteIconTable* iconTable = nullptr;
  int commandUpdates = 0;
  int captionUpdates = 0;
  std::vector<Broadcast> broadcasts;
  std::vector<std::string> statusLine; // "<priority>:<text>" or "<cleared>"

  TMDIClient* mdiClient = nullptr;
  PageWindowList pageWindows;
  std::vector<EditMDI*> activatedWindows;
  Program* activeProgram = nullptr;
  Page* activePage = nullptr;
  bool closing = false;
  SessionDouble* session = nullptr;
  SIZE pageSize{0, 0};
  int nameAnswer = IDCANCEL;
  std::string nameGiven;
  std::vector<std::string> nameCaptions;
  // The program clipboard the objects see; null: the empty default.
  DiagramClipboardServices* clipboard = nullptr;

private:
  DiagramServices* m_previous;
};

// The settings records of the records subsystem: counts what is asked.
class SettingsRecordsDouble : public BlockSettingsRecords {
public:
  SettingsRecordsDouble();
  ~SettingsRecordsDouble() override;
  SettingsRecordsDouble(const SettingsRecordsDouble&) = delete;
  SettingsRecordsDouble& operator=(const SettingsRecordsDouble&) = delete;

  int UpdateIconFinished(PowerBlock& block) override;
  void ReleaseReferences(PowerBlock& block) override { released.push_back(block.GetName()); }
  int EditProperties(PowerBlock& block) override;

  std::vector<std::string> finishedAsked;
  // Blocks of these names are complete; every other one is not.
  std::vector<std::string> finishedBlocks;
  std::vector<std::string> released;
  int sheetAnswer = IDCANCEL;
  // Runs inside the sheet, as a property page that changes the model would.
  std::function<void(PowerBlock&)> duringSheet;

private:
  BlockSettingsRecords* m_previous;
};

struct FrameMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

struct ModelNotification {
  int32_t code;
  vokHandleType program;
  vokHandleType block;
};

// A real top-level window as the application's main window: the model
// library notifies it and the program objects send it the frame's messages.
class MainFrameWindow {
public:
  MainFrameWindow();
  ~MainFrameWindow();
  MainFrameWindow(const MainFrameWindow&) = delete;
  MainFrameWindow& operator=(const MainFrameWindow&) = delete;

  HWND Handle() const { return m_window; }

  std::vector<FrameMessage> frameMessages;
  std::vector<ModelNotification> notifications;
  // Runs inside the model's SendMessage, as the frame's handler would.
  std::function<void(const ModelNotification&)> onNotification;

  int Count(UINT message) const;

private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND m_window = nullptr;
  std::unique_ptr<ScopedMainWindow> m_scope;
};

// The model library's current block catalogue, all features offered, in the
// editor's static catalogue storage, and the palette icon table over it.
class CurrentCatalogue {
public:
  CurrentCatalogue();
  PaletteIconTable& Table() { return *m_table; }
  PowerBlockIcon& IconOf(int32_t type);

private:
  std::unique_ptr<PaletteIconTable> m_table;
};

// A program "Test.ed" with an empty main page "Main" and every double in place.
class DiagramTest : public ::testing::Test {
protected:
  DiagramTest();
  ~DiagramTest() override;

  // A block placed from the palette icon of the type; the test fails when the
  // model refuses it.
  PowerBlock* AddBlock(Page& page, int32_t type, const char* name, int32_t x = 0, int32_t y = 0);
  PowerBlock* AddBlock(int32_t type, const char* name, int32_t x = 0, int32_t y = 0) {
    return AddBlock(*mainPage, type, name, x, y);
  }
  // A page of the type added to the program, active in the model.
  Page* AddPage(const char* name, uint32_t type);
  // The blocks of a page, newest first.
  static std::vector<std::string> BlockNames(const Page& page);

  MessageBoxScript boxes;
  DiagramServicesDouble services;
  SettingsRecordsDouble settings;
  MainFrameWindow frame;
  CurrentCatalogue catalogue;
  std::unique_ptr<Program> program;
  // The program, also after something else took it over from the fixture.
  Program* programObject = nullptr;
  Page* mainPage = nullptr;
};

// A canvas that answers fixed anchors per block, in layout units.
class CanvasDouble : public GotoRouteCanvas {
public:
  struct Output {
    int32_t x, y, halfWidth;
  };
  struct Entry {
    int32_t x, y, nameOverhang, typeOverhang;
  };

  void OutputAnchor(PowerBlock& block, const char* outputName, int32_t& x, int32_t& y, int32_t& halfWidth) override;
  void BlockEntryAnchor(PowerBlock& block, int32_t& x, int32_t& y, int32_t& nameOverhang,
                        int32_t& typeOverhang) override;
  RECT BlockRect(PowerBlock& block) override;

  std::map<const PowerBlock*, Output> outputs;
  std::map<const PowerBlock*, Entry> entries;
  std::map<const PowerBlock*, RECT> rects;
};

// The segments of a goto as (x1, y1, x2, y2) rows, index 0 first.
struct SegmentRow {
  int32_t x1, y1, x2, y2;
  bool operator==(const SegmentRow& other) const {
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
  }
};
std::ostream& operator<<(std::ostream& stream, const SegmentRow& row);
class Goto;
std::vector<SegmentRow> Rows(const Goto& gotoLine);
