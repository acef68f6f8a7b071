// The application-selection loop's own parts: typed names split into
// applications, and one chosen application checked.

#include "SessionTestSupport.h"

#include <JXServerRec.h>
#include <JXUserApp.h>

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <records_ids.h>
#include <session_ids.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ApplicationSelection : public ::testing::Test, protected SessionControllerFixture {
protected:
  // The array holds plain pointers and does not delete the rows here, so each row's name is copied
  // into a string before the row is deleted.
  std::vector<std::string> Split(const char* text) {
    JXObArray rows;
    session.SplitApplicationNames(text, rows);
    std::vector<std::string> names;
    for (int i = 0; i < rows.GetSize(); ++i) {
      auto* row = static_cast<JXUserApp*>(rows.GetAt(i));
      names.push_back(row->GetName().c_str());
      delete row;
    }
    return names;
  }
};

} // namespace

TEST_F(ApplicationSelection, TypedTextIsSplitAtDoubleQuotes) {
  using Names = std::vector<std::string>;
  // The blanks between and after the quoted parts yield no names of their own.
  EXPECT_EQ(Split("\"Banking\" \"Weather\" "), (Names{"Banking", "Weather"}));
  // Without a quote the whole text is one name, and its outer blanks are kept.
  EXPECT_EQ(Split("  Banking  "), (Names{"  Banking  "}));
  EXPECT_EQ(Split("\" In side \""), (Names{" In side "}));
  // A quoted part that is empty or only blanks is dropped, while blanks around real text inside
  // quotes stay.
  EXPECT_EQ(Split("\"\" \"  \""), (Names{}));
  EXPECT_EQ(Split(""), (Names{}));
}

TEST_F(ApplicationSelection, AChoiceIsCheckedForItsIDRangeAndName) {
  // A message of 0 stands for an accepted choice without a box. The range runs from 1000 to 49999,
  // both included, so 999 and 50000 are the nearest refused values. The last row is accepted by
  // its ID 1005 with the range check off.
  struct {
    const char* name;
    int32_t id;
    bool checkID;
    int valid;
    int message;
  } cases[] = {
      {"Banking", 1000, true, 1, 0},
      {"Banking", 49999, true, 1, 0},
      {"Banking", 999, true, 0, IDS_APP_ID_RANGE},
      {"Banking", 50000, true, 0, IDS_APP_ID_RANGE},
      {"Unknown", -1, false, 0, IDS_APP_NAME_NOT_FOUND},
      {"", 1005, false, 0, IDS_APP_NAME_MISSING},
      {"Known", 1005, false, 1, 0},
  };
  for (const auto& c : cases) {
    // Each case has a script of its own, so the box count below belongs to this case alone.
    MessageBoxScript boxes;
    boxes.AllowUnplanned(IDOK);
    JXUserApp chosen("");
    chosen.SetIdentity(c.name, c.id, 1);
    EXPECT_EQ(session.CheckApplicationChoice(c.checkID, true, chosen), c.valid) << c.name << " " << c.id;
    if (c.message == 0) {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.name;
    CString expected;
    expected.LoadString(GetModuleHandleA(nullptr), c.message);
    std::string text = expected.c_str();
    // Only messages that carry %1 name the application; the others are compared as loaded.
    const size_t insert = text.find("%1");
    if (insert != std::string::npos)
      text.replace(insert, 2, c.name);
    std::string shown = boxes.Last().text;
    // The box shows CR LF where the string resource has LF alone. Each pass erases one CR and
    // searches again from the start, so the loop ends when no pair is left.
    for (size_t at; (at = shown.find("\r\n")) != std::string::npos;)
      shown.erase(at, 1);
    EXPECT_EQ(shown, text);
    // For a name that is not found, the check also resets the application's ID from -1 to 0.
    if (c.id == -1) {
      EXPECT_EQ(chosen.GetAppID(), 0);
    }
  }
}

TEST_F(ApplicationSelection, TheStandardPromptsAndFixedListsOfALocalSession) {
  JXServerRec lists(-1);
  // With 17 prompts, index 16 is the last one, read below.
  ASSERT_EQ(lists.Prompts()->GetSize(), 17);
  EXPECT_EQ(std::string(JXFieldValue(FLD_PROMPT_NAME, static_cast<JXSoftRec*>(lists.Prompts()->GetAt(0))).GetText()),
            "<beep>");
  EXPECT_EQ(std::string(JXFieldValue(FLD_PROMPT_NAME, static_cast<JXSoftRec*>(lists.Prompts()->GetAt(16))).GetText()),
            "Goodbye");
  // A known list gives its position, an unknown one -1.
  EXPECT_EQ(lists.FindResPermList(4), 1);
  EXPECT_EQ(lists.FindResPermList(5), -1);
  EXPECT_EQ(lists.FindLanguage(7), 2);
  EXPECT_EQ(lists.Volumes()->GetSize(), 3);
}

TEST_F(ApplicationSelection, DataSourcesKeepTheModeOfTheCachedListsAndUnknownIdsAssert) {
  JXFieldValue value;
  ASSERT_TRUE(session.GetDataSource(2305, value));
  auto* cached = static_cast<JXServerRec*>(value.GetRecord());
  EXPECT_EQ(cached->GetListMode(), 2);
  ASSERT_TRUE(session.GetDataSource(2306, value));
  // The same pointer comes back for 2305 and 2306: both sources read one cached record and differ
  // only in the field.
  EXPECT_EQ(value.GetRecord(), cached);
  EXPECT_EQ(value.GetFieldId(), FLD_SERVER_APPLICATIONS);
  // Without an active application its lists have no record.
  EXPECT_FALSE(session.GetDataSource(2302, value));
  EXPECT_EQ(value.GetRecord(), nullptr);
  // The capture starts just before the unknown ID, so the count of 1 belongs to that call.
  AssertionCapture asserts;
  EXPECT_FALSE(session.GetDataSource(2304, value));
  EXPECT_EQ(asserts.Count(), 1);
  // A refresh reads the list afresh under the source's own mode (whether the
  // prefix has a program folder to list is not this test's matter).
  MessageBoxScript boxes;
  boxes.AllowUnplanned(IDOK);
  session.RefreshDataSource(2307);
  ASSERT_TRUE(session.GetDataSource(2306, value));
  // The refresh under 2307 changes the mode of the shared lists from 2 to 6, which source 2306
  // then sees too.
  EXPECT_EQ(static_cast<JXServerRec*>(value.GetRecord())->GetListMode(), 6);
}
