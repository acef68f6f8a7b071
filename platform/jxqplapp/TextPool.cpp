#include "TextPool.h"

#include <unordered_set>

namespace vokmodel {

const std::string& InternString(const std::string& text) {
  // Nodes of an unordered set never move, so the pointers stay valid; the
  // set is never destroyed, since records that static objects hold may
  // still read their texts while the library goes.
  static auto* pool = new std::unordered_set<std::string>();
  return *pool->insert(text).first;
}

const char* Intern(const std::string& text) { return InternString(text).c_str(); }

} // namespace vokmodel
