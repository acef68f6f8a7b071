// The application-selection dialogs and the selection loop around them.

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "JXWinApp.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <jx/JXClientApi.h>
#include <records_ids.h>
#include <session_ids.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The only dialog answer that lets SelectApplications go on; any other ends it with 0.
constexpr int kDone = 1;
constexpr int kCancel = 2;

// The static lives inside the function and is handed out by reference, so SetSelectionRunner can
// swap the dialog step for every later selection.
JXWinApp::SelectionRunner& Runner() {
  static JXWinApp::SelectionRunner runner = [](unsigned short dialogId, int helpId, JXServerRec& record) {
    return record.EditWithDialog(dialogId, helpId);
  };
  return runner;
}

// Strips blanks, tabs and line ends at both ends: in a space, a tab, "Sales" and a space, first is
// 2 and the last kept index 6, so 5 characters are taken.
std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone has no first character, and substr would throw on npos.
  if (first == std::string::npos)
    return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

struct Candidate {
  std::string name;
  int32_t id;
  int32_t volume;
};

} // namespace

// Returns the runner that was in use so the caller can put it back; an empty runner brings back
// the record's own dialog.
JXWinApp::SelectionRunner JXWinApp::SetSelectionRunner(SelectionRunner runner) {
  SelectionRunner previous = Runner();
  if (runner)
    Runner() = runner;
  else
    Runner() = [](unsigned short dialogId, int helpId, JXServerRec& record) {
      return record.EditWithDialog(dialogId, helpId);
    };
  return previous;
}

// Offers a fresh application with an unused id on volume 1. If the server gives no id, the dialog
// opens without the row; otherwise the selection record owns it and deletes it with its other
// applications.
void JXWinApp::AddNewApplicationRow(JXServerRec& selection) {
  SetWaitCursor();
  int32_t id = 0;
  if (JXGetUnusedID(&id) == JX_RC_OK) {
    auto* row = new JXUserApp("");
    row->SetIdentity("", id, 1);
    selection.Applications()->Add(row);
    selection.Commit();
  }
  RestoreArrowCursor();
}

// Returns 1 when the choice may be used, 0 after telling the person why not. An id of -1 marks a
// name that matched no known application.
int JXWinApp::CheckApplicationChoice(bool checkID, bool checkName, JXSoftRec& chosen) {
  JXFieldValue idField(FLD_APP_ID, &chosen);
  const int32_t id = idField.GetInt32();
  const CString name = JXFieldValue(FLD_APP_NAME, &chosen).GetText();
  // The record gets 0 in place of -1, but the local id keeps -1, which the name check below still
  // relies on.
  if (id == -1) {
    idField.SetInt32(0);
    chosen.Commit();
  }
  if (checkID && !JXUserApp::IsValidAppID(id)) {
    ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_APP_ID_RANGE);
    return 0;
  }
  if (checkName && (id == -1 || name.IsEmpty())) {
    if (!name.IsEmpty())
      ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_APP_NAME_NOT_FOUND, name.c_str());
    else
      ReportMessage(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_APP_NAME_MISSING);
    return 0;
  }
  return 1;
}

// Cuts the text at each quote and adds one row per piece that is not just spaces; the new rows
// belong to the target. For "Sales" "Support", each in quotes, the space between them is dropped
// and 2 is returned; Sales without quotes gives 1.
int JXWinApp::SplitApplicationNames(const char* text, JXObArray& target) {
  int count = 0;
  std::string collector;
  auto take = [&]() {
    if (collector.find_first_not_of(' ') != std::string::npos) {
      auto* row = new JXUserApp("");
      JXFieldValue(FLD_APP_NAME, row).SetText(collector.c_str());
      row->Commit();
      target.Add(row);
      ++count;
    }
    collector.clear();
  };
  const char* p = text ? text : "";
  char last = '\0';
  for (; *p; ++p) {
    last = *p;
    if (*p == '"')
      take();
    else
      collector += *p;
  }
  // Text that ends without a quote still has its last piece waiting in the collector.
  if (last != '"')
    take();
  return count;
}

