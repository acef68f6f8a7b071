#pragma once

#include "UIMDIChild.h"

#include <cstdint>

class EditChild;
class Page;
class Program;

// The page window: one page of a program on its program canvas between a
// vertical and a horizontal scroll bar. It owns its panes; the last open
// window of a program also ends the Program object.
class EditMDI : public UIMDIChild {
public:
  // At most this many characters of the name go into the save question.
  static constexpr int kMaxQuestionName = 120;

  EditMDI(TMDIClient& client, const ChildLayoutGroup* group, Program* program, Page* page, const char* title);
  ~EditMDI() override;

  void ObjectChanged(UIObject* object, int kind, int flags) override;
  bool CanClose() override;
  // A sibling window of the same program with that number closed.
  void SiblingClosed(int32_t number);

  Program* GetProgram() const { return m_program; }
  // The program's last page window deletes it as it goes, with or without a
  // frame; a window released from its program leaves it to the caller (the
  // window that could not be made).
  void ReleaseProgram();
  Page* GetPage() const { return m_page; }
  int32_t GetWindowNumber() const { return m_windowNumber; }
  EditChild* GetCanvas() const;

protected:
  void EvMDIActivate(HWND activated, HWND deactivated);

private:
  // Whether this window speaks for its program when it closes.
  bool ClosesProgram() const;
  // The program's file name without folder and extension.
  std::string ProgramName() const;

  Program* m_program;
  Page* m_page;
  int32_t m_windowNumber;
  // Set when the window closes because its page was deleted.
  bool m_pageGone = false;

  DECLARE_RESPONSE_TABLE(EditMDI);
};
