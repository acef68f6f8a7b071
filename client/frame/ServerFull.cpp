/*
 * Replaces a failed result with a more specific "full" code found in the directory's error table.
 * The first match wins, in the order disk, database, MISA, application limit, so clearing the
 * table before an operation keeps older errors from deciding.
 */
#include "ExportGuard.h"

#include "CLDAP.h"

JXResultCode MapServerFull(JXResultCode result, bool testAppLimit) {
  if (result == JX_RC_OK || !CLDAP::HasInstance())
    return result;
  CLDAP& ldap = CLDAP::Instance();
  JXLDAPError error;
  if (ldap.FindErrorByCode(JX_ERR_SERVER_DISK_FULL, &error))
    return JX_RC_SERVER_DISK_FULL;
  if (ldap.FindErrorByCode(JX_ERR_DATABASE_FULL, &error))
    return JX_RC_DATABASE_FULL;
  if (ldap.FindErrorByCode(JX_ERR_MISA_FULL, &error))
    return JX_RC_MISA_FULL;
  if (testAppLimit && ldap.FindErrorByCode(JX_ERR_APP_LIMIT, &error))
    return JX_RC_APP_LIMIT;
  return result;
}

void ClearErrorTable() {
  if (CLDAP::HasInstance())
    CLDAP::Instance().ClearErrors();
}
