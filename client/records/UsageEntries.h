/*
 * Two plain integer records and the static operations that write lists of them for one application
 * version. An operation takes the owner as customer, application and version, and the entries as a
 * whole vector. The records compare field by field, which lets ListsDiffer tell a saved list from
 * a working one before anything is written.
 */
#pragma once

// The APPIMP and APPRPL entries of one application version: which
// applications it imports and which restriction/permission lists it uses.

#include "CLDAP.h"

#include <MfcApp.h>

#include <vector>

class JXImportedApp : public CObject {
public:
  JXImportedApp(int32_t customer = 0, int32_t app = 0, int32_t ver = 0)
      : customerNumber(customer), appID(app), version(ver) {}
  int32_t customerNumber;
  int32_t appID;
  int32_t version;
  // The version counts too: (1, 200, 3) and (1, 200, 4) are different imports.
  bool operator==(const JXImportedApp& o) const {
    return customerNumber == o.customerNumber && appID == o.appID && version == o.version;
  }
};

class JXUsedResPerm : public CObject {
public:
  JXUsedResPerm(int32_t customer = 0, int32_t app = 0, int32_t ver = 0, int32_t uses = 0, int32_t list = 0)
      : customerNumber(customer), appID(app), version(ver), count(uses), listID(list) {}
  int32_t customerNumber;
  int32_t appID;
  int32_t version;
  int32_t count;
  int32_t listID;
  // A changed count alone, say 2 to 3, makes two entries unequal, so the list holding them is
  // written back on close.
  bool operator==(const JXUsedResPerm& o) const {
    return customerNumber == o.customerNumber && appID == o.appID && version == o.version && count == o.count &&
           listID == o.listID;
  }
};

class JXAppImpInterface {
public:
  static JXResultCode Update(int32_t customerID, int32_t appID, int32_t version,
                             const std::vector<JXImportedApp>& imports);
  static JXResultCode Delete(int32_t customerID, int32_t appID, int32_t version);
  static JXResultCode Add(int32_t customerID, int32_t appID, int32_t version,
                          const std::vector<JXImportedApp>& imports);
  static JXResultCode CheckImportedApps(const std::vector<JXImportedApp>& imports);
  // The application comes before the customer here, unlike in Update and Add. All are int32_t, so
  // swapped arguments still compile.
  static CString MakeDN(int32_t appID, int32_t customerID, int32_t version, int32_t importedAppID,
                        int32_t importedCustomerID);
};

class JXAppRPLInterface {
public:
  static JXResultCode Update(int32_t customerID, int32_t appID, int32_t version,
                             const std::vector<JXUsedResPerm>& lists);
  static JXResultCode Delete(int32_t customerID, int32_t appID, int32_t version);
  static JXResultCode Add(int32_t customerID, int32_t appID, int32_t version, const std::vector<JXUsedResPerm>& lists);
  // The list comes first, then application before customer.
  static CString MakeDN(int32_t listID, int32_t appID, int32_t customerID, int32_t version);
};
