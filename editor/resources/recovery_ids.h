#pragma once

// String ids of auto-save and recovery.
#define IDS_RECOVERY_FOUND 8007
