#pragma once

// Invariants of the editor. A failed assertion reports the expression, the
// source file and the line; the product ends there, while a test may install
// a handler that records the failure and returns, so the code after an
// assertion still handles the failed case.

using JXAssertHandler = void (*)(const char* expression, const char* file, int line);

// Installs a handler and answers the one it replaces; null restores the product's.
JXAssertHandler JXSetAssertHandler(JXAssertHandler handler);

void JXAssertFailed(const char* expression, const char* file, int line);

// What the product does before it ends on a fault it cannot recover from
// (a failed assertion, an unexpected exception): the application installs
// the offer to save every modified program. Null removes it.
using JXEndingHandler = void (*)(const char* reason);
JXEndingHandler JXSetEndingHandler(JXEndingHandler handler);
// Calls the installed handler once; a fault inside it is not offered again.
// True when a handler was there.
bool JXOfferSaveBeforeEnding(const char* reason);

#define JX_ASSERT(expr) ((expr) ? (void)0 : JXAssertFailed("(" #expr ")", __FILE__, __LINE__))
