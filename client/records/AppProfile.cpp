/*
 * Converts application profiles between the JXAppProfile record, the JXAppProperties structure and
 * the directory's APPPROFILE entries. A search requests a fixed attribute list, and ParseEntry
 * reads the returned text value by value in that same order, so the list and the parser must
 * change together. BuildAttrValList goes the other way for Update, which finds its entry by a name
 * made of the application, customer and version numbers. Directory work goes through the shared
 * CLDAP instance, and a failed call is logged before its result code is returned.
 */
#include "AppProfile.h"

#include "Log.h"

#include <cstdio>

#include <cstdlib>
#include <cstring>

namespace {

// Zeroing the whole field first removes old text behind the new end and supplies the zero that
// strncpy leaves out when the text is N - 1 characters or longer. A null text gives an empty
// field.
template <size_t N> void SetText(char (&field)[N], const char* text) {
  memset(field, 0, N);
  if (text)
    strncpy(field, text, N - 1);
}

// Copies a text up to its zero; what follows in the target stays.
template <size_t N> void CopyToZero(char* target, const char (&source)[N]) {
  // At most N - 1 characters are read, so a source without a zero is cut. The target needs room
  // for N bytes.
  size_t length = strnlen(source, N - 1);
  memcpy(target, source, length);
  target[length] = '\0';
}

// Copies all N bytes, including those behind the zero, and then forces the last one to zero. The
// source must therefore be at least N bytes long, whatever the length of its text.
template <size_t N> void TakeWhole(char (&field)[N], const char* source) {
  memcpy(field, source, N);
  field[N - 1] = '\0';
}

// ParseEntry relies on this order: a name added, removed or moved here needs the same change
// there.
const char* const kReadAttributes[] = {
    "appprofid",          "customerid",        "appmediatype", "importable",
    "compiledok",         "appvernum",         "appdescr",     "appname",
    "spokennamerecorded", "appspokenname",     "verffaxnum",   "verffaxnummodifiable",
    "verfcontactid",      "updatepsswdneeded", "updatepsswd",  "mntadnthrudial",
    "comfprmtmodifiable", "volumeid",          "runfilepath",  "rllfilepath",
    "misafilepath",       "visible",           "lockingpc",    "lockinguser",
    "lockingdatetime",    "apppreviousvernum", "modnum"};

CAttrList ProfileAttributes() {
  CAttrList list;
  const char* const* a = kReadAttributes;
  // 27 is the number of names passed; it has to follow the size of the table.
  list.Add(27, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13], a[14], a[15],
           a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25], a[26]);
  return list;
}

} // namespace

JXTime LocalTimeOf(long seconds) {
  JXTime out = {};
  // -1 is what mktime returns for a time it cannot represent, and SecondsOf passes it on. It is
  // treated as second 0, the start of 1970 in UTC, shown in local time.
  time_t value = seconds == -1 ? 0 : static_cast<time_t>(seconds);
  struct tm* parts = localtime(&value);
  // localtime returns null for a value it cannot convert; the result then stays all zero.
  if (parts)
    out = {parts->tm_sec,  parts->tm_min,  parts->tm_hour, parts->tm_mday, parts->tm_mon,
           parts->tm_year, parts->tm_wday, parts->tm_yday, parts->tm_isdst};
  return out;
}

// The inverse of LocalTimeOf. mktime reads the parts as local time and works out the day of the
// week and of the year itself, so those two are not passed on.
long SecondsOf(const JXTime& time) {
  struct tm parts = {};
  parts.tm_sec = time.Seconds;
  parts.tm_min = time.Minutes;
  parts.tm_hour = time.Hours;
  parts.tm_mday = time.DayOfMonth;
  parts.tm_mon = time.Month;
  parts.tm_year = time.YearsSince1900;
  parts.tm_isdst = time.DaylightSaving;
  return static_cast<long>(mktime(&parts));
}

// A new profile carries the current time as its lock time, so two new profiles made in different
// seconds do not compare equal.
JXAppProfile::JXAppProfile() { SetLockTimeNow(); }

void JXAppProfile::SetLockTimeNow() { lockTime = LocalTimeOf(static_cast<long>(time(nullptr))); }

