/*
 * Holds one application's properties as record fields and moves them between three forms: the
 * client library's structures, the open program's own properties, and the fields that dialogs
 * edit. Every constructor first runs InitEmpty; TakeAppProperties or PropertiesFromProgram may
 * then fill the fields, and FillAppProperties or PropertiesToProgram write them out. The encoded
 * password travels beside the fields in m_StoredTelsetPassword, while the password field shows a
 * placeholder until someone types a new one. Queries about state and zoom go to the attached
 * program, and have a plain answer when there is none.
 */
#include "JXUserApp.h"

#include "JXWinApp.h"

#include <EditChild.h>
#include <EditMDI.h>
#include <Program.h>
#include <ProgramFolders.h>
#include <UIMDIFrame.h>

#include <ClassIds.h>
#include <DisplayObject.h>
#include <JXArgList.h>
#include <JXFieldValue.h>
#include <JXObArray.h>
#include <jx/JXClientApi.h>
#include <jx/JXNameCheck.h>
#include <records_ids.h>
#include <session_ids.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

// Eighteen characters that no typed password is (passwords are digits).
constexpr const char* kPasswordPlaceholder = "#JX-PW-PLACEHOLDR#";
// sizeof counts the terminating zero too, hence 19 for 18 characters.
static_assert(sizeof("#JX-PW-PLACEHOLDR#") == 19, "the placeholder has 18 characters");

// These words are stored in the record's fields and compared as text, so translating them would
// break the flags.
constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";
constexpr const char* kProgramExtension = ".ed";

// The file name of a path without its folder, and without ".ed" when it ends so.
std::string BaseName(const char* path) {
  // For "C:\apps\Sales.ed" the part after the last separator is "Sales.ed", and cutting the 3
  // characters of the extension leaves "Sales". A null path gives an empty name.
  std::string name = path ? path : "";
  const size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos)
    name = name.substr(slash + 1);
  const size_t length = std::strlen(kProgramExtension);
  // The size must be greater than the extension's, so a file called just ".ed" keeps its name.
  // Case is ignored, so ".ED" is cut as well.
  if (name.size() > length && _stricmp(name.c_str() + name.size() - length, kProgramExtension) == 0)
    name.resize(name.size() - length);
  return name;
}

// Clears the whole field and then copies at most size - 1 characters, so the text is terminated
// and no old bytes remain. A field of 5 takes "Sales" as "Sale"; null text leaves it all zero.
void CopyField(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text)
    std::strncpy(field, text, size - 1);
}

// Reads a field that may be full to its last byte without a terminator; the size is the limit
// then.
CString FixedText(const char* field, size_t size) {
  size_t length = 0;
  while (length < size && field[length])
    ++length;
  return CString(std::string(field, length).c_str());
}

// The asctime text of a broken-down time; empty for a time never set.
CString AscTime(const JXTime& time) {
  // No real date has day 0, so year and day both at 0 can only mean that the structure was left
  // empty.
  if (time.YearsSince1900 == 0 && time.DayOfMonth == 0)
    return CString("");
  struct tm parts = {};
  parts.tm_sec = time.Seconds;
  parts.tm_min = time.Minutes;
  parts.tm_hour = time.Hours;
  parts.tm_mday = time.DayOfMonth;
  // The month goes over unchanged and so must count from 0, as asctime expects. Year 100, month 0
  // and day 1 read as Jan 1 2000.
  parts.tm_mon = time.Month;
  parts.tm_year = time.YearsSince1900;
  parts.tm_wday = time.DayOfWeek;
  parts.tm_yday = time.DayOfYear;
  parts.tm_isdst = time.DaylightSaving;
  // asctime returns a shared buffer that its next call overwrites, so the text is copied at once.
  // It ends with a line feed, which stays in the result.
  const char* text = std::asctime(&parts);
  return CString(text ? text : "");
}

} // namespace

// Falls back to the running program's own module when there is no session object yet.
CString SessionString(unsigned id) {
  CString text;
  text.LoadString(JXWinApp::Instance() ? JXWinApp::Instance()->GetInstanceHandle() : ::GetModuleHandleA(nullptr), id);
  return text;
}

