/*
 * Keeps the directory entry that offers an application as a service, and sends the server its
 * requests on media files and records. Writes name their entry with a MakeDN, pass any values in
 * an attribute list and go through the shared CLDAP instance, whose HRESULT is turned into a
 * JXResultCode. Search works with a filter instead and hands the returned text to ParseEntry,
 * which depends on the attribute order Search asks for. FromProfile fills a service record from a
 * profile, and CreateAttrValList codes that record for the server.
 */
#include "AppService.h"

#include "Log.h"

#include <cstdio>

#include <cstdlib>
#include <cstring>

namespace {

// Picks the result code after a failed call by looking in the error table for a full condition,
// and gives back otherwise if none is recorded. The order decides when there are several: with
// both a full disk and a full database, the disk wins.
JXResultCode MapFull(CLDAP& ldap, JXResultCode otherwise) {
  JXLDAPError error;
  if (ldap.FindErrorByCode(JX_ERR_SERVER_DISK_FULL, &error))
    return JX_RC_SERVER_DISK_FULL;
  if (ldap.FindErrorByCode(JX_ERR_DATABASE_FULL, &error))
    return JX_RC_DATABASE_FULL;
  if (ldap.FindErrorByCode(JX_ERR_MISA_FULL, &error))
    return JX_RC_MISA_FULL;
  return otherwise;
}

} // namespace

// The plus sign joins two attributes into one relative name, so the pair identifies the entry:
// application 12 with service 3 gives appid=12+sysserviceid=3. The closing comma is needed because
// the suffix is appended directly. Even two eleven-character numbers make only 43 characters,
// which fits the buffer.
CString JXAppService::MakeDN(int32_t appID, int32_t systemServiceID) {
  char text[64];
  snprintf(text, sizeof text, "%s=%d+%s=%d,", "appid", appID, "sysserviceid", systemServiceID);
  return CString(text) + CLDAP::Instance().SuffixText();
}

// Overwrites only what a profile supplies. systemServiceID, hidden, customBuilt and serviceIDText
// keep the values the record had, which for a new record are the defaults in the class.
void JXAppService::FromProfile(const JXAppProfile& profile) {
  appID = profile.appID;
  customerID = profile.customerID;
  appName = profile.name;
  // Media types are numbered one higher in the service record than in the profile: profile type 0
  // is stored as 1.
  mediaType = profile.mediaType + 1;
  description = profile.description;
  // Clearing the whole buffer and copying at most 255 bytes leaves a terminating null in place,
  // which the strlen below depends on. A run path of 20 characters gives a parameterLength of 20,
  // without the null.
  memset(parameter, 0, sizeof parameter);
  strncpy(parameter, profile.runFilePath, sizeof parameter - 1);
  parameterLength = static_cast<int32_t>(strlen(parameter));
}

void JXAppService::CopyFrom(const JXAppService& o) {
  // memcpy must not be given overlapping ranges, so a record copied onto itself returns early.
  if (&o == this)
    return;
  appID = o.appID;
  systemServiceID = o.systemServiceID;
  customerID = o.customerID;
  appName = o.appName;
  mediaType = o.mediaType;
  parameterLength = o.parameterLength;
  memcpy(parameter, o.parameter, sizeof parameter);
  hidden = o.hidden;
  customBuilt = o.customBuilt;
  serviceIDText = o.serviceIDText;
  description = o.description;
}

// Codes the values for both Add and Update. The two ids that form the DN are left out, since
// MakeDN carries them. The closing flag is true on the last attribute alone, a pattern the other
// lists here follow too, so keep it when appending one.
void JXAppService::CreateAttrValList(const JXAppService& r, CAttrValList& list) {
  // The parameter goes out as hex, two digits a byte: 255 bytes need 510 digits plus a terminating
  // null, exactly 511. The cap on length keeps a larger parameterLength from overrunning this
  // buffer, so the two limits must change together.
  char hex[511];
  int length = r.parameterLength < 255 ? r.parameterLength : 255;
  HexEncode(reinterpret_cast<const unsigned char*>(r.parameter), hex, length);
  list.Add("customerid", r.customerID, false);
  list.Add("appname", r.appName, false);
  list.Add("mediatype", r.mediaType, false);
  list.Add("appparam", hex, false);
  list.Add("apphidden", r.hidden, false);
  list.Add("custombuiltapp", r.customBuilt, false);
  list.Add("appserviceidstr", r.serviceIDText, false);
  list.Add("appdescr", r.description, true);
  LogMessage(JX_LOG_DETAILS, "JXAppService::CreateAttrValList succeeded!\n");
}

