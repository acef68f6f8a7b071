// The read-only questions of the editor's lists and checks.

#include "CLDAP.h"

#include "Log.h"
#include "ProgDir.h"
#include "SessionContext.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

namespace {

// Copies the entries into a calloc array that then belongs to the caller. The one extra element
// stays zeroed and marks the end, so an empty list is an array with just that element, not a null
// pointer. When memory runs out, *out is left untouched.
template <class Entry> JXResultCode HandOut(const std::vector<Entry>& entries, Entry** out) {
  Entry* array = static_cast<Entry*>(calloc(entries.size() + 1, sizeof(Entry)));
  if (!array)
    return JX_RC_NO_MEMORY;
  for (size_t i = 0; i < entries.size(); ++i)
    array[i] = entries[i];
  *out = array;
  return JX_RC_OK;
}

void CopyText(char* field, size_t fieldSize, const char* text) {
  memset(field, 0, fieldSize);
  strncpy(field, text, fieldSize - 1);
}

// The field needs max + 1 bytes: with max 30, a name of 34 characters keeps its first 30 and gets
// its terminator at index 30.
void CopyCut(char* field, int max, const CString& text) {
  int length = text.GetLength() < max ? text.GetLength() : max;
  memcpy(field, text.c_str(), length);
  field[length] = '\0';
}

// A time of -1 is shown as time 0, the start of 1970 in UTC, converted to local time. When
// localtime cannot convert the value, the result stays all zero. The fields keep the conventions
// of struct tm: months count from 0 and years from 1900.
void LocalTime(long seconds, JXTime& out) {
  memset(&out, 0, sizeof out);
  time_t value = seconds == -1 ? 0 : static_cast<time_t>(seconds);
  struct tm* parts = localtime(&value);
  if (!parts)
    return;
  out = {parts->tm_sec,  parts->tm_min,  parts->tm_hour, parts->tm_mday, parts->tm_mon,
         parts->tm_year, parts->tm_wday, parts->tm_yday, parts->tm_isdst};
}

// Reads the entries of the last search; false when a read failed.
template <class Take> bool ReadEntries(CLDAP& ldap, Take&& take) {
  for (;;) {
    char* entry = nullptr;
    if (FAILED(ldap.GetNext(&entry)))
      return false;
    if (!entry)
      return true;
    // take gets a copy that it may shorten while reading, so the entry can be freed first and no
    // path through take can leak it.
    CString text(entry);
    free(entry);
    take(text);
  }
}

} // namespace

JXResultCode CLDAP::RetrieveLanguageList(JXLanguageEntry** out) {
  std::vector<JXLanguageEntry> entries;
  // Local mode answers from a fixed list and sends no search.
  if (IsLocalMode()) {
    const struct {
      int32_t id;
      const char* name;
    } builtIn[] = {{3, "English"}, {5, "French"}, {7, "Polish"}};
    for (const auto& language : builtIn) {
      JXLanguageEntry entry = {language.id, language.id, 1, {}, 1};
      CopyText(entry.Name, sizeof entry.Name, language.name);
      entries.push_back(entry);
    }
    return HandOut(entries, out);
  }
  CLDAPFilter filter("LOCALLANGUAGE");
  filter.AddTerm("customerid", 1);
  filter.AddTerm("vpromptlangid", 1, CLDAPFilter::GreaterOrEqual);
  CAttrList attributes;
  // The readers below take the values in exactly this order, so a change to this list must be made
  // there as well.
  attributes.Add(5, "vpromptlangid", "locallangid", "customerid", "locallangname", "modnum");
  if (FAILED(Search(filter, attributes, 1))) {
    LogLastError("CLDAP::RetrieveLanguageList");
    return JX_RC_QUERY_FAILED;
  }
  bool read = ReadEntries(*this, [&](CString& text) {
    JXLanguageEntry entry = {};
    CString name;
    // The chain stops at the first missing value, and the incomplete entry is then left out
    // without failing the whole listing.
    if (NextIntValue(text, &entry.PromptLanguageID, JX_SEP_VALUE) &&
        NextIntValue(text, &entry.LanguageID, JX_SEP_VALUE) &&
        NextIntValue(text, &entry.CustomerNumber, JX_SEP_VALUE) && NextStringValue(text, name, JX_SEP_VALUE) &&
        NextIntValue(text, &entry.ModificationNumber, JX_SEP_VALUE)) {
      CopyCut(entry.Name, 30, name);
      entries.push_back(entry);
    }
  });
  if (!read)
    return JX_RC_QUERY_FAILED;
  return HandOut(entries, out);
}

