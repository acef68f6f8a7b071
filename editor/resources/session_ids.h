#pragma once

// String ids of the session controller and application documents.
#define IDS_CONFIRM_DELETE_APPLICATION 8112
#define IDS_CONFIRM_DELETE_ITEM 8113