// Values are taken by position, in the order in which Search lists its attributes, so a change to
// that list has to be made here as well. They go into locals first, which leaves target untouched
// when a required value cannot be read.
bool JXAppService::ParseEntry(const char* entry, JXAppService& target) {
  CString text(entry);
  const char* v = JX_SEP_VALUE;
  int32_t id = 0, service = 0, customer = 0, media = 0, custom = 0, hiddenValue = 0;
  CString name, param, idText, descr;
  // The chain stops at the first value that cannot be read. HasValueAfterNext has to stand before
  // the read of the description, because it looks ahead in text that the read then consumes.
  bool ok = NextIntValue(text, &id, v) && NextIntValue(text, &service, v) && NextIntValue(text, &customer, v) &&
            NextStringValue(text, name, v) && NextIntValue(text, &media, v) && NextStringValue(text, param, v) &&
            NextIntValue(text, &custom, v) && NextStringValue(text, idText, v) && HasValueAfterNext(text, v) &&
            NextStringValue(text, descr, v);
  if (!ok)
    return false;
  // The last value may be empty, which leaves no text to read; its separator
  // says that it is there.
  if (!NextIntValue(text, &hiddenValue, v))
    hiddenValue = 0;
  target.appID = id;
  target.systemServiceID = service;
  target.customerID = customer;
  target.appName = name;
  target.mediaType = media;
  target.customBuilt = custom;
  target.serviceIDText = idText;
  target.description = descr;
  target.hidden = hiddenValue;
  return true;
}

// Besides a hit there are three outcomes: the search fails, reading its result fails, or the read
// succeeds but yields no entry, which means not found. Only the first entry is read.
JXResultCode JXAppService::Search(int32_t customerID, int32_t appID, int32_t systemServiceID, JXAppService& record) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppService::Search, CustID=%d, AppID=%d, Service=%d\n", customerID, appID,
             systemServiceID);
  CAttrList attributes;
  // The leading 10 is the number of names that follow and has to change with them.
  attributes.Add(10, "appid", "sysserviceid", "customerid", "appname", "mediatype", "appparam", "custombuiltapp",
                 "appserviceidstr", "appdescr", "apphidden");
  CLDAPFilter filter("APPSERVICE");
  filter.AddTerm("appid", appID);
  filter.AddTerm("sysserviceid", systemServiceID);
  filter.AddTerm("customerid", customerID);
  CLDAP& ldap = CLDAP::Instance();
  JXResultCode rc;
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("JXAppService::Search");
    rc = MapFull(ldap, JX_RC_SERVICE_SEARCH_FAILED);
  } else {
    char* entry = nullptr;
    if (FAILED(ldap.GetNext(&entry))) {
      rc = JX_RC_FAILURE;
    } else if (!entry) {
      rc = JX_RC_SERVICE_NOT_FOUND;
    } else {
      LogMessage(JX_LOG_DETAILS, "JXAppService::Search, Returned attributes = %s\n", entry);
      ParseEntry(entry, record);
      // The text belongs to the caller of GetNext and is released once ParseEntry has finished
      // with it.
      free(entry);
      rc = JX_RC_OK;
    }
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppService::Search, rc=%d\n", rc);
  return rc;
}

JXResultCode JXAppService::Add(JXAppService& record) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppService::Add, AppID=%d, Service=%d\n", record.appID, record.systemServiceID);
  CAttrValList list;
  CreateAttrValList(record, list);
  CString dn = MakeDN(record.appID, record.systemServiceID);
  CLDAP& ldap = CLDAP::Instance();
  BSTR result = nullptr;
  HRESULT hr = ldap.Add(dn, list, &result, 1);
  // SysFreeString accepts null, so one call ahead of the check serves both the failed and the
  // successful path.
  SysFreeString(result);
  if (FAILED(hr)) {
    ldap.LogLastError("JXAppService::Add");
    return JX_RC_QUERY_FAILED;
  }
  LogMessage(JX_LOG_DETAILS, "JXAppService::Add successful, \tDN: %s\n", dn.c_str());
  return JX_RC_OK;
}

