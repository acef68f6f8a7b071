#pragma once

// The program layout file (".ed"): its header, the model library's part and
// the editor's sections of pages, PowerBlocks, goto blocks, gotos, segments
// and text notes, read and written as a whole, with a ".BAK" copy of the
// previous file.
//
// log: the command-line build's log stream, or null; with a log, messages
// go to it instead of message boxes.

#include <string>

class Program;
struct vokLineStream;

// 1 when the program was saved; 0 after the failure was reported. The file at
// the path changes only when the whole new file was written: until then the
// previous file stays, and after a good save it is the ".BAK" copy.
int SaveProgramFile(const char* path, Program& program, vokLineStream* log);

// The program read from the file, not marked modified; null after the
// failure was reported.
Program* LoadProgramFile(const char* path, vokLineStream* log);

// ProgramFileVersion: the header's version for the server's release.
std::string FileVersionForServer();

// The path with its extension (if any) replaced by another; the drive,
// folder and name are kept.
std::string ReplaceExtension(const std::string& path, const char* extension);
// The path with its extension replaced by ".BAK".
std::string BackupPathFor(const std::string& path);
// Copies the file to its ".BAK" path after deleting an older backup, leaving
// the file itself in place; true when the copy was made (a missing file has
// none).
bool MakeBackup(const std::string& path);
// As MakeBackup, for a save that then replaces the file by name and never
// writes into it: the backup is a second name of the file where the volume
// has them (true), else a copy (false).
bool MakeBackupName(const std::string& path);
// Makes a backup that is a second name of the file a copy of its own, for a
// file that stays in place.
void SeparateBackup(const std::string& path);
// Deletes the backup file of that exact path, warning when it is protected.
void DeleteOldBackups(const std::string& backupPath);
