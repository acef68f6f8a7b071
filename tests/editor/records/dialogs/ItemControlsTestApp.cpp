/*
 * Plays the part of the application's item services for dialogs under test. The voice and fax
 * items live in list fields of one application record, so the data sources, the new-item functions
 * and the checks all work on the same lists. Copying and pasting use no real clipboard: they log
 * calls and set flags that tests compare, while members such as pasted and resolveAnswer script
 * the outcome. The fixture sets the record before it registers the double, and registers the base
 * application again before it deletes the items.
 */
#include "ItemControlsTestApp.h"

#include <JXFieldValue.h>
#include <JXObArray.h>
#include <JXRecArray.h>
#include <JXSoftObj.h>
#include <JXSoftRec.h>
#include <items_ids.h>
#include <records_ids.h>

#include <commctrl.h>

#include <algorithm>

namespace {

FieldId ItemsField(bool voice) { return voice ? FLD_APP_VOICE_ITEMS : FLD_APP_FAX_ITEMS; }

// Answers at once instead of asking anyone, and counts how often it was asked. It reads
// resolveAnswer when Resolve runs, so a test can still change the answer after creation. It holds
// a reference and must not outlive the app.
class ScriptedResolution : public JXItemPasteResolution {
public:
  explicit ScriptedResolution(ItemControlsApp& app) : m_app(app) {}
  int Resolve() override {
    ++m_app.resolutions;
    return m_app.resolveAnswer;
  }

private:
  ItemControlsApp& m_app;
};

} // namespace

static JXObArray* StoredList(JXSoftRec* pApplication, bool voice) {
  return static_cast<JXObArray*>(pApplication->GetFieldAddress(ItemsField(voice)));
}

// The value is bound to the list field of the application record, so readers see items added later
// too. Without an application the two item sources report false; other sources go to the base
// class.
bool ItemControlsApp::GetDataSource(unsigned short dataSourceId, JXFieldValue& value) {
  if (dataSourceId == SD_SOURCE_VOICE_ITEMS || dataSourceId == SD_SOURCE_FAX_ITEMS) {
    if (!application)
      return false;
    value = JXFieldValue(ItemsField(dataSourceId == SD_SOURCE_VOICE_ITEMS), application);
    return true;
  }
  return TestApplication::GetDataSource(dataSourceId, value);
}

// Writes straight into the fields' memory, so each cast must match the field's type: CString for
// the name, 16 bits for the ID, 32 bits for the in-use flag. The application must be set first.
// The list holds the item until the fixture's TearDown deletes it, so callers must not delete it.
JXSoftRec* ItemControlsApp::AddItem(bool voice, const char* name, int16_t id, bool inUse) {
  JXSoftRec* pItem = CreateDataItem(voice ? REC_VOICE_ITEM : REC_FAX_ITEM);
  *static_cast<CString*>(pItem->GetFieldAddress(voice ? FLD_VOICE_NAME : FLD_FAX_NAME)) = name;
  *static_cast<int16_t*>(pItem->GetFieldAddress(voice ? FLD_VOICE_ID : FLD_FAX_ID)) = id;
  *static_cast<int32_t*>(pItem->GetFieldAddress(voice ? FLD_VOICE_IN_USE : FLD_FAX_IN_USE)) = inUse ? 1 : 0;
  StoredList(application, voice)->Add(pItem);
  return pItem;
}

int ItemControlsApp::ItemCount(bool voice) { return StoredList(application, voice)->GetSize(); }

JXSoftRec* ItemControlsApp::StoredItem(bool voice, int i) {
  return static_cast<JXSoftRec*>(StoredList(application, voice)->GetAt(i));
}

namespace {

// Takes the lowest free ID from 1 up among the stored items of the same kind: with 1, 2 and 4
// stored, the new item gets 3. The item is not added to the list, so a second call before it is
// stored gives the same ID.
JXSoftRec* NewItem(ItemControlsApp& app, bool voice) {
  std::vector<int> ids;
  for (int i = 0; i < app.ItemCount(voice); ++i)
    ids.push_back(JXFieldValue(voice ? FLD_VOICE_ID : FLD_FAX_ID, app.StoredItem(voice, i)).GetInt16());
  int16_t id = 1;
  while (std::find(ids.begin(), ids.end(), id) != ids.end())
    ++id;
  JXSoftRec* pItem = JXSoftRec::CreateRecord(voice ? REC_VOICE_ITEM : REC_FAX_ITEM, 0);
  JXFieldValue(voice ? FLD_VOICE_ID : FLD_FAX_ID, pItem).SetInt16(id);
  pItem->Commit();
  return pItem;
}

// Sets both results on each call and returns 1 only if both are free. With "Welcome", 7 stored,
// asking for "Welcome", 4 gives nameFree 0, idFree 1 and returns 0. IDs are compared within one
// kind, so a voice and a fax item may share a number; names are also looked up in symbols.
int Check(ItemControlsApp& app, bool voice, const char* name, int id, int& nameFree, int& idFree) {
  nameFree = app.symbols.count(name) ? 0 : 1;
  idFree = 1;
  // Runs to the end even after a match, because the name and the ID may be taken by two different
  // items.
  for (int i = 0; i < app.ItemCount(voice); ++i) {
    JXSoftRec* pItem = app.StoredItem(voice, i);
    if (JXFieldValue(voice ? FLD_VOICE_NAME : FLD_FAX_NAME, pItem).GetText() == name)
      nameFree = 0;
    if (JXFieldValue(voice ? FLD_VOICE_ID : FLD_FAX_ID, pItem).GetInt16() == id)
      idFree = 0;
  }
  return nameFree && idFree;
}

} // namespace