// Sends the values of a fresh record, filled from the profile, under the DN of the existing one.
// record changes only after the server has accepted the request, so after a failure it still holds
// the old values.
JXResultCode JXAppService::Update(JXAppService& record, const JXAppProfile& profile, const char*) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppService::Update\n");
  CString dn = MakeDN(record.appID, record.systemServiceID);
  JXAppService updated;
  updated.FromProfile(profile);
  CAttrValList list;
  CreateAttrValList(updated, list);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Modify(dn, list, 1))) {
    ldap.LogLastError("JXAppService::Update");
    return MapFull(ldap, JX_RC_SERVICE_UPDATE_FAILED);
  }
  LogMessage(JX_LOG_DETAILS, "JXAppService::Update OK, \n\tModifyDN:%s\n", dn.c_str());
  record.CopyFrom(updated);
  return JX_RC_OK;
}

// Only appID and systemServiceID matter here, as the DN is built from nothing else.
JXResultCode JXAppService::Delete(JXAppService& record) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppService::Delete, AppID=%d, Service=%d\n", record.appID, record.systemServiceID);
  CString dn = MakeDN(record.appID, record.systemServiceID);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Delete(dn, 1))) {
    ldap.LogLastError("JXAppService::Delete");
    return MapFull(ldap, JX_RC_SERVICE_DELETE_FAILED);
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppService::Delete, DN:%s, rc=%d\n", dn.c_str(), 0);
  return JX_RC_OK;
}

// ---- media entries ----

CString JXAppMMFSFile::MakeDN(const char* path, int32_t appID, int32_t version) {
  // The commas make separate levels, with the file below appprofid and that below appvernum. Only
  // the path is free text that may hold characters with a meaning in a DN, so it alone is escaped.
  char numbers[64];
  snprintf(numbers, sizeof numbers, ",%s=%d,%s=%d,", "appprofid", appID, "appvernum", version);
  return CString("mmfsfileid=") + EscapeDNValue(path) + numbers + CLDAP::Instance().SuffixText();
}

CString JXAppMMFSRecord::MakeDN(const char* path, int32_t recordID, int32_t recordType) {
  char numbers[64];
  // Only the low 16 bits of both numbers enter the name: 65537 becomes 1 and -1 becomes 65535.
  snprintf(numbers, sizeof numbers, "+%s=%d+%s=%d,", "mmfsrecid", recordID & 0xFFFF, "mmfsrectype",
           recordType & 0xFFFF);
  return CString("mmfsfileid=") + EscapeDNValue(path) + numbers + CLDAP::Instance().SuffixText();
}

// The DN names the source entry. The server learns the target only from the three dest attributes.
JXResultCode JXAppMMFSFile::Modify(const char* sourcePath, const char* targetPath, int32_t sourceAppID,
                                   int32_t sourceVersion, int32_t targetAppID, int32_t targetVersion) {
  LogMessage(JX_LOG_OPERATIONS,
             "JXAppMMFSFile::Modify, SourceMISA: %s, SourceAppID: %d, SourceVersion: %d, TargetMISA: %s, "
             "TargetAppID: %d, TargetVersion:%d.\n",
             sourcePath, sourceAppID, sourceVersion, targetPath, targetAppID, targetVersion);
  CAttrValList list;
  list.Add("mmfsfileid", sourcePath, false);
  list.Add("appprofid", sourceAppID, false);
  list.Add("appvernum", sourceVersion, false);
  list.Add("destmmfsfileid", targetPath, false);
  list.Add("destappprofid", targetAppID, false);
  list.Add("destappvernum", targetVersion, true);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Modify(MakeDN(sourcePath, sourceAppID, sourceVersion), list, 1))) {
    ldap.LogLastError("JXAppMMFSFile::Modify");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_OPERATIONS,
             "JXAppMMFSFile::Modify - Successful -> SourceMISA: %s, SourceAppID: %d, SourceVersion: %d, TargetMISA: "
             "%s, TargetAppID: %d, TargetVersion:%d\n",
             sourcePath, sourceAppID, sourceVersion, targetPath, targetAppID, targetVersion);
  return JX_RC_OK;
}

