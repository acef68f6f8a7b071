#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Operations whose callers are not built yet answer their documented failure
// and say why, whatever they are given.
TEST(VokPendingOperations, AnswerTheirFailureAndSayNotImplemented) {
  TestProgram program;
  char name[vok::kNameBufferSize] = "unchanged";
  char variable[40] = "unchanged";
  TClipInfo* clips[4] = {};

  struct Case {
    const char* operation;
    std::function<bool()> answersFailure;
  } cases[] = {
      {"vokAddSymToClipboard", [&] { return vokAddSymToClipboard("Welcome") == vok::kErrNotImplemented; }},
      {"vokReferenceVariable", [&] { return vokReferenceVariable("SALES.12", -1) == vok::kErrNotImplemented; }},
      {"vokSelectVariable", [&] { return vokSelectVariable(0, nullptr) == nullptr; }},
      {"vokGetVariableInfo",
       [&] { return vokGetVariableInfo(nullptr, variable, 40) == vok::kErrNotImplemented && variable[0] == '\0'; }},
      {"vokPickVoiceSentence", [&] { return vokPickVoiceSentence("", nullptr) == nullptr; }},
      {"vokItsAReservedPB", [&] { return vokItsAReservedPB("Begin") == -1; }},
      {"vokEmptyClipboard", [&] { return vokEmptyClipboard() == vok::kErrNotImplemented; }},
      {"vokSetClipType", [&] { return vokSetClipType(1) == vok::kErrNotImplemented; }},
      {"vokCopyPowerblocks", [&] { return vokCopyPowerblocks("Menu1") == vok::kErrNotImplemented; }},
      {"vokPageToCopy", [&] { return vokPageToCopy("Main", 0) == vok::kErrNotImplemented; }},
      {"vokSetupPasteSuperVerBlock", [&] { return vokSetupPasteSuperVerBlock(1) == vok::kErrNotImplemented; }},
      {"vokPastePowerblocks", [&] { return vokPastePowerblocks(0, 12) == vok::kErrNotImplemented; }},
      {"vokCheckForSuperVerInCopy", [&] { return vokCheckForSuperVerInCopy("Menu1", "Main") == nullptr; }},
      {"vokCanIPaste", [&] { return vokCanIPaste(0) == 0; }},
      {"vokIsSuperBeingPasted", [&] { return vokIsSuperBeingPasted("Sub") == 0; }},
      {"vokWhatIsNewName",
       [&] { return vokWhatIsNewName("Menu1", name) == vok::kErrNotImplemented && name[0] == '\0'; }},
      {"vokGetAllNameConflicts", [&] { return vokGetAllNameConflicts(clips, 4) == -1; }},
      {"vokGetClipboardList", [&] { return vokGetClipboardList(clips, 4) == -1; }},
  };
  for (const Case& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(c.answersFailure()) << c.operation;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED)) << c.operation;
  }
}

} // namespace
