#pragma once

// The dialog classes and message box of the BWCC control library, as thin
// superclasses of the system's dialog class and controls, so that a dialog
// template naming them opens and works:
//   "BORDLG"    the dialog class;
//   "BorBtn"    a push button (any other button type becomes a push button);
//   "BorCheck"  a check box (automatic unless the template asks otherwise);
//   "BorRadio"  a radio button (likewise);
//   "BorStatic" a static text;
//   "BorShade"  an etched frame, or an etched line for the dip and bump kinds.
// A button shows its template's caption (there are no bitmap faces). The
// classes are global to the process. BWCCMessageBox passes through a
// replaceable hook that defaults to the real message box.

#include <windows.h>

#define BWCC_DIALOG_CLASS "BORDLG"
#define BWCC_BUTTON_CLASS "BorBtn"
#define BWCC_CHECK_CLASS "BorCheck"
#define BWCC_RADIO_CLASS "BorRadio"
#define BWCC_STATIC_CLASS "BorStatic"
#define BWCC_SHADE_CLASS "BorShade"

// Kinds of a "BorShade" (the low bits of its style).
constexpr DWORD BSS_GROUP = 1;  // recessed box
constexpr DWORD BSS_HDIP = 2;   // horizontal dip
constexpr DWORD BSS_VDIP = 3;   // vertical dip
constexpr DWORD BSS_HBUMP = 4;  // horizontal bump
constexpr DWORD BSS_VBUMP = 5;  // vertical bump
constexpr DWORD BSS_RGROUP = 6; // raised box

// Registers the classes once per process; the instance is accepted for the
// callers' sake. Answers TRUE when all classes are there.
BOOL BWCCRegister(HINSTANCE instance);

int BWCCMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

using BWCCMessageBoxHook = int (*)(HWND owner, const char* text, const char* caption, UINT type);
// Installs a hook and answers the previous one; null restores the real box.
BWCCMessageBoxHook BWCCSetMessageBoxHook(BWCCMessageBoxHook hook);
