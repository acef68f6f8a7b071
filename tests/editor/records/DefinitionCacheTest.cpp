/*
 * Checks how long a loaded definition lives, who shares it, and what it says about its dialogs and
 * fields. Records of one type share a cached definition that leaves the cache with its last
 * reference, while an open hold keeps what was loaded during it until the outermost hold ends.
 * Dialog definitions are loaded separately for each user. The last tests send commands to the
 * registered application object and look at what it recorded, so its registration must be in place
 * before they run.
 */
#include "RecordsTestSupport.h"
#include "test_definitions_ids.h"

#include <JXException.h>
#include <JXSoftDlgDef.h>
#include <JXSoftPropSheetDef.h>
#include <JXSoftRecDef.h>
#include <JXSoftRecMem.h>
#include <JXWordArray.h>
#include <foundation_ids.h>
#include <records_ids.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
class DefinitionCache : public RecordsTest {};
} // namespace

TEST_F(DefinitionCache, RecordsOfOneTypeShareTheirDefinition) {
  // Holds only if no record and no hold from elsewhere still keeps this type loaded.
  EXPECT_FALSE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  {
    JXSoftRecMem first(REC_VOICE_ITEM);
    JXSoftRecMem second(REC_VOICE_ITEM);
    EXPECT_EQ(first.GetDefinition(), second.GetDefinition());
    EXPECT_TRUE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
    // Two users hold it: one more reference makes three.
    EXPECT_EQ(first.GetDefinition()->AddRef(), 3);
    // Gives back the reference taken just above. Without this the count would not reach zero at
    // the end of the block, and the type would still be cached afterwards.
    EXPECT_EQ(first.GetDefinition()->Release(), 2);
  }
  EXPECT_FALSE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  JXSoftRecMem third(REC_VOICE_ITEM);
  EXPECT_TRUE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  EXPECT_EQ(third.GetDefinition()->GetSoftDlgId(), SDLG_VOICE_ITEM);
  EXPECT_EQ(third.GetDefinition()->GetSoftDlgHelpId(), HLP_VOICE_ITEM);
}

TEST_F(DefinitionCache, AHoldKeepsWhatItLoadedUntilTheLastHoldEnds) {
  // The counter runs on across tests, so only its growth from here is compared.
  const long loads = JXSoftRecDef::LoadsMade();
  JXSoftRecDef::BeginHold();
  // Holds nest, and only the end of the outer one lets the definitions go.
  JXSoftRecDef::BeginHold();
  for (int i = 0; i < 3; ++i) {
    // Each record is gone at the end of its pass. With no hold the count would fall to zero each
    // time and the three passes would make three loads.
    JXSoftRecMem record(REC_VOICE_ITEM);
    EXPECT_EQ(record.GetDefinition()->GetSoftDlgId(), SDLG_VOICE_ITEM);
  }
  EXPECT_EQ(JXSoftRecDef::LoadsMade(), loads + 1) << "three records of the type, one parse";
  EXPECT_TRUE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  JXSoftRecDef::EndHold();
  EXPECT_TRUE(JXSoftRecDef::IsCached(REC_VOICE_ITEM)) << "the outer hold is still open";
  JXSoftRecDef::EndHold();
  EXPECT_FALSE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  { JXSoftRecMem again(REC_VOICE_ITEM); }
  EXPECT_EQ(JXSoftRecDef::LoadsMade(), loads + 2) << "without a hold the next record loads it again";
}

TEST_F(DefinitionCache, AHoldLeavesADefinitionInUseToItsRecords) {
  // Created before the hold, so its definition is already cached when the hold begins.
  auto outlived = std::make_unique<JXSoftRecMem>(REC_VOICE_ITEM);
  JXSoftRecDef::BeginHold();
  { JXSoftRecMem inside(REC_FILE_PROPERTIES); }
  JXSoftRecDef::EndHold();
  EXPECT_FALSE(JXSoftRecDef::IsCached(REC_FILE_PROPERTIES));
  // Loaded before the hold, it goes with its last record as ever.
  EXPECT_TRUE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  // The count goes from 1 to 2: the record is the only user, and the ended hold has neither left a
  // reference nor taken one away.
  EXPECT_EQ(outlived->GetDefinition()->AddRef(), 2);
  EXPECT_EQ(outlived->GetDefinition()->Release(), 1);
  outlived.reset();
  EXPECT_FALSE(JXSoftRecDef::IsCached(REC_VOICE_ITEM));
  // A definition that cannot load is neither cached nor held.
  JXSoftRecDef::BeginHold();
  // The load fails while a hold is open, and ending the hold afterwards must cope with having
  // nothing to release.
  EXPECT_THROW({ JXSoftRecMem absent(TDEF_ABSENT); }, JXException);
  JXSoftRecDef::EndHold();
  EXPECT_FALSE(JXSoftRecDef::IsCached(TDEF_ABSENT));
}

