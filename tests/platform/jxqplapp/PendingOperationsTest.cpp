#include "ModelTestKit.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// No operation is left unbuilt: those that once were refuse what they cannot
// do with their own answers, never with a not-implemented error.
TEST(VokPendingOperations, NoneIsLeftAndTheirRefusalsAreTheirOwn) {
  char variable[40] = "unchanged";

  struct Case {
    const char* operation;
    std::function<bool()> refuses;
  } cases[] = {
      // No program is active: no picker opens.
      {"vokSelectVariable", [&] { return vokSelectVariable(0, nullptr) == nullptr; }},
      {"vokGetVariableInfo",
       [&] { return vokGetVariableInfo(nullptr, variable, 40) == vok::kErrInvalidHandle && variable[0] == '\0'; }},
      {"vokPickVoiceSentence", [&] { return vokPickVoiceSentence("", nullptr) == nullptr; }},
  };
  for (const Case& c : cases) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(c.refuses()) << c.operation;
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED)) << c.operation;
  }
}

} // namespace