// Masking before the log line makes the log show the same numbers as the DN.
JXResultCode JXAppMMFSRecord::New(int32_t recordID, int32_t recordType, const char* path) {
  recordID &= 0xFFFF;
  recordType &= 0xFFFF;
  LogMessage(JX_LOG_OPERATIONS, "JXAppMMFSRecord::New, ItemID = %d, MediaType = %d, MMFSFID: %s\n", recordID,
             recordType, path);
  CAttrValList list;
  list.Add("mmfsoperationtype", 0, true);
  CLDAP& ldap = CLDAP::Instance();
  BSTR result = nullptr;
  HRESULT hr = ldap.Add(MakeDN(path, recordID, recordType), list, &result, 1);
  SysFreeString(result);
  if (FAILED(hr)) {
    ldap.LogLastError("JXAppMMFSRecord::New");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppMMFSRecord::New - Successfully added, ItemID = %d, MediaType = %d, MMFSFID: %s\n",
             recordID, recordType, path);
  return JX_RC_OK;
}

JXResultCode JXAppMMFSRecord::Delete(int32_t recordID, int32_t recordType, const char* path) {
  recordID &= 0xFFFF;
  recordType &= 0xFFFF;
  LogMessage(JX_LOG_OPERATIONS, "JXAppMMFSRecord::Delete, ItemID =%d, MediaType: %d, MMFS FID: %s\n", recordID,
             recordType, path);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Delete(MakeDN(path, recordID, recordType), 1))) {
    ldap.LogLastError("JXAppMMFSRecord::Delete");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_OPERATIONS,
             "JXAppMMFSRecord::Delete - Successfully deleted, ItemID =%d, MediaType: %d, MMFS FID: %s\n", recordID,
             recordType, path);
  return JX_RC_OK;
}

// No record type is passed in, so the DN is built with type 0. The operation is forwarded as
// mmfsoperationtype, the attribute that New sends as 0.
JXResultCode JXAppMMFSRecord::Modify(int32_t operation, const char* sourcePath, const char* targetPath,
                                     int32_t sourceRecordID, int32_t targetRecordID) {
  sourceRecordID &= 0xFFFF;
  targetRecordID &= 0xFFFF;
  LogMessage(JX_LOG_OPERATIONS,
             "JXAppMMFSRecord::Modify, Operation: %d, SourceMISA: %s, SourceItemID: %d, TargetMISA: %s, TargetItemID: "
             "%d\n",
             operation, sourcePath, sourceRecordID, targetPath, targetRecordID);
  CAttrValList list;
  list.Add("mmfsfileid", sourcePath, false);
  list.Add("mmfsrecid", sourceRecordID, false);
  list.Add("destmmfsfileid", targetPath, false);
  list.Add("destmmfsrecid", targetRecordID, false);
  list.Add("mmfsoperationtype", operation, true);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Modify(MakeDN(sourcePath, sourceRecordID, 0), list, 1))) {
    ldap.LogLastError("JXAppMMFSRecord::Modify");
    return JX_RC_FAILURE;
  }
  LogMessage(JX_LOG_OPERATIONS,
             "JXAppMMFSRecord::Modify - Successful -> Operation: %d, SourceMISA: %s, SourceItemID: %d, TargetMISA: "
             "%s, TargetItemID: %d\n",
             operation, sourcePath, sourceRecordID, targetPath, targetRecordID);
  return JX_RC_OK;
}

// Chooses New or Delete by the operation. Another value, such as 22, gives JX_RC_FAILURE without a
// call to the server.
JXResultCode ManipulateMMFSRecord(int32_t operation, int32_t recordID, int32_t recordType, const char* path) {
  if (operation == JX_ITEM_ADD)
    return JXAppMMFSRecord::New(recordID, recordType, path);
  if (operation == JX_ITEM_DELETE)
    return JXAppMMFSRecord::Delete(recordID, recordType, path);
  return JX_RC_FAILURE;
}