// Asks the fault handler to show the message and returns the person's answer. Without a handler
// nothing is shown and the default answer is returned, so callers should choose a default they can
// live with.
int ReportMessage(unsigned long cause, int severity, int buttons, int defaultAnswer, int messageId,
                  const char* insert) {
  JXFaultHandlerObj* handler = GetFaultHandler();
  if (!handler)
    return defaultAnswer;
  JXArgList message(messageId, insert ? insert : "");
  return handler->Report(cause, severity, buttons, defaultAnswer, &message, nullptr, 0, __FILE__, __LINE__);
}

// Picks the text for results that mean the server has no room; 0 says the result is something else
// and needs another message.
int ServerFullMessage(JXResultCode result) {
  switch (result) {
  case JX_RC_SERVER_DISK_FULL:
    return IDS_SERVER_DISK_FULL;
  case JX_RC_DATABASE_FULL:
    return IDS_DATABASE_FULL;
  case JX_RC_MISA_FULL:
    return IDS_MISA_FULL;
  default:
    return 0;
  }
}

const char* JXUserApp::PasswordPlaceholder() { return kPasswordPlaceholder; }

JXUserApp::JXUserApp(const char* name) : JXSoftRecDataLink(REC_FILE_PROPERTIES) { InitEmpty(name); }

// InitEmpty comes first because a list entry carries only some of the properties; the others keep
// their empty values, and the password fields keep the placeholder.
JXUserApp::JXUserApp(const JXAppListEntry& entry) : JXSoftRecDataLink(REC_FILE_PROPERTIES) {
  InitEmpty("");
  JXFieldValue(FLD_APP_CUSTOMER, this).SetInt32(entry.CustomerNumber);
  JXFieldValue(FLD_APP_ID, this).SetInt32(entry.AppID);
  JXFieldValue(FLD_APP_NAME, this).SetText(FixedText(entry.Name, sizeof entry.Name));
  JXFieldValue(FLD_APP_DESCRIPTION, this).SetText(FixedText(entry.Description, sizeof entry.Description));
  JXFieldValue(FLD_APP_LOCKING_PC, this).SetText(FixedText(entry.LockingPC, sizeof entry.LockingPC));
  JXFieldValue(FLD_APP_LOCKING_USER, this).SetText(FixedText(entry.LockingUser, sizeof entry.LockingUser));
  JXFieldValue(FLD_APP_MODIFICATION_NUMBER, this).SetInt32(entry.ModificationNumber);
  JXFieldValue(FLD_APP_LOCKING_TIME, this).SetText(AscTime(entry.LockingDateTime));
  JXFieldValue(FLD_APP_VOLUME_ID, this).SetInt32(entry.VolumeID);
  Commit();
}

