// Voice and fax items: the records of the application's media file, their
// recording, import from WAV and TIFF files, copies between applications,
// and the telset password's encoding.

#include "AppService.h"
#include "CAOS.h"
#include "ExportGuard.h"
#include "Log.h"
#include "OpenApp.h"
#include "ServerOperations.h"
#include "SessionContext.h"

#include <jxczdplayer/JXczdPlayer.h>
#include <kwss_e95/KWss.h>
#include <kwxcd/KWxcd.h>

#include <windows.h>

#include <memory>

namespace {

// The record types of the media file, also compared with an item's MediaType.
enum : int16_t { kVoice = 14, kFax = 15 };
// The first two are offsets that give one fax item two records: item 7 has its document at 10007
// and its voice part at 20007, while voice item 7 is record 7 itself. Item IDs below 10000 keep
// the three ranges apart. The last value is an operation code, not an offset.
enum : int32_t { kFaxDocument = 10000, kFaxVoicePart = 20000, kRenewVoicePart = 25 };
// Converter statuses that are told apart from other failures. The TIFF pair is a range with both
// ends included.
enum : int32_t { kWavUnsupported = 43875, kTiffUnsupportedFirst = 43828, kTiffUnsupportedLast = 43841 };

JXResultCode manipulateVoiceItem(JXCadenzoApp& app, int32_t operation, const JXItemRecord& item) {
  return ManipulateMMFSRecord(operation, item.ItemID, kVoice, app.current.misaFilePath);
}

// An ordinary operation is applied to both records of the fax, while kRenewVoicePart touches the
// voice part alone and leaves the document as it is.
JXResultCode manipulateFaxItem(JXCadenzoApp& app, int32_t operation, const JXItemRecord& item) {
  const char* path = app.current.misaFilePath;
  if (operation == kRenewVoicePart) {
    // Renewing is a delete followed by a new record of the same number. A failed delete ends it,
    // so New never runs over a record that is still there.
    JXResultCode rc = JXAppMMFSRecord::Delete(item.ItemID + kFaxVoicePart, kVoice, path);
    if (rc != JX_RC_OK)
      return rc;
    return JXAppMMFSRecord::New(item.ItemID + kFaxVoicePart, kVoice, path);
  }
  // The document goes first, and its failure leaves the voice part untouched. If the voice part
  // fails, the document's change stays.
  JXResultCode rc = ManipulateMMFSRecord(operation, item.ItemID + kFaxDocument, kFax, path);
  if (rc != JX_RC_OK)
    return rc;
  return ManipulateMMFSRecord(operation, item.ItemID + kFaxVoicePart, kVoice, path);
}

// A temporary file of a unique name, removed when it goes out of scope.
class TempFile {
public:
  // GetTempPathA answers with the needed size when the buffer is too small, hence the test against
  // sizeof folder. GetTempFileNameA with 0 also creates the file on disk, so the destructor has
  // something to delete even if no converter ever writes to it. An empty path marks failure.
  TempFile() {
    char folder[MAX_PATH] = {};
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder || !GetTempFileNameA(folder, "Voi", 0, m_path))
      m_path[0] = 0;
  }
  ~TempFile() {
    if (m_path[0])
      DeleteFileA(m_path);
  }
  // A copy would delete the same file a second time, perhaps while the other object still uses it.
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  bool Made() const { return m_path[0] != 0; }
  const char* Path() const { return m_path; }

private:
  char m_path[MAX_PATH];
};

// The source is converted into a temporary block file, which is then sent as one record of the
// media file. A failed conversion returns before the media file is touched.
JXResultCode importItem(JXCadenzoApp& app, const JXItemRecord& item, const char* file, bool fax) {
  const char* misa = app.current.misaFilePath;
  LogMessage(JX_LOG_OPERATIONS, "JXCadenzoApp::recordVoice, itemID=%d, mediaType=%d, MMFSPath=%s, fileToImport=%s.\n",
             item.ItemID, item.MediaType, misa, file ? file : "");
  if (!file)
    return JX_RC_CONVERSION_FAILED;
  TempFile temp;
  if (!temp.Made())
    return JX_RC_FAILURE;
  int32_t record, mediaType;
  if (fax) {
    int32_t status = KWxcdTiff2Faxblk(file, temp.Path(), 1);
    // Statuses 43828 to 43841 mean an unsupported format; 43842, or another nonzero status, is a
    // failed conversion.
    if (status >= kTiffUnsupportedFirst && status <= kTiffUnsupportedLast)
      return JX_RC_FORMAT_UNSUPPORTED;
    if (status != 0)
      return JX_RC_CONVERSION_FAILED;
    record = item.ItemID + kFaxDocument;
    mediaType = kFax;
  } else {
    int32_t status = KWxcdWavToVoiceblk(file, temp.Path(), 2, 0, 0xC0320000u, 1);
    if (status == kWavUnsupported)
      return JX_RC_FORMAT_UNSUPPORTED;
    if (status != 0)
      return JX_RC_CONVERSION_FAILED;
    // The fax flag tells the kind of file, MediaType the kind of item, and they may differ: a WAV
    // file for fax item 7 becomes its voice part, record 20007, and for voice item 7 record 7.
    record = item.MediaType == kFax ? item.ItemID + kFaxVoicePart : item.ItemID;
    mediaType = kVoice;
  }
  // The temporary file must exist until the send returns; temp is destroyed only after that.
  return CAOS::Instance().SendMMFSRecord(temp.Path(), misa, mediaType, record);
}

} // namespace

