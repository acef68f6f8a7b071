#pragma once

// String ids of the base library.
#define IDS_CAPTION_ACTIVE_APP 8001
#define IDS_CAPTION_PRODUCT 8002

// Names of the objects whose allocation failed (JXXMem descriptions).
#define IDS_XMEM_NEW_DIALOG 1505
#define IDS_XMEM_NEW_SOFTRECDEF 1506
#define IDS_XMEM_NEW_SOFTDLGDEF 1507
#define IDS_XMEM_NEW_SOFTDLG 1508
#define IDS_XMEM_NEW_STATEMENTARRAY 1512
#define IDS_XMEM_NEW_WORDARRAY 1513
#define IDS_XMEM_NEW_SECTIONARRAY 1514
#define IDS_XMEM_NEW_REFERENCES_SECTION 1528
#define IDS_XMEM_NEW_DATA_SECTION 1532
#define IDS_XMEM_NEW_VERIFICATION_SECTION 1533
#define IDS_XMEM_NEW_SOFTCONTROL_SECTION 1534
#define IDS_XMEM_NEW_DLGDATALINK_SECTION 1535
#define IDS_XMEM_NEW_NOTIFICATION_SECTION 1536
#define IDS_XMEM_NEW_PROPSHEET_STATEMENT 1537
#define IDS_XMEM_NEW_PROPSHEETDEF 1538
#define IDS_CANNOT_LOAD_RESOURCE 1553

// Failures of the named drawing resources; each text takes the resource's name.
#define IDS_CANNOT_CREATE_FONT 2701
#define IDS_CANNOT_CREATE_BRUSH 2702
#define IDS_CANNOT_CREATE_PEN 2703
#define IDS_CANNOT_LOAD_BITMAP 2704
#define IDS_CANNOT_ACCESS_ICON_BITMAP 2705

// The block palette: its caption window's title and the tab shown until the
// groups arrive.
#define IDS_BLOCK_PALETTE_TITLE 2710
#define IDS_PALETTE_LOADING 2711
// The palette window could not be made.
#define IDS_PALETTE_NOT_SHOWN 2719

// The PowerBlock icons of the palette: 25 images 40 pixels wide, magenta transparent.
#define IDB_POWERBLOCK_ICONS 1000