// Gives every listed field a defined start value. The name may be a full path, since BaseName
// reduces it to the bare application name.
void JXUserApp::InitEmpty(const char* name) {
  static const FieldId texts[] = {FLD_APP_DESCRIPTION,    FLD_APP_SPOKEN_NAME,      FLD_APP_VERIFY_FAX_NUMBER,
                                  FLD_APP_VERIFY_CONTACT, FLD_APP_EXPANSION_DIGITS, FLD_APP_LOCKING_PC,
                                  FLD_APP_LOCKING_USER,   FLD_APP_LOCKING_TIME,     FLD_APP_RUN_PATH,
                                  FLD_APP_RLL_PATH,       FLD_APP_MISA_PATH,        FLD_APP_ED_PATH};
  static const FieldId numbers[] = {FLD_APP_ID,
                                    FLD_APP_MEDIA_TYPE,
                                    FLD_APP_VERIFY_FAX_MODIFIABLE,
                                    FLD_APP_TELSET_PASSWORD_USED,
                                    FLD_APP_MONITOR_THRU_DIAL,
                                    FLD_APP_ENFORCE_DIAL,
                                    FLD_APP_FAX_CONFIRM_MODIFIABLE,
                                    FLD_APP_MODIFICATION_NUMBER,
                                    FLD_APP_VISIBLE,
                                    FLD_APP_VERSION,
                                    FLD_APP_PREVIOUS_VERSION};
  JXFieldValue(FLD_APP_NAME, this).SetText(BaseName(name).c_str());
  JXFieldValue(FLD_APP_CUSTOMER, this).SetInt32(1);
  for (FieldId id : texts)
    JXFieldValue(id, this).SetText("");
  for (FieldId id : numbers)
    JXFieldValue(id, this).SetInt32(0);
  // Password and confirmation start out equal, and FillAppProperties takes the placeholder to mean
  // that nothing new was typed.
  JXFieldValue(FLD_APP_TELSET_PASSWORD, this).SetText(kPasswordPlaceholder);
  JXFieldValue(FLD_APP_PASSWORD_CONFIRMATION, this).SetText(kPasswordPlaceholder);
  JXFieldValue(FLD_APP_SPOKEN_NAME_RECORDED, this).SetText(kNo);
  JXFieldValue(FLD_APP_EXPORTED, this).SetText(kNo);
  JXFieldValue(FLD_APP_COMPLETE, this).SetText(kNo);
  JXFieldValue(FLD_APP_VOLUME_ID, this).SetInt32(1);
  // All zero until properties from the server or from a program bring an encoded password.
  std::memset(m_StoredTelsetPassword, 0, sizeof m_StoredTelsetPassword);
  Commit();
}

// The record owns the rows of these five lists, so they are deleted here before the import and
// restriction/permission arrays are freed.
JXUserApp::~JXUserApp() {
  for (FieldId id :
       {FLD_APP_VOICE_ITEMS, FLD_APP_FAX_ITEMS, FLD_APP_USED_RESPERM_LISTS, FLD_APP_IMPORTS, FLD_APP_FUNCTIONS}) {
    JXObArray* rows = Array(id);
    if (!rows)
      continue;
    for (int i = 0; i < rows->GetSize(); ++i)
      delete rows->GetAt(i);
    if (rows->GetSize() > 0)
      rows->RemoveAt(0, rows->GetSize());
  }
  FreeImportArray();
  FreeResPermArray();
}

// Calls the base version by name and so skips PrepareField; the destructor can reach its lists
// without preparing them.
JXObArray* JXUserApp::Array(FieldId fieldId) { return static_cast<JXObArray*>(JXSoftRecMem::GetFieldAddress(fieldId)); }

// Every access from outside runs PrepareField first, so a field can be made ready at the moment it
// is asked for.
void* JXUserApp::GetFieldAddress(FieldId fieldId) {
  PrepareField(fieldId);
  return JXSoftRecMem::GetFieldAddress(fieldId);
}

// Any stored field marks the attached program as modified, the function list included, although
// that list itself is not passed on to the base class.
void JXUserApp::StoreField(FieldId fieldId) {
  if (m_pProgram)
    m_pProgram->SetModified();
  if (fieldId == FLD_APP_FUNCTIONS)
    return;
  JXSoftRecDataLink::StoreField(fieldId);
  if (fieldId == FLD_APP_NAME && m_pProgram) {
    // This has to follow the base class call, because GetLocalFilePath builds the path from the
    // name field just stored. The window captions are refreshed after that so they can show the
    // new name.
    m_pProgram->SetFileName(GetLocalFilePath().c_str());
    if (UIMDIFrame* frame = JXWinApp::Frame())
      frame->UpdateWindowCaptions();
  }
}

CString JXUserApp::GetName() { return JXFieldValue(FLD_APP_NAME, this).GetText(); }
int32_t JXUserApp::GetAppID() { return JXFieldValue(FLD_APP_ID, this).GetInt32(); }
int32_t JXUserApp::GetVolumeID() { return JXFieldValue(FLD_APP_VOLUME_ID, this).GetInt32(); }
int32_t JXUserApp::GetModificationNumber() { return JXFieldValue(FLD_APP_MODIFICATION_NUMBER, this).GetInt32(); }