// Chooses the record layout by media type and maps the result for the caller. An application that
// is not open is answered before any record is touched.
JXResultCode ServerManipulateItem(int32_t customerNumber, int32_t appID, int32_t operation, const JXItemRecord& item) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  JXResultCode rc;
  if (item.MediaType == kVoice)
    rc = manipulateVoiceItem(*app, operation, item);
  else if (item.MediaType == kFax)
    rc = manipulateFaxItem(*app, operation, item);
  else
    rc = JX_RC_BAD_OPERATION;
  return MapServerFull(rc);
}

JXResultCode ServerRecordVoiceItem(int32_t customerNumber, int32_t appID, const JXItemRecord& item) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  // Recording for a fax item goes to its voice part, as in importItem. The number is narrowed to
  // int16_t for the player, so a fax item's ID may be at most 12767 (20000 + 12767 = 32767).
  int32_t record = item.MediaType == kFax ? item.ItemID + kFaxVoicePart : item.ItemID;
  const JXSessionContext& session = Session();
  LogMessage(JX_LOG_OPERATIONS,
             "JXCadenzoApp::recordVoice, itemID=%d, mediaType=%d, MMFSPath=%s, UserID=%s, ServerIP=%s.\n", item.ItemID,
             item.MediaType, app->current.misaFilePath, session.userID.c_str(), session.serverAddress.c_str());
  JXResultCode rc;
  // An exception from the player ends here as a logged JX_RC_FAILURE and does not reach the
  // caller.
  try {
    rc = JXczdPlayer_RecordVoice(static_cast<int16_t>(record), item.MediaType, app->current.misaFilePath,
                                 session.serverAddress, session.userID, session.encodedPassword, session.vpimAddress,
                                 session.switchType);
  } catch (...) {
    LogMessage(JX_LOG_OPERATIONS, "JXczdPlayer_RecordVoice threw an exception.\n");
    return JX_RC_FAILURE;
  }
  return MapServerFull(rc);
}

JXResultCode ServerImportItem(int32_t customerNumber, int32_t appID, const JXItemRecord& item, const char* file,
                              bool fax) {
  JXCadenzoApp* app = FindOpenApp(customerNumber, appID);
  if (!app)
    return JX_RC_APP_NOT_OPEN;
  return MapServerFull(importItem(*app, item, file, fax));
}

// The operation code goes unchanged to JXAppMMFSRecord::Modify. The target must be open; the
// source need not be, since only its media path is needed.
JXResultCode cutCopyPasteItem(int32_t operation, int32_t sourceCustomer, int32_t sourceAppID,
                              const JXItemRecord& source, int32_t targetCustomer, int32_t targetAppID,
                              const JXItemRecord& target) {
  JXCadenzoApp* from = FindOpenApp(sourceCustomer, sourceAppID);
  // A source that is not open is read for this call only and never listed as open.
  std::unique_ptr<JXCadenzoApp> passing;
  if (!from) {
    // Its items are those of the version the server lists: no version 0 exists.
    passing = std::make_unique<JXCadenzoApp>();
    CLDAPFilter filter("APPPROFILE");
    filter.AddTerm("appprofid", sourceAppID);
    filter.AddTerm("customerid", sourceCustomer);
    filter.AddTerm("visible", 1);
    JXResultCode rc = JXAppProfileInterface::Search(&passing->current, filter);
    // A search can answer OK without having filled the profile, so the application ID is compared
    // as well.
    if (rc != JX_RC_OK || passing->current.appID != sourceAppID)
      return JX_RC_APP_NOT_OPEN;
    // The profile is owned outside this block because sourcePath points into it until the last
    // Modify.
    from = passing.get();
  }
  JXCadenzoApp* to = FindOpenApp(targetCustomer, targetAppID);
  if (!to)
    return JX_RC_APP_NOT_OPEN;
  const char* sourcePath = from->current.misaFilePath;
  const char* targetPath = to->current.misaFilePath;
  JXResultCode rc = JX_RC_OK;
  if (source.MediaType == kVoice) {
    rc = JXAppMMFSRecord::Modify(operation, sourcePath, targetPath, source.ItemID, target.ItemID);
  } else if (source.MediaType == kFax) {
    // Source and target are shifted alike: fax 7 to fax 9 is 10007 to 10009, then 20007 to 20009.
    // The voice part follows only when the document succeeded.
    rc = JXAppMMFSRecord::Modify(operation, sourcePath, targetPath, source.ItemID + kFaxDocument,
                                 target.ItemID + kFaxDocument);
    if (rc == JX_RC_OK)
      rc = JXAppMMFSRecord::Modify(operation, sourcePath, targetPath, source.ItemID + kFaxVoicePart,
                                   target.ItemID + kFaxVoicePart);
  }
  return MapServerFull(rc);
}

// The caller provides an output buffer large enough for the encoded password. Any nonzero status
// from the library becomes JX_RC_ENCRYPT_FAILED.
JXResultCode EncryptPassword(const char* text, char* output) {
  int16_t status = 0;
  KWss_PwdEncrypt(text, reinterpret_cast<unsigned char*>(output), &status);
  return MapServerFull(status != 0 ? JX_RC_ENCRYPT_FAILED : JX_RC_OK);
}
