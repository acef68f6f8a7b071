/*
 * Picks out the password fields by comparing with two ids.
 */
#include "JXSecretFields.h"

#include <records_ids.h>

bool JXIsSecretField(FieldId fieldId) {
  return fieldId == FLD_APP_TELSET_PASSWORD || fieldId == FLD_APP_PASSWORD_CONFIRMATION;
}
