#pragma once

// A short word in the status line that an operation on an application went
// through: a timed message, so that the next hint does not wipe it at once.

#include <CString.h>

// Shows the session's string `messageId` with the name put in for its "%s".
void ConfirmInStatusLine(unsigned messageId, const char* name);
