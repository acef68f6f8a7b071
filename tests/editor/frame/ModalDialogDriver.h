#pragma once

// Drives the editor's modal dialogs for real: a thread timer finds each new
// dialog of this thread inside its modal loop and runs the next step on it.
// Steps post their button presses, so a press that opens another dialog lets
// the timer find that one too. A dialog beyond the script fails the test and
// is cancelled.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalDialogDriver {
public:
  using Step = std::function<void(HWND dialog)>;

  ModalDialogDriver();
  ~ModalDialogDriver();
  ModalDialogDriver(const ModalDialogDriver&) = delete;
  ModalDialogDriver& operator=(const ModalDialogDriver&) = delete;

  ModalDialogDriver& Then(Step step);
  // The captions of the dialogs as they opened.
  const std::vector<std::string>& Captions() const { return m_captions; }

  // What steps do.
  static void Press(HWND dialog, int id);
  static void Type(HWND dialog, int id, const char* text);
  static std::string Text(HWND window);
  static std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }
  // Selects the list line that starts with the text and tells the dialog.
  static bool SelectLine(HWND dialog, int listId, const char* start);
  static std::vector<std::string> Lines(HWND dialog, int listId);

private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Poll();

  UINT_PTR m_timer = 0;
  std::deque<Step> m_steps;
  std::vector<std::string> m_captions;
};
