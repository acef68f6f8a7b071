#pragma once

#include "JXSoftTypes.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class JXSoftRec;
struct TClipInfo;

// The answers of the paste-conflict questions, kept for the paste that follows.
class JXItemPasteResolution {
public:
  virtual ~JXItemPasteResolution() = default;
  // Asks about every kept conflict: 1 lets the paste go on, 2 when a question was cancelled.
  virtual int Resolve() = 0;
};

// What the item records, pickers, editors and the application-file list ask of
// the session controller about the active application, its items and the item
// clipboard. Until a provider answers there is no active application: no item
// can be made, every check refuses and the clipboards are empty.
class JXItemServices {
public:
  virtual ~JXItemServices() = default;

  // The active application's record (22004), or null.
  virtual JXSoftRec* GetActiveUserAppRecord() { return nullptr; }

  // A new voice or fax item record of the active application with the smallest
  // free ID; the caller owns it. Null without an active application.
  virtual JXSoftRec* NewVoiceItem() { return nullptr; }
  virtual JXSoftRec* NewFaxItem() { return nullptr; }
  // nameFree: the model knows no symbol of that name; idFree: no item of the
  // active application has the ID. Answers both together.
  virtual int CheckNewVoiceItem(const char* name, int id, int& nameFree, int& idFree) {
    nameFree = idFree = 0;
    return 0;
  }
  virtual int CheckNewFaxItem(const char* name, int id, int& nameFree, int& idFree) {
    nameFree = idFree = 0;
    return 0;
  }
  // The same checks on an item record's name and ID.
  virtual int CheckVoiceItemRecord(JXSoftRec* pItem, int& nameFree, int& idFree);
  virtual int CheckFaxItemRecord(JXSoftRec* pItem, int& nameFree, int& idFree);

  // Adds or deletes the item's media record on the server; 0 when done. The
  // failure is reported by the session controller.
  virtual int AddVoiceItem(JXSoftRec* pItem) { return 1; }
  virtual int DeleteVoiceItem(JXSoftRec* pItem) { return 1; }
  virtual int AddFaxItem(JXSoftRec* pItem) { return 1; }
  virtual int DeleteFaxItem(JXSoftRec* pItem) { return 1; }

  // The item clipboard.
  virtual int CopyVoiceItemToClipboard(JXSoftRec* pItem, int clearFirst, int resetInUse) { return 0; }
  virtual int CopyFaxItemToClipboard(JXSoftRec* pItem, int clearFirst, int resetInUse) { return 0; }
  virtual bool IsVoiceItemClipboardEmpty() { return true; }
  virtual bool IsFaxItemClipboardEmpty() { return true; }
  virtual bool IsBlockClipboardEmpty() { return true; }
  virtual bool IsClipboardFromActiveApp() { return false; }
  // The model's name conflicts of a paste from the item clipboard into
  // conflicts (the model owns the records); their number.
  virtual int32_t GetItemNameConflicts(std::vector<TClipInfo*>& conflicts);
  // The resolution of a paste's name conflicts (count entries of list), owned
  // by the caller; null when it cannot be had.
  virtual JXItemPasteResolution* CreatePasteResolution(TClipInfo** list, int32_t count) { return nullptr; }
  // 0 when pasted, -1 when nothing was copied, 1 when a server copy failed (reported).
  virtual int PasteVoiceItems(JXItemPasteResolution* pResolution) { return -1; }
  virtual int PasteFaxItems(JXItemPasteResolution* pResolution) { return -1; }

  // The application lists of the file dialogs: rebuilt from the server, and
  // the next batch of rows inserted at the row index of payload.
  virtual void RefreshDataSource(unsigned short dataSourceId) {}
  virtual void AppendDataSource(unsigned short dataSourceId, void* payload) {}
};
