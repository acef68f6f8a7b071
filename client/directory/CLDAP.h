#pragma once

// The library's one way into the server's directory: one directory component
// object and one directory session for the whole editor session.

#include "LDAPValues.h"

#include <CString.h>
#include <MfcCollections.h>
#include <jx/JXResultCodes.h>
#include <jx/JXSharedStructs.h>
#include <jx/ServerComponents.h>

#include <functional>

struct JXLDAPError {
  int32_t code;
  int32_t level;
  char attribute[64];
  char text1[256];
  char text2[256];
};

class CLDAP {
public:
  static CLDAP& Instance();
  static bool HasInstance();
  static void DeleteInstance();

  // How the directory component is made; tests put a scripted one in its place.
  using BeanFactory = std::function<HRESULT(ILDAPBean**)>;
  static void SetBeanFactory(BeanFactory factory);
  // Who answers the retry's ping and re-login and gives the suffix; the
  // defaults are the administration client and the session.
  struct Hooks {
    std::function<JXResultCode()> ping;
    std::function<JXResultCode()> relogin;
    std::function<JXResultCode(CString&)> suffix;
  };
  static void SetHooks(Hooks hooks);

  virtual ~CLDAP();
  virtual void Notify(void*) {}

  HRESULT Init(const wchar_t* contextID, const wchar_t* server, const wchar_t* user, const wchar_t* location,
               const wchar_t* version, const wchar_t* clientAddress);
  HRESULT ReInit(const wchar_t* contextID);

  HRESULT Add(const char* dn, const char* attrValues, BSTR* result, int retry);
  HRESULT Search(const char* filter, const CAttrList& attributes, int retry, const char* sortAttribute = "",
                 int32_t scope = 2, int16_t sizeLimit = 0);
  HRESULT GetNext(char** entry);
  HRESULT Modify(const char* dn, const char* attrValues, int retry);
  HRESULT Delete(const char* dn, int retry);
  HRESULT Lock(int32_t customerID, int32_t appID, const char* filter, CString* newPath, CString* oldPath);
  HRESULT Unlock(int32_t customerID, int32_t appID, const char* filter);
  HRESULT GetLastError(ILDAPErrors** errors);
  void LogLastError(const char* operation);
  void ClearErrors() { m_errors.RemoveAll(); }

  int FindErrorByCode(int32_t code, JXLDAPError* out) const;
  int FindErrorByAttribute(const char* attribute, JXLDAPError* out) const;
  int ErrorCount() const { return m_errors.GetCount(); }

  void GetCertDBPath(char* folder);
  const CString& ServerName() const { return m_serverText; }
  const wchar_t* ContextID() const { return m_contextID; }
  const wchar_t* Suffix() const { return m_suffix; }
  CString SuffixText() const { return CString(m_suffix ? m_suffix : L""); }
  static int FreeList(void* array);

  // Directory queries for the editor's lists and checks.
  JXResultCode RetrieveLanguageList(JXLanguageEntry** out);
  JXResultCode RetrieveVolumeList(JXVolumeEntry** out);
  JXResultCode RetrieveResPermList(JXResPermEntry** out);
  JXResultCode RetrieveApplicationList(JXAppListEntry** out, int32_t mode, int32_t customerID, int32_t appID);
  JXResultCode RetrieveInUseState(int32_t customerID, int32_t appID, int32_t unused, int32_t* usage);
  JXResultCode QueryApplicationExists(int32_t customerID, int32_t appID, int32_t* version, const char* name);
  JXResultCode QueryFeatures(int32_t* advanced, int32_t* faxMessaging, int32_t* speechRecognition);

  bool HasBean() const { return m_bean != nullptr; }

private:
  CLDAP();
  HRESULT CreateBean();
  void ReleaseBean();
  template <class Call> HRESULT WithRetry(int retry, Call&& call);
  // The last failure names no answer of the server, only a lost connection or session.
  bool ConnectionLost();
  HRESULT LockEntry(int32_t customerID, int32_t appID, const char* filter, LONG operation);

  ILDAPBean* m_bean = nullptr;
  BSTR m_contextID = nullptr;
  BSTR m_suffix = nullptr;
  BSTR m_server = nullptr;
  BSTR m_user = nullptr;
  BSTR m_location = nullptr;
  BSTR m_version = nullptr;
  BSTR m_clientAddress = nullptr;
  CString m_serverText;
  CMap<int, JXLDAPError> m_errors;
};

// A wide text of a narrow one, freed with SysFreeString.
BSTR NarrowToBstr(const char* text);
// The narrow text of a wide one, cut to fit size bytes with its terminator.
void BstrToNarrow(const wchar_t* text, char* out, int size);
CString BstrToCString(const wchar_t* text);
