/*
 * Supplies the default item checks and the fetch of name conflicts for a paste.
 */
#include "JXItemServices.h"

#include "JXFieldValue.h"
#include "JXSoftRec.h"

#include <records_ids.h>
#include <vok/VokApi.h>

namespace {
constexpr int32_t kConflictsAtFirst = 32;
} // namespace

// Passes the record's name and ID to the virtual check, so a provider that overrides
// CheckNewVoiceItem changes this answer too.
int JXItemServices::CheckVoiceItemRecord(JXSoftRec* pItem, int& nameFree, int& idFree) {
  return CheckNewVoiceItem(JXFieldValue(FLD_VOICE_NAME, pItem).GetText().c_str(),
                           JXFieldValue(FLD_VOICE_ID, pItem).GetInt16(), nameFree, idFree);
}

int JXItemServices::CheckFaxItemRecord(JXSoftRec* pItem, int& nameFree, int& idFree) {
  return CheckNewFaxItem(JXFieldValue(FLD_FAX_NAME, pItem).GetText().c_str(),
                         JXFieldValue(FLD_FAX_ID, pItem).GetInt16(), nameFree, idFree);
}

int32_t JXItemServices::GetItemNameConflicts(std::vector<TClipInfo*>& conflicts) {
  conflicts.assign(kConflictsAtFirst, nullptr);
  // A result above the array's size is taken as the size needed: with 50 conflicts the first call
  // has room for 32, then the array grows to 50 and is filled by a second call.
  int32_t n = vokGetAllNameConflicts(conflicts.data(), static_cast<int32_t>(conflicts.size()));
  if (n > static_cast<int32_t>(conflicts.size())) {
    conflicts.assign(static_cast<size_t>(n), nullptr);
    n = vokGetAllNameConflicts(conflicts.data(), n);
  }
  // A model that cannot list the conflicts has none to ask about.
  if (n < 0 || n > static_cast<int32_t>(conflicts.size()))
    n = 0;
  // Cuts off the unused null entries, so the size equals the returned number.
  conflicts.resize(static_cast<size_t>(n));
  return n;
}
