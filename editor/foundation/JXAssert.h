#pragma once

// Invariants of the editor. A failed assertion reports the expression, the
// source file and the line; the product ends there, while a test may install
// a handler that records the failure and returns, so the code after an
// assertion still handles the failed case.

using JXAssertHandler = void (*)(const char* expression, const char* file, int line);

// Installs a handler and answers the one it replaces; null restores the product's.
JXAssertHandler JXSetAssertHandler(JXAssertHandler handler);

void JXAssertFailed(const char* expression, const char* file, int line);

#define JX_ASSERT(expr) ((expr) ? (void)0 : JXAssertFailed("(" #expr ")", __FILE__, __LINE__))
