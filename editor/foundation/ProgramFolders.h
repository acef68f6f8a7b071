#pragma once

// The local program folder (".ed" programs, ".dsc" descriptions) and its
// "Export\" library folder, as the installer recorded them in the registry.

constexpr int kPathBufferSize = 260;
constexpr int kDescriptionLength = 99;

extern const char* const kProductRegistryKey; // under HKEY_LOCAL_MACHINE
extern const char* const kDefaultProgramFolder;

// "ProgDir": false with buf empty when the value is missing, false with buf
// untouched when the key is missing.
bool GetProgDir(char* buf);
void GetHelpDir(char* buf);

// The folder the other operations use: "ProgDir" or the default, ending with a backslash.
void GetProgramFolder(char* buf);

// One search at a time: the program and library searches share their state.
bool FindFirstProgram(char* path);
bool FindNextProgram(char* path);
bool FindFirstRll(char* name, char* description);
bool FindNextRll(char* name, char* description);

bool WriteProgramDescription(const char* name, const char* text);
bool HasProgramDescription(const char* name);
void DeleteProgramFiles(const char* path);

// True when the name can stand for one file of the program folder: no folder
// parts, no wildcards, no "..", no device names (the system's one name check).
bool IsPlainProgramName(const char* name);

// Two names of one program: compared as the file system and the server's
// directory compare them, whatever the case of their letters.
bool IsSameProgramName(const char* name, const char* other);

// The copy the auto-save of the editor alone keeps of a program it must not
// write over: "Recovery\<name>.ed" in the program folder; false when the name
// fails the name check or the path does not fit.
bool GetRecoveryCopyPath(const char* name, char* buf);
// The folder of the recovery copies, ending with a backslash.
void GetRecoveryFolder(char* buf);
// Creates the folder of the recovery copies; false when it cannot be made.
bool MakeRecoveryFolder();
// The recovery copy of the program and its backup go.
void DeleteRecoveryCopy(const char* name);