// One directory entry can yield several volumes, because volumenum is read as a multi-value text
// that is split once more. Entries without a value are passed over.
JXResultCode CLDAP::RetrieveVolumeList(JXVolumeEntry** out) {
  std::vector<JXVolumeEntry> entries;
  if (IsLocalMode()) {
    for (int32_t number : {1, 2, 11}) {
      JXVolumeEntry entry = {number, {}};
      snprintf(entry.VolumeText, sizeof entry.VolumeText, "%d", number);
      entries.push_back(entry);
    }
    return HandOut(entries, out);
  }
  CLDAPFilter filter("MMFSVOLUME");
  CAttrList attributes;
  attributes.Add(1, "volumenum");
  if (FAILED(Search(filter, attributes, 1))) {
    LogLastError("CLDAP::RetrieveVolumeList");
    return JX_RC_QUERY_FAILED;
  }
  bool read = ReadEntries(*this, [&](CString& text) {
    CString values;
    if (!NextStringValue(text, values, JX_SEP_VALUE))
      return;
    CString value;
    while (NextMultiValue(values, value)) {
      // The volume number is what follows the first _F: disk_F12 gives number 12 and text "12".
      // Values without that mark are skipped. The text keeps at most four characters, while the
      // number is taken from all the digits.
      int at = value.Find("_F");
      if (at < 0)
        continue;
      CString number = value.Mid(at + 2);
      JXVolumeEntry entry = {atoi(number), {}};
      CopyCut(entry.VolumeText, 4, number);
      entries.push_back(entry);
    }
  });
  if (!read)
    return JX_RC_QUERY_FAILED;
  return HandOut(entries, out);
}

JXResultCode CLDAP::RetrieveResPermList(JXResPermEntry** out) {
  std::vector<JXResPermEntry> entries;
  if (IsLocalMode()) {
    JXResPermEntry first = {6, {}}, second = {4, {}};
    CopyText(first.Name, sizeof first.Name, "RPL 1");
    CopyText(second.Name, sizeof second.Name, "RPL 2");
    entries = {first, second};
    return HandOut(entries, out);
  }
  CLDAPFilter filter("RESTRICTIONPERMISSION");
  CAttrList attributes;
  attributes.Add(2, "rplname", "rplid");
  if (FAILED(Search(filter, attributes, 1))) {
    LogLastError("CLDAP::RetrieveResPermList");
    return JX_RC_QUERY_FAILED;
  }
  bool read = ReadEntries(*this, [&](CString& text) {
    JXResPermEntry entry = {};
    CString name;
    // The name comes before the id because the attribute list above asks for rplname first.
    if (NextStringValue(text, name, JX_SEP_VALUE) && NextIntValue(text, &entry.ListID, JX_SEP_VALUE)) {
      CopyCut(entry.Name, 25, name);
      entries.push_back(entry);
    }
  });
  if (!read)
    return JX_RC_QUERY_FAILED;
  return HandOut(entries, out);
}

