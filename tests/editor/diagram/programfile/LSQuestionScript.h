#pragma once

// Answers the load/save question dialog for real: a thread timer finds the
// dialog of this thread inside its modal loop, records its message, checks
// "Do not display further warnings" when the answer asks for it and presses
// the button. A question beyond the script fails the test and is aborted.

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class LSQuestionScript {
public:
  enum Answer { Continue, Abort, CheckAndContinue, CheckAndAbort, CheckTwiceAndContinue };

  LSQuestionScript();
  ~LSQuestionScript();
  LSQuestionScript(const LSQuestionScript&) = delete;
  LSQuestionScript& operator=(const LSQuestionScript&) = delete;

  LSQuestionScript& Then(Answer answer);
  // Every further question is answered so, without failing the test.
  void AnswerAllWith(Answer answer);
  // Runs at each question, before it is answered, with the dialog.
  void WhileAsking(std::function<void(HWND dialog)> action) { m_whileAsking = std::move(action); }

  // The messages shown, without the dialog's fixed prefix.
  const std::vector<std::string>& Questions() const { return m_questions; }
  // The caption and the check box state as each dialog opened.
  const std::vector<std::string>& Captions() const { return m_captions; }
  const std::vector<bool>& CheckedAtOpen() const { return m_checkedAtOpen; }

private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
  void Poll();

  UINT_PTR m_timer = 0;
  std::deque<Answer> m_answers;
  bool m_answerAll = false;
  Answer m_allAnswer = Abort;
  std::vector<std::string> m_questions;
  std::vector<std::string> m_captions;
  std::vector<bool> m_checkedAtOpen;
  std::function<void(HWND)> m_whileAsking;
};