// Text is copied only up to its zero, so the bytes behind it in r keep what they held; a caller
// who needs them empty clears r first. Each text field of r must hold at least as many bytes as
// the profile's own field.
int JXAppProfile::ToProperties(JXAppProperties& r) const {
  r.CustomerNumber = customerID;
  r.AppID = appID;
  r.VersionNumber = version;
  r.MediaType = mediaType;
  r.SpokenNameRecorded = spokenNameRecorded;
  r.VerificationFaxNumberModifiable = verificationFaxNumberModifiable;
  r.TelsetPasswordNeeded = telsetPasswordNeeded;
  r.MonitorThruDial = monitorThruDial;
  r.EnforceDial = enforceDial;
  r.Exported = exported;
  r.Complete = complete;
  r.FaxConfirmationModifiable = faxConfirmationModifiable;
  r.VolumeID = volumeID;
  r.PreviousVersionNumber = previousVersion;
  r.Visible = visible;
  r.ModificationNumber = modificationNumber;
  CopyToZero(r.Description, description);
  CopyToZero(r.Name, name);
  CopyToZero(r.SpokenName, spokenName);
  CopyToZero(r.VerificationFaxNumber, verificationFaxNumber);
  CopyToZero(r.VerificationContact, verificationContact);
  CopyToZero(r.ExpansionDigits, expansionDigits);
  CopyToZero(r.LockingPC, lockingPC);
  CopyToZero(r.LockingUser, lockingUser);
  CopyToZero(r.RunFilePath, runFilePath);
  CopyToZero(r.RllFilePath, rllFilePath);
  CopyToZero(r.MisaFilePath, misaFilePath);
  // The password is eight raw bytes and not text: a zero among them does not end it, so it is
  // copied by size.
  memcpy(r.TelsetPassword, telsetPassword, 8);
  r.LockingDateTime = lockTime;
  return 0;
}

// The counterpart of ToProperties, but it takes whole fields by the size of the profile's own
// arrays. A text without a zero in r loses its last character to the terminator.
int JXAppProfile::FromProperties(const JXAppProperties& r) {
  customerID = r.CustomerNumber;
  appID = r.AppID;
  version = r.VersionNumber;
  mediaType = r.MediaType;
  spokenNameRecorded = r.SpokenNameRecorded;
  verificationFaxNumberModifiable = r.VerificationFaxNumberModifiable;
  telsetPasswordNeeded = r.TelsetPasswordNeeded;
  monitorThruDial = r.MonitorThruDial;
  enforceDial = r.EnforceDial;
  exported = r.Exported;
  complete = r.Complete;
  faxConfirmationModifiable = r.FaxConfirmationModifiable;
  volumeID = r.VolumeID;
  previousVersion = r.PreviousVersionNumber;
  visible = r.Visible;
  modificationNumber = r.ModificationNumber;
  TakeWhole(description, r.Description);
  TakeWhole(name, r.Name);
  TakeWhole(spokenName, r.SpokenName);
  TakeWhole(verificationFaxNumber, r.VerificationFaxNumber);
  TakeWhole(verificationContact, r.VerificationContact);
  TakeWhole(expansionDigits, r.ExpansionDigits);
  TakeWhole(lockingPC, r.LockingPC);
  TakeWhole(lockingUser, r.LockingUser);
  TakeWhole(runFilePath, r.RunFilePath);
  TakeWhole(rllFilePath, r.RllFilePath);
  TakeWhole(misaFilePath, r.MisaFilePath);
  memcpy(telsetPassword, r.TelsetPassword, 8);
  lockTime = r.LockingDateTime;
  return 0;
}

void JXAppProfile::CopyFrom(const JXAppProfile& other) {
  if (&other == this)
    return;
  *this = other;
}

