/*
 * Keeps the process-wide list of open applications and moves each one's lists between editor,
 * memory and server. Sessions are added once they are ready, found by customer number and
 * application ID, and removed without being deleted. The editor's arrays become vectors, held as a
 * saved and a working list; restoring copies saved over working, and keeping copies working over
 * saved.
 */
#include "OpenApp.h"

#include <algorithm>
#include <cstring>

namespace {
// Built on first use. The pointers do not own: whoever removes an application also deletes it.
std::vector<JXCadenzoApp*>& OpenApps() {
  static std::vector<JXCadenzoApp*> apps;
  return apps;
}
} // namespace

// With inProfile false only the session's own number changes, and a profile read from the server
// stays as it is.
void JXCadenzoApp::SetCustomerNumber(int32_t value, bool inProfile) {
  customerNumber = value;
  if (inProfile)
    current.customerID = value;
}

void JXCadenzoApp::SetAppID(int32_t value, bool inProfile) {
  appID = value;
  if (inProfile)
    current.appID = value;
}

void JXCadenzoApp::SetName(const char* value, bool inProfile) {
  name = value ? value : "";
  if (inProfile) {
    // Clearing first and copying at most size - 1 characters leaves a closing zero, even for a
    // name that is cut.
    memset(current.name, 0, sizeof current.name);
    strncpy(current.name, name, sizeof current.name - 1);
  }
}

void JXCadenzoApp::fillProperties(JXAppProperties& properties) const {
  current.ToProperties(properties);
  // Runs after ToProperties, so that the next save's path is the one that remains.
  memset(properties.EdFilePath, 0, sizeof properties.EdFilePath);
  strncpy(properties.EdFilePath, newPath, sizeof properties.EdFilePath - 1);
}

JXResultCode JXCadenzoApp::RestoreSavedLists() {
  // The working list is replaced only after a successful write. After a failure the lists still
  // differ, so a later call tries again.
  if (ListsDiffer(savedImports, imports) &&
      JXAppImpInterface::Update(customerNumber, appID, current.version, savedImports) == JX_RC_OK)
    imports = savedImports;
  JXResultCode rc = JX_RC_OK;
  if (ListsDiffer(savedResPerms, resPerms)) {
    rc = JXAppRPLInterface::Update(customerNumber, appID, current.version, savedResPerms);
    if (rc == JX_RC_OK)
      resPerms = savedResPerms;
  }
  return rc;
}

void JXCadenzoApp::KeepWorkingLists() {
  savedImports = imports;
  savedResPerms = resPerms;
  JXAppImpInterface::Update(customerNumber, appID, current.version, savedImports);
  JXAppRPLInterface::Update(customerNumber, appID, current.version, savedResPerms);
}

std::vector<JXImportedApp> ImportsOf(const JXImportEntry* entries, bool versionEnds) {
  std::vector<JXImportedApp> imports;
  // The loop condition only catches a null array; the end is found by a zero entry, which the
  // array must have. For (5, 20, 0), (5, 21, 3), (0, 0, 0), versionEnds gives an empty list, and
  // without it two imports.
  for (const JXImportEntry* entry = entries; entry; ++entry) {
    if (!entry->CustomerNumber || !entry->AppID || (versionEnds && !entry->VersionNumber))
      break;
    imports.emplace_back(entry->CustomerNumber, entry->AppID, entry->VersionNumber);
  }
  return imports;
}

std::vector<JXUsedResPerm> ResPermsOf(const JXResPermUseEntry* entries) {
  std::vector<JXUsedResPerm> lists;
  for (const JXResPermUseEntry* entry = entries; entry; ++entry) {
    if (!entry->CustomerNumber || !entry->AppID)
      break;
    lists.emplace_back(entry->CustomerNumber, entry->AppID, entry->VersionNumber, entry->Count, entry->ListID);
  }
  return lists;
}

JXCadenzoApp* FindOpenApp(int32_t customerNumber, int32_t appID) {
  for (JXCadenzoApp* app : OpenApps())
    if (app->customerNumber == customerNumber && app->appID == appID)
      return app;
  return nullptr;
}

void AddOpenApp(JXCadenzoApp* app) { OpenApps().push_back(app); }

void RemoveOpenApp(JXCadenzoApp* app) {
  auto& apps = OpenApps();
  // A pointer that is not listed changes nothing.
  apps.erase(std::remove(apps.begin(), apps.end(), app), apps.end());
}
