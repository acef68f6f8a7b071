#pragma once

// The directory component: one directory session per object, the server's
// rules on top of its directory (sessions, rights, locks, paging, sorting,
// versions, the "full" conditions), and the error list of the last failure.

#include "ComBase.h"
#include "Directory.h"

#include <jx/ServerComponents.h>

#include <string>
#include <vector>

struct ServerError {
  LONG code;
  LONG level;
  std::wstring attribute;
  std::wstring text1;
  std::wstring text2;
};

// Codes of the stand-in server beyond those its callers test.
enum : LONG {
  SERVER_ERR_NO_SESSION = 60700,
  SERVER_ERR_NO_RIGHT = 60701,
  SERVER_ERR_LOCKED = 60702,
  SERVER_ERR_READ_ONLY = 60703,
  SERVER_ERR_NOT_LOCKED = 60704,
  JX_SERVER_APP_LIMIT = 3,
  JX_SERVER_APP_DONE = 60775,
  SERVER_PWD_EXPIRING = 36110,
  SERVER_LOGIN_REFUSED = 54732,
  SERVER_PWD_EXPIRED = 54734,
  SERVER_PWD_ALL_SAME = 54736,
  SERVER_PWD_SEQUENCE = 54737,
  SERVER_PWD_MAILBOX = 54738,
  SERVER_PWD_TOO_SHORT = 54740,
  SERVER_PWD_REUSED = 54742,
  SERVER_CLIENT_UNSUPPORTED = 60687,
};

class LDAPBean : public DispatchObject<ILDAPBean> {
public:
  LDAPBean() : DispatchObject({IID_ILDAPBean}) {}

  SERVER_RESERVED(7)
  SERVER_RESERVED(15)
  SERVER_RESERVED(16)
  SERVER_RESERVED(18)
  SERVER_RESERVED(21)
  SERVER_RESERVED(22)
  SERVER_RESERVED(23)
  HRESULT STDMETHODCALLTYPE Add(BSTR contextID, BSTR dn, BSTR attrValues, BSTR* result) override;
  HRESULT STDMETHODCALLTYPE Search(BSTR base, LONG scope, BSTR filter, BSTR attributes, SHORT sizeLimit,
                                   BSTR sortAttribute, LONG reserved, BSTR contextID) override;
  HRESULT STDMETHODCALLTYPE GetNext(BSTR* entry) override;
  HRESULT STDMETHODCALLTYPE Modify(BSTR dn, BSTR attrValues, BSTR contextID) override;
  HRESULT STDMETHODCALLTYPE Delete(BSTR dn, BSTR contextID) override;
  HRESULT STDMETHODCALLTYPE GetContextID(BSTR* contextID) override;
  HRESULT STDMETHODCALLTYPE Logout(BSTR contextID) override;
  HRESULT STDMETHODCALLTYPE GetErrors(ILDAPErrors** errors) override;
  HRESULT STDMETHODCALLTYPE LockEntry(BSTR base, LONG scope, LONG customerID, LONG appID, BSTR filter, LONG operation,
                                      BSTR contextID) override;
  HRESULT STDMETHODCALLTYPE SetSSL(LONG on) override;
  HRESULT STDMETHODCALLTYPE Login(LONG mode, BSTR server, LONG port, LONG sslPort, BSTR certDBPath, BSTR suffix,
                                  BSTR userID, BSTR locationID, BSTR password, BSTR contextID, LONG flags,
                                  BSTR clientVersion, BSTR clientAddress) override;

private:
  HRESULT Fail(LONG code, const std::wstring& text, const std::wstring& attribute = L"");
  HRESULT FailLdap(ULONG rc, const std::wstring& what);
  // The session may act: the context is this object's and still known to the server.
  bool CheckSession(BSTR contextID, bool writes);
  HRESULT Confirm(const std::vector<ServerError>& records);
  HRESULT AddApplication(const std::vector<std::pair<std::wstring, std::wstring>>& rdn,
                         const std::vector<std::pair<std::wstring, std::wstring>>& values);
  HRESULT CommitApplication(LONG customerID, LONG appID,
                            const std::vector<std::pair<std::wstring, std::wstring>>& values);
  std::wstring ProfileDN(LONG appID, LONG customerID, LONG version) const;
  std::wstring ApplicationDN(LONG appID, LONG customerID) const;
  // A log-on with the user's mailbox password; a password change of the user.
  HRESULT LoginUser(const std::wstring& user, const std::wstring& location, const std::wstring& password,
                    const std::wstring& clientVersion);
  HRESULT ChangePassword(const std::wstring& dn, const std::wstring& values, BSTR contextID);
  // The newest version of an application's profiles, or -1.
  LONG NewestVersion(LONG customerID, LONG appID, DirectoryEntry* newest = nullptr);
  void MarkProfiles(LONG customerID, LONG appID, const std::vector<DirectoryChange>& changes);
  // What belongs to an application besides its entry.
  void DeleteApplicationEntries(LONG customerID, LONG appID);

  Directory m_directory;
  std::wstring m_suffix;
  std::wstring m_context;
  std::wstring m_user;
  bool m_anonymous = false;
  bool m_ssl = false;
  // The server this object's SSL session reaches, while its channel is shared.
  std::wstring m_secureHost;
  // A session whose password has expired may only change it, on this entry.
  std::wstring m_passwordOnlyDN;
  std::vector<ServerError> m_errors;
  std::vector<std::wstring> m_results;
  size_t m_next = 0;
};

HRESULT CreateLDAPErrors(const std::vector<ServerError>& errors, ILDAPErrors** out);

// The user a context id stands for, or false when the server knows no such session.
bool LookUpSession(Directory& directory, const std::wstring& suffix, const std::wstring& contextID, std::wstring& user);
