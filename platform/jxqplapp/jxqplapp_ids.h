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

// The pickers of the program's variables and voice sentences.
#define IDD_PICK_SYMBOL 33800
#define IDC_PICK_SYMBOL_LIST 33801
#define IDS_PICK_VARIABLE_CAPTION 33802
#define IDS_PICK_SENTENCE_CAPTION 33803