// Lists the .ed files of the program folder in local mode, where mode, customerID and appID have
// no effect. On a server it reads the visible applications of the customer page by page. Mode 4
// narrows the result to importable applications other than the given one.
JXResultCode CLDAP::RetrieveApplicationList(JXAppListEntry** out, int32_t mode, int32_t customerID, int32_t appID) {
  std::vector<JXAppListEntry> entries;
  if (IsLocalMode()) {
    char folder[JX_PROGDIR_SIZE] = {};
    if (ReadProgDir(folder, JX_PRODUCT_KEY) != JX_RC_OK)
      return JX_RC_NO_PROGDIR;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((CString(folder) + "*.ed").c_str(), &found);
    // No matching file is not an error: the caller then gets an empty list.
    if (search != INVALID_HANDLE_VALUE) {
      do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          continue;
        CString name(found.cFileName);
        int dot = name.ReverseFind('.');
        // The extension is compared again because a Windows pattern with a three-character or
        // shorter extension can match more than it says. Main.ed is listed as Main, Main.edx is
        // skipped. The continue goes on to FindNextFileA, so the search still advances.
        if (dot < 0 || _stricmp(name.Mid(dot), ".ed") != 0)
          continue;
        JXAppListEntry entry = {};
        entry.CustomerNumber = 1;
        entry.AppID = 1;
        entry.VolumeID = 1;
        CopyCut(entry.Name, 60, name.Left(dot));
        entries.push_back(entry);
      } while (FindNextFileA(search, &found));
      FindClose(search);
    }
    return HandOut(entries, out);
  }

  CAttrList attributes;
  attributes.Add(11, "appprofid", "customerid", "appname", "appdescr", "lockingpc", "lockinguser", "lockingdatetime",
                 "volumeid", "importable", "compiledok", "appvernum");
  CLDAPFilter filter("APPPROFILE");
  filter.AddTerm("customerid", customerID);
  filter.AddTerm("visible", 1);
  // Each page continues after the highest id read so far; a page that brings
  // no new id ends the listing, so a server that repeats itself cannot loop.
  std::set<int32_t> seen;
  bool havePage = false;
  int32_t highest = 0;
  bool morePages = true;
  while (morePages) {
    // Paging relies on the sort by appprofid: when the server cuts the answer short, the ids it
    // held back should lie above the ones it sent.
    HRESULT hr = Search(filter, attributes, 0, "appprofid");
    if (SUCCEEDED(hr)) {
      morePages = false;
    } else {
      LogLastError("CLDAP::RetrieveApplicationList");
      JXLDAPError error;
      // Hitting the size limit is the one failure that goes on, as the entries sent before the cut
      // can still be read below. morePages then stays true and asks for another page.
      if (!FindErrorByCode(JX_ERR_SIZE_LIMIT, &error))
        return JX_RC_QUERY_FAILED;
    }
    bool newIDs = false;
    bool read = ReadEntries(*this, [&](CString& text) {
      JXAppListEntry entry = {};
      CString name, description, pc, user;
      long lockTime = 0;
      int32_t exported = 0, complete = 0, version = 0;
      if (!(NextIntValue(text, &entry.AppID, JX_SEP_VALUE) && NextIntValue(text, &entry.CustomerNumber, JX_SEP_VALUE) &&
            NextStringValue(text, name, JX_SEP_VALUE) && NextStringValue(text, description, JX_SEP_VALUE) &&
            NextStringValue(text, pc, JX_SEP_VALUE) && NextStringValue(text, user, JX_SEP_VALUE) &&
            NextLongValue(text, &lockTime, JX_SEP_VALUE) && NextIntValue(text, &entry.VolumeID, JX_SEP_VALUE) &&
            NextIntValue(text, &exported, JX_SEP_VALUE) && NextIntValue(text, &complete, JX_SEP_VALUE) &&
            NextIntValue(text, &version, JX_SEP_VALUE)))
        return;
      // Updated before the filters below, so entries that are not listed still move the next page
      // forward. havePage lets the first id count even when it is not above the initial 0.
      if (!havePage || entry.AppID > highest)
        highest = entry.AppID;
      havePage = true;
      if (!seen.insert(entry.AppID).second)
        return;
      // Set before the mode test: a page holding only applications that mode 4 leaves out must not
      // end the listing.
      newIDs = true;
      // Mode 4 drops applications whose importable value is 0, and the application named by
      // customerID and appID itself.
      if (mode == 4 && (exported == 0 || (entry.CustomerNumber == customerID && entry.AppID == appID)))
        return;
      CopyCut(entry.Name, 60, name);
      CopyCut(entry.Description, 255, description);
      CopyCut(entry.LockingPC, 30, pc);
      CopyCut(entry.LockingUser, 39, user);
      LocalTime(lockTime, entry.LockingDateTime);
      entry.ModificationNumber = 0;
      entries.push_back(entry);
    });
    if (!read)
      return JX_RC_QUERY_FAILED;
    if (morePages && !newIDs)
      break;
    if (morePages) {
      // The filter is built anew because AddTerm can only append, and each page would otherwise
      // pile up another lower bound. After a page whose highest id is 120 the added term is
      // (!(appprofid<=120)).
      filter.Reset("APPPROFILE");
      filter.AddTerm("customerid", customerID);
      filter.AddTerm("visible", 1);
      filter.AddTerm("appprofid", highest, CLDAPFilter::GreaterThan);
    }
  }
  return HandOut(entries, out);
}

// Asks two yes-or-no questions, whether an import entry names the application and whether a
// service profile uses it. One GetNext per search is enough, since only the presence of an entry
// counts.
JXResultCode CLDAP::RetrieveInUseState(int32_t customerID, int32_t appID, int32_t, int32_t* usage) {
  CLDAPFilter imports("APPIMP");
  imports.AddTerm("impedappid", appID);
  imports.AddTerm("impedcustid", customerID);
  CAttrList importAttributes;
  importAttributes.Add(1, "appimpid");
  if (FAILED(Search(imports, importAttributes, 1))) {
    LogLastError("CLDAP::RetrieveInUseState (AppImp)");
    return JX_RC_QUERY_FAILED;
  }
  char* entry = nullptr;
  if (FAILED(GetNext(&entry)))
    return JX_RC_FAILURE;
  bool imported = entry != nullptr;
  // entry is null when nothing matched, which free accepts.
  free(entry);

  CLDAPFilter services("APPSERVICEPROFILE");
  services.AddTerm("appid", appID);
  services.AddTerm("customerid", customerID);
  CAttrList serviceAttributes;
  serviceAttributes.Add(1, "serviceacdn");
  if (FAILED(Search(services, serviceAttributes, 1))) {
    LogLastError("CLDAP::RetrieveInUseState (AppServiceProfile)");
    return JX_RC_QUERY_FAILED;
  }
  entry = nullptr;
  if (FAILED(GetNext(&entry)))
    return JX_RC_FAILURE;
  bool assigned = entry != nullptr;
  free(entry);
  // The import counts 2 and the service profile 1, so an application with both gives 3 and one
  // with neither gives 0. The caller may pass null for usage.
  if (usage)
    *usage = imported && assigned ? 3 : imported ? 2 : assigned ? 1 : 0;
  return JX_RC_OK;
}

