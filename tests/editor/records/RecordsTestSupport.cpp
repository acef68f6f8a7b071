/*
 * Implements the test doubles and their registration. Data items report symbol calls to the
 * application double and answer as the test decides; the fixture puts that application and a fault
 * handler in place and restores the previous ones afterwards.
 */
#include "RecordsTestSupport.h"

#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftObj.h>
#include <definition_tokens.h>
#include <records_ids.h>

TestDataItem::TestDataItem(RecordTypeId recordTypeId, TestApplication* pApp)
    : JXSoftRecDataLink(recordTypeId), m_pApp(pApp) {}

int TestDataItem::AddSymbol() {
  ++m_pApp->addSymbolCalls;
  return m_pApp->addSymbolAnswer;
}

int TestDataItem::DeleteSymbol() {
  ++m_pApp->deleteSymbolCalls;
  return m_pApp->deleteSymbolAnswer;
}

void TestDataItem::StoreField(FieldId fieldId) {
  ++storedFields;
  if (GetMemRepresentation(fieldId) != SDM_OBARRAY) {
    JXSoftRecDataLink::StoreField(fieldId);
    return;
  }
  // A commit is accepted only from a fresh child over a root, so a new array is laid over the
  // field's own one instead of committing that one directly.
  JXRecArray fresh(JXFieldValue(fieldId, this).GetRecArray());
  fresh.Commit();
}

JXSoftRecDataLink* TestApplication::CreateDataItem(RecordTypeId recordTypeId) {
  return new TestDataItem(recordTypeId, this);
}

bool TestApplication::GetDataSource(unsigned short dataSourceId, JXFieldValue& value) {
  if (!dataSources)
    return false;
  FieldId fieldId = 0;
  switch (dataSourceId) {
  case SD_SOURCE_PROMPTS:
    fieldId = FLD_SERVER_PROMPTS;
    break;
  case SD_SOURCE_RESPERM_LISTS:
    fieldId = FLD_SERVER_RESPERM_LISTS;
    break;
  case SD_SOURCE_LANGUAGES:
    fieldId = FLD_SERVER_LANGUAGES;
    break;
  case SD_SOURCE_VOLUMES:
    fieldId = FLD_SERVER_VOLUMES;
    break;
  default:
    // This whole range of source ids shares one list of applications.
    if (dataSourceId >= SD_SOURCE_APPS_NEW && dataSourceId <= SD_SOURCE_APPS_LOCKS)
      fieldId = FLD_SERVER_APPLICATIONS;
  }
  // Zero means that no field was chosen; the caller's value is then left untouched.
  if (!fieldId)
    return false;
  value = JXFieldValue(fieldId, dataSources);
  return true;
}

void RecordsTest::SetUp() {
  m_pPreviousApp = JXSoftObj::GetApplication();
  JXSoftObj::SetApplication(&app);
  m_pPreviousHandler = GetFaultHandler();
  SetFaultHandler(&faults);
}

void RecordsTest::TearDown() {
  // Undone in the reverse order of SetUp.
  SetFaultHandler(m_pPreviousHandler);
  JXSoftObj::SetApplication(m_pPreviousApp);
}
