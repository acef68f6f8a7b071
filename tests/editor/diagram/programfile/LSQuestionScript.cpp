/*
 * Drives the load/save question dialog while the code under test is blocked inside it. A thread
 * timer calls Poll through the one registered script, and Poll finds the dialog, records what it
 * shows and plays the next planned answer. The script must be created on the thread that opens the
 * dialog, and one script at a time can be active because g_script holds a single pointer.
 */
#include "LSQuestionScript.h"

#include <diagram_ids.h>

#include <gtest/gtest.h>

namespace {

const char* const kDialogCaption = "LOAD AND SAVE ERROR";
const char* const kPrefix = "Load and Save Error!!\n\n";
const char* const kAnsweredMark = "LSQuestionScript.Answered";

LSQuestionScript* g_script = nullptr;

std::string TextOf(HWND window) {
  char text[1024] = {};
  ::GetWindowTextA(window, text, sizeof text);
  return text;
}

HWND FindQuestionDialog() {
  HWND found = nullptr;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        // The exact caption identifies the dialog, and returning FALSE ends the enumeration at the
        // first match.
        if (::IsWindowVisible(window) && TextOf(window) == kDialogCaption) {
          *reinterpret_cast<HWND*>(data) = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

} // namespace

LSQuestionScript::LSQuestionScript() {
  g_script = this;
  // Without a window the timer belongs to the thread, so the dialog's own message loop dispatches
  // it.
  m_timer = ::SetTimer(nullptr, 0, 1, OnTimer);
}

LSQuestionScript::~LSQuestionScript() {
  ::KillTimer(nullptr, m_timer);
  g_script = nullptr;
  // A planned answer left over means that an expected question did not come, which fails the test.
  EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " planned questions were not asked";
}

LSQuestionScript& LSQuestionScript::Then(Answer answer) {
  m_answers.push_back(answer);
  return *this;
}

void LSQuestionScript::AnswerAllWith(Answer answer) {
  m_answerAll = true;
  m_allAnswer = answer;
}

void CALLBACK LSQuestionScript::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_script != nullptr)
    g_script->Poll();
}

void LSQuestionScript::Poll() {
  HWND dialog = FindQuestionDialog();
  // The timer goes on firing until the dialog has closed, so the mark keeps one dialog from using
  // up two answers.
  if (dialog == nullptr || ::GetPropA(dialog, kAnsweredMark) != nullptr)
    return;
  ::SetPropA(dialog, kAnsweredMark, reinterpret_cast<HANDLE>(1));
  std::string message = TextOf(::GetDlgItem(dialog, IDC_LS_MESSAGE));
  if (message.compare(0, std::string(kPrefix).size(), kPrefix) == 0)
    message.erase(0, std::string(kPrefix).size());
  m_questions.push_back(message);
  m_captions.push_back(TextOf(dialog));
  // Read before the action and the clicks below can change the box.
  m_checkedAtOpen.push_back(::IsDlgButtonChecked(dialog, IDC_LS_NO_WARNINGS) == BST_CHECKED);

  if (m_whileAsking)
    m_whileAsking(dialog);
  Answer answer = Abort;
  if (!m_answers.empty()) {
    answer = m_answers.front();
    m_answers.pop_front();
  } else if (m_answerAll) {
    answer = m_allAnswer;
  } else {
    ADD_FAILURE() << "unplanned question: " << message;
  }
  // Each click toggles the box, so two clicks bring it back to its state at opening.
  const int clicks = answer == CheckTwiceAndContinue                           ? 2
                     : (answer == CheckAndContinue || answer == CheckAndAbort) ? 1
                                                                               : 0;
  for (int i = 0; i < clicks; ++i)
    ::SendMessageA(::GetDlgItem(dialog, IDC_LS_NO_WARNINGS), BM_CLICK, 0, 0);
  // The button press is posted, not sent, so Poll returns before the dialog handles it.
  const bool goOn = answer == Continue || answer == CheckAndContinue || answer == CheckTwiceAndContinue;
  ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(goOn ? IDOK : IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(::GetDlgItem(dialog, goOn ? IDOK : IDCANCEL)));
}
