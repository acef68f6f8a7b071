/*
 * Passes the check of a program file name to JXIsSafeName.
 */
#include "CAOS.h"

#include <jx/JXNameCheck.h>

#include <cctype>
#include <cstring>

bool IsSafeFileName(const char* name) { return JXIsSafeName(name); }