// Compares the lock fields, the lock time and the modification number too, so profiles that differ
// in nothing but their lock are unequal. Texts are compared up to their zero and with case.
bool JXAppProfile::Compare(const JXAppProfile& o) const {
  return customerID == o.customerID && appID == o.appID && mediaType == o.mediaType &&
         strcmp(description, o.description) == 0 && strcmp(name, o.name) == 0 &&
         spokenNameRecorded == o.spokenNameRecorded && strcmp(spokenName, o.spokenName) == 0 &&
         strcmp(verificationFaxNumber, o.verificationFaxNumber) == 0 &&
         verificationFaxNumberModifiable == o.verificationFaxNumberModifiable &&
         strcmp(verificationContact, o.verificationContact) == 0 && telsetPasswordNeeded == o.telsetPasswordNeeded &&
         memcmp(telsetPassword, o.telsetPassword, 8) == 0 && monitorThruDial == o.monitorThruDial &&
         strcmp(expansionDigits, o.expansionDigits) == 0 && enforceDial == o.enforceDial && exported == o.exported &&
         complete == o.complete && faxConfirmationModifiable == o.faxConfirmationModifiable &&
         strcmp(lockingPC, o.lockingPC) == 0 && strcmp(lockingUser, o.lockingUser) == 0 &&
         memcmp(&lockTime, &o.lockTime, sizeof lockTime) == 0 && volumeID == o.volumeID && version == o.version &&
         strcmp(runFilePath, o.runFilePath) == 0 && strcmp(rllFilePath, o.rllFilePath) == 0 &&
         strcmp(misaFilePath, o.misaFilePath) == 0 && visible == o.visible && previousVersion == o.previousVersion &&
         modificationNumber == o.modificationNumber;
}

// Depends on spokenNameRecorded, which must be set first. Any text already in spokenName is
// replaced, also when the result is empty.
void JXAppProfile::SetSpokenNameMarker() { SetText(spokenName, spokenNameRecorded ? "_9999" : ""); }

// Names one version of one application: application 12, customer 1 and version 3 give
// "appprofid=12+customerid=1+appvernum=3," followed by the directory's suffix.
CString JXAppProfileInterface::MakeDN(int32_t appID, int32_t customerID, int32_t version) {
  char text[64];
  snprintf(text, sizeof text, "%s=%d+%s=%d+%s=%d,", "appprofid", appID, "customerid", customerID, "appvernum", version);
  return CString(text) + CLDAP::Instance().SuffixText();
}

// Reads the lock and the two status flags of one version. The lock owner becomes 2 when neither PC
// nor user is set, 0 when the user is userName regardless of case, and 1 otherwise, also when
// userName is null. It is set only after all four values were read, so JX_RC_OK can leave it as it
// was; the caller should give state its starting values.
JXResultCode JXAppProfileInterface::SearchAppProfileState(int32_t customerID, int32_t appID, int32_t version,
                                                          JXState& state, const char* userName) {
  CAttrList attributes;
  // The values are read below in this order: PC, user, exported, complete.
  attributes.Add(4, "lockingpc", "lockinguser", "importable", "compiledok");
  CLDAPFilter filter("APPPROFILE");
  filter.AddTerm("appprofid", appID);
  filter.AddTerm("customerid", customerID);
  filter.AddTerm("appvernum", version);
  CLDAP& ldap = CLDAP::Instance();
  // A failed search is reported as a missing profile whatever its cause, while a failure to fetch
  // the entry gives JX_RC_FAILURE.
  if (FAILED(ldap.Search(filter, attributes, 1))) {
    ldap.LogLastError("JXAppProfileInterface::SearchAppProfileState (Search)");
    return JX_RC_PROFILE_NOT_FOUND;
  }
  char* entry = nullptr;
  if (FAILED(ldap.GetNext(&entry))) {
    ldap.LogLastError("JXAppProfileInterface::SearchAppProfileState (getNext)");
    return JX_RC_FAILURE;
  }
  if (!entry)
    return JX_RC_OK;
  LogMessage(JX_LOG_DETAILS, "JXAppProfileInterface::State, \n\tAttribs:%s\n\tValues:%s\n", attributes.Text(), entry);
  // The text is copied so that the entry can be freed at once; the early returns below then have
  // nothing to release.
  CString text(entry), pc, user;
  free(entry);
  if (!NextStringValue(text, pc, JX_SEP_VALUE) || !NextStringValue(text, user, JX_SEP_VALUE))
    return JX_RC_OK;
  if (!NextIntValue(text, &state.exported, JX_SEP_VALUE) || !NextIntValue(text, &state.complete, JX_SEP_VALUE))
    return JX_RC_OK;
  // A lock names its user: a PC without a user is not this user's lock.
  if (pc.IsEmpty() && user.IsEmpty())
    state.lockOwner = 2;
  else if (!user.IsEmpty() && userName && user.CompareNoCase(userName) == 0)
    state.lockOwner = 0;
  else
    state.lockOwner = 1;
  return JX_RC_OK;
}

