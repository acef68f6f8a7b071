#pragma once

// One open application: its identity, its profile as committed and as the
// next save will write it, its state, service entry, lists and program paths;
// and the list of every open application of the workspace.

#include "AppProfile.h"
#include "AppService.h"
#include "UsageEntries.h"

#include <jx/JXSharedStructs.h>

#include <vector>

class JXCadenzoApp : public CObject {
public:
  JXCadenzoApp() = default;
  ~JXCadenzoApp() override = default;
  JXCadenzoApp(const JXCadenzoApp&) = delete;
  JXCadenzoApp& operator=(const JXCadenzoApp&) = delete;

  int32_t customerNumber = 0;
  int32_t appID = 0;
  CString name;
  std::vector<JXUsedResPerm> savedResPerms;
  std::vector<JXUsedResPerm> resPerms;
  std::vector<JXImportedApp> savedImports;
  std::vector<JXImportedApp> imports;
  CString currentPath;
  CString newPath;
  JXAppProfile current;
  JXAppProfile working;
  JXState state;
  JXAppService service;

  void SetCustomerNumber(int32_t value, bool inProfile);
  void SetAppID(int32_t value, bool inProfile);
  void SetName(const char* value, bool inProfile);

  // The committed profile into the editor's record, with the path of the next save.
  void fillProperties(JXAppProperties& properties) const;

  // Writes the saved lists back where the working ones differ, so that
  // unsaved list changes are taken back; the restriction/permission write's
  // failure, if any.
  JXResultCode RestoreSavedLists();
  // After a successful save: the working lists become the saved ones and are
  // written for the current version.
  void KeepWorkingLists();
};

template <class Entry> bool ListsDiffer(const std::vector<Entry>& saved, const std::vector<Entry>& working) {
  if (saved.size() != working.size())
    return true;
  for (const Entry& entry : saved) {
    bool found = false;
    for (const Entry& other : working)
      if (entry == other) {
        found = true;
        break;
      }
    if (!found)
      return true;
  }
  return false;
}

// The editor's arrays of imports and restriction/permission uses: an array
// ends at its first entry with a zero customer number or application ID (and,
// where asked, version number); a null array is an empty list.
std::vector<JXImportedApp> ImportsOf(const JXImportEntry* entries, bool versionEnds = false);
std::vector<JXUsedResPerm> ResPermsOf(const JXResPermUseEntry* entries);

JXCadenzoApp* FindOpenApp(int32_t customerNumber, int32_t appID);
void AddOpenApp(JXCadenzoApp* app);
void RemoveOpenApp(JXCadenzoApp* app);