// Takes the name as given, without cutting a folder or extension as InitEmpty does. Null becomes
// an empty name.
void JXUserApp::SetIdentity(const char* name, int32_t appID, int32_t volumeID) {
  JXFieldValue(FLD_APP_NAME, this).SetText(name ? name : "");
  JXFieldValue(FLD_APP_ID, this).SetInt32(appID);
  JXFieldValue(FLD_APP_VOLUME_ID, this).SetInt32(volumeID);
  Commit();
}

// Queries. ---------------------------------------------------------------------

bool JXUserApp::IsModified() const { return m_pProgram && m_pProgram->IsModified(); }
// Asks the program to check every page; the stored FLD_APP_COMPLETE text is not consulted, and
// without a program the answer is false.
bool JXUserApp::IsComplete() { return m_pProgram && m_pProgram->IsComplete(Program::kEveryPage); }
// Any text other than "No" counts as exported.
bool JXUserApp::IsExported() { return std::strcmp(JXFieldValue(FLD_APP_EXPORTED, this).GetText().c_str(), kNo) != 0; }
int JXUserApp::GetImportCount() {
  JXObArray* rows = Imports();
  return rows ? rows->GetSize() : 0;
}

// The result code tells whether the question could be asked; the answer itself comes back through
// the pointer.
JXResultCode JXUserApp::IsImportedByOthers(int32_t* imported) { return JXIsImported(1, GetAppID(), imported); }

namespace {
// Null when there is no frame or no canvas is active, which the callers below must allow for.
ObjectChild* ActiveCanvas() {
  UIMDIFrame* frame = JXWinApp::Frame();
  return frame ? frame->GetActiveCanvas() : nullptr;
}
} // namespace

bool JXUserApp::IsEditingTextNote() {
  ObjectChild* canvas = ActiveCanvas();
  return canvas && canvas->GetMode() == kModeNoteEdit;
}

// Returns 1 for a PowerBlock, 2 for a text note, 3 for a goto, and 0 for no selection or another
// class. Only the first selected object is looked at, so a mixed selection is named after its
// head.
int JXUserApp::GetSelectionKind() {
  ObjectChild* canvas = ActiveCanvas();
  if (!canvas || canvas->Selection().isEmpty())
    return 0;
  // The selection holds the program objects, not their views.
  switch (canvas->Selection().peekHead().ClassId()) {
  case kClassPowerBlock:
    return 1;
  case kClassTextNote:
    return 2;
  case kClassGoto:
    return 3;
  default:
    return 0;
  }
}

int JXUserApp::GetSelectionCount() {
  ObjectChild* canvas = ActiveCanvas();
  return canvas ? canvas->Selection().getItemsInContainer() : 0;
}

void JXUserApp::SetModified() {
  if (m_pProgram)
    m_pProgram->SetModified();
}

void JXUserApp::SetZoom(int percent) {
  if (m_pProgram)
    m_pProgram->SetZoomLevel(percent);
}

// An application without a program reports the zoom a new program would start with.
int JXUserApp::GetZoom() { return m_pProgram ? m_pProgram->GetZoomLevel() : Program::kInitialZoom; }

// Joins the program folder, the application name and the extension. An empty result means that no
// path could be built, so callers should test for it before opening a file.
CString JXUserApp::GetLocalFilePath() {
  char folder[kPathBufferSize] = "";
  GetProgramFolder(folder);
  char path[kPathBufferSize];
  if (!JXBuildProgramPath(path, sizeof path, folder, GetName().c_str(), kProgramExtension))
    return CString("");
  return CString(path);
}

// Conversions. --------------------------------------------------------------------

void JXUserApp::FillOpenRequest(JXAppListEntry& request) {
  // Zeroing first leaves the fields that are not set here, such as the lock data, empty in the
  // request.
  std::memset(&request, 0, sizeof request);
  request.CustomerNumber = 1;
  request.AppID = GetAppID();
  CopyField(request.Name, sizeof request.Name, GetName().c_str());
  request.VolumeID = GetVolumeID();
}

