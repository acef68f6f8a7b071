#pragma once

// Basic types of the application framework and its standard command ids.

#include <windows.h>

namespace owl {

using TResult = LRESULT;
using TMsgId = UINT;
using TParam1 = WPARAM;
using TParam2 = LPARAM;

class TApplication;
class TDC;
class TModule;
class TWindow;

// Standard command ids of the framework's menus.
constexpr unsigned CM_EXIT = 24310;
constexpr unsigned CM_CASCADECHILDREN = 24361;
constexpr unsigned CM_TILECHILDREN = 24362;

} // namespace owl
