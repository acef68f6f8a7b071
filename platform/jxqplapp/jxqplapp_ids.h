#pragma once

// String ids of the model library's own resources.

#define IDS_BUILD_STARTED 100
#define IDS_BUILD_DONE 101
#define IDS_BUILD_WRITE_FAILED 102
#define IDS_BUILD_NO_PROGRAM 103
#define IDS_IMPORT_FAILED 104
#define IDS_MODEL_PART_DAMAGED 105
#define IDS_PRINT_NOT_CONNECTED 106
#define IDS_PRINT_NO_SETTINGS 107
