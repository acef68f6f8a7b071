#pragma once

#include "ProgramWindowLink.h"

#include <string>
#include <vector>

class EditMDI;
class Page;
class PowerBlock;
class Program;
class UIMDIFrame;

// The frame's notifications and requests carried out on its page windows:
// a model handle leads to the programs that open windows show, and from them
// to their pages and blocks.
class ProgramWindows : public ProgramWindowLink {
public:
  explicit ProgramWindows(UIMDIFrame& frame) : m_frame(frame) {}

  void BlockOutputsChanged(vokHandleType program, vokHandleType block) override;
  void BlockDefinitionChanged(vokHandleType program, vokHandleType block) override;
  void PaletteGroupsChanged(vokHandleType program, int16_t value) override;
  void RepaintProgram(vokHandleType program) override;
  void ShowPage(vokHandleType program, const char* pageName) override;
  void LibrariesChanged(vokHandleType program) override;
  void OpenPageRequest(long long forgetBlock, const void* request) override;
  void OpenProgramRequest(const char* path) override;
  void* GetActiveCanvas() override;
  bool HasActivePageWindow() override;
  bool HasActiveProgram() override;
  void FillGroupTabs() override;

  // The block that WM_UI_OPENPAGE made the current one, or null.
  PowerBlock* GetCurrentBlock() const { return m_currentBlock; }
  void BlockDestroyed(const PowerBlock& block) override;

private:
  // Each program with that model handle that a page window shows, once.
  std::vector<Program*> ProgramsOf(vokHandleType handle) const;
  Program* ClipboardOf(vokHandleType handle) const;
  // The page's window, brought forward, or a new one.
  EditMDI* ShowPageWindow(Program& program, Page& page, bool activate);
  void ForgetCurrentBlock();

  UIMDIFrame& m_frame;
  PowerBlock* m_currentBlock = nullptr;
};