// Writes the fields into the library's structure for a save. It returns false, after a message,
// only when the new password cannot be encoded; the structure is then filled except for the
// password and must not be sent.
bool JXUserApp::FillAppProperties(JXAppProperties& p) {
  auto text = [this](FieldId id) { return JXFieldValue(id, this).GetText(); };
  auto number = [this](FieldId id) { return JXFieldValue(id, this).GetInt32(); };
  // Only the exact text "Yes" gives 1; anything else, an empty field included, gives 0.
  auto yes = [&](FieldId id) { return std::strcmp(text(id).c_str(), kYes) == 0 ? 1 : 0; };
  std::memset(&p, 0, sizeof p);
  p.CustomerNumber = 1;
  p.AppID = number(FLD_APP_ID);
  CopyField(p.Name, sizeof p.Name, text(FLD_APP_NAME).c_str());
  CopyField(p.Description, sizeof p.Description, text(FLD_APP_DESCRIPTION).c_str());
  CopyField(p.LockingPC, sizeof p.LockingPC, text(FLD_APP_LOCKING_PC).c_str());
  CopyField(p.LockingUser, sizeof p.LockingUser, text(FLD_APP_LOCKING_USER).c_str());
  p.ModificationNumber = number(FLD_APP_MODIFICATION_NUMBER);
  p.MediaType = number(FLD_APP_MEDIA_TYPE);
  p.SpokenNameRecorded = yes(FLD_APP_SPOKEN_NAME_RECORDED);
  CopyField(p.SpokenName, sizeof p.SpokenName, text(FLD_APP_SPOKEN_NAME).c_str());
  CopyField(p.VerificationFaxNumber, sizeof p.VerificationFaxNumber, text(FLD_APP_VERIFY_FAX_NUMBER).c_str());
  p.VerificationFaxNumberModifiable = number(FLD_APP_VERIFY_FAX_MODIFIABLE);
  CopyField(p.VerificationContact, sizeof p.VerificationContact, text(FLD_APP_VERIFY_CONTACT).c_str());
  p.TelsetPasswordNeeded = number(FLD_APP_TELSET_PASSWORD_USED);
  p.Visible = number(FLD_APP_VISIBLE);
  p.VersionNumber = number(FLD_APP_VERSION);
  p.PreviousVersionNumber = number(FLD_APP_PREVIOUS_VERSION);
  p.VolumeID = number(FLD_APP_VOLUME_ID);
  CopyField(p.RunFilePath, sizeof p.RunFilePath, text(FLD_APP_RUN_PATH).c_str());
  CopyField(p.RllFilePath, sizeof p.RllFilePath, text(FLD_APP_RLL_PATH).c_str());
  CopyField(p.MisaFilePath, sizeof p.MisaFilePath, text(FLD_APP_MISA_PATH).c_str());
  CopyField(p.EdFilePath, sizeof p.EdFilePath, text(FLD_APP_ED_PATH).c_str());
  p.MonitorThruDial = number(FLD_APP_MONITOR_THRU_DIAL);
  CopyField(p.ExpansionDigits, sizeof p.ExpansionDigits, text(FLD_APP_EXPANSION_DIGITS).c_str());
  p.EnforceDial = number(FLD_APP_ENFORCE_DIAL);
  p.Exported = yes(FLD_APP_EXPORTED);
  p.Complete = yes(FLD_APP_COMPLETE);
  p.FaxConfirmationModifiable = number(FLD_APP_FAX_CONFIRM_MODIFIABLE);

  const CString typed = text(FLD_APP_TELSET_PASSWORD);
  // With the password in use and "1234" typed, the new text is encoded. With the placeholder still
  // in the field, or the password switched off, the branch below sends the stored bytes back, so
  // the server's password survives a save that did not touch it.
  if (p.TelsetPasswordNeeded != 0 && std::strcmp(typed.c_str(), kPasswordPlaceholder) != 0) {
    char encoded[JX_ENCODED_PASSWORD_SIZE] = {};
    if (JXEncryptString(typed.c_str(), encoded, sizeof encoded) != JX_RC_OK) {
      ReportMessage(JXFAULT_SERVER, JXSEV_EXCLAMATION, JXBTN_OK, JXANS_OK, IDS_ENCODING_FAILED);
      return false;
    }
    std::memcpy(p.TelsetPassword, encoded, sizeof p.TelsetPassword);
  } else {
    std::memcpy(p.TelsetPassword, m_StoredTelsetPassword, sizeof p.TelsetPassword);
  }
  return true;
}

