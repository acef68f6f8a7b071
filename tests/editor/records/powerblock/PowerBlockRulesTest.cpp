// The verification rules of the PowerBlock types: which settings each rule
// refuses and with which message.
#include "PowerBlockRecordsTestKit.h"

#include <JXFieldValue.h>
#include <PowerBlock.h>
#include <powerblock_ids.h>
#include <vok/VokApi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class PowerBlockRules : public PowerBlockRecordsTest {};

// The two markers stand for outcomes that have no text: a commit refused without a box, and a
// commit that succeeds. The test compares them by address, so a row must name the constant and not
// repeat its text.
constexpr const char* kSilent = "(silent)";
constexpr const char* kAccepted = "(accepted)";

void Set(JXSoftRec& record, FieldId id, int value) { JXFieldValue(id, &record).SetInt32(value); }
void SetText(JXSoftRec& record, FieldId id, const char* text) { JXFieldValue(id, &record).SetText(text); }

TEST_F(PowerBlockRules, EachRuleGivesItsMessage) {
  // With a minimum of 4, "abc" (3 characters) is too short, while "secret" and "secret4" pass and
  // let their rows reach the later rules.
  app.minPasswordLength = 4;
  struct Case {
    const char* what;
    int32_t type;
    std::function<void(JXSoftRec&)> settings;
    const char* message;
  } cases[] = {
      {"a Menu with six no-response retries", vok::kBlockMenu,
       [](JXSoftRec& r) {
         // 28002 turns the retries on, which is what brings the count under the rule. The prompt
         // 28004 is filled because retrying without one is refused silently, as a row below shows,
         // and that would hide the message about the count.
         Set(r, 28002, 1);
         Set(r, 28003, 6);
         Set(r, 28004, 5);
       },
       "The field 'Number of no response retries' must be between 1 and 5."},
      {"a Menu without retries is not counted", vok::kBlockMenu, [](JXSoftRec& r) { Set(r, 28003, 6); }, kAccepted},
      {"a Menu retrying without a no-response prompt", vok::kBlockMenu, [](JXSoftRec& r) { Set(r, 28002, 1); },
       kSilent},
      {"an Announcement of a custom item without one", vok::kBlockAnnouncement, [](JXSoftRec&) {}, kSilent},
      {"an Announcement played eleven times", vok::kBlockAnnouncement,
       [](JXSoftRec& r) {
         // The custom item is filled so that the count is the only fault; without it the refusal
         // would be the silent one of the row above.
         Set(r, 28011, 3);
         Set(r, 28018, 11);
       },
       "The field 'Number of times to play' must be between 1 and 10."},
      {"an Announcement of a system prompt without one", vok::kBlockAnnouncement,
       [](JXSoftRec& r) {
         // 28012 selects the system prompt instead of a custom item, and -1 stands for no choice,
         // so the blank prompt is refused with a message.
         Set(r, 28012, 1);
         Set(r, 28017, -1);
       },
       "The field 'System prompt' cannot be left blank."},
      {"a Time Control with a From and no To", vok::kBlockTimeControl, [](JXSoftRec& r) { SetText(r, 28081, "9:00"); },
       "The 'To' field cannot be blank when the field 'Time period 1 - From' is set."},
      {"a Time Control with a To and no From", vok::kBlockTimeControl,
       [](JXSoftRec& r) {
         // Period 1 is complete, so only period 3 is at fault. The fields run in From/To pairs
         // from 28081: 28081/28082, 28083/28084, 28085/28086, which makes 28086 the To of period
         // 3.
         SetText(r, 28081, "9:00");
         SetText(r, 28082, "17:00");
         SetText(r, 28086, "12:00");
       },
       "The 'From' field cannot be blank when the field 'Time period 3 - To' is set."},
      {"a Time Control with every period blank", vok::kBlockTimeControl, [](JXSoftRec&) {},
       "At least one period must be used."},
      {"a Date Control with every period blank", vok::kBlockDateControl, [](JXSoftRec&) {},
       "At least one period must be used."},
      {"a Date Control with one period", vok::kBlockDateControl,
       [](JXSoftRec& r) {
         SetText(r, 28095, "7/4");
         SetText(r, 28096, "7/5");
       },
       kAccepted},
      {"a Password Check without a password slot", vok::kBlockPasswordCheck, [](JXSoftRec&) {},
       "At least one password must be used."},
      {"a Password Check with a short password", vok::kBlockPasswordCheck,
       [](JXSoftRec& r) {
         // The two texts differ as well as being short, yet one message about the length is
         // expected: the length is checked before the confirmation.
         Set(r, 28132, 1);
         SetText(r, 28130, "abc");
         SetText(r, 28131, "xyz");
       },
       "The password in field 'Password Entry 1' is less than the minimum accepted length.  \r\nPlease refer to "
       "Security Administration for the correct value."},
      {"a Password Check with a confirmation that differs", vok::kBlockPasswordCheck,
       [](JXSoftRec& r) {
         // Each entry takes three fields, with the password, its confirmation and its check box in
         // that order. Entry 1 starts at 28130, so entry 4 starts at 28130 + 3 * 3 = 28139.
         Set(r, 28141, 1);
         SetText(r, 28139, "secret4");
         SetText(r, 28140, "secret5");
       },
       "The password entered does not match the confirmation for 'Password Entry 4'."},
      {"a Password Check with six entries", vok::kBlockPasswordCheck,
       [](JXSoftRec& r) {
         // Entry 1 is used, long enough and confirmed, so the check gets as far as the number of
         // entries, where 6 is one too many.
         Set(r, 28132, 1);
         SetText(r, 28130, "secret");
         SetText(r, 28131, "secret");
         Set(r, 28146, 6);
       },
       "The field 'Maximum Number of Password Entries' must be between 1 and 5."},
      {"a Thru-Dial without a list", vok::kBlockThruDial, [](JXSoftRec&) {},
       "The field 'Restriction/permission list' cannot be left blank."},
      {"a Thru-Dial of fixed length 14", vok::kBlockThruDial,
       [](JXSoftRec& r) {
         // The length counts only with fixed length numbers on. The list 28026 is chosen because a
         // blank one is refused with its own message, as in the row above.
         Set(r, 28023, 1);
         Set(r, 28024, 14);
         Set(r, 28026, 2);
       },
       "The field 'Length' must be between 1 and 13."},
      {"a Call Transfer to no extension", vok::kBlockCallTransfer, [](JXSoftRec&) {},
       "The field 'Extension to tranfer to' cannot be left blank."},
      {"a Call Transfer to the attendant", vok::kBlockCallTransfer, [](JXSoftRec& r) { Set(r, 28052, 1); }, kAccepted},
      {"an Express Voice Messaging of a blank mailbox", vok::kBlockExpressVoiceMessaging,
       [](JXSoftRec& r) { Set(r, 28061, 1); }, "The field 'Mailbox' cannot be left blank."},
      {"a Fax Select without a fax item", vok::kBlockFaxSelect, [](JXSoftRec&) {}, kSilent},
      {"a Language Select without a language", vok::kBlockLanguageSelect, [](JXSoftRec& r) { Set(r, 28121, -1); },
       "The field 'System prompting language' cannot be left blank."},
      {"a Day Control", vok::kBlockDayControl, [](JXSoftRec& r) { Set(r, 28071, 1); }, kAccepted},
      {"a Remote Activation's notes", vok::kBlockRemoteActivation, [](JXSoftRec& r) { SetText(r, FLD_PB_NOTES, "n"); },
       kAccepted},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each row gets a block of its own, so the settings of one case cannot decide the outcome of
    // the next.
    PowerBlock* block = AddBlock(c.type, ("Block" + std::to_string(++n)).c_str());
    auto record = RecordOf(*block);
    // As the property sheet opens it.
    record->MarkTouched();
    c.settings(*record);
    MessageBoxScript boxes;
    // Boxes are answered but not planned, because some rows must show none; how many appeared is
    // checked after the commit.
    boxes.AllowUnplanned(IDOK);
    const int committed = record->Commit();
    if (c.message == kAccepted) {
      EXPECT_EQ(committed, 1) << c.what;
      EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
      continue;
    }
    // What is left are the refusals, which differ only in whether the user is told.
    EXPECT_EQ(committed, 0) << c.what;
    if (c.message == kSilent) {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.what;
      continue;
    }
    // This is an ASSERT because Last() below needs a box to return. A failure here ends the whole
    // test, so the rows after it are not run.
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what << ": the first failure stops the check";
    EXPECT_EQ(boxes.Last().text, c.message) << c.what;
    // Password values never reach a message.
    EXPECT_EQ(boxes.Last().text.find("secret"), std::string::npos) << c.what;
    EXPECT_EQ(boxes.Last().text.find("abc"), std::string::npos) << c.what;
  }
}

} // namespace
