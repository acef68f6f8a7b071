#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Operations whose callers are not built yet answer their documented failure
// and say why, whatever they are given.
TEST(VokPendingOperations, AnswerTheirFailureAndSayNotImplemented) {
  TestProgram program;
  char variable[40] = "unchanged";

  struct Case {
    const char* operation;
    std::function<bool()> answersFailure;
  } cases[] = {
      {"vokSelectVariable", [&] { return vokSelectVariable(0, nullptr) == nullptr; }},
      {"vokGetVariableInfo",
       [&] { return vokGetVariableInfo(nullptr, variable, 40) == vok::kErrNotImplemented && variable[0] == '\0'; }},
      {"vokPickVoiceSentence", [&] { return vokPickVoiceSentence("", nullptr) == nullptr; }},
  };
  for (const Case& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(c.answersFailure()) << c.operation;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED)) << c.operation;
  }
}

} // namespace
