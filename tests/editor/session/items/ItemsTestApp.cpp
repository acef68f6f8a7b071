/*
 * Supplies the test application's record creation and name and ID check, and installs that
 * application, a fault handler and an editing program around each test.
 */
#include "ItemsTestApp.h"

#include <JXItemRecords.h>
#include <JXSoftObj.h>

#include <algorithm>

JXSoftRecDataLink* ItemsTestApp::CreateDataItem(RecordTypeId recordTypeId) { return JXCreateItemRecord(recordTypeId); }

int ItemsTestApp::CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) {
  nameFree = vokFindSymbol(name) == nullptr ? 1 : 0;
  // Both results are set even when the name is taken, so the caller can tell which check failed.
  idFree = std::find(usedIds.begin(), usedIds.end(), id) == usedIds.end() ? 1 : 0;
  return nameFree && idFree;
}

void ItemsTest::SetUp() {
  m_pPreviousApp = JXSoftObj::GetApplication();
  JXSoftObj::SetApplication(&app);
  m_pPreviousHandler = GetFaultHandler();
  SetFaultHandler(&faults);
  program = vokAddProgram(nullptr, vok::kProgramForEditing);
  ASSERT_NE(program, nullptr);
}

void ItemsTest::TearDown() {
  // GoogleTest runs TearDown even after a failed assertion in SetUp, so the program may be null
  // here.
  if (program)
    vokRemoveProgram(program);
  SetFaultHandler(m_pPreviousHandler);
  JXSoftObj::SetApplication(m_pPreviousApp);
}
