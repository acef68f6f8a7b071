// Exports: the session's start-up settings and the block catalogue.

#include "BlockCatalogue.h"
#include "CatalogueLists.h"
#include "ExportGuard.h"
#include "ModelSession.h"
#include "UserDefinedTypes.h"

#include <vok/VokApi.h>

#include <algorithm>

using namespace vokmodel;

namespace {
// A literal lives as long as the module, so vokGetProductName can hand out the pointer itself.
const char* const kProductName = "Cadenzo";
}

VOK_EXPORT const char* VOKAPI vokGetProductName() { return kProductName; }

VOK_EXPORT int32_t VOKAPI vokLoadUserDefINI() {
  return Guarded<int32_t>(-1, [] {
    // The new list replaces the old one, so loading again does not add the types a second time.
    Session().UserTypes() = ReadUserDefinedTypes(kPreferencesFile);
    return static_cast<int32_t>(Session().UserTypes().size());
  });
}

// Empties the list but leaves the preferences file alone; vokLoadUserDefINI can fill it again.
VOK_EXPORT int32_t VOKAPI vokFreeUserDefINI() {
  return Guarded<int32_t>(vok::kErrInternal, [] {
    Session().UserTypes().clear();
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokToggleBackTypes() {
  return Guarded<int32_t>(-1, [] {
    Session().ToggleDataTypes();
    // Read after the toggle, so the answer is the new state: 1 when the old data types are now on,
    // 0 when they are off.
    return Session().OldDataTypes() ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokUpdatePowerblockDefinitions(const char* serverVersion) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    if (serverVersion == nullptr)
      return vok::kErrInvalidArgument;
    Session().SetServerVersion(serverVersion);
    return vok::kOk;
  });
}

// Fills the caller's array with group pointers and a closing null, and returns the count without
// that null. The array needs room for up to kIconTableEntries pointers, as no capacity is passed.
VOK_EXPORT int32_t VOKAPI vokGetPowerBlockList(IconGroupInfo** list, int32_t kind, int32_t advancedApps,
                                               int32_t faxMessaging, int32_t speechRecognition,
                                               int32_t meetsServerVersion) {
  return Guarded<int32_t>(-1, [&]() -> int32_t {
    if (list == nullptr || (kind != vok::kBlockListCurrent && kind != vok::kBlockListObsolete))
      return -1;
    FeatureSet features;
    features.advancedApps = advancedApps != 0;
    features.faxMessaging = faxMessaging != 0;
    features.speechRecognition = speechRecognition != 0;
    features.meetsServerVersion = meetsServerVersion != 0;
    const std::vector<IconGroupInfo*> groups = BuildBlockList(kind, features);
    // One entry is kept back for the closing null: a table of 10 entries would take 9 groups at
    // most, and further groups are left out.
    const std::size_t count = std::min<std::size_t>(groups.size(), vok::kIconTableEntries - 1);
    for (std::size_t i = 0; i < count; ++i)
      list[i] = groups[i];
    list[count] = nullptr;
    return static_cast<int32_t>(count);
  });
}

// Sets the message on the same Notifications() object through which the library exports queue
// their changes.
VOK_EXPORT int32_t VOKAPI vokSetNotificationMessage(UINT message) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    Notifications().SetMessage(message);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokMaxPowerBlockType() { return vok::kMaxPowerBlockType; }

// Null means that the catalogue has no definition for the type number.
VOK_EXPORT const char* VOKAPI vokGetPowerBlockName(int32_t type) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    const BlockTypeDef* def = FindBlockType(type);
    return def != nullptr ? def->typeName : nullptr;
  });
}
