/*
 * Declares the operations on applications and their items, which name an application by customer
 * number and ID and report through a result code. A save, a save as or a change of properties
 * works on an application that is already open and returns JX_RC_APP_NOT_OPEN otherwise. A delete
 * is the reverse and refuses one that is open in this session.
 */
#pragma once

// The server side of the exports that work on applications and their items;
// each export calls one of these when the library is not in local mode.

#include <jx/JXSharedStructs.h>
#include <jx/JXResultCodes.h>

JXResultCode ServerFileNew(const JXAppListEntry& request, JXAppProperties& properties);
JXResultCode ServerFileOpen(const JXAppListEntry& request, JXAppProperties& properties);
JXResultCode ServerFileOpenOnRecovery(const JXRecoveryRecord& record);
JXResultCode fileClose(int32_t customerNumber, int32_t appID);
// The operation is 11 to save, 12 to export and 13 to undo an export. The properties may be null
// and are filled only on success.
JXResultCode ServerFileSave(int32_t customerNumber, int32_t appID, int32_t complete, int32_t operation,
                            JXAppProperties* properties);
JXResultCode ServerFileSaveAs(int32_t customerNumber, int32_t appID, int32_t complete, int32_t newCustomerNumber,
                              int32_t newAppID, const char* newName, int32_t newVolumeID, int32_t unused,
                              JXAppProperties* properties);
JXResultCode ServerFileDelete(int32_t customerNumber, int32_t appID, const char* name);
JXResultCode ServerFileProperties(JXAppProperties& properties);

JXResultCode ServerManipulateItem(int32_t customerNumber, int32_t appID, int32_t operation, const JXItemRecord& item);
JXResultCode ServerRecordVoiceItem(int32_t customerNumber, int32_t appID, const JXItemRecord& item);
JXResultCode ServerImportItem(int32_t customerNumber, int32_t appID, const JXItemRecord& item, const char* file,
                              bool fax);
JXResultCode cutCopyPasteItem(int32_t operation, int32_t sourceCustomer, int32_t sourceAppID,
                              const JXItemRecord& source, int32_t targetCustomer, int32_t targetAppID,
                              const JXItemRecord& target);
JXResultCode EncryptPassword(const char* text, char* output);

// Unlike ServerFileImport, returns JX_RC_OK when the application is not open, and makes the list
// the saved one once it is written.
JXResultCode ServerGetDataFromCZ(const JXAppListsRecord& lists);
JXResultCode ServerFileImport(const JXAppListsRecord& lists);
JXResultCode ServerGetResPermDataFromCZ(int32_t customerNumber, int32_t appID, const JXResPermUseEntry* uses);
JXResultCode ServerResPermUsed(int32_t customerNumber, int32_t appID, const JXAppListsRecord& lists);
// The output is set only when the result is JX_RC_OK.
JXResultCode ServerIsImported(int32_t customerNumber, int32_t appID, int32_t& imported);
