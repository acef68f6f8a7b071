#pragma once

// Text notes and comments of the program diagram.
#define IDS_HINT_TEXT_NOTE 31700
#define IDS_PF_TEXTNOTE_SAVE_ERROR 31701
#define IDD_COMMENT 1
#define IDC_COMMENT_EDIT 101
#define IDS_SUPERBLOCK_COMMENT 31702
#define IDS_PROGRAM_COMMENT 31703
