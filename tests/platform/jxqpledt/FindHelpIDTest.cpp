/*
 * Checks that FindHelpID turns window titles into help topic numbers: the listed titles get a
 * number other than 0, while an unknown title, an empty one or null gives 0.
 */
#include <jxqpledt/jxqpledt.h>

#include <gmock/gmock.h>

namespace {

TEST(FindHelpID, KnownTitlesHaveTopicsAndOthersNone) {
  const char* known[] = {"Save Application",
                         "Add block",
                         "Rename block",
                         "Find PowerBlock",
                         "Rename",
                         "View SuperBlock",
                         "View Verification Block",
                         "Define SuperBlocks",
                         "Define Verification Blocks",
                         "View Options"};
  for (const char* title : known)
    EXPECT_NE(FindHelpID(title), 0u) << title;
  // The loop would also pass if all titles shared one topic, so two titles are compared.
  EXPECT_NE(FindHelpID("Add block"), FindHelpID("Rename block"));
  EXPECT_EQ(FindHelpID("Nothing like it"), 0u);
  EXPECT_EQ(FindHelpID(""), 0u);
  EXPECT_EQ(FindHelpID(nullptr), 0u);
}

} // namespace
