#pragma once

// Every export runs its body through Guarded: nothing is thrown across the
// library boundary, and the notifications the body queued are sent once the
// model is consistent again.

#include "Notifier.h"

#include <windows.h>

namespace vokmodel {

template <class R, class Body> R Guarded(R failure, Body&& body) noexcept {
  R result = failure;
  try {
    result = body();
  } catch (...) {
    result = failure;
  }
  try {
    Notifications().Flush();
  } catch (...) {
  }
  return result;
}

// The answer of an operation whose calling part of the editor is not built yet.
template <class R> R NotImplemented(R failure) noexcept {
  SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
  return failure;
}

} // namespace vokmodel