// Looks the application up once by id and once by name and compares the two answers. A free id and
// name give JX_RC_APP_FREE, while JX_RC_PROFILE_NOT_FOUND means that a search itself failed.
// version is written only when both lookups find the same application.
JXResultCode CLDAP::QueryApplicationExists(int32_t customerID, int32_t appID, int32_t* version, const char* name) {
  CAttrList attributes;
  attributes.Add(2, "appprofid", "appvernum");
  struct Found {
    bool found = false;
    int32_t id = 0;
    int32_t version = 0;
  } byID, byName;
  // Returns false only for a failed read. When there is no entry, or it lacks one of its two
  // numbers, found stays false and the lookup counts as without a match.
  auto readOne = [&](Found& found) {
    char* entry = nullptr;
    if (FAILED(GetNext(&entry)))
      return false;
    if (entry) {
      CString text(entry);
      free(entry);
      found.found = NextIntValue(text, &found.id, JX_SEP_VALUE) && NextIntValue(text, &found.version, JX_SEP_VALUE);
    }
    return true;
  };
  CLDAPFilter idFilter("APPPROFILE");
  idFilter.AddTerm("appprofid", appID);
  idFilter.AddTerm("customerid", customerID);
  idFilter.AddTerm("visible", 1);
  if (FAILED(Search(idFilter, attributes, 1))) {
    LogLastError("CLDAP::QueryApplicationExists (Id)");
    return JX_RC_PROFILE_NOT_FOUND;
  }
  if (!readOne(byID))
    return JX_RC_FAILURE;
  CLDAPFilter nameFilter("APPPROFILE");
  nameFilter.AddTerm("customerid", customerID);
  nameFilter.AddTerm("appname", name ? name : "");
  nameFilter.AddTerm("visible", 1);
  if (FAILED(Search(nameFilter, attributes, 1))) {
    LogLastError("CLDAP::QueryApplicationExists (Name)");
    return JX_RC_PROFILE_NOT_FOUND;
  }
  if (!readOne(byName))
    return JX_RC_FAILURE;
  if (!byID.found)
    return byName.found ? JX_RC_NAME_IN_USE : JX_RC_APP_FREE;
  if (!byName.found)
    return JX_RC_ID_IN_USE;
  // If id 12 and the name both lead to application 12 in the same version, both are taken by one
  // application. If the name leads to application 15 instead, the answer is only that the id is in
  // use.
  if (byID.id == byName.id && byID.version == byName.version) {
    if (version)
      *version = byID.version;
    return JX_RC_NAME_ID_IN_USE;
  }
  return JX_RC_ID_IN_USE;
}

// All three pointers must be valid, as they are cleared before the search. A read that fails
// midway leaves the flags set so far.
JXResultCode CLDAP::QueryFeatures(int32_t* advanced, int32_t* faxMessaging, int32_t* speechRecognition) {
  *advanced = *faxMessaging = *speechRecognition = 0;
  CLDAPFilter filter("SYSFEATURE");
  CAttrList attributes;
  attributes.Add(1, "featureid");
  if (FAILED(Search(filter, attributes, 1))) {
    LogLastError("CLDAP::QueryFeatures");
    return JX_RC_FAILURE;
  }
  for (;;) {
    char* entry = nullptr;
    HRESULT hr = GetNext(&entry);
    if (FAILED(hr))
      return JX_RC_FAILURE;
    // Success codes other than S_OK also end the list; free covers an entry that came with one.
    if (hr != S_OK || !entry) {
      free(entry);
      return JX_RC_OK;
    }
    // Only featureid was asked for, so the entry begins with the number itself. Ids other than 7,
    // 8 and 10 are ignored.
    int id = atoi(entry);
    free(entry);
    if (id == 7)
      *advanced = 1;
    else if (id == 10)
      *faxMessaging = 1;
    else if (id == 8)
      *speechRecognition = 1;
  }
}
