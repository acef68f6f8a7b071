/*
 * Answers a client's administration questions from the directory. Connect comes first and decides
 * whether only the suffix or also the session operations are available.
 */
#pragma once

#include "ComBase.h"
#include "Directory.h"

#include <jx/ServerComponents.h>

#include <string>

class ConfigWizard : public DispatchObject<IAOSConfigWizard> {
public:
  ConfigWizard() : DispatchObject({IID_IAOSConfigWizard}) {}
  /* Slots without an implementation return E_NOTIMPL. The interface fixes their position in the
     method table, not the order here. */
  SERVER_RESERVED(7)
  SERVER_RESERVED(8)
  SERVER_RESERVED(9)
  SERVER_RESERVED(10)
  SERVER_RESERVED(11)
  SERVER_RESERVED(12)
  SERVER_RESERVED(13)
  SERVER_RESERVED(14)
  SERVER_RESERVED(15)
  SERVER_RESERVED(16)
  SERVER_RESERVED(17)
  SERVER_RESERVED(18)
  SERVER_RESERVED(19)
  SERVER_RESERVED(20)
  SERVER_RESERVED(21)
  SERVER_RESERVED(22)
  SERVER_RESERVED(23)
  SERVER_RESERVED(24)
  SERVER_RESERVED(25)
  SERVER_RESERVED(26)
  SERVER_RESERVED(27)
  SERVER_RESERVED(29)
  SERVER_RESERVED(30)
  SERVER_RESERVED(31)
  SERVER_RESERVED(32)
  SERVER_RESERVED(34)
  SERVER_RESERVED(36)
  SERVER_RESERVED(37)
  SERVER_RESERVED(38)
  SERVER_RESERVED(39)
  SERVER_RESERVED(42)
  SERVER_RESERVED(43)
  SERVER_RESERVED(44)
  HRESULT STDMETHODCALLTYPE Connect(BSTR contextID, BSTR appID, BSTR server) override;
  HRESULT STDMETHODCALLTYPE GetUnusedAppID(BSTR contextID, BSTR userID, LONG count, LONG* appID) override;
  HRESULT STDMETHODCALLTYPE GetKeycode(BSTR contextID, BSTR userID, IAOSKeycode** keycode) override;
  HRESULT STDMETHODCALLTYPE StartVersionManager(BSTR contextID, BSTR userID, LONG a, LONG b) override;
  HRESULT STDMETHODCALLTYPE CleanUpDeleted(BSTR contextID, BSTR userID, LONG a) override;
  HRESULT STDMETHODCALLTYPE GetLdapSuffix(BSTR* suffix) override;

private:
  bool Ready(BSTR contextID);
  /* Stays unopened when Connect got no context, so Ready must refuse before it is searched. */
  Directory m_directory;
  std::wstring m_suffix;
  std::wstring m_context;
  bool m_connected = false;
  /* Set when Connect had no context: GetLdapSuffix answers, while Ready turns the other operations
     away. */
  bool m_suffixOnly = false;
};
