/*
 * Declares the C interface through which the editor reaches the library: to start and end its use,
 * to open, save and list applications, and to change their voice and fax items. Answers travel
 * beside the return code, through pointers that the caller passes. An application is named by
 * customer number and application ID, given as two arguments or inside a record of
 * JXSharedStructs.h. The list calls hand back a pointer to entries, and JXFreeAllocatedMemory
 * takes such a pointer.
 */
#pragma once

// The exports of the client-server library jxczdcls.dll. Every one returns a
// JXResultCode and never throws. Output buffers travel with their sizes.

#include <jx/JXResultCodes.h>
#include <jx/JXSharedStructs.h>

#include <cstdint>

#ifdef JXCZDCLS_BUILD
// C linkage leaves the parameter types out of the exported name. A changed signature therefore
// still links with a library built from the old one, and the arguments are misread at run time, so
// both sides must be rebuilt together.
#define JXCZDCLS_API extern "C" __declspec(dllexport)
#else
#define JXCZDCLS_API extern "C" __declspec(dllimport)
#endif

// Server version text: at most this many bytes with the terminator.
constexpr int32_t JX_SERVER_VERSION_SIZE = 34;
// Encoded telset password: 8 bytes.
constexpr int32_t JX_ENCODED_PASSWORD_SIZE = 8;

// Neighbouring parameters share a type, so two swapped texts or numbers compile without a warning.
// Check each call against the order here.
JXCZDCLS_API JXResultCode __cdecl JXInitCadenzo(int32_t unused1, int32_t customerNumber, int32_t stopAfterInit,
                                                const char* encodedPassword, const char* systemName,
                                                const char* serverAddress, int32_t unused7, const char* userID,
                                                int32_t logLevel, int32_t logInterval, const char* contextID,
                                                const char* locationID, int32_t sslPort, int32_t sslLevel);
JXCZDCLS_API JXResultCode __cdecl JXTermCadenzo();
// versionSize is the size of the caller's buffer. With JX_SERVER_VERSION_SIZE, 34, there is room
// for 33 characters and the terminator.
JXCZDCLS_API JXResultCode __cdecl JXGetServerVersion(int32_t unused1, int32_t unused2, char* version,
                                                     int32_t versionSize);
JXCZDCLS_API JXResultCode __cdecl JXGetCustProf(int32_t unused, int16_t* minPasswordLength);
JXCZDCLS_API JXResultCode __cdecl JXGetUnusedID(int32_t* appID);
JXCZDCLS_API JXResultCode __cdecl JXAdvancedAppEnabled(int32_t* advanced, int32_t* faxMessaging,
                                                       int32_t* speechRecognition);

JXCZDCLS_API JXResultCode __cdecl JXFileNew(const JXAppListEntry* request, JXAppProperties* properties);
JXCZDCLS_API JXResultCode __cdecl JXFileOpen(const JXAppListEntry* request, JXAppProperties* properties);
// One record carries everything: two sets of properties and the saved and current lists, so no
// application number is passed beside it.
JXCZDCLS_API JXResultCode __cdecl JXFileOpenOnRecovery(const JXRecoveryRecord* recovery);
JXCZDCLS_API JXResultCode __cdecl JXFileClose(int32_t customerNumber, int32_t appID);
JXCZDCLS_API JXResultCode __cdecl JXFileSave(int32_t customerNumber, int32_t appID, int32_t complete, int32_t operation,
                                             JXAppProperties* properties);
// The first two numbers name the source application, and the new ones name the target. All are
// plain int32_t, so the compiler does not notice when they are exchanged.
JXCZDCLS_API JXResultCode __cdecl JXFileSaveAs(int32_t customerNumber, int32_t appID, int32_t complete,
                                               int32_t newCustomerNumber, int32_t newAppID, const char* newName,
                                               int32_t newVolumeID, int32_t unused, JXAppProperties* properties);
JXCZDCLS_API JXResultCode __cdecl JXFileDelete(int32_t customerNumber, int32_t appID, const char* name, int32_t unused);
// There is no separate key argument: the application can be named only by fields that the caller
// has set in properties before the call.
JXCZDCLS_API JXResultCode __cdecl JXFileProperties(JXAppProperties* properties);

JXCZDCLS_API JXResultCode __cdecl JXFilesToDisplay(JXAppListEntry** entries, int32_t mode, int32_t customerNumber,
                                                   int32_t appID);
JXCZDCLS_API JXResultCode __cdecl JXFilesToPump(JXAppListEntry** entries, int32_t startPosition);
JXCZDCLS_API JXResultCode __cdecl JXLanguagesToDisplay(JXLanguageEntry** entries);
JXCZDCLS_API JXResultCode __cdecl JXResPermToDisplay(JXResPermEntry** entries);
JXCZDCLS_API JXResultCode __cdecl JXVolumeToDisplay(JXVolumeEntry** entries);
JXCZDCLS_API JXResultCode __cdecl JXFreeAllocatedMemory(void* entries);
JXCZDCLS_API JXResultCode __cdecl JXGetDataFromCZ(const JXAppListsRecord* lists);
JXCZDCLS_API JXResultCode __cdecl JXFileImport(const JXAppListsRecord* lists);
JXCZDCLS_API JXResultCode __cdecl JXGetResPermDataFromCZ(int32_t customerNumber, int32_t appID,
                                                         const JXResPermUseEntry* uses);
JXCZDCLS_API JXResultCode __cdecl JXResPermUsed(int32_t customerNumber, int32_t appID, const JXAppListsRecord* lists);
// The answer comes through imported; the returned code is a separate value and must not be read as
// the answer.
JXCZDCLS_API JXResultCode __cdecl JXIsImported(int32_t customerNumber, int32_t appID, int32_t* imported);

JXCZDCLS_API JXResultCode __cdecl JXManipulateItem(int32_t customerNumber, int32_t appID, int32_t operation,
                                                   const JXItemRecord* item);
JXCZDCLS_API JXResultCode __cdecl JXRecordVoiceItem(int32_t customerNumber, int32_t appID, const JXItemRecord* item);
JXCZDCLS_API JXResultCode __cdecl JXImportVoiceItem(int32_t customerNumber, int32_t appID, const JXItemRecord* item,
                                                    const char* wavePath);
JXCZDCLS_API JXResultCode __cdecl JXImportFaxItem(int32_t customerNumber, int32_t appID, const JXItemRecord* item,
                                                  const char* tiffPath);
// The source's customer, application and item come first, then the same three for the target. Both
// groups have the same types, so exchanging them compiles and reverses the direction.
JXCZDCLS_API JXResultCode __cdecl JXCutCopyPasteItem(int32_t operation, int32_t sourceCustomerNumber,
                                                     int32_t sourceAppID, const JXItemRecord* sourceItem,
                                                     int32_t targetCustomerNumber, int32_t targetAppID,
                                                     const JXItemRecord* targetItem);
JXCZDCLS_API JXResultCode __cdecl JXEncryptString(const char* text, char* encoded, int32_t encodedSize);

// A void pointer carries no type, so the compiler cannot check what is passed as the view.
JXCZDCLS_API JXResultCode __cdecl JXAttachView(void* view);
JXCZDCLS_API JXResultCode __cdecl JXDetachView(void* view);
JXCZDCLS_API JXResultCode __cdecl JXAboutDlg();