JXSoftRec* ItemControlsApp::NewVoiceItem() { return NewItem(*this, true); }
JXSoftRec* ItemControlsApp::NewFaxItem() { return NewItem(*this, false); }

int ItemControlsApp::CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) {
  return Check(*this, true, name, id, nameFree, idFree);
}

int ItemControlsApp::CheckNewFaxItem(const char* name, int id, int& nameFree, int& idFree) {
  return Check(*this, false, name, id, nameFree, idFree);
}

// Logs the name, with " reset" added when the in-use mark is to be cleared. Copying "A" with
// clearFirst set and then "B" with only resetInUse set leaves "A" and "B reset" in copies.
int ItemControlsApp::CopyVoiceItemToClipboard(JXSoftRec* pItem, int clearFirst, int resetInUse) {
  if (clearFirst)
    copies.clear();
  copies.push_back(std::string(JXFieldValue(FLD_VOICE_NAME, pItem).GetText()) + (resetInUse ? " reset" : ""));
  voiceCopied = true;
  fromActiveApp = true;
  return 0;
}

// Shares the copies log with the voice items, so clearFirst empties the entries of both kinds.
int ItemControlsApp::CopyFaxItemToClipboard(JXSoftRec* pItem, int clearFirst, int resetInUse) {
  if (clearFirst)
    copies.clear();
  copies.push_back(std::string(JXFieldValue(FLD_FAX_NAME, pItem).GetText()) + (resetInUse ? " reset" : ""));
  faxCopied = true;
  fromActiveApp = true;
  return 0;
}

JXItemPasteResolution* ItemControlsApp::CreatePasteResolution(TClipInfo**, int32_t) {
  return new ScriptedResolution(*this);
}

// Leaves the resolution unused; what is added depends on pasted alone. That list is not emptied,
// so a second paste adds the same entries again.
int ItemControlsApp::PasteVoiceItems(JXItemPasteResolution*) {
  ++pastes;
  for (const auto& item : pasted)
    AddItem(true, item.first.c_str(), item.second);
  return 0;
}

void ItemControlsApp::AppendDataSource(unsigned short dataSourceId, void* payload) { appended.push_back(payload); }

void ItemControlsTest::SetUp() {
  DialogsTest::SetUp();
  application = RecordPtr(new TestDataItem(REC_FILE_PROPERTIES, &items));
  // Filled in before the double is registered, so that it has its application and server lists
  // from the first call on.
  items.application = application.get();
  items.dataSources = serverLists.get();
  JXSoftObj::SetApplication(&items);
}

void ItemControlsTest::TearDown() {
  // The base application takes over first, so that the double is no longer registered while its
  // items and record are being deleted.
  JXSoftObj::SetApplication(&app);
  for (bool voice : {true, false}) {
    JXObArray* pList = StoredList(application.get(), voice);
    for (int i = 0; i < pList->GetSize(); ++i)
      delete pList->GetAt(i);
    // Empties the list of the pointers just deleted, so the application record is destroyed
    // without stale entries. An empty list is skipped.
    if (pList->GetSize() > 0)
      pList->RemoveAt(0, pList->GetSize());
  }
  application.reset();
  DialogsTest::TearDown();
}

std::vector<std::string> ListColumn(HWND hList, int column) {
  std::vector<std::string> texts;
  for (int i = 0; i < ListView_GetItemCount(hList); ++i) {
    // Holds 127 characters and the terminator; longer texts are cut. It is cleared for each row,
    // so an empty cell reads as an empty string.
    char text[128] = {};
    ListView_GetItemText(hList, i, column, text, sizeof text);
    texts.push_back(text);
  }
  return texts;
}

// Gives the first row whose text matches exactly, or -1 if there is none; with duplicate names the
// upper one wins.
int ListRowOf(HWND hList, const char* name) {
  const std::vector<std::string> names = ListColumn(hList, 0);
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name)
      return static_cast<int>(i);
  return -1;
}
