#pragma once

// Texts of the older binary program file.
#define IDS_LEGACY_INCONSISTENT 58
#define IDS_LEGACY_UNKNOWN_RECORD 6201
#define IDS_LEGACY_LOG_UNKNOWN_RECORD 6202