TEST_F(DefinitionCache, MissingDefinitionIsNotCached) {
  try {
    JXSoftRecMem record(TDEF_ABSENT);
    // Reached only if the constructor did not throw, which would otherwise let the test pass
    // without checking the description.
    FAIL() << "no exception";
  } catch (const JXException& x) {
    EXPECT_EQ(x.GetDescription(), IDS_CANNOT_LOAD_RESOURCE);
  }
  EXPECT_FALSE(JXSoftRecDef::IsCached(TDEF_ABSENT));
}

TEST_F(DefinitionCache, DialogsLoadTheirOwnCopies) {
  // Two loads of one id give two objects with a reference each. The count of the first can go to 2
  // and back without touching the second.
  DefinitionRef<JXSoftDlgDef> first(TDLG_SAMPLE);
  DefinitionRef<JXSoftDlgDef> second(TDLG_SAMPLE);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->AddRef(), 2);
  EXPECT_EQ(first->Release(), 1);
  EXPECT_EQ(second->GetTemplateId(), TDLG_TEMPLATE);
}

TEST_F(DefinitionCache, SheetPagesAreItsDialogsInOrder) {
  DefinitionRef<JXSoftPropSheetDef> sheet(TSHEET_SAMPLE);
  JXWordArray pages;
  // The call fills the array and returns the number of pages, so the indexes below are valid only
  // after this check.
  ASSERT_EQ(sheet->GetPages(pages), 2);
  EXPECT_EQ(pages.GetAt(0), TDLG_SAMPLE);
  EXPECT_EQ(pages.GetAt(1), TDLG_SECOND_PAGE);
  // Listing the pages leaves no extra reference on the sheet.
  EXPECT_EQ(sheet->GetReferencesCount(), 1);
}

TEST_F(DefinitionCache, ProductDefinitionsNameTheirDialogsAndSheets) {
  DefinitionRef<JXSoftRecDef> fileProperties(REC_FILE_PROPERTIES);
  EXPECT_EQ(fileProperties->GetSoftDlgId(), SDLG_FILE_PROPERTIES);
  EXPECT_EQ(fileProperties->GetPropSheetId(), SHEET_FILE_PROPERTIES);
  // The native type tells a field that holds a set of records from a plain flag or number.
  EXPECT_EQ(fileProperties->GetNativeType(FLD_APP_VOICE_ITEMS), SDT_RECORDSET);
  EXPECT_EQ(fileProperties->GetNativeType(FLD_APP_LOCKED_STATUS), SDT_BOOL);
  DefinitionRef<JXSoftRecDef> autoSave(REC_AUTOSAVE_OPTIONS);
  EXPECT_EQ(autoSave->GetSoftDlgId(), SDLG_AUTOSAVE_OPTIONS);
  EXPECT_EQ(autoSave->GetNativeType(FLD_AUTOSAVE_INTERVAL), SDT_INT32);
}

TEST_F(DefinitionCache, DefinitionsComeFromTheRegisteredProgram) {
  // With no program registered, asking for the instance gives null and one assertion. The program
  // is registered again within the test, and the instance is then the running module.
  JXSoftObj::SetApplication(nullptr);
  AssertionCapture assertions;
  EXPECT_EQ(JXSoftObj::GetInstance(), nullptr);
  EXPECT_EQ(assertions.Count(), 1);
  JXSoftObj::SetApplication(&app);
  EXPECT_EQ(JXSoftObj::GetApplication(), &app);
  EXPECT_EQ(JXSoftObj::GetInstance(), GetModuleHandleA(nullptr));
}

