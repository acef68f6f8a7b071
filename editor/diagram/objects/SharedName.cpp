#include "SharedName.h"

#include <windows.h>

#include <string>
#include <unordered_set>

namespace {

// Never destroyed: objects that outlive static destruction may still read
// their names.
std::unordered_set<std::string>& Names() {
  static auto* names = new std::unordered_set<std::string>();
  return *names;
}

SRWLOCK g_namesLock = SRWLOCK_INIT;

} // namespace

const char* SharedName::Intern(const char* text) {
  if (text == nullptr || *text == '\0')
    return "";
  AcquireSRWLockExclusive(&g_namesLock);
  const char* shared = Names().emplace(text).first->c_str();
  ReleaseSRWLockExclusive(&g_namesLock);
  return shared;
}
