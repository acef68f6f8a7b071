/*
 * Evaluates conditions against the fields of a record and follows the branches they choose through
 * a section's statements. The first tests build one condition at a time with Holds, from a field,
 * style bits and operands, and compare its outcome with a table. The later ones take the
 * conditions from a record definition and move a position from message to message. A condition
 * reads the field values at the moment it is evaluated, so the fields must be set before that.
 * Both fixtures create their record after the base set-up and release it before the base
 * tear-down.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXCondStatement.h>
#include <JXFieldValue.h>
#include <JXSections.h>
#include <JXSoftRecDef.h>
#include <JXSoftRecMem.h>
#include <JXStatementPos.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

class Conditions : public RecordsTest {
protected:
  void SetUp() override {
    RecordsTest::SetUp();
    m_pRecord.reset(new JXSoftRecMem(TREC_CONDITIONS));
  }
  void TearDown() override {
    m_pRecord.reset();
    RecordsTest::TearDown();
  }

  // Builds a fresh condition for each call, so no style or operand carries over from the last one.
  // Word 0 names the tested field and the operands fill their slots from 0 upwards. What an
  // operand means depends on the field and the style: a number, the id of a string table text, or
  // the id of another field.
  bool Holds(FieldId field, unsigned short style, std::initializer_list<unsigned short> operands = {}) {
    JXCondStatement cond;
    cond.SetType(SD_COND);
    cond.SetWord(0, field);
    cond.SetStyle(style);
    int i = 0;
    for (unsigned short op : operands)
      cond.SetOperand(i++, op);
    return cond.Evaluate(m_pRecord.get());
  }
  void Set16(FieldId field, int16_t n) { JXFieldValue(field, m_pRecord.get()).SetInt16(n); }
  void Set32(FieldId field, int32_t n) { JXFieldValue(field, m_pRecord.get()).SetInt32(n); }
  void SetText(FieldId field, const char* text) { JXFieldValue(field, m_pRecord.get()).SetText(text); }

  std::unique_ptr<JXSoftRecMem> m_pRecord;
};

constexpr unsigned short kGreater = SDS(SDS_COND_GREATER);
constexpr unsigned short kEqual = SDS(SDS_COND_EQUAL);
// The NOT bit reverses the whole test: "greater or equal" becomes "less than".
constexpr unsigned short kNotAtLeast = SDS(SDS_COND_GREATER | SDS_COND_EQUAL | SDS_COND_NOT);
constexpr unsigned short kNotInRange = SDS(SDS_COND_RANGE_INCLUSIVE | SDS_COND_NOT);
// Reversed, the exclusive range also holds for the two limits themselves, where kNotInRange does
// not.
constexpr unsigned short kNotStrictlyInRange = SDS(SDS_COND_RANGE_EXCLUSIVE | SDS_COND_NOT);
constexpr unsigned short kBlank = SDS(SDS_COND_BLANK);
constexpr unsigned short kNotBlank = SDS(SDS_COND_BLANK | SDS_COND_NOT);
// Reads as "not at least the minimum length". It takes no operand, as the minimum comes from the
// application object.
constexpr unsigned short kTooShort =
    SDS(SDS_COND_MIN_PASSWORD_LENGTH | SDS_COND_GREATER | SDS_COND_EQUAL | SDS_COND_NOT);

} // namespace

TEST_F(Conditions, OperandWidthFollowsTheFieldType) {
  // The operand 0xFFFE is read in the field's own width. For a 16-bit field it is -2, so -5 is not
  // greater and -1 is.
  Set16(TFLD_C_INT16, -5);
  EXPECT_FALSE(Holds(TFLD_C_INT16, kGreater, {0xFFFE}));
  Set16(TFLD_C_INT16, -1);
  EXPECT_TRUE(Holds(TFLD_C_INT16, kGreater, {0xFFFE}));
  // For a 32-bit field the same operand is 65534 and not -2: it equals 65534, 100 is not greater
  // than it, and 65535 is.
  Set32(TFLD_C_INT32, 65534);
  EXPECT_TRUE(Holds(TFLD_C_INT32, kEqual, {0xFFFE}));
  Set32(TFLD_C_INT32, 100);
  EXPECT_FALSE(Holds(TFLD_C_INT32, kGreater, {0xFFFE}));
  Set32(TFLD_C_INT32, 65535);
  EXPECT_TRUE(Holds(TFLD_C_INT32, kGreater, {0xFFFE}));
}

TEST_F(Conditions, GreaterOrEqualInverted) {
  // With the operand 1 the condition holds for values below 1, so for 0 and -4, but not for 1
  // itself.
  struct {
    int16_t value;
    bool holds;
  } cases[] = {{0, true}, {1, false}, {3000, false}, {-4, true}};
  for (const auto& c : cases) {
    Set16(TFLD_C_INT16, c.value);
    EXPECT_EQ(Holds(TFLD_C_INT16, kNotAtLeast, {1}), c.holds) << c.value;
  }
}

TEST_F(Conditions, RangesInclusiveAndExclusive) {
  // The range is 1 to 5. The limits 1 and 5 are where the two columns part: they lie inside the
  // inclusive range but outside the exclusive one.
  struct {
    int32_t value;
    bool outside, strictlyOutside;
  } cases[] = {{0, true, true}, {1, false, true}, {3, false, false}, {5, false, true}, {6, true, true}};
  for (const auto& c : cases) {
    Set32(TFLD_C_INT32, c.value);
    EXPECT_EQ(Holds(TFLD_C_INT32, kNotInRange, {1, 5}), c.outside) << c.value;
    EXPECT_EQ(Holds(TFLD_C_INT32, kNotStrictlyInRange, {1, 5}), c.strictlyOutside) << c.value;
    // Both range bits give the exclusive test.
    EXPECT_EQ(Holds(TFLD_C_INT32, SDS(SDS_COND_RANGE_INCLUSIVE | SDS_COND_RANGE_EXCLUSIVE | SDS_COND_NOT), {1, 5}),
              c.strictlyOutside)
        << c.value;
    // The inclusive range gives the same answers for a 16-bit field.
    Set16(TFLD_C_INT16, static_cast<int16_t>(c.value));
    EXPECT_EQ(Holds(TFLD_C_INT16, kNotInRange, {1, 5}), c.outside) << c.value;
  }
}

TEST_F(Conditions, TextsCompareWithStringTableTexts) {
  // The comparison heeds case, so "hello" does not equal the table's text.
  SetText(TFLD_C_TEXT, "Hello");
  EXPECT_TRUE(Holds(TFLD_C_TEXT, kEqual, {TIDS_HELLO}));
  SetText(TFLD_C_TEXT, "hello");
  EXPECT_FALSE(Holds(TFLD_C_TEXT, kEqual, {TIDS_HELLO}));
  SetText(TFLD_C_TEXT, "Zebra");
  EXPECT_TRUE(Holds(TFLD_C_TEXT, kGreater, {TIDS_HELLO}));
  // The limits are texts too, and order decides, not length: "B" and "M" are inside, "A" sorts
  // before them and "Zoo" after them.
  struct {
    const char* text;
    bool inside;
  } cases[] = {{"Cat", true}, {"B", true}, {"M", true}, {"Zoo", false}, {"A", false}};
  for (const auto& c : cases) {
    SetText(TFLD_C_TEXT, c.text);
    EXPECT_EQ(Holds(TFLD_C_TEXT, SDS(SDS_COND_RANGE_INCLUSIVE), {TIDS_LOW_TEXT, TIDS_HIGH_TEXT}), c.inside) << c.text;
  }
}

TEST_F(Conditions, OperandsCanNameAnotherField) {
  SetText(TFLD_C_TEXT, "secret");
  SetText(TFLD_C_OTHER_TEXT, "secret");
  // With the field bit set the operand is a field id, and that field's present value is what the
  // tested one is compared with.
  const unsigned short differs = SDS(SDS_COND_OPERAND_FIELD | SDS_COND_EQUAL | SDS_COND_NOT);
  EXPECT_FALSE(Holds(TFLD_C_TEXT, differs, {TFLD_C_OTHER_TEXT}));
  // A text that merely begins the other one is not equal to it.
  SetText(TFLD_C_OTHER_TEXT, "secrets");
  EXPECT_TRUE(Holds(TFLD_C_TEXT, differs, {TFLD_C_OTHER_TEXT}));
  Set16(TFLD_C_INT16, 5);
  Set16(TFLD_C_OTHER_INT16, 3);
  EXPECT_TRUE(Holds(TFLD_C_INT16, SDS(SDS_COND_OPERAND_FIELD | SDS_COND_GREATER), {TFLD_C_OTHER_INT16}));
  // Equal values are not "greater": 5 against 5 fails where 5 against 3 held.
  Set16(TFLD_C_OTHER_INT16, 5);
  EXPECT_FALSE(Holds(TFLD_C_INT16, SDS(SDS_COND_OPERAND_FIELD | SDS_COND_GREATER), {TFLD_C_OTHER_INT16}));
}

TEST_F(Conditions, FlagsCompareAsNumbers) {
  // The text "Yes" is stored in the flag as a value that equals the operand 1; "No" is not.
  SetText(TFLD_C_BOOL, "Yes");
  EXPECT_TRUE(Holds(TFLD_C_BOOL, kEqual, {1}));
  SetText(TFLD_C_BOOL, "No");
  EXPECT_FALSE(Holds(TFLD_C_BOOL, kEqual, {1}));
}

TEST_F(Conditions, BlankHoldsOnlyForTheExactStyle) {
  // The blank test needs no operand, and of the plain and the reversed form just one holds for
  // each text.
  SetText(TFLD_C_TEXT, "");
  EXPECT_TRUE(Holds(TFLD_C_TEXT, kBlank));
  EXPECT_FALSE(Holds(TFLD_C_TEXT, kNotBlank));
  SetText(TFLD_C_TEXT, "x");
  EXPECT_FALSE(Holds(TFLD_C_TEXT, kBlank));
  EXPECT_TRUE(Holds(TFLD_C_TEXT, kNotBlank));
}

TEST_F(Conditions, MinimumPasswordLength) {
  // Five characters against a minimum of 6 are too short and six are enough. A minimum of 0
  // accepts even the empty text, and a standalone application is not held to the minimum at all.
  struct {
    unsigned short minimum;
    bool standalone;
    const char* password;
    bool tooShort;
  } cases[] = {{6, false, "abcde", true}, {6, false, "abcdef", false}, {6, false, "abcdefg", false},
               {0, false, "", false},     {0, false, "abc", false},    {6, true, "abc", false}};
  for (const auto& c : cases) {
    app.minPasswordLength = c.minimum;
    app.standalone = c.standalone;
    SetText(TFLD_C_TEXT, c.password);
    EXPECT_EQ(Holds(TFLD_C_TEXT, kTooShort), c.tooShort) << c.password << " minimum " << c.minimum;
  }
  // Without an application there is no minimum to compare with, and the password is not reported
  // as too short. The registration is restored at the end of the test because it is shared state
  // outside the fixture.
  JXSoftObj::SetApplication(nullptr);
  SetText(TFLD_C_TEXT, "a");
  EXPECT_FALSE(Holds(TFLD_C_TEXT, kTooShort));
  JXSoftObj::SetApplication(&app);
}

TEST_F(Conditions, TestsWithoutMeaningFailAssertions) {
  // Captures the assertions so that they can be counted; each of these conditions must also answer
  // false.
  AssertionCapture assertions;
  EXPECT_FALSE(Holds(TFLD_C_INT16, SDS(SDS_COND_UNTESTED)));
  EXPECT_FALSE(Holds(TFLD_C_INT16, SDS(0)));
  EXPECT_FALSE(Holds(TFLD_C_BOOL, kGreater, {0}));
  int before = assertions.Count();
  EXPECT_GE(before, 4);
  Set32(TFLD_C_INT32, 3);
  // The limits are the wrong way round. Just one assertion is expected, and the answer is left
  // unchecked.
  Holds(TFLD_C_INT32, SDS(SDS_COND_RANGE_INCLUSIVE), {5, 1});
  EXPECT_EQ(assertions.Count(), before + 1);
}

namespace {

class Walks : public RecordsTest {
protected:
  void SetUp() override {
    RecordsTest::SetUp();
    record.reset(new JXSoftRecMem(TREC_WALK));
    // The section belongs to the record's definition and is only borrowed here, so it must not be
    // used once the record is released.
    section = record->GetDefinition()->GetVerificationSection();
  }
  void TearDown() override {
    record.reset();
    RecordsTest::TearDown();
  }

  void Set(int16_t a, int16_t b) {
    JXFieldValue(TFLD_A, record.get()).SetInt16(a);
    JXFieldValue(TFLD_B, record.get()).SetInt16(b);
  }

  unsigned short MessageAt(const JXStatementPos* pos) {
    // Works only on a position that stands at a message box statement; word 1 of that statement
    // holds the message id.
    JXStatement* pS = section->GetStatementAt(JXSLK_BODY, pos);
    EXPECT_EQ(pS->GetType(), SD_MSGBOX);
    return pS->GetWord(1);
  }

  // The messages the walk over the verification section reaches, in order.
  std::vector<unsigned short> Walk(int16_t a, int16_t b) {
    // The fields come first, since finding the first position already evaluates the conditions on
    // the way to it.
    Set(a, b);
    std::vector<unsigned short> reached;
    JXStatementPos* pos = nullptr;
    section->GetFirstPos(JXSLK_BODY, record.get(), pos, 1);
    // The walk sets the position to null when it runs out of statements, so after a full walk
    // there is nothing for the caller to delete.
    while (pos) {
      reached.push_back(MessageAt(pos));
      section->GetNextPos(JXSLK_BODY, record.get(), pos);
    }
    return reached;
  }

  std::unique_ptr<JXSoftRecMem> record;
  JXSection* section = nullptr;
};

} // namespace

TEST_F(Walks, DescendIntoTheChosenBranches) {
  // With A=1 the walk begins in one branch, where B=1 adds the leading M1. With A=0 it begins at
  // M3, where B=2 adds M4 and ends on M2 instead of M1.
  struct {
    int16_t a, b;
    std::vector<unsigned short> reached;
  } cases[] = {
      {1, 1, {TMSG_M1, TMSG_M2, TMSG_M1}},
      {1, 0, {TMSG_M2, TMSG_M1}},
      {0, 2, {TMSG_M3, TMSG_M4, TMSG_M2}},
      {0, 0, {TMSG_M3, TMSG_M1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Walk(c.a, c.b), c.reached) << "A=" << c.a << " B=" << c.b;
}

TEST_F(Walks, AnAbandonedWalkBelongsToItsCaller) {
  Set(1, 1);
  JXStatementPos* pos = nullptr;
  ASSERT_NE(section->GetFirstPos(JXSLK_BODY, record.get(), pos, 1), nullptr);
  // Inside two conditions: the outer position owns the nested ones.
  ASSERT_NE(pos->GetCondStatementPos(), nullptr);
  EXPECT_NE(pos->GetCondStatementPos()->GetCondStatementPos(), nullptr);
  EXPECT_EQ(MessageAt(pos), TMSG_M1);
  // The walk stops before its end, so the caller has to delete the position, and the nested ones
  // go with it.
  delete pos;
}

TEST_F(Walks, DecisionIsTakenWhenTheWalkReachesTheCondition) {
  // With both at 1 the full walk would be M1, M2, M1. A is changed after the first message, which
  // leaves M2 in place but turns the third message into M3.
  Set(1, 1);
  JXStatementPos* pos = nullptr;
  section->GetFirstPos(JXSLK_BODY, record.get(), pos, 1);
  ASSERT_NE(pos, nullptr);
  // Changing A now does not leave the branch being walked.
  JXFieldValue(TFLD_A, record.get()).SetInt16(0);
  section->GetNextPos(JXSLK_BODY, record.get(), pos);
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(MessageAt(pos), TMSG_M2);
  // The next condition is evaluated with the new value: its false branch.
  section->GetNextPos(JXSLK_BODY, record.get(), pos);
  ASSERT_NE(pos, nullptr);
  EXPECT_EQ(MessageAt(pos), TMSG_M3);
  // This walk is broken off as well, so its position is deleted here.
  delete pos;
}
