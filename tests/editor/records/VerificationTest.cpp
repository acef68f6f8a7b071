/*
 * Tests the rules that decide whether an edited record may be stored. Values go in through
 * JXFieldValue, then Commit or Verify runs the rules of the record's definition and answers 1 for
 * accepted or 0 for refused. Failing rules may show message boxes, so a test scripts one answer
 * per expected box before the call and compares the texts afterwards. The style of a section
 * decides whether a failure refuses the record or is merely reported. The last tests look at the
 * generic wording, partly by handing ReportFailure a section built by hand.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXCondStatement.h>
#include <JXFieldValue.h>
#include <JXRecordStatements.h>
#include <JXSections.h>
#include <JXSoftRecMem.h>
#include <JXStatementPos.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

class Verification : public RecordsTest {};

// Gives the box texts in the order they were shown, so one comparison covers their number, order
// and wording; no boxes gives an empty list.
std::vector<std::string> Texts(const MessageBoxScript& boxes) {
  std::vector<std::string> texts;
  for (const auto& box : boxes.Boxes())
    texts.push_back(box.text);
  return texts;
}

const char kIdRange[] = "The field 'ID' must be between 1 and 3000.";

} // namespace

// Rules are applied once a field has been set. Without an edit both Verify and Commit answer 1.
TEST_F(Verification, UntouchedRecordIsAcceptedUnchecked) {
  // Its ID of 0 would fail the rules.
  JXSoftRecMem item(REC_VOICE_ITEM);
  MessageBoxScript boxes;
  EXPECT_EQ(item.Verify(0), 1);
  EXPECT_EQ(item.Commit(), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Verification, VoiceItemIdLiesBetween1And3000) {
  struct {
    int16_t id;
    bool accepted;
  } cases[] = {{0, false}, {1, true}, {3000, true}, {3001, false}, {-2, false}};
  for (const auto& c : cases) {
    JXSoftRecMem item(REC_VOICE_ITEM);
    JXFieldValue id(FLD_VOICE_ID, &item);
    // Setting a field counts as an edit even when the value equals the stored one: the first case
    // writes 0 over a stored 0 and is refused, while the untouched record above is accepted.
    id.SetInt16(c.id);
    MessageBoxScript boxes;
    if (!c.accepted)
      boxes.Then(IDOK);
    EXPECT_EQ(item.Commit(), c.accepted ? 1 : 0) << c.id;
    if (c.accepted) {
      EXPECT_TRUE(boxes.Boxes().empty()) << c.id;
      continue;
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u) << c.id;
    EXPECT_EQ(boxes.Last().text, kIdRange);
    EXPECT_EQ(boxes.Last().caption, "Cadenzo");
    EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    // A refusal keeps the edit pending and the stored value as it was.
    EXPECT_EQ(id.GetInt16(), c.id);
    // GetInt16 sees the pending edit; the field address leads to the stored cell, which still
    // holds its initial 0.
    EXPECT_EQ(*static_cast<int16_t*>(item.GetFieldAddress(FLD_VOICE_ID)), 0);
  }
}

TEST_F(Verification, PasswordRulesApplyOnlyWhenThePasswordIsUsed) {
  app.minPasswordLength = 6;
  struct {
    const char* used;
    const char* password;
    const char* confirmation;
    const char* message; // null: accepted
  } cases[] = {
      {"No", "abc", "xyz", nullptr},
      {"Yes", "abcdefgh", "abcdefgh", nullptr},
      {"Yes", "abc", "xyz", "The password entered does not match the confirmation for 'Telset maintenance password'."},
      {"Yes", "abc", "abc",
       "The password in field 'Telset maintenance password' is less than the minimum accepted length.  \r\n"
       "Please refer to Security Administration for the correct value."},
  };
  // With "No" the pair "abc" and "xyz" passes although it breaks both rules. With "Yes" the same
  // pair shows just the mismatch message, so the confirmation is compared before the length, and a
  // failure ends the checking.
  for (const auto& c : cases) {
    JXSoftRecMem properties(REC_FILE_PROPERTIES);
    JXFieldValue(FLD_APP_TELSET_PASSWORD_USED, &properties).SetText(c.used);
    JXFieldValue(FLD_APP_TELSET_PASSWORD, &properties).SetText(c.password);
    JXFieldValue(FLD_APP_PASSWORD_CONFIRMATION, &properties).SetText(c.confirmation);
    MessageBoxScript boxes;
    if (c.message)
      boxes.Then(IDOK);
    EXPECT_EQ(properties.Commit(), c.message ? 0 : 1) << c.password;
    EXPECT_EQ(Texts(boxes), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

// The password has 3 characters where 6 are demanded, yet it is accepted because the standalone
// setting lifts the length rule. The confirmation matches, so that the length is the one thing in
// question.
TEST_F(Verification, WithoutAServerEveryPasswordIsLongEnough) {
  app.minPasswordLength = 6;
  app.standalone = true;
  JXSoftRecMem properties(REC_FILE_PROPERTIES);
  JXFieldValue(FLD_APP_TELSET_PASSWORD_USED, &properties).SetInt32(1);
  JXFieldValue(FLD_APP_TELSET_PASSWORD, &properties).SetText("abc");
  JXFieldValue(FLD_APP_PASSWORD_CONFIRMATION, &properties).SetText("abc");
  MessageBoxScript boxes;
  EXPECT_EQ(properties.Commit(), 1);
}

TEST_F(Verification, AutoSaveIntervalLiesBetween1And60) {
  struct {
    int32_t minutes;
    bool accepted;
  } cases[] = {{0, false}, {1, true}, {60, true}, {61, false}};
  // Both limits and the first value beyond each are tried, with a new record per case so that no
  // earlier edit is left over.
  for (const auto& c : cases) {
    JXSoftRecMem options(REC_AUTOSAVE_OPTIONS);
    JXFieldValue(FLD_AUTOSAVE_INTERVAL, &options).SetInt32(c.minutes);
    MessageBoxScript boxes;
    if (!c.accepted)
      boxes.Then(IDOK);
    EXPECT_EQ(options.Commit(), c.accepted ? 1 : 0) << c.minutes;
    EXPECT_EQ(Texts(boxes), c.accepted
                                ? std::vector<std::string>{}
                                : std::vector<std::string>{"The save interval must be between 1 and 60 minutes."});
  }
}

TEST_F(Verification, StopAtFirstShowsOnlyTheFirstFailure) {
  // Both rules fail for a negative ID; only the first one speaks.
  JXSoftRecMem item(REC_VOICE_ITEM);
  JXFieldValue(FLD_VOICE_ID, &item).SetInt16(-1);
  MessageBoxScript boxes;
  // One scripted answer is enough, because the first refusal ends the check before the second rule
  // can show its box.
  boxes.Then(IDOK);
  EXPECT_EQ(item.Verify(0), 0);
  EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(Verification, OtherStylesReportEveryFailureAndAccept) {
  // Retries of 9 lie outside 1 to 5 and the greeting has its own rule, so two boxes appear in that
  // order, and the record is stored all the same. A pause of 5 keeps clear of the pause rules,
  // which refuse 15 and 150 in the next test.
  JXSoftRecMem record(TREC_REPORT_ALL);
  JXFieldValue(TFLD_RETRIES, &record).SetInt16(9);
  JXFieldValue(TFLD_GREETING, &record).SetText("Hello");
  JXFieldValue(TFLD_PAUSE, &record).SetInt32(5);
  MessageBoxScript boxes;
  boxes.Then(IDOK).Then(IDOK);
  EXPECT_EQ(record.Commit(), 1);
  EXPECT_EQ(Texts(boxes),
            (std::vector<std::string>{"The field 'Number of no response retries' must be between 1 and 5.",
                                      "Field 'Greeting' has the value 'Hello'."}));
}

TEST_F(Verification, EverySectionIsChecked) {
  struct {
    int32_t pause;
    const char* message;
  } cases[] = {{15, "The value for \"Pause\" should be in the range (inclusive) [10, 20]"},
               {150, "At least one period must be used."}};
  for (const auto& c : cases) {
    JXSoftRecMem record(TREC_REPORT_ALL);
    // Retries of 3 satisfy the rule that merely reports, so the one box comes from the rule on the
    // pause. Reaching it shows that checking goes on past the first section.
    JXFieldValue(TFLD_RETRIES, &record).SetInt16(3);
    JXFieldValue(TFLD_PAUSE, &record).SetInt32(c.pause);
    MessageBoxScript boxes;
    boxes.Then(IDOK);
    EXPECT_EQ(record.Commit(), 0) << c.pause;
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{c.message});
  }
}

TEST_F(Verification, CheckOnlyRefusesAtTheFirstRuleSilently) {
  JXSoftRecMem record(TREC_REPORT_ALL);
  JXFieldValue(TFLD_RETRIES, &record).SetInt16(9);
  MessageBoxScript boxes;
  // An argument of 1 asks for the answer alone. Retries of 9, which a Commit reports and still
  // accepts, are refused here, so a silent check can be stricter than storing.
  EXPECT_EQ(record.Verify(1), 0);
  JXFieldValue(TFLD_RETRIES, &record).SetInt16(2);
  EXPECT_EQ(record.Verify(1), 1);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Verification, SilentRuleRefusesWithoutAMessage) {
  JXSoftRecMem record(TREC_GRAMMAR);
  JXFieldValue(TFLD_G_COUNT, &record).SetInt16(3);
  JXFieldValue(TFLD_G_PASSWORD, &record).SetText("secret");
  MessageBoxScript boxes;
  EXPECT_EQ(record.Commit(), 0);
  EXPECT_TRUE(boxes.Boxes().empty());
  // The refusal leaves the record open to further edits, and the new value is judged on its own; 4
  // is refused as 3 was.
  JXFieldValue(TFLD_G_COUNT, &record).SetInt16(4);
  EXPECT_EQ(record.Verify(0), 0);
}

TEST_F(Verification, SectionWithoutStyleFailsAnAssertion) {
  JXSoftRecMem record(TDEF_VERIFICATION_WITHOUT_STYLE);
  JXFieldValue(TFLD_G_COUNT, &record).SetInt16(1);
  // Started just before Verify, so that the assertion it counts comes from the check. The section
  // then has no say, and the record is accepted.
  AssertionCapture assertions;
  EXPECT_EQ(record.Verify(0), 1);
  EXPECT_EQ(assertions.Count(), 1);
}

namespace {

// Shows the generic message of a rule under one condition of a section built here.
std::string GenericMessage(JXSoftRec& record, FieldId field, unsigned short style,
                           std::initializer_list<unsigned short> operands) {
  // The section holds nothing but the condition, at index 0, and the position passed to
  // ReportFailure points there, because the wording is made from that condition. The condition is
  // created with new and handed to the section, so it is not deleted here. The message box
  // statement stays on the stack and goes straight to ReportFailure.
  JXVerificationSection section;
  JXCondStatement* pCond = new JXCondStatement;
  pCond->SetType(SD_COND);
  pCond->SetWord(0, field);
  pCond->SetStyle(style);
  // Operands fill the slots from 0 upward, so a range has its lower bound in slot 0 and its upper
  // bound in slot 1. A blank condition has none.
  int i = 0;
  for (unsigned short op : operands)
    pCond->SetOperand(i++, op);
  section.AddStatement(pCond, JXSLK_BODY);
  JXMsgBoxStatement msgBox;
  msgBox.SetType(SD_MSGBOX);
  msgBox.SetWord(0, SD_MSGBOX_MARKER);
  msgBox.SetWord(1, 0);
  msgBox.SetStyle(SDS(SDS_MSG_GENERIC));
  JXStatementPos pos;
  pos.SetIndex(0);
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  record.ReportFailure(&msgBox, &pos, &section);
  return boxes.Boxes().empty() ? std::string("(none)") : boxes.Last().text;
}

} // namespace

TEST_F(Verification, GenericMessagesDescribeTheCondition) {
  JXSoftRecMem record(TREC_CONDITIONS);
  // What an operand means depends on the field and the style: a string number for a text field, a
  // field number with SDS_COND_OPERAND_FIELD, where that field's name is printed, and the number
  // itself in a range of a small number. Operands print unsigned, so 0xFFFF reads 65535.
  // SDS_COND_NOT does not change the wording.
  struct {
    FieldId field;
    unsigned short style;
    std::initializer_list<unsigned short> operands;
    const char* text;
  } cases[] = {
      {TFLD_C_TEXT, SDS(SDS_COND_EQUAL), {TIDS_HELLO}, "The value for \"Word\" should be equal to Hello"},
      {TFLD_C_TEXT,
       SDS(SDS_COND_EQUAL | SDS_COND_NOT),
       {TIDS_HELLO},
       "The value for \"Word\" should be equal to Hello"},
      {TFLD_C_TEXT,
       SDS(SDS_COND_OPERAND_FIELD | SDS_COND_GREATER | SDS_COND_EQUAL),
       {TFLD_C_OTHER_TEXT},
       "The value for \"Word\" should be greater than or equal to the value for \"Other word\" "},
      {TFLD_C_TEXT, SDS(SDS_COND_BLANK), {}, "The value for \"Word\" should be blank "},
      {TFLD_C_TEXT,
       SDS(SDS_COND_RANGE_EXCLUSIVE),
       {TIDS_LOW_TEXT, TIDS_HIGH_TEXT},
       "The value for \"Word\" should be in the range (exclusive) [B, M]"},
      {TFLD_C_INT16,
       SDS(SDS_COND_RANGE_INCLUSIVE | SDS_COND_NOT),
       {1, 0xFFFF},
       "The value for \"Small number\" should be in the range (inclusive) [1, 65535]"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GenericMessage(record, c.field, c.style, c.operands), c.text);
}

TEST_F(Verification, GenericMessageCannotPrintANumberToCompareWith) {
  JXSoftRecMem record(TREC_CONDITIONS);
  // In a range the numbers are printed, but with a plain comparison the sentence ends after "to "
  // and one assertion is raised.
  AssertionCapture assertions;
  EXPECT_EQ(GenericMessage(record, TFLD_C_INT16, SDS(SDS_COND_EQUAL), {4}),
            "The value for \"Small number\" should be equal to ");
  EXPECT_EQ(assertions.Count(), 1);
}

TEST_F(Verification, APasswordIsNamedInAMessageButItsValueNeverShown) {
  JXSoftRecMem record(TREC_SECRET);
  JXFieldValue(FLD_APP_TELSET_PASSWORD, &record).SetText("4711");
  MessageBoxScript boxes;
  boxes.Then(IDOK);
  EXPECT_EQ(record.Commit(), 0);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  // The place of the value is filled with the field's name, so 4711 does not appear on the screen.
  EXPECT_EQ(boxes.Last().text, "Field 'Telset maintenance password' has the value 'Telset maintenance password'.");
}
