#include "RecordsTestSupport.h"

#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftObj.h>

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
  JXRecArray fresh(JXFieldValue(fieldId, this).GetRecArray());
  fresh.Commit();
}

JXSoftRecDataLink* TestApplication::CreateDataItem(RecordTypeId recordTypeId) {
  return new TestDataItem(recordTypeId, this);
}

void RecordsTest::SetUp() {
  m_pPreviousApp = JXSoftObj::GetApplication();
  JXSoftObj::SetApplication(&app);
  m_pPreviousHandler = GetFaultHandler();
  SetFaultHandler(&faults);
}

void RecordsTest::TearDown() {
  SetFaultHandler(m_pPreviousHandler);
  JXSoftObj::SetApplication(m_pPreviousApp);
}
