#pragma once

// The one check for names that become file names of the editor: a name is
// refused when it is empty, holds a control character, one of \ / : * ? " < > |
// or "..", ends with a dot or a blank, or is a device name (CON, PRN, AUX,
// NUL, COM1-9, LPT1-9, with or without an extension, in any case).
bool IsValidFileName(const char* name);
