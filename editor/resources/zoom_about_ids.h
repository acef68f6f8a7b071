#pragma once

// Ids of the zoom and about dialogs.
#define IDS_INVALID_ZOOM_ENTRY 31420
#define IDS_ABOUT_PRODUCT_LINE 31421
#define IDS_ABOUT_SERVER_PRODUCT 31422
#define IDC_ABOUT_SECOND_TEXT 103