// Shows the dialog again until a choice passes the checks or the person leaves it. Returns 1 when
// accepted, otherwise 0 with the targets untouched.
int JXWinApp::SelectApplications(unsigned short dialogId, int helpId, bool newRow, bool checkID, bool checkName,
                                 JXUserApp* singleTarget, JXServerRec* multipleTarget) {
  int answer = 0;
  for (;;) {
    // Each round starts with a new record, so rows of a refused choice do not come back.
    auto temporary = std::make_unique<JXServerRec>(-1);
    if (newRow)
      AddNewApplicationRow(*temporary);
    const int result = Runner()(dialogId, helpId, *temporary);
    // A dialog that could not be made ends the selection as Cancel does.
    if (result != kDone)
      break;
    // Without checks the answer alone counts, and neither target is written.
    if (!checkID && !checkName) {
      answer = 1;
      break;
    }
    SetWaitCursor();
    JXObArray* chosen = temporary->Applications();
    if (chosen->GetSize() == 0)
      continue;
    ReleaseServerRec();
    // PumpApplications adds rows without clearing old ones, so it is called on a record asked for
    // anew after the release.
    JXServerRec* known = GetServerRec(-1);
    known->PumpApplications(0);

    // The control writes one row per chosen application; a typed row may
    // name several, each in quotes.
    JXObArray candidates;
    for (int r = 0; r < chosen->GetSize(); ++r) {
      auto* choice = static_cast<JXUserApp*>(chosen->GetAt(r));
      const int32_t choiceID = choice->GetAppID();
      const int32_t choiceVolume = choice->GetVolumeID();
      const CString choiceName = choice->GetName();
      const bool typed = choiceID == -1;
      const int from = candidates.GetSize();
      if (typed)
        SplitApplicationNames(choiceName.c_str(), candidates);
      else {
        auto* row = new JXUserApp("");
        JXFieldValue(FLD_APP_NAME, row).SetText(Trim(choiceName.c_str()).c_str());
        row->Commit();
        candidates.Add(row);
      }
      for (int i = from; i < candidates.GetSize(); ++i) {
        auto* candidate = static_cast<JXUserApp*>(candidates.GetAt(i));
        int32_t id = choiceID, volume = choiceVolume;
        if (typed) {
          // A typed name starts as unknown; the first application with the same name, ignoring
          // case, supplies id and volume. Without a match the -1 stays for CheckApplicationChoice
          // to report.
          id = volume = -1;
          JXObArray* apps = known->Applications();
          for (int k = 0; k < apps->GetSize(); ++k) {
            auto* app = static_cast<JXUserApp*>(apps->GetAt(k));
            if (_stricmp(app->GetName().c_str(), candidate->GetName().c_str()) == 0) {
              id = app->GetAppID();
              volume = app->GetVolumeID();
              break;
            }
          }
        }
        JXFieldValue(FLD_APP_ID, candidate).SetInt32(id);
        JXFieldValue(FLD_APP_VOLUME_ID, candidate).SetInt32(volume);
        candidate->Commit();
      }
      // One target takes one application.
      if (!multipleTarget && candidates.GetSize() > 0)
        break;
    }

    bool valid = candidates.GetSize() > 0;
    const int toCheck = multipleTarget ? candidates.GetSize() : (valid ? 1 : 0);
    for (int i = 0; i < toCheck && valid; ++i)
      valid = CheckApplicationChoice(checkID, checkName, *static_cast<JXUserApp*>(candidates.GetAt(i))) == 1;
    if (valid && multipleTarget) {
      multipleTarget->ClearApplications();
      for (int i = 0; i < candidates.GetSize(); ++i)
        multipleTarget->Applications()->Add(candidates.GetAt(i));
      // The rows now belong to the target, so they leave this array before the loop below deletes
      // what remains in it.
      if (candidates.GetSize() > 0)
        candidates.RemoveAt(0, candidates.GetSize());
      answer = 1;
    } else if (valid && singleTarget) {
      auto* candidate = static_cast<JXUserApp*>(candidates.GetAt(0));
      singleTarget->SetIdentity(candidate->GetName().c_str(), candidate->GetAppID(), candidate->GetVolumeID());
      answer = 1;
    }
    for (int i = 0; i < candidates.GetSize(); ++i)
      delete static_cast<JXUserApp*>(candidates.GetAt(i));
    if (answer == 1)
      break;
  }
  RestoreArrowCursor();
  return answer;
}
