#pragma once

// What the resource modules hold: fallback dialog templates ("jxdlg.dll") and
// fallback bitmaps ("jxbmp.dll") that the program's own resources lack.

// A dialog template of "jxdlg.dll" alone: its message line and OK button.
#define JXDLG_NOTICE "JXDLG_NOTICE"
#define IDC_JXDLG_NOTICE_TEXT 101

// A bitmap of "jxbmp.dll" alone: 16 x 16 in the button face colour.
#define JXBMP_BLANK "JXBMP_BLANK"
