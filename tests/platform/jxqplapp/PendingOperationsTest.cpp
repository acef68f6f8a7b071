#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Operations whose callers are not built yet answer their documented failure
// and say why, whatever they are given.
TEST(VokPendingOperations, AnswerTheirFailureAndSayNotImplemented) {
  TestProgram program;
  vokHandleType block = program.AddBlock(vok::kBlockMenu, "Menu1");
  vokHandleType page = program.MainPage();
  vokHandleType p = program.Handle();
  char variable[40] = "unchanged";
  const char* names[4] = {};
  vokHandleType handles[4] = {};

  struct Case {
    const char* operation;
    std::function<bool()> answersFailure;
  } cases[] = {
      {"vokGetPageType", [&] { return vokGetPageType(p, "Main") == -1; }},
      {"vokSetPageType", [&] { return vokSetPageType(p, "Main", 1) == vok::kErrNotImplemented; }},
      {"vokPageInUse", [&] { return vokPageInUse(page) == -1; }},
      {"vokGetAllPageNames", [&] { return vokGetAllPageNames(p, names, 4) == -1; }},
      {"vokGetPowerBlockEntry", [&] { return vokGetPowerBlockInfo(p) == nullptr; }},
      {"vokOpenCustomPB", [&] { return vokOpenCustomPB("Mine") == 0; }},
      {"vokSDO", [&] { return vokSDO(vok::kBlockMenu) == -1; }},
      {"vokSDOGetSymbolOffset", [&] { return vokSDOGetSymbolOffset(vok::kBlockMenu, "Menu choices") == -1; }},
      {"vokSDOGetSymbolPtr", [&] { return vokSDOGetSymbolPtr(vok::kBlockMenu, "Menu choices", block, 0) == nullptr; }},
      {"vokSDOAllocateMem", [&] { return vokSDOAllocateMem(vok::kBlockMenu, "Menu choices", block, 0) == nullptr; }},
      {"vokSDOGetSymbolType", [&] { return vokSDOGetSymbolType(vok::kBlockMenu, "Menu choices") == -1; }},
      {"vokSDOGetOutputDataName", [&] { return vokSDOGetOutputDataName(vok::kBlockMenu, 0, block) == nullptr; }},
      {"vokSDOGetOutputDataConnection",
       [&] { return vokSDOGetOutputDataConnection(vok::kBlockMenu, 0, block) == nullptr; }},
      {"vokRenameVoiceFaxItem", [&] { return vokRenameVoiceFaxItem(nullptr, "New") == vok::kErrNotImplemented; }},
      {"vokSelectVariable", [&] { return vokSelectVariable(0, nullptr) == nullptr; }},
      {"vokGetVariableInfo",
       [&] { return vokGetVariableInfo(nullptr, variable, 40) == vok::kErrNotImplemented && variable[0] == '\0'; }},
      {"vokPickVoiceSentence", [&] { return vokPickVoiceSentence("", nullptr) == nullptr; }},
      {"vokGetSymbolName", [&] { return vokGetSymbolName(block) == nullptr; }},
      {"vokGetNumPBs", [&] { return vokGetNumPBs(p) == -1; }},
      {"vokGetAllPBSymbols", [&] { return vokGetAllPBSymbols(p, handles, 4) == -1; }},
      {"vokIsPBComplete", [&] { return vokIsPBComplete(block) == -1; }},
      {"vokGetPBType", [&] { return vokGetPBType(block) == vok::kNoBlockType; }},
      {"vokGetSBName", [&] { return vokGetSBName(block) == nullptr; }},
      {"vokIsPBUseVariable", [&] { return vokIsPBUseVariable(block, "x") == -1; }},
      {"vokIsPBUseVSentence", [&] { return vokIsPBUseVSentence(block, "x") == -1; }},
      {"vokIsPBInPage", [&] { return vokIsPBInPage(block, "Main") == -1; }},
      {"vokBuildLibrary", [&] { return vokBuildLibrary("C:\\x.ed", 0, nullptr, 0, 0, 0) == vok::kErrNotImplemented; }},
      {"vokDefineStructureCommand", [&] { return vokDefineStructureCommand() == vok::kErrNotImplemented; }},
      {"vokDefineDLLProtoCommand", [&] { return vokDefineDLLProtoCommand() == vok::kErrNotImplemented; }},
      {"vokCustomPowerBlockCommand", [&] { return vokCustomPowerBlockCommand() == vok::kErrNotImplemented; }},
  };
  for (const Case& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(c.answersFailure()) << c.operation;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED)) << c.operation;
  }
}

} // namespace