TEST_F(DefinitionCache, TypeNamesForTheFieldDump) {
  JXSoftObj obj;
  EXPECT_EQ(std::string(obj.GetNativeTypeName(SDT_MONTHANDDAY)), "MONTHANDDAY");
  // Short native type names are padded with blanks to 11 characters, the length of "MONTHANDDAY",
  // which lines up the dump: "INT16" gets six. The representation names below are not padded.
  EXPECT_EQ(std::string(obj.GetNativeTypeName(SDT_INT16)), "INT16      ");
  EXPECT_EQ(std::string(obj.GetNativeTypeName(SDT_NONE)), "NONE       ");
  EXPECT_EQ(std::string(obj.GetMemRepresentationName(SDM_MEMSTRINGTABLEID)), "MEMSTRINGTABLEID");
  EXPECT_EQ(std::string(obj.GetMemRepresentationName(SDM_OBARRAY)), "OBARRAY");
  AssertionCapture assertions;
  // Neither value has a name, and each lookup raises one assertion.
  obj.GetNativeTypeName(8);
  obj.GetMemRepresentationName(0x8001);
  EXPECT_EQ(assertions.Count(), 2);
}

TEST_F(DefinitionCache, AppCommandsRunOnTheSessionController) {
  // The last column is what the caller's result holds afterwards, where 99 means it was not
  // written. A returned -1 is stored by the recording commands and by the fax import, while the
  // other imports and the removal leave the result alone. Results of 0 and above are stored as
  // they are.
  struct {
    unsigned short command;
    const char* method;
    int result;
    short stored;
  } cases[] = {
      {SD_APPCMD_RECORD_VOICE_ITEM, "RecordVoiceItem", -1, -1},
      {SD_APPCMD_IMPORT_VOICE_ITEM, "ImportVoiceItem", -1, 99},
      {SD_APPCMD_IMPORT_VOICE_ITEM, "ImportVoiceItem", 4, 4},
      {SD_APPCMD_IMPORT_FAX_ITEM, "ImportFaxItem", -1, -1},
      {SD_APPCMD_RECORD_VOICE_FOR_FAX_ITEM, "RecordVoiceForFaxItem", 0, 0},
      {SD_APPCMD_IMPORT_VOICE_FOR_FAX_ITEM, "ImportVoiceForFaxItem", -1, 99},
      {SD_APPCMD_RECORD_SPOKEN_NAME, "RecordSpokenName", -1, -1},
      {SD_APPCMD_IMPORT_SPOKEN_NAME, "ImportSpokenName", -1, 99},
      {SD_APPCMD_REMOVE_FAX_ITEM_ON_SERVER, "RemoveFaxItemOnServer", -1, 99},
      {SD_APPCMD_REMOVE_FAX_ITEM_ON_SERVER, "RemoveFaxItemOnServer", 1, 1},
  };
  JXSoftRecMem record(REC_VOICE_ITEM);
  for (const auto& c : cases) {
    app.commands.clear();
    app.commandResult = c.result;
    // Set anew in each pass, so that a value from the pass before cannot pass for a stored one.
    short result = 99;
    JXSoftObj::RunAppCommand(c.command, &record, &result);
    ASSERT_EQ(app.commands.size(), 1u) << c.command;
    EXPECT_EQ(app.commands[0], c.method);
    EXPECT_EQ(app.lastContext, &record);
    EXPECT_EQ(result, c.stored) << c.command;
  }
  // Without a result pointer the command still runs.
  app.commands.clear();
  JXSoftObj::RunAppCommand(SD_APPCMD_IMPORT_FAX_ITEM, &record, nullptr);
  EXPECT_EQ(app.commands.size(), 1u);
}

TEST_F(DefinitionCache, AppCommandMistakesFailAssertions) {
  JXSoftRecMem record(REC_VOICE_ITEM);
  AssertionCapture assertions;
  short result = 99;
  // An unknown command raises an assertion and reaches no method of the application.
  JXSoftObj::RunAppCommand(31999, &record, &result);
  EXPECT_EQ(assertions.Count(), 1);
  // A missing record is caught before the command runs.
  JXSoftObj::RunAppCommand(SD_APPCMD_RECORD_VOICE_ITEM, nullptr, &result);
  EXPECT_EQ(assertions.Count(), 2);
  // 40000 does not fit into a short, whose largest value is 32767. This shows only after the
  // method has returned, so the command did run.
  app.commandResult = 40000;
  JXSoftObj::RunAppCommand(SD_APPCMD_RECORD_VOICE_ITEM, &record, &result);
  EXPECT_EQ(assertions.Count(), 3);
  // Of the three calls only the last one got through to the application.
  EXPECT_TRUE(app.commands.size() == 1u);
}
