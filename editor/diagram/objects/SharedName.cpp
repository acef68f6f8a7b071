#include "SharedName.h"

#include <classlib/SpinLock.h>

#include <string>
#include <unordered_set>

namespace {

// Never destroyed: objects that outlive static destruction may still read
// their names.
std::unordered_set<std::string>& Names() {
  static auto* names = new std::unordered_set<std::string>();
  return *names;
}

SpinLock g_namesLock;

// The names asked for last: a page's boxes and lines ask for the same few
// names one after another, and a comparison is cheaper than the set's hash.
constexpr std::size_t kRecent = 4;
const char* g_recent[kRecent] = {};
std::size_t g_nextRecent = 0;

// Under Wine strcmp is a call into the C runtime that costs more than the
// compare of a short name.
bool SameText(const char* a, const char* b) {
  for (; *a == *b; ++a, ++b)
    if (*a == '\0')
      return true;
  return false;
}

} // namespace

const char* SharedName::Intern(const char* text) {
  if (text == nullptr || *text == '\0')
    return "";
  SpinLocked locked(g_namesLock);
  const char* shared = nullptr;
  for (const char* recent : g_recent)
    if (recent != nullptr && SameText(recent, text)) {
      shared = recent;
      break;
    }
  if (shared == nullptr) {
    shared = Names().emplace(text).first->c_str();
    g_recent[g_nextRecent] = shared;
    g_nextRecent = (g_nextRecent + 1) % kRecent;
  }
  return shared;
}
