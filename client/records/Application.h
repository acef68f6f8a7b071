/*
 * Declares the static calls that take an application through editing: Open and New lock it and
 * fill in the profile and both paths, Commit does the same for the following working version, and
 * Close releases the lock.
 */
#pragma once

// The APPLICATION entry: the server hands an application out for editing
// through it (lock, create, commit, unlock, delete).

#include "AppProfile.h"

class JXApplication {
public:
  static JXResultCode Open(JXAppProfile* profile, int32_t customerID, int32_t appID, int32_t volumeID,
                           CString& currentPath, CString& newPath, const char* pc, const char* user);
  static JXResultCode New(JXAppProfile* profile, int32_t customerID, int32_t appID, const char* name, int32_t volumeID,
                          CString& currentPath, CString& newPath, const char* pc, const char* user);
  static JXResultCode Close(const JXAppProfile* profile, int32_t customerID, int32_t appID);
  static JXResultCode Delete(int32_t customerID, int32_t appID);
  // working goes in as the version to commit and comes back as its successor.
  static JXResultCode Commit(JXAppProfile* working, int32_t customerID, int32_t appID, CString& currentPath,
                             CString& newPath, const char* pc, const char* user);
  static CString MakeDN(int32_t appID, int32_t customerID);
};
