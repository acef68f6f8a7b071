#pragma once

#include <vok/VokTypes.h>

#include <cstdint>

class PowerBlock;

// What the frame asks of the page and palette windows of the program
// diagram for the model library's notifications and the frame's requests.
// The diagram's windows answer it once they join the frame; until then no
// window shows a program and every request is ignored.
class ProgramWindowLink {
public:
  virtual ~ProgramWindowLink() = default;
  // Codes 1 and 8: a block's outputs or connections, or its definition, changed.
  virtual void BlockOutputsChanged(vokHandleType program, vokHandleType block) = 0;
  virtual void BlockDefinitionChanged(vokHandleType program, vokHandleType block) = 0;
  // Code 6: the program's palette groups changed.
  virtual void PaletteGroupsChanged(vokHandleType program, int16_t value) = 0;
  // Code 7.
  virtual void RepaintProgram(vokHandleType program) = 0;
  // Codes 9 ("Main") and 10.
  virtual void ShowPage(vokHandleType program, const char* pageName) = 0;
  // Code 11.
  virtual void LibrariesChanged(vokHandleType program) = 0;
  // WM_UI_OPENPAGE and WM_UI_OPENPROGRAM; WM_UI_GETCANVAS's canvas or 0.
  virtual void OpenPageRequest(long long forgetBlock, const void* request) = 0;
  virtual void OpenProgramRequest(const char* path) = 0;
  virtual void* GetActiveCanvas() = 0;
  // Whether a page window is the active MDI child (the commands' common check).
  virtual bool HasActivePageWindow() = 0;
  virtual bool HasActiveProgram() = 0;
  // A block is being destroyed.
  virtual void BlockDestroyed(const PowerBlock& block) {}
  // PaletteMDI::FillGroupTabs: the block palette shown again gets its tabs.
  virtual void FillGroupTabs() {}
};
