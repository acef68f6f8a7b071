/*
 * Checks how a fault handler turns a report into message boxes and an answer, and how argument
 * lists and exceptions build the texts shown. Where a box is expected, a MessageBoxScript stands
 * in for the user: Then queues one result per box before the call, and the recorded boxes and
 * events are read after it. Misuse runs under an AssertionCapture. The resource texts are compared
 * literally, so a change to those strings shows up here too.
 */
#include <JXArgList.h>
#include <JXException.h>
#include <JXFaultHandler.h>
#include <TestSeams.h>
#include <foundation_ids.h>
#include <session_ids.h>
#include <gtest/gtest.h>

namespace {

// A handler whose caption follows an "active application", as the session controller's does.
class ActiveAppHandler : public JXFaultHandlerObj {
public:
  // Null means that no application is active, and the caption falls back to the base class's.
  const char* activeApp = nullptr;
  // Lets a test see that the caption was updated even when no box was shown.
  int captionUpdates = 0;
  void UpdateCaption() override {
    ++captionUpdates;
    if (!activeApp) {
      JXFaultHandlerObj::UpdateCaption();
      return;
    }
    JXArgList caption(IDS_CAPTION_ACTIVE_APP, activeApp);
    SetCaption(caption.GetText());
  }
};

// Fixes all but the buttons and the default answer: a question of the edit cause, without a log
// message or the debug flag.
int ReportQuestion(JXFaultHandlerObj& handler, int buttons, int defaultAnswer) {
  JXArgList msg(IDS_CONFIRM_DELETE_ITEM);
  return handler.Report(JXFAULT_EDIT, JXSEV_QUESTION, buttons, defaultAnswer, &msg, nullptr, 0, __FILE__, __LINE__);
}

} // namespace

// Each test runs in a process of its own: what this one reads first is the
// registration as the program starts.
TEST(FaultHandler, RegistrationStartsEmpty) {
  EXPECT_EQ(GetFaultHandler(), nullptr);
  JXFaultHandlerObj first, second;
  SetFaultHandler(&first);
  EXPECT_EQ(GetFaultHandler(), &first);
  SetFaultHandler(&second);
  EXPECT_EQ(GetFaultHandler(), &second) << "a later registration replaces the earlier";
  // Cleared while both handlers are still alive, so that no pointer to a destroyed one stays
  // registered.
  SetFaultHandler(nullptr);
  EXPECT_EQ(GetFaultHandler(), nullptr);
}

TEST(FaultHandler, BoxStyleFollowsSeverityButtonsAndDefault) {
  // The default answer becomes a button position, which depends on the button set: Cancel is third
  // with Yes, No and Cancel but second with OK and Cancel. The first button adds no flag. An
  // answer the set lacks, such as No with OK and Cancel, also leaves the first button as the
  // default.
  struct {
    int severity, buttons, defaultAnswer;
    UINT style;
  } cases[] = {
      {JXSEV_QUESTION, JXBTN_YESNO, JXANS_NO, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2},
      {JXSEV_QUESTION, JXBTN_YESNO, JXANS_YES, MB_ICONQUESTION | MB_YESNO},
      {JXSEV_EXCLAMATION, JXBTN_YESNOCANCEL, JXANS_CANCEL, MB_ICONWARNING | MB_YESNOCANCEL | MB_DEFBUTTON3},
      {JXSEV_EXCLAMATION, JXBTN_YESNOCANCEL, JXANS_NO, MB_ICONWARNING | MB_YESNOCANCEL | MB_DEFBUTTON2},
      {JXSEV_EXCLAMATION, JXBTN_OKCANCEL, JXANS_NO, MB_ICONWARNING | MB_OKCANCEL},
      {JXSEV_EXCLAMATION, JXBTN_OKCANCEL, JXANS_CANCEL, MB_ICONWARNING | MB_OKCANCEL | MB_DEFBUTTON2},
      {JXSEV_INFORMATION, JXBTN_RETRYCANCEL, JXANS_CANCEL, MB_ICONINFORMATION | MB_RETRYCANCEL | MB_DEFBUTTON2},
      {JXSEV_NOTE, JXBTN_ABORTRETRYIGNORE, JXANS_RETRY, MB_ICONINFORMATION | MB_ABORTRETRYIGNORE | MB_DEFBUTTON2},
      {JXSEV_NOTE, JXBTN_ABORTRETRYIGNORE, JXANS_IGNORE, MB_ICONINFORMATION | MB_ABORTRETRYIGNORE | MB_DEFBUTTON3},
      {JXSEV_STOP, JXBTN_OK, JXANS_OK, MB_ICONERROR | MB_OK},
  };
  JXFaultHandlerObj handler;
  for (const auto& c : cases) {
    MessageBoxScript boxes;
    // Answered to every button set alike, since this test looks at the box and not at the answer.
    boxes.Then(IDOK);
    JXArgList msg(IDS_CONFIRM_DELETE_ITEM);
    handler.Report(JXFAULT_EDIT, c.severity, c.buttons, c.defaultAnswer, &msg, nullptr, 0, __FILE__, __LINE__);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Last().style, c.style) << "severity " << c.severity << " buttons " << c.buttons;
    EXPECT_EQ(boxes.Last().text, "Are you sure you want to delete the selected item?");
    EXPECT_EQ(boxes.Last().caption, "Cadenzo");
  }
}

