#pragma once

// A session controller double for the item records: the name check asks the
// real model library, the ID check and the server answer what the test says.

#include <JXFaultHandler.h>
#include <JXWinAppServices.h>
#include <vok/VokApi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ItemsTestApp : public JXWinAppServices {
public:
  HINSTANCE GetInstanceHandle() const override { return GetModuleHandleA(nullptr); }
  bool IsStandalone() const override { return true; }
  unsigned short GetMinPasswordLength() override { return 0; }
  int RecordVoiceItem(JXSoftRec*) override { return -1; }
  int ImportVoiceItem(JXSoftRec*) override { return -1; }
  int ImportFaxItem(JXSoftRec*) override { return -1; }
  int RecordVoiceForFaxItem(JXSoftRec*) override { return -1; }
  int ImportVoiceForFaxItem(JXSoftRec*) override { return -1; }
  int RecordSpokenName(JXSoftRec*) override { return -1; }
  int ImportSpokenName(JXSoftRec*) override { return -1; }
  int RemoveFaxItemOnServer(JXSoftRec*) override { return -1; }
  JXSoftRecDataLink* CreateDataItem(RecordTypeId recordTypeId) override;

  int CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) override;
  int CheckNewFaxItem(const char* name, int id, int& nameFree, int& idFree) override {
    return CheckNewVoiceItem(name, id, nameFree, idFree);
  }
  int AddVoiceItem(JXSoftRec*) override { return Server("add voice"); }
  int DeleteVoiceItem(JXSoftRec*) override { return Server("delete voice"); }
  int AddFaxItem(JXSoftRec*) override { return Server("add fax"); }
  int DeleteFaxItem(JXSoftRec*) override { return Server("delete fax"); }

  std::vector<int> usedIds;
  int serverAnswer = 0;
  std::vector<std::string> serverCalls;

private:
  int Server(const char* call) {
    serverCalls.push_back(call);
    return serverAnswer;
  }
};

// Registers the double and a fault handler, and gives the model an active program.
class ItemsTest : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  ItemsTestApp app;
  JXFaultHandlerObj faults;
  vokHandleType program = nullptr;

private:
  JXWinAppServices* m_pPreviousApp = nullptr;
  JXFaultHandlerObj* m_pPreviousHandler = nullptr;
};
