/*
 * Turns a dialog's title into a help context number by searching a fixed table from top to bottom,
 * ignoring case.
 */
#include <jxqpledt/jxqpledt.h>

#include <windows.h>

namespace {

struct HelpTopic {
  const char* title;
  unsigned long context;
};

// The help file's topics of the editor's dialogs.
constexpr HelpTopic kTopics[] = {
    {"Save Application", 1101},
    {"Add block", 1102},
    {"Rename block", 1103},
    {"Find PowerBlock", 1104},
    {"Rename", 1105},
    {"View SuperBlock", 1106},
    {"View Verification Block", 1107},
    {"Define SuperBlocks", 1108},
    {"Define Verification Blocks", 1109},
    {"View Options", 1110},
    {"About Cadenzo", 1111},
    {"Resolve Conflicts", 1112},
};

} // namespace

unsigned long FindHelpID(const char* title) {
  if (!title)
    return 0;
  // Whole titles are compared, so "Rename" does not stop at "Rename block" and gets 1105, not
  // 1103.
  for (const HelpTopic& topic : kTopics)
    if (lstrcmpiA(topic.title, title) == 0)
      return topic.context;
  return 0;
}
