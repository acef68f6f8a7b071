/*
 * Settles name and ID clashes for a list of clips that are about to be pasted. The constructor
 * resets the decisions and picks the clips that need one; Resolve then walks them in order,
 * proposes defaults and lets the optional questions change them. The checks look at the program's
 * symbols, the session's items and the clips before m_current, so each decision respects the ones
 * made earlier. ItemRenumbering reads the outcome and therefore belongs after Resolve.
 */
#include "TConflictResolveObj.h"

#include <JXArgList.h>
#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <frame_ids.h>
#include <vok/VokApi.h>
#include <vok/VokSymbolData.h>

#include <cstring>

namespace {

constexpr const char* kConflictSource = "src\\jxui\\src\\jxcpycon";
constexpr const char* kEndBlockName = "End";
constexpr int16_t kBlockKind = 1;

bool SameText(const char* a, const char* b) { return lstrcmpA(a ? a : "", b ? b : "") == 0; }

void CopyName(char* target, const std::string& name) {
  // The whole buffer is zeroed and its last byte never written, so a name that is too long is cut
  // but still terminated.
  std::memset(target, 0, TClipInfo::kNameSize);
  std::strncpy(target, name.c_str(), TClipInfo::kNameSize - 1);
}

// A voice item and a fax item may share a name and an id: the symbol's data
// record tells which one it is.
int32_t ItemMedia(const Symbol& symbol) {
  const auto* data = static_cast<const ItemRC*>(symbol.Variable);
  return data != nullptr && data->Kind == vok::kItemKindFax ? vok::kItemKindFax : vok::kItemKindVoice;
}

} // namespace

TConflictResolveObj::TConflictResolveObj(TClipInfo** clips, int32_t count, ConflictItemQueries& items)
    : m_pClipInfoArray(new JXObArray), m_items(items) {
  // Asked once before the loop, so the same answer holds for every clip of the paste.
  const bool fromActive = m_items.IsClipboardFromActiveApp();
  for (int32_t i = 0; clips != nullptr && i < count; ++i) {
    TClipInfo* clip = clips[i];
    if (clip == nullptr)
      continue;
    // The flags are reset even on clips that are then left out of the list, so no old decision
    // survives on them.
    clip->Skip = 0;
    clip->Replace = 0;
    // Items copied within one application need no decision.
    if (IsItem(clip->Media) && fromActive)
      continue;
    Add(clip);
  }
}

TConflictResolveObj::~TConflictResolveObj() {
  // Only the Entry wrappers are deleted here; the clips themselves stay with the caller.
  for (int i = 0; i < m_pClipInfoArray->GetSize(); ++i)
    delete m_pClipInfoArray->GetAt(i);
  delete m_pClipInfoArray;
}

void TConflictResolveObj::Add(TClipInfo* clip) { m_pClipInfoArray->Add(new Entry(clip)); }

TClipInfo* TConflictResolveObj::GetAt(int index) const {
  JX_ASSERT(index >= 0 && index < m_pClipInfoArray->GetSize());
  if (index < 0 || index >= m_pClipInfoArray->GetSize())
    return nullptr;
  return static_cast<Entry*>(m_pClipInfoArray->GetAt(index))->clip;
}

bool TConflictResolveObj::IsNameFree(const char* name, bool withClipboard, int32_t media) const {
  if (vokFindSymbol(name) != nullptr)
    return false;
  // A block's name is free only where no block of the page has it.
  if (!IsItem(media) && vokFindPowerBlock(name, 0, 0) != nullptr)
    return false;
  // Only clips before m_current count, because later ones have no decided name yet. Clips without
  // a clash are compared by NewName too, so that field must be filled before Resolve.
  for (int i = 0; i < m_current && i < GetCount(); ++i)
    if (SameText(GetAt(i)->NewName, name))
      return false;
  return !(withClipboard && m_items.ClipboardHasItemNamed(name));
}

bool TConflictResolveObj::IsNameAvailable(const char* name, int32_t media) const {
  // This check goes beyond IsNameFree and is not applied when default names are generated.
  if (vokIsNameInUse(name) == 1)
    return false;
  return IsNameFree(name, false, media);
}

bool TConflictResolveObj::CanUseId(int32_t media, int32_t id, bool withClipboard) const {
  if (IsItem(media) && m_items.IsItemIdInUse(media, id))
    return false;
  // IDs are compared within one medium: a voice item and a fax item may both have ID 7.
  for (int i = 0; i < m_current && i < GetCount(); ++i)
    if (GetAt(i)->NewId == id && GetAt(i)->Media == media)
      return false;
  return !(withClipboard && IsItem(media) && m_items.ClipboardHasItemId(media, id));
}

bool TConflictResolveObj::IsIdFree(int32_t media, int32_t id) const {
  return id >= kFirstId && id <= kLastId && CanUseId(media, id, false);
}

bool TConflictResolveObj::IsIdenticalItem(const TClipInfo& clip) const {
  // An earlier clip counts as well as an existing symbol, so the same item occurring twice in one
  // paste is identical the second time.
  for (int i = 0; i < m_current && i < GetCount(); ++i) {
    const TClipInfo* earlier = GetAt(i);
    if (earlier->Media == clip.Media && earlier->NewId == clip.SourceId && SameText(earlier->NewName, clip.Name))
      return true;
  }
  const Symbol* symbol = vokFindSymbol(clip.Name);
  return IsItem(clip.Media) && symbol != nullptr && symbol->Type == vok::kSymbolVoiceFaxItem &&
         symbol->ID == clip.SourceId && ItemMedia(*symbol) == clip.Media;
}

