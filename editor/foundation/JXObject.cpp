/*
 * Gives comparison by value a body that asserts and then answers true.
 */
#include "JXObject.h"

#include "JXAssert.h"

bool JXObject::operator==(const JXObject&) const {
  JX_ASSERT(0);
  return true;
}
