/*
 * Names the option bits, diagnostics bits and log levels that the application object holds, with
 * their starting values.
 */
#pragma once

#include <cstdint>

// Bits of the application object's option word UIAppOptions, one per preference.
constexpr uint32_t OPT_SMART_ROUTING = 0x1;
constexpr uint32_t OPT_STATUS_LINE = 0x4;
constexpr uint32_t OPT_TOOL_BAR = 0x8;
constexpr uint32_t OPT_LABEL_STUB_GOTOS = 0x10;
constexpr uint32_t OPT_SNAP_TO_GRID = 0x20;
constexpr uint32_t OPT_OLD_VARIABLE_TYPES = 0x40;
constexpr uint32_t OPT_CONFIRM_DELETES = 0x80;
constexpr uint32_t OPT_PRINT_GRID = 0x100;
constexpr uint32_t OPT_PRINT_FRAME = 0x200;
constexpr uint32_t OPT_AUTO_NAME = 0x400;

// Diagnostics levels (bits) and log levels.
constexpr int32_t DIAG_NONE = 1;
constexpr int32_t DIAG_LOW = 2;
constexpr int32_t DIAG_MEDIUM = 4;
constexpr int32_t DIAG_HIGH = 8;
// Plain numbers, compared for equality and not combined as the diagnostics bits are: LOG_HIGH, 3,
// does not include LOG_LOW and LOG_MEDIUM.
constexpr int32_t LOG_LOW = 1;
constexpr int32_t LOG_MEDIUM = 2;
constexpr int32_t LOG_HIGH = 3;

constexpr int32_t kDefaultDiagLevel = DIAG_MEDIUM;
constexpr int32_t kDefaultLogLevel = LOG_HIGH;
constexpr int32_t kDefaultLogInterval = 0;
constexpr int32_t kGridStep = 34;
