#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Operations whose callers are not built yet answer their documented failure
// and say why, whatever they are given.
TEST(VokPendingOperations, AnswerTheirFailureAndSayNotImplemented) {
  TestProgram program;
  vokHandleType block = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType p = program.Handle();
  char name[vok::kNameBufferSize] = "unchanged";
  char variable[40] = "unchanged";
  vokHandleType handles[4] = {};
  TClipInfo* clips[4] = {};

  struct Case {
    const char* operation;
    std::function<bool()> answersFailure;
  } cases[] = {
      {"vokGetPowerBlockEntry", [&] { return vokGetPowerBlockInfo(p) == nullptr; }},
      {"vokUpdatePBInfo", [&] { return vokUpdatePBInfo(block) == vok::kErrNotImplemented; }},
      {"vokSDO", [&] { return vokSDO(vok::kBlockMenu) == -1; }},
      {"vokSDOGetSymbolOffset", [&] { return vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices") == -1; }},
      {"vokSDOGetSymbolPtr", [&] { return vokSDOGetSymbolPtr(vok::kBlockMenu, "Menu choices", block, 0) == nullptr; }},
      {"vokSDOAllocateMem", [&] { return vokSDOAllocateMem(vok::kBlockMenu, "Menu choices", block, 0) == nullptr; }},
      {"vokSDOGetSymbolType", [&] { return vokSDOGetSymbolType(vok::kBlockMenu, "Menu choices") == -1; }},
      {"vokSDOGetOutputDataName", [&] { return vokSDOGetOutputDataName(vok::kBlockMenu, 0, block) == nullptr; }},
      {"vokSDOGetOutputDataConnection",
       [&] { return vokSDOGetOutputDataConnection(vok::kBlockMenu, 0, block) == nullptr; }},
      {"vokAddSymToClipboard", [&] { return vokAddSymToClipboard("Welcome") == vok::kErrNotImplemented; }},
      {"vokReferenceVariable", [&] { return vokReferenceVariable("SALES.12", -1) == vok::kErrNotImplemented; }},
      {"vokSelectVariable", [&] { return vokSelectVariable(0, nullptr) == nullptr; }},
      {"vokGetVariableInfo",
       [&] { return vokGetVariableInfo(nullptr, variable, 40) == vok::kErrNotImplemented && variable[0] == '\0'; }},
      {"vokPickVoiceSentence", [&] { return vokPickVoiceSentence("", nullptr) == nullptr; }},
      {"vokGetNumPBs", [&] { return vokGetNumPBs(p) == -1; }},
      {"vokGetAllPBSymbols", [&] { return vokGetAllPBSymbols(p, handles, 4) == -1; }},
      {"vokIsPBComplete", [&] { return vokIsPBComplete(block) == -1; }},
      {"vokGetPBType", [&] { return vokGetPBType(block) == vok::kNoBlockType; }},
      {"vokIsPBUseVariable", [&] { return vokIsPBUseVariable(block, "x") == -1; }},
      {"vokIsPBUseVSentence", [&] { return vokIsPBUseVSentence(block, "x") == -1; }},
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