// The way back from the server: overwrites the record with what the library delivered. A null
// pointer leaves everything as it was.
void JXUserApp::TakeAppProperties(const JXAppProperties* p) {
  if (!p)
    return;
  auto setText = [this](FieldId id, const char* field, size_t size) {
    JXFieldValue(id, this).SetText(FixedText(field, size));
  };
  auto setNumber = [this](FieldId id, int32_t n) { JXFieldValue(id, this).SetInt32(n); };
  setNumber(FLD_APP_CUSTOMER, 1);
  setNumber(FLD_APP_ID, p->AppID);
  setText(FLD_APP_NAME, p->Name, sizeof p->Name);
  setText(FLD_APP_DESCRIPTION, p->Description, sizeof p->Description);
  setText(FLD_APP_LOCKING_PC, p->LockingPC, sizeof p->LockingPC);
  setText(FLD_APP_LOCKING_USER, p->LockingUser, sizeof p->LockingUser);
  // The server's lock time, not this machine's clock.
  JXFieldValue(FLD_APP_LOCKING_TIME, this).SetText(AscTime(p->LockingDateTime));
  setNumber(FLD_APP_MODIFICATION_NUMBER, p->ModificationNumber);
  setNumber(FLD_APP_MEDIA_TYPE, p->MediaType);
  // The library's number becomes the record's text; only 1 is read as yes.
  JXFieldValue(FLD_APP_SPOKEN_NAME_RECORDED, this).SetText(p->SpokenNameRecorded == 1 ? kYes : kNo);
  setText(FLD_APP_SPOKEN_NAME, p->SpokenName, sizeof p->SpokenName);
  setText(FLD_APP_VERIFY_FAX_NUMBER, p->VerificationFaxNumber, sizeof p->VerificationFaxNumber);
  setNumber(FLD_APP_VERIFY_FAX_MODIFIABLE, p->VerificationFaxNumberModifiable);
  setText(FLD_APP_VERIFY_CONTACT, p->VerificationContact, sizeof p->VerificationContact);
  setNumber(FLD_APP_TELSET_PASSWORD_USED, p->TelsetPasswordNeeded);
  // The real password is not shown; the placeholder goes into both fields, which also discards
  // anything typed before.
  JXFieldValue(FLD_APP_TELSET_PASSWORD, this).SetText(kPasswordPlaceholder);
  JXFieldValue(FLD_APP_PASSWORD_CONFIRMATION, this).SetText(kPasswordPlaceholder);
  // What the server holds is kept: forcing it to 0 would switch it off at the next save.
  setNumber(FLD_APP_MONITOR_THRU_DIAL, p->MonitorThruDial);
  setText(FLD_APP_EXPANSION_DIGITS, p->ExpansionDigits, sizeof p->ExpansionDigits);
  setNumber(FLD_APP_ENFORCE_DIAL, p->EnforceDial);
  setNumber(FLD_APP_VISIBLE, p->Visible);
  setNumber(FLD_APP_VERSION, p->VersionNumber);
  setNumber(FLD_APP_PREVIOUS_VERSION, p->PreviousVersionNumber);
  setNumber(FLD_APP_VOLUME_ID, p->VolumeID);
  setText(FLD_APP_RUN_PATH, p->RunFilePath, sizeof p->RunFilePath);
  setText(FLD_APP_RLL_PATH, p->RllFilePath, sizeof p->RllFilePath);
  setText(FLD_APP_MISA_PATH, p->MisaFilePath, sizeof p->MisaFilePath);
  setText(FLD_APP_ED_PATH, p->EdFilePath, sizeof p->EdFilePath);
  JXFieldValue(FLD_APP_EXPORTED, this).SetText(p->Exported == 1 ? kYes : kNo);
  JXFieldValue(FLD_APP_COMPLETE, this).SetText(p->Complete == 1 ? kYes : kNo);
  setNumber(FLD_APP_FAX_CONFIRM_MODIFIABLE, p->FaxConfirmationModifiable);
  // Kept in encoded form, so that FillAppProperties can return it unchanged when no new password
  // is typed.
  std::memcpy(m_StoredTelsetPassword, p->TelsetPassword, sizeof m_StoredTelsetPassword);
  Commit();
}

