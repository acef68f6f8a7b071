/*
 * Provides the ground for tests of block settings: a diagram fixture with an application and a
 * fault handler of its own, and a double for the item services. The double installs itself when
 * constructed, answers questions from sets that a test can change, and records copies, references
 * and server questions. Tests write settings through RecordOf and check them with ModelText and
 * ModelNumber, which bypass the records.
 */
#pragma once

// A program with its main page, the records' application double and fault
// handler, and a session double that counts the item references.

#include <DiagramTestKit.h>
#include <JXSoftRecPBV.h>
#include <PowerBlockItemServices.h>
#include <RecordsTestSupport.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ItemServicesDouble : public PowerBlockItemServices {
public:
  ItemServicesDouble();
  ~ItemServicesDouble() override;
  // The object is registered by its address and restores its predecessor when destroyed, so a copy
  // would restore it a second time.
  ItemServicesDouble(const ItemServicesDouble&) = delete;
  ItemServicesDouble& operator=(const ItemServicesDouble&) = delete;

  // Copies are logged in call order as kind and ID, for example "voice 7".
  void CopyVoiceItemByID(int16_t id) override { copied.push_back("voice " + std::to_string(id)); }
  void CopyFaxItemByID(int16_t id) override { copied.push_back("fax " + std::to_string(id)); }
  void CopyResPermListToClipboard(int32_t id) override { copied.push_back("list " + std::to_string(id)); }
  // A count starts at 0 on first use and falls below 0 if more is released than was added.
  void AddVoiceItemReference(int16_t id) override { ++voiceRefs[id]; }
  void ReleaseVoiceItemReference(int16_t id) override { --voiceRefs[id]; }
  void AddFaxItemReference(int16_t id) override { ++faxRefs[id]; }
  void ReleaseFaxItemReference(int16_t id) override { --faxRefs[id]; }
  void AddResPermReference(int32_t id) override { ++listRefs[id]; }
  void ReleaseResPermReference(int32_t id) override { --listRefs[id]; }
  bool IsPowerBlockTypeUnavailable(int32_t type) override {
    ++serverAsked;
    return unavailable.count(type) != 0;
  }
  bool FindResPermList(int32_t id) override {
    ++serverAsked;
    return knownLists.count(id) != 0;
  }
  bool FindLanguage(int16_t id) override {
    ++serverAsked;
    return knownLanguages.count(id) != 0;
  }

  std::map<int, int> voiceRefs, faxRefs, listRefs;
  std::vector<std::string> copied;
  std::set<int32_t> unavailable;
  // The IDs that are found at the start; a test erases one to stand for an item the server no
  // longer has.
  std::set<int32_t> knownLists{1, 2, 3};
  std::set<int16_t> knownLanguages{0, 1, 2};
  // What the session would ask the server's lists and features.
  int serverAsked = 0;

private:
  PowerBlockItemServices* m_previous;
};

class PowerBlockRecordsTest : public DiagramTest {
protected:
  PowerBlockRecordsTest();
  ~PowerBlockRecordsTest() override;

  std::unique_ptr<JXSoftRecPBV> RecordOf(PowerBlock& block);
  // The model's text of a block's symbol, "(none)" without a buffer.
  static std::string ModelText(PowerBlock& block, const char* symbol);
  // Reads four bytes if wide, otherwise two, and gives -99999 without a buffer, a number no
  // two-byte cell can hold.
  static int32_t ModelNumber(PowerBlock& block, const char* symbol, bool wide);

  TestApplication app;
  JXFaultHandlerObj faults;
  ItemServicesDouble items;

private:
  // What was installed before the test, put back by the destructor.
  JXWinAppServices* m_previousApp;
  JXFaultHandlerObj* m_previousHandler;
};
