#pragma once

// Doubles of the session controller and its data items, and the fixture that
// registers them, for the tests of the records.

#include <JXFaultHandler.h>
#include <JXSoftRecDataLink.h>
#include <JXWinAppServices.h>
#include <TestSeams.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TestApplication;

// A server data item whose model symbol the test decides about. Its
// record-set fields commit their record arrays when stored, as the real data
// items do.
class TestDataItem : public JXSoftRecDataLink {
public:
  TestDataItem(RecordTypeId recordTypeId, TestApplication* pApp);
  int AddSymbol() override;
  int DeleteSymbol() override;
  void StoreField(FieldId fieldId) override;

  // The fields written into cells so far.
  int storedFields = 0;

private:
  TestApplication* m_pApp;
};

class TestApplication : public JXWinAppServices {
public:
  HINSTANCE GetInstanceHandle() const override { return instance; }
  bool IsStandalone() const override { return standalone; }
  unsigned short GetMinPasswordLength() override {
    ++minPasswordLengthAsked;
    return minPasswordLength;
  }

  int RecordVoiceItem(JXSoftRec* pRecord) override { return Run("RecordVoiceItem", pRecord); }
  int ImportVoiceItem(JXSoftRec* pRecord) override { return Run("ImportVoiceItem", pRecord); }
  int ImportFaxItem(JXSoftRec* pRecord) override { return Run("ImportFaxItem", pRecord); }
  int RecordVoiceForFaxItem(JXSoftRec* pRecord) override { return Run("RecordVoiceForFaxItem", pRecord); }
  int ImportVoiceForFaxItem(JXSoftRec* pRecord) override { return Run("ImportVoiceForFaxItem", pRecord); }
  int RecordSpokenName(JXSoftRec* pRecord) override { return Run("RecordSpokenName", pRecord); }
  int ImportSpokenName(JXSoftRec* pRecord) override { return Run("ImportSpokenName", pRecord); }
  int RemoveFaxItemOnServer(JXSoftRec* pRecord) override { return Run("RemoveFaxItemOnServer", pRecord); }

  JXSoftRecDataLink* CreateDataItem(RecordTypeId recordTypeId) override;

  void ShowHelp(int helpId) override { helpIds.push_back(helpId); }
  void AttachView(HWND hWnd) override { attachedView = hWnd; }
  void DetachView(HWND hWnd) override {
    if (attachedView == hWnd)
      attachedView = nullptr;
  }
  bool HasAttachedView() const override { return attachedView != nullptr; }
  bool IsFillingDataSource(HWND hWnd) const override { return filling && hWnd == attachedView; }
  // The data sources are the record-set fields of dataSources, when a test gives one.
  bool GetDataSource(unsigned short dataSourceId, JXFieldValue& value) override;

  HINSTANCE instance = GetModuleHandleA(nullptr);
  bool standalone = false;
  unsigned short minPasswordLength = 0;
  int minPasswordLengthAsked = 0;
  int commandResult = 0;
  std::vector<std::string> commands;
  JXSoftRec* lastContext = nullptr;
  std::vector<int> helpIds;
  HWND attachedView = nullptr;
  bool filling = false;
  JXSoftRec* dataSources = nullptr;

  int addSymbolAnswer = 1;
  int deleteSymbolAnswer = 1;
  int addSymbolCalls = 0;
  int deleteSymbolCalls = 0;

private:
  int Run(const char* name, JXSoftRec* pRecord) {
    commands.push_back(name);
    lastContext = pRecord;
    return commandResult;
  }
};

// Holds one reference to a loaded definition and gives it back at the end.
template <typename Def> class DefinitionRef {
public:
  explicit DefinitionRef(unsigned short id) : m_pDef(Def::GetDef(id)) {}
  ~DefinitionRef() {
    if (m_pDef && m_pDef->Release() == 0)
      delete m_pDef;
  }
  DefinitionRef(const DefinitionRef&) = delete;
  DefinitionRef& operator=(const DefinitionRef&) = delete;
  Def* operator->() const { return m_pDef; }
  Def* get() const { return m_pDef; }

private:
  Def* m_pDef;
};

// Registers the application double and a fault handler for every test.
class RecordsTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  TestApplication app;
  JXFaultHandlerObj faults;

private:
  JXWinAppServices* m_pPreviousApp = nullptr;
  JXFaultHandlerObj* m_pPreviousHandler = nullptr;
};
