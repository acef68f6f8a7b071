#pragma once

// The open-application exports without a server: the editor works on the
// program files of the program folder alone.

#include <jx/JXResultCodes.h>
#include <jx/JXSharedStructs.h>

// Clears the answer and copies the request's name and application ID into it.
JXResultCode LocalFileOpen(const JXAppListEntry* request, JXAppProperties* properties);
// As LocalFileOpen, after the program folder's "default\default.ed" was
// copied to the application's program file. A file of that name is replaced
// only when the user agrees (29 otherwise); 33 when the copy fails or the
// name cannot be a file of the program folder.
JXResultCode LocalFileNew(const JXAppListEntry* request, JXAppProperties* properties);
