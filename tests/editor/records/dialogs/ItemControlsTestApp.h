#pragma once

// The session controller double of the item pickers, item editors and
// application-file lists: an active application whose voice and fax items
// are the data sources, names the model "knows", and an item clipboard.

#include "DialogTestSupport.h"

#include <JXItemServices.h>

#include <set>
#include <string>
#include <vector>

class ItemControlsApp : public TestApplication {
public:
  JXSoftRec* GetActiveUserAppRecord() override { return application; }
  bool GetDataSource(unsigned short dataSourceId, JXFieldValue& value) override;
  JXSoftRec* NewVoiceItem() override;
  JXSoftRec* NewFaxItem() override;
  int CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) override;
  int CheckNewFaxItem(const char* name, int id, int& nameFree, int& idFree) override;

  int CopyVoiceItemToClipboard(JXSoftRec* pItem, int clearFirst, int resetInUse) override;
  int CopyFaxItemToClipboard(JXSoftRec* pItem, int clearFirst, int resetInUse) override;
  bool IsVoiceItemClipboardEmpty() override { return !voiceCopied; }
  bool IsFaxItemClipboardEmpty() override { return !faxCopied; }
  bool IsBlockClipboardEmpty() override { return !blocksCopied; }
  bool IsClipboardFromActiveApp() override { return fromActiveApp; }
  int32_t GetItemNameConflicts(std::vector<TClipInfo*>& list) override {
    list.assign(static_cast<size_t>(conflicts), nullptr);
    return conflicts;
  }
  JXItemPasteResolution* CreatePasteResolution(TClipInfo** list, int32_t count) override;
  int PasteVoiceItems(JXItemPasteResolution* pResolution) override;
  int PasteFaxItems(JXItemPasteResolution* pResolution) override { return PasteVoiceItems(pResolution); }

  void RefreshDataSource(unsigned short dataSourceId) override { refreshed.push_back(dataSourceId); }
  void AppendDataSource(unsigned short dataSourceId, void* payload) override;

  // The stored items of the application, as its document keeps them.
  JXSoftRec* AddItem(bool voice, const char* name, int16_t id, bool inUse = false);
  int ItemCount(bool voice);
  JXSoftRec* StoredItem(bool voice, int i);

  JXSoftRec* application = nullptr;
  // Names the model knows besides the items.
  std::set<std::string> symbols;
  bool voiceCopied = false;
  bool faxCopied = false;
  bool blocksCopied = false;
  bool fromActiveApp = false;
  std::vector<std::string> copies;
  int conflicts = 0;
  int resolveAnswer = 1;
  int resolutions = 0;
  int pastes = 0;
  // Items the paste adds: name and ID.
  std::vector<std::pair<std::string, int16_t>> pasted;
  std::vector<unsigned short> refreshed;
  std::vector<void*> appended;
};

// The texts of a list view's column, top to bottom, and the row of a name in column 0.
std::vector<std::string> ListColumn(HWND hList, int column);
int ListRowOf(HWND hList, const char* name);

// The dialogs fixture with the double registered over an application record.
class ItemControlsTest : public DialogsTest {
protected:
  void SetUp() override;
  void TearDown() override;

  ItemControlsApp items;
  RecordPtr application;
};