void TConflictResolveObj::MakeDefaultName(TClipInfo& clip) {
  const std::string name = clip.Name;
  std::size_t digits = name.size();
  // At most nine trailing digits are taken as the number, which keeps the conversion in range:
  // "Item9" splits into "Item" and 9, while ten digits leave the first one in the base.
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9' && name.size() - digits < kMaxSuffixDigits)
    --digits;
  const std::string base = name.substr(0, digits);
  // Counting starts one above the old number, or at 1 without one: "Item9" tries "Item10" first,
  // "Item" tries "Item1". Leading zeros are lost, so "Item007" goes on with "Item8".
  long long value = digits < name.size() ? std::stoll(name.substr(digits)) + 1 : 1;
  for (int32_t tried = 0; tried < kMaxNameTries; ++tried, ++value) {
    const std::string number = std::to_string(value);
    std::string candidate = base + number;
    if (candidate.size() > kMaxDefaultName) {
      // The base is shortened rather than the number: a 30-character base with "1" makes 31, so
      // one character is dropped from the base and the result has 30 again.
      const std::size_t drop = candidate.size() - kMaxDefaultName;
      if (drop >= kMaxDefaultName - 1)
        return;
      candidate = base.substr(0, base.size() - drop) + number;
    }
    // Clipboard names are avoided as well, so a default does not take the name of another item
    // there.
    if (IsNameFree(candidate.c_str(), true, clip.Media)) {
      CopyName(clip.NewName, candidate);
      return;
    }
  }
  // Beyond the tries the name stays as it is, and the user is told.
  JXArgList message(IDS_CONFLICT_NO_FREE_NAME, clip.Name);
  if (JXFaultHandlerObj* faults = GetFaultHandler())
    faults->Report(JXFAULT_VALIDATION, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, &message, nullptr, false, kConflictSource,
                   __LINE__);
}

void TConflictResolveObj::MakeDefaultId(TClipInfo& clip) {
  // Takes the lowest usable ID from 1 to 3000, passing over those on the clipboard; if there is
  // none, NewId keeps its value.
  for (int32_t id = kFirstId; id <= kLastId; ++id)
    if (CanUseId(clip.Media, id, true)) {
      clip.NewId = id;
      return;
    }
}

int TConflictResolveObj::Resolve(ConflictQuestions* questions) {
  bool allIdentical = false;
  bool replaceAll = false;
  bool allClashes = false;
  bool skipAll = false;
  for (int index = 0; index < GetCount(); ++index) {
    // Must move on before any check, since IsNameFree, CanUseId and IsIdenticalItem compare only
    // with the clips below this index.
    m_current = index;
    TClipInfo& clip = *GetAt(index);
    // End blocks are only marked and take no part in the name check, so several of them can be
    // pasted.
    if (clip.Kind == kBlockKind && SameText(clip.Name, kEndBlockName)) {
      clip.EndFlag = 1;
      continue;
    }
    if (IsIdenticalItem(clip)) {
      if (replaceAll) {
        clip.Replace = 1;
      } else if (skipAll) {
        // After "Skip All" the later identical items are skipped too.
        clip.Skip = 1;
      } else {
        MakeDefaultName(clip);
        MakeDefaultId(clip);
      }
      // The defaults are already in the clip at this point, so they stand when nobody is asked and
      // are what the questions get to see.
      if (allIdentical || questions == nullptr)
        continue;
      bool applyToAll = false;
      if (questions->AskIdenticalItem(index, clip, applyToAll, replaceAll) != kGoOn)
        return kCancelled;
      if (applyToAll) {
        allIdentical = true;
        // The answer for all is read from the clip just asked about: skipped without replaceAll
        // means the later identical items are skipped too. If neither applies, they get new names
        // and IDs.
        skipAll = clip.Skip != 0 && !replaceAll;
      }
      continue;
    }
    if (!IsNameFree(clip.Name, false, clip.Media))
      MakeDefaultName(clip);
    // Name and ID are tested separately, so an item may keep its name and change only its ID, or
    // the reverse.
    if (IsItem(clip.Media) && !CanUseId(clip.Media, clip.SourceId, false))
      MakeDefaultId(clip);
    if (allClashes || questions == nullptr)
      continue;
    bool applyToAll = false;
    if (questions->AskClash(index, clip, applyToAll) != kGoOn)
      return kCancelled;
    allClashes = applyToAll;
  }
  // With m_current at the end, later checks compare against all clips of the list.
  m_current = GetCount();
  return kGoOn;
}

std::vector<ItemRenumbering> TConflictResolveObj::ItemRenumbering() const {
  std::vector<::ItemRenumbering> changes;
  for (int i = 0; i < GetCount(); ++i) {
    const TClipInfo& clip = *GetAt(i);
    // Skipped and replacing items keep their IDs and are left out. Both IDs must lie within 1 to
    // 3000, so the casts to int16_t lose nothing; SourceId 5 with NewId 12 yields the pair 5, 12.
    if (!IsItem(clip.Media) || clip.Skip != 0 || clip.Replace != 0 || clip.NewId < kFirstId || clip.NewId > kLastId ||
        clip.NewId == clip.SourceId || clip.SourceId < kFirstId || clip.SourceId > kLastId)
      continue;
    changes.push_back({clip.Media, static_cast<int16_t>(clip.SourceId), static_cast<int16_t>(clip.NewId)});
  }
  return changes;
}