JXResultCode JXAppProfileInterface::Search(JXAppProfile* profile, int32_t customerID, int32_t appID, int32_t version) {
  if (!profile) {
    LogMessage(JX_LOG_ERRORS, "JXAppProfileInterface::Search - AppProfile pointer = NULL!\n");
    return JX_RC_FAILURE;
  }
  CLDAPFilter filter("APPPROFILE");
  filter.AddTerm("appprofid", appID);
  filter.AddTerm("customerid", customerID);
  // -1 stands for no particular version: the filter then holds the application and customer alone,
  // and the profile comes from the one entry that is fetched.
  if (version != -1)
    filter.AddTerm("appvernum", version);
  return Search(profile, filter);
}

// JX_RC_OK means that the directory answered. When there is no entry, or ParseEntry rejects it,
// profile keeps its earlier contents.
JXResultCode JXAppProfileInterface::Search(JXAppProfile* profile, const CLDAPFilter& filter) {
  if (!profile) {
    LogMessage(JX_LOG_ERRORS, "JXAppProfileInterface::Search - AppProfile pointer = NULL!\n");
    return JX_RC_FAILURE;
  }
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Search(filter, ProfileAttributes(), 1))) {
    ldap.LogLastError("JXAppProfileInterface::Search (search)");
    return JX_RC_PROFILE_NOT_FOUND;
  }
  LogMessage(JX_LOG_DETAILS, "JXAppProfileInterface::Search OK, Filter=%s\n", filter.Text().c_str());
  char* entry = nullptr;
  if (FAILED(ldap.GetNext(&entry))) {
    ldap.LogLastError("JXAppProfileInterface::Search (getNext)");
    return JX_RC_FAILURE;
  }
  if (entry) {
    ParseEntry(entry, *profile);
    free(entry);
  }
  return JX_RC_OK;
}

// Fills a local profile first and assigns it to target only when the required values were all
// read, so a rejected entry leaves target unchanged.
bool JXAppProfileInterface::ParseEntry(const char* entry, JXAppProfile& target) {
  JXAppProfile p;
  CString text(entry);
  const char* v = JX_SEP_VALUE;
  char password[33] = {};
  long lockSeconds = 0;
  // The && chain reads strictly from left to right and stops at the first value that fails, which
  // keeps values and fields in step. HasValueAfterNext has to look at the text before
  // previousVersion is taken from it.
  bool ok =
      NextIntValue(text, &p.appID, v) && NextIntValue(text, &p.customerID, v) && NextIntValue(text, &p.mediaType, v) &&
      NextIntValue(text, &p.exported, v) && NextIntValue(text, &p.complete, v) && NextIntValue(text, &p.version, v) &&
      NextStringValue(text, p.description, 255, v) && NextStringValue(text, p.name, 60, v) &&
      NextIntValue(text, &p.spokenNameRecorded, v) && NextStringValue(text, p.spokenName, 30, v) &&
      NextStringValue(text, p.verificationFaxNumber, 20, v) &&
      NextIntValue(text, &p.verificationFaxNumberModifiable, v) &&
      NextStringValue(text, p.verificationContact, 30, v) && NextIntValue(text, &p.telsetPasswordNeeded, v) &&
      NextStringValue(text, password, 32, v) && NextIntValue(text, &p.monitorThruDial, v) &&
      NextIntValue(text, &p.faxConfirmationModifiable, v) && NextIntValue(text, &p.volumeID, v) &&
      NextStringValue(text, p.runFilePath, 100, v) && NextStringValue(text, p.rllFilePath, 100, v) &&
      NextStringValue(text, p.misaFilePath, 100, v) && NextIntValue(text, &p.visible, v) &&
      NextStringValue(text, p.lockingPC, 30, v) && NextStringValue(text, p.lockingUser, 39, v) &&
      NextLongValue(text, &lockSeconds, v) && HasValueAfterNext(text, v) && NextIntValue(text, &p.previousVersion, v);
  // The last value may be empty, which leaves no text to read; its separator
  // says that it is there.
  if (ok && !NextIntValue(text, &p.modificationNumber, v))
    p.modificationNumber = 0;
  if (!ok)
    return false;
  // The entry holds the lock time as seconds, while the record keeps it as local calendar parts.
  p.lockTime = LocalTimeOf(lockSeconds);
  // Sixteen digits fill the eight bytes; longer text is not read past them.
  unsigned char bytes[8] = {};
  HexDecode(password, bytes, static_cast<int>(strnlen(password, 16)), 8);
  memcpy(p.telsetPassword, bytes, 8);
  // The whole record is replaced. Fields that the entry does not carry, such as enforceDial and
  // expansionDigits, therefore get a new profile's values and not the ones target had.
  target = p;
  return true;
}

