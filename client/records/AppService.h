/*
 * Holds a service record in memory and declares the calls that find, add, change and remove its
 * entry, with the calls for media files and records beside them. FromProfile can fill a record
 * before it is passed to Add. The server calls are static, keep no state of their own here and
 * report through a JXResultCode.
 */
#pragma once

// The APPSERVICE entry through which a complete application is offered to the
// server's call processing.

#include "AppProfile.h"

class JXAppService : public CObject {
public:
  ~JXAppService() override = default;

  int32_t appID = 0;
  // Names the entry together with appID; FromProfile does not set it.
  int32_t systemServiceID = 3;
  int32_t customerID = 0;
  CString appName;
  int32_t mediaType = 0;
  // Bytes of parameter in use, without the terminating null. At most 255 of them are sent.
  int32_t parameterLength = 0;
  char parameter[256] = {};
  int32_t hidden = 0;
  int32_t customBuilt = 1;
  CString serviceIDText = "LUMO";
  CString description;

  static JXResultCode Search(int32_t customerID, int32_t appID, int32_t systemServiceID, JXAppService& record);
  static JXResultCode Add(JXAppService& record);
  static JXResultCode Update(JXAppService& record, const JXAppProfile& profile, const char* runPath);
  static JXResultCode Delete(JXAppService& record);
  static void CreateAttrValList(const JXAppService& record, CAttrValList& list);
  static bool ParseEntry(const char* entry, JXAppService& record);
  static CString MakeDN(int32_t appID, int32_t systemServiceID);
  void FromProfile(const JXAppProfile& profile);
  void CopyFrom(const JXAppService& other);
};

// The media file and record entries through which the server works on an
// application's voice and fax items.
class JXAppMMFSFile {
public:
  static JXResultCode Modify(const char* sourcePath, const char* targetPath, int32_t sourceAppID, int32_t sourceVersion,
                             int32_t targetAppID, int32_t targetVersion);
  static CString MakeDN(const char* path, int32_t appID, int32_t version);
};

// Record ids and types are cut to their low 16 bits before use.
class JXAppMMFSRecord {
public:
  static JXResultCode New(int32_t recordID, int32_t recordType, const char* path);
  static JXResultCode Delete(int32_t recordID, int32_t recordType, const char* path);
  static JXResultCode Modify(int32_t operation, const char* sourcePath, const char* targetPath, int32_t sourceRecordID,
                             int32_t targetRecordID);
  static CString MakeDN(const char* path, int32_t recordID, int32_t recordType);
};

// The operations that ManipulateMMFSRecord accepts; it refuses other values.
enum : int32_t { JX_ITEM_ADD = 21, JX_ITEM_DELETE = 23 };

JXResultCode ManipulateMMFSRecord(int32_t operation, int32_t recordID, int32_t recordType, const char* path);
