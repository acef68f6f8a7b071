#include "TextPool.h"

#include <unordered_set>

namespace vokmodel {

const std::string& InternString(const std::string& text) {
  // Nodes of an unordered set never move, so the pointers stay valid.
  static std::unordered_set<std::string> pool;
  return *pool.insert(text).first;
}

const char* Intern(const std::string& text) { return InternString(text).c_str(); }

} // namespace vokmodel