// Brings the program's own properties up to date with the record, in place through the reference;
// without a program there is nothing to do. A field added here needs its partner in
// PropertiesFromProgram, or its value is lost on the way back.
void JXUserApp::PropertiesToProgram() {
  if (!m_pProgram)
    return;
  auto text = [this](FieldId id) { return JXFieldValue(id, this).GetText(); };
  auto number = [this](FieldId id) { return JXFieldValue(id, this).GetInt32(); };
  // Any text but "No" counts as true, even an empty one.
  auto notNo = [&](FieldId id) { return std::strcmp(text(id).c_str(), kNo) != 0; };
  ProgramProperties& h = m_pProgram->Properties();
  h.custID = number(FLD_APP_CUSTOMER);
  h.appID = number(FLD_APP_ID);
  h.mediaType = number(FLD_APP_MEDIA_TYPE);
  CopyField(h.description, sizeof h.description, text(FLD_APP_DESCRIPTION).c_str());
  CopyField(h.name, sizeof h.name, text(FLD_APP_NAME).c_str());
  h.spokenAppNameRecorded = notNo(FLD_APP_SPOKEN_NAME_RECORDED);
  CopyField(h.spokenAppName, sizeof h.spokenAppName, text(FLD_APP_SPOKEN_NAME).c_str());
  CopyField(h.verfFaxNumber, sizeof h.verfFaxNumber, text(FLD_APP_VERIFY_FAX_NUMBER).c_str());
  h.verificationFaxNumModifiable = number(FLD_APP_VERIFY_FAX_MODIFIABLE) != 0;
  CopyField(h.verificationContactID, sizeof h.verificationContactID, text(FLD_APP_VERIFY_CONTACT).c_str());
  h.telsetMaintPsswdNeeded = number(FLD_APP_TELSET_PASSWORD_USED) != 0;
  // The stored bytes are used because the password field may hold nothing but the placeholder.
  std::memcpy(h.telsetMaintPsswd, m_StoredTelsetPassword, sizeof h.telsetMaintPsswd);
  h.monitorThruDial = number(FLD_APP_MONITOR_THRU_DIAL) != 0;
  CopyField(h.expansionDigits, sizeof h.expansionDigits, text(FLD_APP_EXPANSION_DIGITS).c_str());
  h.enforceDial = number(FLD_APP_ENFORCE_DIAL) != 0;
  // The names differ on the two sides: the exported field goes with importable, and the complete
  // field below with compiledOK.
  h.importable = notNo(FLD_APP_EXPORTED);
  h.compiledOK = notNo(FLD_APP_COMPLETE);
  h.confirmationPromptModifiableByTelset = number(FLD_APP_FAX_CONFIRM_MODIFIABLE) != 0;
  CopyField(h.lockingPC, sizeof h.lockingPC, text(FLD_APP_LOCKING_PC).c_str());
  CopyField(h.lockingUserID, sizeof h.lockingUserID, text(FLD_APP_LOCKING_USER).c_str());
  h.modificationNum = number(FLD_APP_MODIFICATION_NUMBER);
  h.Visible = number(FLD_APP_VISIBLE) != 0;
  h.VersionNum = number(FLD_APP_VERSION);
  h.PreviousVersionNum = number(FLD_APP_PREVIOUS_VERSION);
  h.VolumeID = number(FLD_APP_VOLUME_ID);
  CopyField(h.RUNFilePath, sizeof h.RUNFilePath, text(FLD_APP_RUN_PATH).c_str());
  CopyField(h.RLLFilePath, sizeof h.RLLFilePath, text(FLD_APP_RLL_PATH).c_str());
  CopyField(h.MISAFilePath, sizeof h.MISAFilePath, text(FLD_APP_MISA_PATH).c_str());
  CopyField(h.EDFilePath, sizeof h.EDFilePath, text(FLD_APP_ED_PATH).c_str());
}

