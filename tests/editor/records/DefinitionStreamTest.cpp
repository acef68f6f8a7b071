/*
 * Loads record and dialog definitions from resources and checks that their words become the
 * expected sections, statements and operands, and that broken definitions raise assertions. Most
 * tests hold a definition through DefinitionRef, which releases it at the end of the scope, then
 * walk from a section to a statement to its words. The number of operands follows from style bits,
 * kind of control or kind of test, so a miscount would shift whatever is read next; several tests
 * therefore also look at the following statement.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXCondStatement.h>
#include <JXDialogStatements.h>
#include <JXException.h>
#include <JXRecordStatements.h>
#include <JXResNav.h>
#include <JXSections.h>
#include <JXSoftDlgDef.h>
#include <JXSoftRecDef.h>
#include <JXStatementArray.h>
#include <JXStatementPos.h>
#include <foundation_ids.h>

#include <gtest/gtest.h>

namespace {

class DefinitionStream : public RecordsTest {};

JXStatement* Body(JXSection* pSection, int i) { return pSection->GetStatement(JXSLK_BODY, i); }

// EXPECT is used because the fatal ASSERT macros return without a value and don't compile in a
// function that has a result. The cast relies on the type word being SD_COND.
JXCondStatement* CondAt(JXSection* pSection, int i) {
  JXStatement* pS = Body(pSection, i);
  EXPECT_EQ(pS->GetType(), SD_COND);
  return static_cast<JXCondStatement*>(pS);
}

} // namespace

TEST_F(DefinitionStream, ReaderStopsOnTheLastWord) {
  // The definition has no data section, so it is refused as a record further down, but its three
  // words are enough to walk the reader. The constructor already stands on the first word.
  JXResNav nav(TDEF_NO_DATA, GetModuleHandleA(nullptr));
  EXPECT_EQ(nav.GetCurrentToken(), SD_REFERENCES);
  // Peek looks ahead without moving: the Next after it still yields the same SD_BEGIN.
  EXPECT_EQ(nav.Peek(), SD_BEGIN);
  EXPECT_EQ(nav.Next(), SD_BEGIN);
  EXPECT_EQ(nav.Next(), SD_END);
  // Past the end both calls answer 0 and the current token stays on the last real word, so a
  // reading loop can use 0 as its stop sign.
  EXPECT_EQ(nav.Peek(), 0);
  EXPECT_EQ(nav.Next(), 0);
  EXPECT_EQ(nav.GetCurrentToken(), SD_END);
}

TEST_F(DefinitionStream, MissingResourceRaisesCannotLoadResource) {
  try {
    JXResNav nav(TDEF_ABSENT, GetModuleHandleA(nullptr));
    // Reached only when the constructor returns normally; the exception must come from building
    // the reader, before any word is read.
    FAIL() << "no exception";
  } catch (const JXException& x) {
    EXPECT_EQ(x.GetDescription(), IDS_CANNOT_LOAD_RESOURCE);
  }
}

TEST_F(DefinitionStream, FieldOperandsFollowTheStyleBits) {
  DefinitionRef<JXSoftRecDef> def(TREC_GRAMMAR);
  JXStatement* pRows = def->GetFieldStatement(TFLD_G_ROWS);
  ASSERT_NE(pRows, nullptr);
  EXPECT_EQ(pRows->GetParamCount(), 2);
  // The first operand is reached both by position and by the style bit that announces it. A
  // position shifts when an earlier optional operand is absent; the key names the operand itself.
  EXPECT_EQ(pRows->GetOperand(0), TFLD_G_SYMBOL);
  EXPECT_EQ(pRows->GetOperandByKey(SDK_FIELD_SYMBOL), TFLD_G_SYMBOL);
  EXPECT_EQ(pRows->GetOperandByKey(SDK_FIELD_ROW_TYPE), TREC_ROW);
  // The next field starts right after the two operands.
  JXStatement* pCount = def->GetFieldStatement(TFLD_G_COUNT);
  ASSERT_NE(pCount, nullptr);
  EXPECT_EQ(pCount->GetWordCount(), 4);
  EXPECT_EQ(pCount->GetWord(1), SDT_INT16);
  EXPECT_EQ(def->GetNativeType(TFLD_G_PASSWORD), SDT_TEXT);
}

TEST_F(DefinitionStream, ReferencesAreReadFromTheFirstSection) {
  DefinitionRef<JXSoftRecDef> def(TREC_GRAMMAR);
  EXPECT_EQ(def->GetSoftDlgId(), TDLG_SAMPLE);
  EXPECT_EQ(def->GetSoftDlgHelpId(), THLP_SAMPLE);
  EXPECT_EQ(def->GetPropSheetId(), TSHEET_SAMPLE);
  // These count sections, not statements: the single verification section holds four statements,
  // as the next test shows.
  EXPECT_EQ(def->GetReferencesCount(), 1);
  EXPECT_EQ(def->GetDataCount(), 1);
  EXPECT_EQ(def->GetVerificationCount(), 1);
}

TEST_F(DefinitionStream, ConditionOperandsFollowTheTest) {
  DefinitionRef<JXSoftRecDef> def(TREC_GRAMMAR);
  JXSection* pV = def->GetVerificationSection();
  // Fatal, because the table below indexes statements 0 to 3.
  ASSERT_EQ(pV->GetNbStatements(JXSLK_BODY), 4);
  // Conditions in one section differ in length: the first takes two operands, the last takes one
  // and the two between take none.
  struct {
    int index;
    int operands;
  } cases[] = {{0, 2}, {1, 0}, {2, 0}, {3, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(CondAt(pV, c.index)->GetParamCount(), c.operands) << "condition " << c.index;
  EXPECT_EQ(CondAt(pV, 0)->GetOperand(0), 1);
  EXPECT_EQ(CondAt(pV, 0)->GetOperand(1), 5);
  // A single statement after a condition belongs to its true branch.
  JXCondStatement* pFirst = CondAt(pV, 0);
  ASSERT_NE(pFirst->FindBranch(JXCOND_RESULT_TRUE), nullptr);
  EXPECT_EQ(pFirst->FindBranch(JXCOND_RESULT_TRUE)->GetNbStatements(JXSLK_BODY), 1);
  // A branch without statements is null, not an empty section, so a caller has to test the
  // pointer.
  EXPECT_EQ(pFirst->FindBranch(JXCOND_RESULT_FALSE), nullptr);
}

TEST_F(DefinitionStream, ConditionBodySwitchesBranches) {
  DefinitionRef<JXSoftRecDef> def(TREC_GRAMMAR);
  // Condition 3 fills both branches: two messages when true and one when false.
  JXCondStatement* pCond = CondAt(def->GetVerificationSection(), 3);
  JXSection* pTrue = pCond->FindBranch(JXCOND_RESULT_TRUE);
  JXSection* pFalse = pCond->FindBranch(JXCOND_RESULT_FALSE);
  ASSERT_NE(pTrue, nullptr);
  ASSERT_NE(pFalse, nullptr);
  ASSERT_EQ(pTrue->GetNbStatements(JXSLK_BODY), 2);
  EXPECT_EQ(Body(pTrue, 0)->GetWord(1), TMSG_M1);
  EXPECT_EQ(Body(pTrue, 1)->GetWord(1), TMSG_M3);
  ASSERT_EQ(pFalse->GetNbStatements(JXSLK_BODY), 1);
  // Each branch counts its own statements from 0, so index 0 exists in both and names different
  // messages.
  EXPECT_EQ(Body(pFalse, 0)->GetWord(1), TMSG_M2);
  // The branches apply the rule of the section that holds the condition.
  EXPECT_EQ(pTrue->GetSection(), def->GetVerificationSection());
}

TEST_F(DefinitionStream, ControlOperandsFollowTheKind) {
  DefinitionRef<JXSoftDlgDef> def(TDLG_SAMPLE);
  // The expected count depends on more than the control's class: a combo takes 3 or 2 operands, a
  // limited edit takes 1 and a plain edit none.
  struct {
    unsigned short item;
    int operands;
  } cases[] = {{TITEM_COMBO_VALUE, 3}, {TITEM_COMBO_INDEX, 2}, {TITEM_EDIT_LIMITED, 1}, {TITEM_EDIT_PLAIN, 0},
               {TITEM_BUTTON, 1},      {TGROUP_SPIN, 2},       {TGROUP_FILES, 2}};
  for (const auto& c : cases) {
    JXStatement* pS = def->FindControlStatement(c.item);
    // Fatal, since the next line uses the pointer; the streamed id tells which row failed.
    ASSERT_NE(pS, nullptr) << c.item;
    EXPECT_EQ(pS->GetParamCount(), c.operands) << c.item;
  }
  // The same key bit answers a field id for the combo and the limit 40 for the edit. A key has a
  // meaning only together with the kind of statement it is used on.
  EXPECT_EQ(def->FindControlStatement(TITEM_COMBO_VALUE)->GetOperandByKey(0x8000), TFLD_ROW_KEY);
  EXPECT_EQ(def->FindControlStatement(TITEM_EDIT_LIMITED)->GetOperandByKey(0x8000), 40);
  EXPECT_EQ(def->FindControlStatement(TGROUP_FILES)->GetOperandByKey(SDK_GROUP_IMAGES), 28603);
  EXPECT_EQ(def->FindControlStatement(TITEM_LOOSE), nullptr);
}

TEST_F(DefinitionStream, GroupsListTheirMembers) {
  DefinitionRef<JXSoftDlgDef> def(TDLG_SAMPLE);
  // The lookup goes from a member to its group. A control outside the groups gives 0, so 0 can't
  // be used as a group id.
  EXPECT_EQ(def->FindGroupOfControl(TITEM_SPIN), TGROUP_SPIN);
  EXPECT_EQ(def->FindGroupOfControl(TITEM_FILE_NAME), TGROUP_FILES);
  EXPECT_EQ(def->FindGroupOfControl(TITEM_EDIT_PLAIN), 0);
  // A group is a statement with operands of its own and also a holder of member statements, so
  // both kinds of access work on one pointer.
  auto* pGroup = static_cast<JXGroupCtrlStatement*>(def->FindControlStatement(TGROUP_SPIN));
  EXPECT_EQ(pGroup->GetNbStatements(JXSLK_BODY), 2);
  EXPECT_EQ(pGroup->GetOperand(1), 10);
}

TEST_F(DefinitionStream, DataLinkTailIsThereOnlyWithBegin) {
  DefinitionRef<JXSoftDlgDef> def(TDLG_SAMPLE);
  JXSection* pLinks = def->GetDlgDataLinkSection();
  ASSERT_EQ(pLinks->GetNbStatements(JXSLK_BODY), 3);
  auto* pPlain = static_cast<JXDataLinkStatement*>(Body(pLinks, 0));
  auto* pRow = static_cast<JXDataLinkStatement*>(Body(pLinks, 1));
  auto* pLast = static_cast<JXDataLinkStatement*>(Body(pLinks, 2));
  // A link without a tail still answers the body count, with 0, so callers need no separate check.
  EXPECT_EQ(pPlain->GetNbStatements(JXSLK_BODY), 0);
  ASSERT_EQ(pRow->GetNbStatements(JXSLK_BODY), 2);
  // Operand counts vary inside the tail too: the first parameter has two, the second none.
  EXPECT_EQ(pRow->GetStatement(JXSLK_BODY, 0)->GetParamCount(), 2);
  EXPECT_EQ(pRow->GetStatement(JXSLK_BODY, 0)->GetOperand(1), TIDS_HELLO);
  EXPECT_EQ(pRow->GetStatement(JXSLK_BODY, 1)->GetParamCount(), 0);
  // Finding the right field in the link after the tail shows that reading resumed at the correct
  // word.
  EXPECT_EQ(pLast->GetWord(1), TFLD_G_PASSWORD);
  EXPECT_EQ(pLast->GetNbStatements(JXSLK_BODY), 0);
}

TEST_F(DefinitionStream, NotificationSectionsAreFoundByTheirEvent) {
  DefinitionRef<JXSoftDlgDef> def(TDLG_SAMPLE);
  EXPECT_EQ(def->GetNotificationCount(), 2);
  EXPECT_EQ(def->GetTemplateId(), TDLG_TEMPLATE);
  EXPECT_EQ(def->GetDlgId(), TDLG_SAMPLE);
  // The last row pairs a source and a code that both occur in the rows above, but not together. It
  // finds nothing, so both header words must match.
  struct {
    unsigned short source, code;
    unsigned short firstReaction; // 0: no section
  } cases[] = {{TDLG_SAMPLE, TNOTIF_INITIALIZED, SD_REACT_SETTEXT},
               {TITEM_EDIT_LIMITED, TNOTIF_CHANGED, SD_REACT_SETFOCUS},
               {TITEM_EDIT_LIMITED, TNOTIF_INITIALIZED, 0}};
  for (const auto& c : cases) {
    // The lookup compares headers with a statement, so the probe is filled like a header in the
    // stream: type, source in word 0, code in word 1.
    JXNotifStatement probe;
    probe.SetType(SD_NOTIF);
    probe.SetWord(0, c.source);
    probe.SetWord(1, c.code);
    JXSection* pSection = def->FindSectionByHeader(SD_NOTIFICATION, probe);
    if (!c.firstReaction) {
      EXPECT_EQ(pSection, nullptr);
      continue;
    }
    ASSERT_NE(pSection, nullptr);
    // Word 1 of a reaction is its kind; checking it proves that the section found is the one for
    // this event, not just some section.
    EXPECT_EQ(Body(pSection, 0)->GetWord(1), c.firstReaction);
  }
}

TEST_F(DefinitionStream, ReactionTextIsItsOnlyOperand) {
  DefinitionRef<JXSoftDlgDef> def(TDLG_SAMPLE);
  JXNotifStatement probe;
  probe.SetType(SD_NOTIF);
  probe.SetWord(0, TDLG_SAMPLE);
  probe.SetWord(1, TNOTIF_INITIALIZED);
  JXSection* pSection = def->FindSectionByHeader(SD_NOTIFICATION, probe);
  ASSERT_NE(pSection, nullptr);
  ASSERT_EQ(pSection->GetNbStatements(JXSLK_BODY), 4);
  // The text adds one word: this reaction has five words, while the next one has four.
  EXPECT_EQ(Body(pSection, 0)->GetWordCount(), 5);
  EXPECT_EQ(Body(pSection, 0)->GetOperandByKey(SDK_REACT_TEXT), TIDS_HELLO);
  EXPECT_EQ(Body(pSection, 1)->GetWordCount(), 4);
  // Conditions stand in the same list as plain reactions, so the type must be checked before a
  // statement is cast.
  EXPECT_EQ(Body(pSection, 2)->GetType(), SD_COND);
  EXPECT_EQ(Body(pSection, 3)->GetWord(0), SD_APPCMD_IMPORT_VOICE_ITEM);
}

TEST_F(DefinitionStream, BuildersInsertWordsInOrder) {
  // Built in stream order: type, fixed words, style, then the operands by key. The style announces
  // two operands, which end up at positions 0 and 1.
  JXFieldStatement field;
  field.SetType(SD_FIELD);
  field.SetWord(0, TFLD_G_ROWS);
  field.SetWord(1, SDT_RECORDSET);
  field.SetStyle(SDS(SDS_FIELD_SYMBOL | SDS_FIELD_ROW_TYPE | SDS_FIELD_PLAIN));
  field.SetOperandByKey(SDK_FIELD_SYMBOL, TFLD_G_SYMBOL);
  field.SetOperandByKey(SDK_FIELD_ROW_TYPE, TREC_ROW);
  EXPECT_EQ(field.GetType(), SD_FIELD);
  EXPECT_EQ(field.GetOperand(0), TFLD_G_SYMBOL);
  EXPECT_EQ(field.GetOperand(1), TREC_ROW);

  DefinitionRef<JXSoftRecDef> def(TREC_GRAMMAR);
  // Equality goes by content: a statement built by hand equals the loaded one, although they are
  // different objects.
  EXPECT_TRUE(field.IsEqual(*def->GetFieldStatement(TFLD_G_ROWS)));
  EXPECT_FALSE(field.IsEqual(*def->GetFieldStatement(TFLD_G_COUNT)));
}

TEST_F(DefinitionStream, StyleTestIgnoresTheMarker) {
  JXStyleStatement style;
  style.SetType(SD_SRSTYLE);
  style.SetStyle(0x8001);
  // One shared bit is enough. 0x8001 and 0x0003 share 0x0001, so the answer is true although
  // 0x0002 isn't set; 0x8000 alone shares just the marker, which doesn't count.
  EXPECT_TRUE(style.HasStyle(0x8001));
  EXPECT_TRUE(style.HasStyle(0x0003));
  EXPECT_FALSE(style.HasStyle(0x8000));
  // GetStyleBits, unlike HasStyle, keeps the marker bit.
  EXPECT_EQ(style.GetStyleBits(0x8000), 0x8000);
}

TEST_F(DefinitionStream, TrailingZerosAndEmptyReferencesLoad) {
  DefinitionRef<JXSoftRecDef> def(TDEF_TRAILING_ZEROS);
  // An empty references section exists and can be asked for its size; the field read below shows
  // that the rest still loads.
  EXPECT_EQ(def->GetReferencesSection()->GetNbStatements(JXSLK_BODY), 0);
  EXPECT_EQ(def->GetNativeType(TFLD_G_COUNT), SDT_INT16);
}

TEST_F(DefinitionStream, BrokenRecordDefinitionsFailAssertions) {
  const unsigned short broken[] = {
      TDEF_HEADER_IN_REFERENCES, TDEF_MISSING_END, TDEF_UNKNOWN_TOKEN,          TDEF_DATA_FIRST,    TDEF_NO_DATA,
      TDEF_FIELD_WITHOUT_ID,     TDEF_MSGBEEP,     TDEF_COND_WITHOUT_STATEMENT, TDEF_TWO_REFERENCES};
  for (unsigned short id : broken) {
    // A new capture for each definition starts the count at zero. It is declared before the
    // definition, so it is in place while the definition loads and until it has been released.
    AssertionCapture assertions;
    DefinitionRef<JXSoftRecDef> def(id);
    // One defect may raise several assertions, so only their presence is checked.
    EXPECT_GT(assertions.Count(), 0) << "definition " << id;
  }
}

TEST_F(DefinitionStream, RowLinkWithoutParamFailsAnAssertion) {
  AssertionCapture assertions;
  DefinitionRef<JXSoftDlgDef> def(TDEF_DATALINK_WITHOUT_PARAM);
  EXPECT_GT(assertions.Count(), 0);
}
