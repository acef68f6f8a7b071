#pragma once

// The profile of one application version (an APPPROFILE entry) as the
// library holds it, and the reading and writing of those entries.

#include "CLDAP.h"

#include <MfcApp.h>
#include <jx/JXResultCodes.h>
#include <jx/JXSharedStructs.h>

#include <cstdint>
#include <ctime>

// The lock and completion state of one version, as the state table reads it.
struct JXState {
  enum Owner : int32_t { LockedByMe = 0, LockedByOther = 1, LockedByNone = 2 };
  int32_t lockOwner = LockedByNone;
  int32_t exported = 0;
  int32_t complete = 0;
  int32_t usage = 0; // 1 assigned to a service, 2 imported by another application, 3 both
  int32_t exists = 1;
  bool IsAssigned() const { return usage == 1 || usage == 3; }
  bool IsImported() const { return usage == 2 || usage == 3; }
};

class JXAppProfile : public CObject {
public:
  JXAppProfile();
  ~JXAppProfile() override = default;

  int32_t customerID = 0;
  int32_t appID = 0;
  int32_t mediaType = 0;
  char description[256] = {};
  char name[61] = {};
  int32_t spokenNameRecorded = 0;
  char spokenName[31] = {};
  char verificationFaxNumber[21] = {};
  int32_t verificationFaxNumberModifiable = 0;
  char verificationContact[31] = {};
  int32_t telsetPasswordNeeded = 0;
  unsigned char telsetPassword[8] = {};
  int32_t monitorThruDial = 0;
  char expansionDigits[17] = {};
  int32_t enforceDial = 0;
  int32_t exported = 0;
  int32_t complete = 0;
  int32_t faxConfirmationModifiable = 0;
  char lockingPC[31] = {};
  char lockingUser[40] = {};
  JXTime lockTime = {};
  int32_t volumeID = 0;
  int32_t version = 65535;
  char runFilePath[101] = {};
  char rllFilePath[101] = {};
  char misaFilePath[101] = {};
  int32_t visible = 0;
  int32_t previousVersion = 65535;
  int32_t modificationNumber = 0;

  int ToProperties(JXAppProperties& record) const;
  int FromProperties(const JXAppProperties& record);
  void SetLockTimeNow();
  void CopyFrom(const JXAppProfile& other);
  bool Compare(const JXAppProfile& other) const;
  void SetSpokenNameMarker();
};

class JXAppProfileInterface {
public:
  static JXResultCode SearchAppProfileState(int32_t customerID, int32_t appID, int32_t version, JXState& state,
                                            const char* userName);
  static JXResultCode Search(JXAppProfile* profile, int32_t customerID, int32_t appID, int32_t version);
  static JXResultCode Search(JXAppProfile* profile, const CLDAPFilter& filter);
  static JXResultCode Update(JXAppProfile& current, JXAppProfile& updated);
  static bool ParseEntry(const char* entry, JXAppProfile& profile);
  static void BuildAttrValList(const JXAppProfile& profile, CAttrValList& list);
  static CString MakeDN(int32_t appID, int32_t customerID, int32_t version);
};

// Broken-down local time and seconds since 1970; -1 counts as 0.
JXTime LocalTimeOf(long seconds);
long SecondsOf(const JXTime& time);
