#pragma once

#include <classlib/Object.h>

// Kind numbers of the editor's program objects and palette icons; frame
// commands, canvases and the older binary program file tell objects apart by them.
constexpr classType kClassProgram = 356; // also the clipboard program
constexpr classType kClassPage = 357;
constexpr classType kClassPowerBlock = 358;
constexpr classType kClassGoto = 359;
constexpr classType kClassSegment = 360;
constexpr classType kClassGroupIcon = 361;
constexpr classType kClassPowerBlockIcon = 362;
constexpr classType kClassGotoBlock = 363;
constexpr classType kClassRouterPath = 364;
constexpr classType kClassRouterPathPointer = 365;
constexpr classType kClassTextNote = 368;