TEST(FaultHandler, AnswersMapFromTheBoxResult) {
  struct {
    int result, answer;
  } cases[] = {{IDOK, JXANS_OK}, {IDCANCEL, JXANS_CANCEL}, {IDRETRY, JXANS_RETRY},  {IDYES, JXANS_YES},
               {IDNO, JXANS_NO}, {IDABORT, JXANS_ABORT},   {IDIGNORE, JXANS_IGNORE}};
  JXFaultHandlerObj handler;
  for (const auto& c : cases) {
    MessageBoxScript boxes;
    boxes.Then(c.result);
    // The same Yes and No box serves for all results: the mapping goes by the result alone, not by
    // the buttons shown.
    EXPECT_EQ(ReportQuestion(handler, JXBTN_YESNO, JXANS_NO), c.answer);
  }
}

TEST(FaultHandler, AnUnknownBoxResultIsAnAssertion) {
  JXFaultHandlerObj handler;
  MessageBoxScript boxes;
  // The system's message box answers 0 when it fails, which matches none of the buttons.
  boxes.Then(0);
  AssertionCapture capture;
  ReportQuestion(handler, JXBTN_YESNO, JXANS_NO);
  EXPECT_EQ(capture.Count(), 1);
}

TEST(FaultHandler, CodesOutsideTheTablesAreAssertionsAndShowNothing) {
  JXFaultHandlerObj handler;
  MessageBoxScript boxes;
  AssertionCapture capture;
  JXArgList msg(IDS_CONFIRM_DELETE_ITEM);
  // Each call has one bad code, the severity here and the button set in the next, so each of the
  // two checks gives its own assertion.
  handler.Report(JXFAULT_EDIT, 5, JXBTN_OK, JXANS_OK, &msg, nullptr, 0, __FILE__, __LINE__);
  handler.Report(JXFAULT_EDIT, JXSEV_NOTE, 6, JXANS_OK, &msg, nullptr, 0, __FILE__, __LINE__);
  EXPECT_EQ(capture.Count(), 2);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(FaultHandler, NoMessageShowsNothingButStillUpdatesTheCaption) {
  ActiveAppHandler handler;
  MessageBoxScript boxes;
  // With no box to ask, the call gives back JXANS_OK, the default it was passed.
  EXPECT_EQ(handler.Report(JXFAULT_EDIT, JXSEV_STOP, JXBTN_OK, JXANS_OK, nullptr, nullptr, 0, __FILE__, __LINE__),
            JXANS_OK);
  EXPECT_EQ(handler.captionUpdates, 1);
  EXPECT_STREQ(handler.GetCaption(), "Cadenzo");
  // Events also records beeps, so not even the stop severity makes a sound without a message.
  EXPECT_TRUE(boxes.Events().empty());
}

TEST(FaultHandler, OnlyTheStopSeverityBeepsAndBeforeTheBox) {
  JXFaultHandlerObj handler;
  // Relies on the severities being consecutive numbers from stop to note.
  for (int severity = JXSEV_STOP; severity <= JXSEV_NOTE; ++severity) {
    MessageBoxScript boxes;
    boxes.Then(IDOK);
    JXArgList msg(IDS_CONFIRM_DELETE_ITEM);
    handler.Report(JXFAULT_SERVER, severity, JXBTN_OK, JXANS_OK, &msg, nullptr, 0, __FILE__, __LINE__);
    std::vector<std::string> expected = {"box"};
    // The beep goes in front of the box, as the order is checked too; its entry reads "beep:16".
    if (severity == JXSEV_STOP)
      expected.insert(expected.begin(), "beep:" + std::to_string(MB_ICONERROR));
    EXPECT_EQ(boxes.Events(), expected) << "severity " << severity;
  }
}

TEST(FaultHandler, CaptionNamesTheActiveApplication) {
  ActiveAppHandler handler;
  MessageBoxScript boxes;
  boxes.Then(IDYES).Then(IDYES);
  handler.activeApp = "SALES";
  ReportQuestion(handler, JXBTN_YESNO, JXANS_NO);
  EXPECT_EQ(boxes.Last().caption, "SALES - Cadenzo");
  // The caption is worked out anew for each report, so the earlier SALES does not linger.
  handler.activeApp = nullptr;
  ReportQuestion(handler, JXBTN_YESNO, JXANS_NO);
  EXPECT_EQ(boxes.Last().caption, "Cadenzo");
}

TEST(FaultHandler, LogBoxFollowsTheMessageBox) {
  JXFaultHandlerObj handler;
  MessageBoxScript boxes;
  // No answers the message box and OK the log box that follows it.
  boxes.Then(IDNO).Then(IDOK);
  JXArgList msg(IDS_CONFIRM_DELETE_ITEM);
  JXArgList log(IDS_CONFIRM_DELETE_APPLICATION, "SALES");
  int answer = handler.Report(JXFAULT_EDIT, JXSEV_QUESTION, JXBTN_YESNO, JXANS_NO, &msg, &log, 0, "ui.cpp", 42);
  // The answer comes from the first box; the OK given to the log box does not replace it.
  EXPECT_EQ(answer, JXANS_NO);
  ASSERT_EQ(boxes.Boxes().size(), 2u);
  EXPECT_EQ(boxes.Boxes()[1].caption, "Output Log Message");
  EXPECT_EQ(boxes.Boxes()[1].style, static_cast<UINT>(MB_SYSTEMMODAL | MB_ICONERROR));
  // Codes are printed as decimal numbers, while the file and line are the ones passed to Report.
  EXPECT_EQ(boxes.Boxes()[1].text,
            "Cause:\t131072\nSeverity:\t3\nLog:\tAre you sure you want to delete the application "
            "'SALES'?\nAction:\t4\nFile:\tui.cpp\nLine:\t42");
}

TEST(FaultHandler, DebugFlagIsAnAssertion) {
  JXFaultHandlerObj handler;
  AssertionCapture capture;
  // The 1 is the debug flag. With no message there is no box, so no script is needed.
  handler.Report(JXFAULT_EDIT, JXSEV_NOTE, JXBTN_OK, JXANS_OK, nullptr, nullptr, 1, __FILE__, __LINE__);
  EXPECT_TRUE(capture.Saw("(0)"));
}

TEST(FaultHandler, SetParentRefusesNone) {
  JXFaultHandlerObj handler;
  AssertionCapture capture;
  handler.SetParent(nullptr);
  EXPECT_EQ(capture.Count(), 1);
  // The refused null leaves the parent as it was, which here is still none.
  EXPECT_EQ(handler.GetParent(), nullptr);
}

TEST(JXArgList, ExpandsInsertsAndLeavesUnknownIdsEmpty) {
  JXArgList msg(IDS_CONFIRM_DELETE_APPLICATION, "SALES");
  EXPECT_EQ(msg.GetMsgId(), IDS_CONFIRM_DELETE_APPLICATION);
  EXPECT_STREQ(msg.GetText(), "Are you sure you want to delete the application 'SALES'?");
  // An insert of 400 characters has to come through whole: with the 10 of " - Cadenzo" the text
  // has 410.
  JXArgList twice(IDS_CAPTION_ACTIVE_APP, std::string(400, 'n').c_str());
  EXPECT_EQ(std::string(twice.GetText()), std::string(400, 'n') + " - Cadenzo");
  // An id without a string gives an empty text, not a null pointer.
  JXArgList missing(64999);
  EXPECT_STREQ(missing.GetText(), "");
}

TEST(JXException, ErrorTextHasSevenLines) {
  JXException x(IDS_CANNOT_LOAD_RESOURCE, "src\\jxsdo\\src\\JXResNav", 23);
  CString text;
  x.GetErrorText(text);
  // Two of the seven lines are blank, and the error number is the message id itself.
  EXPECT_STREQ(text, "Error# 1553\nCannot load resource\n\nDEBUG info:\n\n   File: \"src\\jxsdo\\src\\JXResNav\"\n"
                     "   Line: 23");
}

TEST(JXException, ShowsOnceAndACopyMayShowAgain) {
  JXXMem x(IDS_XMEM_NEW_DIALOG, "dlg.cpp", 10);
  MessageBoxScript boxes;
  boxes.Then(IDOK).Then(IDOK);
  x.ShowMessage();
  EXPECT_TRUE(x.WasShown());
  EXPECT_EQ(boxes.Last().caption, "Exception");
  // No fault handler parent is involved: the box has no owner window.
  EXPECT_EQ(boxes.Last().owner, nullptr);
  EXPECT_EQ(boxes.Last().style, static_cast<UINT>(MB_OK));
  EXPECT_NE(boxes.Last().text.find("New Dialog"), std::string::npos);

  // The shown mark belongs to one object and is not copied, so the copy starts as not shown.
  JXXMem copy(x);
  EXPECT_FALSE(copy.WasShown());
  copy.ShowMessage();
  EXPECT_EQ(boxes.Boxes().size(), 2u);

  AssertionCapture capture;
  // Showing the same object a second time is the misuse; by now both queued answers are used up.
  x.ShowMessage();
  EXPECT_TRUE(capture.Saw("(m_bMsgShown == 0)"));
}

TEST(JXException, NeedsItsSourcePosition) {
  AssertionCapture capture;
  JXException x(1553, "", 0);
  EXPECT_EQ(capture.Count(), 1);
}
