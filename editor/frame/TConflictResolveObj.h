#pragma once

#include <BlockSettings.h>
#include <JXObArray.h>
#include <JXObject.h>
#include <vok/VokRecords.h>

#include <cstdint>
#include <string>
#include <vector>

// What the resolver asks of the session about items: the active
// application's items and the item clipboard's.
class ConflictItemQueries {
public:
  virtual ~ConflictItemQueries() = default;
  // JXWinApp::IsClipboardFromActiveApp.
  virtual bool IsClipboardFromActiveApp() { return false; }
  // JXWinApp::IsVoiceItemIDInUse and IsFaxItemIDInUse (media 0 and 3).
  virtual bool IsItemIdInUse(int32_t media, int32_t id) { return false; }
  // JXWinApp::FindItem in the clipboard application: by name (any media) or by media and ID.
  virtual bool ClipboardHasItemNamed(const char* name) { return false; }
  virtual bool ClipboardHasItemId(int32_t media, int32_t id) { return false; }
};

// The questions of one clash: the two dialogs of the conflict templates.
class ConflictQuestions {
public:
  virtual ~ConflictQuestions() = default;
  // 1 OK, 2 Cancel; applyToAll set by the dialog's "... All" button.
  virtual int AskIdenticalItem(int index, TClipInfo& clip, bool& applyToAll, bool& replaceAll) = 0;
  virtual int AskClash(int index, TClipInfo& clip, bool& applyToAll) = 0;
};

// The decisions on the name and ID clashes of a paste, one clash after the other.
class TConflictResolveObj {
public:
  static constexpr int kGoOn = 1;
  static constexpr int kCancelled = 2;
  static constexpr int32_t kMediaVoice = 0;
  static constexpr int32_t kMediaFax = 3;
  static constexpr int32_t kFirstId = 1;
  static constexpr int32_t kLastId = 3000;
  static constexpr std::size_t kMaxDefaultName = 30;
  static constexpr std::size_t kMaxSuffixDigits = 9;
  // Free names are looked for this far: a program holds far fewer names.
  static constexpr int32_t kMaxNameTries = 100000;

  TConflictResolveObj(TClipInfo** clips, int32_t count, ConflictItemQueries& items);
  ~TConflictResolveObj();
  TConflictResolveObj(const TConflictResolveObj&) = delete;
  TConflictResolveObj& operator=(const TConflictResolveObj&) = delete;

  int GetCount() const { return m_pClipInfoArray->GetSize(); }
  void Add(TClipInfo* clip);
  TClipInfo* GetAt(int index) const;

  // Without questions every clash takes its defaults.
  int Resolve(ConflictQuestions* questions);

  bool IsNameFree(const char* name, bool withClipboard, int32_t media) const;
  bool IsNameAvailable(const char* name, int32_t media) const;
  bool CanUseId(int32_t media, int32_t id, bool withClipboard) const;
  bool IsIdFree(int32_t media, int32_t id) const;
  bool IsIdenticalItem(const TClipInfo& clip) const;
  void MakeDefaultName(TClipInfo& clip);
  void MakeDefaultId(TClipInfo& clip);
  // The items that are pasted under a new ID, old and new.
  std::vector<::ItemRenumbering> ItemRenumbering() const;

private:
  struct Entry : JXObject {
    explicit Entry(TClipInfo* c) : clip(c) {}
    TClipInfo* clip;
  };
  static bool IsItem(int32_t media) { return media == kMediaVoice || media == kMediaFax; }

  JXObArray* m_pClipInfoArray;
  int m_current = 0;
  ConflictItemQueries& m_items;
};