// Lists the values that Update writes. The application, customer and version numbers are left out,
// as they form the entry's name, and so is the modification number. The last argument is true on
// the final entry alone, a pattern to keep when an attribute is added.
void JXAppProfileInterface::BuildAttrValList(const JXAppProfile& p, CAttrValList& list) {
  // Eight bytes become sixteen hexadecimal digits, and the seventeenth byte is for the zero.
  char password[17];
  HexEncode(p.telsetPassword, password, 8);
  list.Add("appmediatype", p.mediaType, false);
  list.Add("appdescr", p.description, false);
  list.Add("appname", p.name, false);
  list.Add("appspokenname", p.spokenName, false);
  list.Add("spokennamerecorded", p.spokenNameRecorded, false);
  list.Add("verffaxnum", p.verificationFaxNumber, false);
  list.Add("verffaxnummodifiable", p.verificationFaxNumberModifiable, false);
  list.Add("verfcontactid", p.verificationContact, false);
  list.Add("updatepsswdneeded", p.telsetPasswordNeeded, false);
  list.Add("updatepsswd", password, false);
  list.Add("mntadnthrudial", p.monitorThruDial, false);
  list.Add("importable", p.exported, false);
  list.Add("compiledok", p.complete, false);
  list.Add("comfprmtmodifiable", p.faxConfirmationModifiable, false);
  list.Add("volumeid", p.volumeID, false);
  list.Add("runfilepath", p.runFilePath, false);
  list.Add("rllfilepath", p.rllFilePath, false);
  list.Add("misafilepath", p.misaFilePath, false);
  list.Add("visible", p.visible, false);
  list.Add("lockingpc", p.lockingPC, false);
  list.Add("lockinguser", p.lockingUser, false);
  // Turns the calendar parts back into seconds, undoing the LocalTimeOf call in ParseEntry.
  list.AddTime("lockingdatetime", SecondsOf(p.lockTime), false);
  list.Add("apppreviousvernum", p.previousVersion, true);
}

// Writes the values of updated to the entry that current names, so the application, customer and
// version numbers in updated do not choose the entry. When the directory refuses the change, both
// records stay as they were.
JXResultCode JXAppProfileInterface::Update(JXAppProfile& current, JXAppProfile& updated) {
  LogMessage(JX_LOG_OPERATIONS, "JXAppProfileInterface::Update\n");
  CString dn = MakeDN(current.appID, current.customerID, current.version);
  CAttrValList list;
  BuildAttrValList(updated, list);
  CLDAP& ldap = CLDAP::Instance();
  if (FAILED(ldap.Modify(dn, list, 1))) {
    ldap.LogLastError("JXAppProfileInterface::Update");
    return JX_RC_QUERY_FAILED;
  }
  LogMessage(JX_LOG_OPERATIONS, "JXAppProfileInterface::Modify OK, \tDN:%s\n", dn.c_str());
  // This number is not among the values sent, so it is counted up in the record: 4 in current
  // gives 5 in updated, while current keeps 4.
  updated.modificationNumber = current.modificationNumber + 1;
  return JX_RC_OK;
}