// The reverse of PropertiesToProgram, for a program whose file holds the properties. The lock time
// has no counterpart there, so that field keeps its value.
void JXUserApp::PropertiesFromProgram() {
  if (!m_pProgram)
    return;
  const ProgramProperties& h = m_pProgram->Properties();
  auto setText = [this](FieldId id, const char* field, size_t size) {
    JXFieldValue(id, this).SetText(FixedText(field, size));
  };
  // Also used for the program's bool flags, which arrive as 0 or 1.
  auto setNumber = [this](FieldId id, int32_t n) { JXFieldValue(id, this).SetInt32(n); };
  // Writes the same two words that the readers compare with, so a flag comes through a round trip
  // unchanged.
  auto setYesNo = [this](FieldId id, bool flag) { JXFieldValue(id, this).SetText(flag ? kYes : kNo); };
  setNumber(FLD_APP_CUSTOMER, h.custID);
  setNumber(FLD_APP_ID, h.appID);
  setNumber(FLD_APP_MEDIA_TYPE, h.mediaType);
  setText(FLD_APP_DESCRIPTION, h.description, sizeof h.description);
  setText(FLD_APP_NAME, h.name, sizeof h.name);
  setYesNo(FLD_APP_SPOKEN_NAME_RECORDED, h.spokenAppNameRecorded);
  setText(FLD_APP_SPOKEN_NAME, h.spokenAppName, sizeof h.spokenAppName);
  setText(FLD_APP_VERIFY_FAX_NUMBER, h.verfFaxNumber, sizeof h.verfFaxNumber);
  setNumber(FLD_APP_VERIFY_FAX_MODIFIABLE, h.verificationFaxNumModifiable);
  setText(FLD_APP_VERIFY_CONTACT, h.verificationContactID, sizeof h.verificationContactID);
  setNumber(FLD_APP_TELSET_PASSWORD_USED, h.telsetMaintPsswdNeeded);
  // The recovered file holds what the server had: the flag and the encoded password come back too.
  std::memcpy(m_StoredTelsetPassword, h.telsetMaintPsswd, sizeof m_StoredTelsetPassword);
  setNumber(FLD_APP_MONITOR_THRU_DIAL, h.monitorThruDial);
  setText(FLD_APP_EXPANSION_DIGITS, h.expansionDigits, sizeof h.expansionDigits);
  setNumber(FLD_APP_ENFORCE_DIAL, h.enforceDial);
  setYesNo(FLD_APP_EXPORTED, h.importable);
  setYesNo(FLD_APP_COMPLETE, h.compiledOK);
  setNumber(FLD_APP_FAX_CONFIRM_MODIFIABLE, h.confirmationPromptModifiableByTelset);
  setText(FLD_APP_LOCKING_PC, h.lockingPC, sizeof h.lockingPC);
  setText(FLD_APP_LOCKING_USER, h.lockingUserID, sizeof h.lockingUserID);
  setNumber(FLD_APP_MODIFICATION_NUMBER, h.modificationNum);
  setNumber(FLD_APP_VISIBLE, h.Visible);
  setNumber(FLD_APP_VERSION, h.VersionNum);
  setNumber(FLD_APP_PREVIOUS_VERSION, h.PreviousVersionNum);
  setNumber(FLD_APP_VOLUME_ID, h.VolumeID);
  setText(FLD_APP_RUN_PATH, h.RUNFilePath, sizeof h.RUNFilePath);
  setText(FLD_APP_RLL_PATH, h.RLLFilePath, sizeof h.RLLFilePath);
  setText(FLD_APP_MISA_PATH, h.MISAFilePath, sizeof h.MISAFilePath);
  setText(FLD_APP_ED_PATH, h.EDFilePath, sizeof h.EDFilePath);
  Commit();
}
