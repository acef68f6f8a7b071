#include "ServerRig.h"

#include "CAOS.h"
#include "ProgDir.h"

#include <RegistryValues.h>

#include <gtest/gtest.h>

#include <winldap.h>

#include <cstdlib>
#include <cstring>
#include <functional>

// An unset variable and an empty one give the same result, which lets SetUp test for a missing
// directory with empty().
std::string Env(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

ProductInstallation::ProductInstallation(const std::string& programFolder) {
  // A fatal assertion cannot be used in a constructor, so a failed write is recorded and the test
  // goes on.
  EXPECT_TRUE(SetMachineText(JX_PRODUCT_KEY, "ProgDir", programFolder.c_str()));
  EXPECT_TRUE(StoreTransferPassword(Env("JX_TRANSFER_SECRET").c_str()));
}

ProductInstallation::~ProductInstallation() {
  SetMachineText(JX_PRODUCT_KEY, "ProgDir", nullptr);
  SetMachineText(JX_PRODUCT_KEY, "TransferSecret", nullptr);
}

// Has to run before StartSession. The module is not freed, so it stays loaded for the process, and
// ReloginsAsked can find it by its name.
void UseLoginDouble() {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string folder(exe);
  // Keeps the last backslash: "C:\t\rig.exe" becomes "C:\t\".
  folder.resize(folder.find_last_of('\\') + 1);
  ASSERT_NE(LoadLibraryA((folder + "doubles\\jxlogin.dll").c_str()), nullptr);
}

JXResultCode StartSession(const char* user, const char* location, const std::string& context) {
  std::string address = Env("JX_DIRECTORY_ADDRESS");
  return JXInitCadenzo(0, 1, 0, "", "System", address.c_str(), 0, user, 3, 0, context.c_str(), location, 636, 0);
}

JXAppListEntry Request(int32_t appID, const char* name, int32_t volume) {
  JXAppListEntry request = {};
  request.CustomerNumber = 1;
  request.AppID = appID;
  // The record was zeroed and the last byte is left alone, so a name that is too long is cut but
  // still terminated.
  strncpy(request.Name, name, sizeof request.Name - 1);
  request.VolumeID = volume;
  return request;
}

std::string ServerFile(const std::string& rest) { return Env("JX_SERVER_DRIVE") + ":\\" + rest; }

void PutServerProgram(int appID, int version, const std::string& content) {
  std::string folder = ServerFile("kestrane\\apps\\" + std::to_string(appID));
  // The result is ignored because the folder may exist from an earlier test. Only the last level
  // is created, so kestrane\apps has to be there already.
  CreateDirectoryA(folder.c_str(), nullptr);
  WriteTextFile(folder + "\\v" + std::to_string(version) + ".ED", content);
}

namespace {

// One change of an entry, bound as the directory's administrator.
bool AsAdministrator(const std::function<ULONG(LDAP*, const std::string& suffix)>& change) {
  std::string config = Env("JX_SERVER_CONFIG"), address = Env("JX_DIRECTORY_ADDRESS");
  char admin[256] = {}, secret[256] = {}, suffix[128] = {};
  GetPrivateProfileStringA("directory", "admin", "", admin, sizeof admin, config.c_str());
  GetPrivateProfileStringA("directory", "secret", "", secret, sizeof secret, config.c_str());
  GetPrivateProfileStringA("directory", "suffix", "", suffix, sizeof suffix, config.c_str());
  // Splits at the last colon: "localhost:3890" gives port 3890. Without a colon, substr keeps the
  // whole text and the port is 389.
  size_t colon = address.rfind(':');
  std::string host = address.substr(0, colon);
  ULONG port = colon == std::string::npos ? 389 : strtoul(address.c_str() + colon + 1, nullptr, 10);
  LDAP* directory = ldap_initA(const_cast<char*>(host.c_str()), port);
  if (!directory)
    return false;
  // The protocol version has to be set before the bind, as the Windows LDAP library otherwise
  // starts with version 2.
  ULONG version = LDAP_VERSION3;
  ldap_set_option(directory, LDAP_OPT_PROTOCOL_VERSION, &version);
  // The change runs only after a successful bind; the unbind below frees the handle whichever step
  // failed.
  bool done =
      ldap_simple_bind_sA(directory, admin, secret) == LDAP_SUCCESS && change(directory, suffix) == LDAP_SUCCESS;
  ldap_unbind(directory);
  return done;
}

} // namespace

bool DropSessionEntry(const std::string& context) {
  return AsAdministrator([&](LDAP* directory, const std::string& suffix) {
    std::string entry = "contextid=" + context + "," + suffix;
    return ldap_delete_sA(directory, const_cast<char*>(entry.c_str()));
  });
}

bool BreakLock(int appID) {
  return AsAdministrator([&](LDAP* directory, const std::string& suffix) {
    // The entry's own name has two parts joined by a plus sign, the application ID and customer 1,
    // the customer that Request also fills in.
    std::string entry = "appid=" + std::to_string(appID) + "+customerid=1," + suffix;
    char name[] = "lockinguser";
    // No values are given, so the delete removes the whole attribute, whoever holds the lock. If
    // there is no lock the server reports an error and BreakLock returns false.
    LDAPModA mod = {};
    mod.mod_op = LDAP_MOD_DELETE;
    mod.mod_type = name;
    LDAPModA* mods[] = {&mod, nullptr};
    return ldap_modify_sA(directory, const_cast<char*>(entry.c_str()), mods);
  });
}

int ReloginsAsked() {
  using CountFn = int(__cdecl*)();
  HMODULE login = GetModuleHandleA("jxlogin.dll");
  auto count = login ? reinterpret_cast<CountFn>(reinterpret_cast<void*>(GetProcAddress(login, "JXDoubleReloginCount")))
                     : nullptr;
  return count ? count() : -1;
}

DirectoryProbe::DirectoryProbe(const char* user, const char* location, const std::string& context) {
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(JX_PROGID_LDAP_BEAN, &clsid), S_OK);
  // COM has to be initialised by now. If creation fails the pointer stays null, and the log-on
  // below is skipped.
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ILDAPBean, reinterpret_cast<void**>(&m_bean)),
            S_OK);
  std::wstring address(Env("JX_DIRECTORY_ADDRESS").begin(), Env("JX_DIRECTORY_ADDRESS").end());
  m_user.assign(user, user + strlen(user));
  std::wstring wideUser(user, user + strlen(user)), wideLocation(location, location + strlen(location));
  std::wstring wideContext(context.begin(), context.end());
  BSTR server = SysAllocString(address.c_str()), empty = SysAllocString(L""), blank = SysAllocString(L" ");
  BSTR who = SysAllocString(wideUser.c_str()), where = SysAllocString(wideLocation.c_str());
  // Kept until the destructor, because each later search, lock and unlock passes it again; the
  // other strings are freed after the log-on.
  m_context = SysAllocString(wideContext.c_str());
  if (m_bean) {
    EXPECT_EQ(m_bean->Login(1, server, 389, 636, empty, empty, who, where, blank, m_context, 1, empty, empty), S_OK);
  }
  for (BSTR text : {server, empty, blank, who, where})
    SysFreeString(text);
}

DirectoryProbe::~DirectoryProbe() {
  // A probe local to a test body is released here before TearDown ends COM.
  if (m_bean)
    m_bean->Release();
  SysFreeString(m_context);
}

std::vector<std::string> DirectoryProbe::Search(const std::wstring& filter, const std::wstring& attributes) {
  std::vector<std::string> entries;
  if (!m_bean)
    return entries;
  BSTR base = SysAllocString(L"o=velmora"), what = SysAllocString(filter.c_str()),
       names = SysAllocString(attributes.c_str()), sort = SysAllocString(L"");
  HRESULT hr = m_bean->Search(base, 2, what, names, 0, sort, 0, m_context);
  for (BSTR text : {base, what, names, sort})
    SysFreeString(text);
  EXPECT_EQ(hr, S_OK);
  // Reads until the component fails or hands out no entry. Each string belongs to this loop and is
  // freed once it has been copied.
  for (;;) {
    BSTR entry = nullptr;
    if (FAILED(m_bean->GetNext(&entry)) || !entry)
      break;
    std::wstring wide(entry);
    SysFreeString(entry);
    entries.emplace_back(wide.begin(), wide.end());
  }
  return entries;
}

// The answer comes from the component's error list and not from the call's HRESULT, so GetErrors
// has to follow LockEntry directly.
bool DirectoryProbe::Lock(int appID) {
  BSTR suffix = SysAllocString(L"o=velmora");
  std::wstring text = L"(&(objectclass=APPLICATION)(volumeid=1)(lockingpc=1.1.1.1)(lockinguser=" + m_user + L"))";
  BSTR filter = SysAllocString(text.c_str());
  m_bean->LockEntry(suffix, 2, 1, appID, filter, 0, m_context);
  SysFreeString(suffix);
  SysFreeString(filter);
  // The server grants a lock with its "done" code first in the error list.
  ILDAPErrors* errors = nullptr;
  LONG count = 0, code = 0;
  if (SUCCEEDED(m_bean->GetErrors(&errors)) && errors) {
    ILDAPError* item = nullptr;
    if (SUCCEEDED(errors->get_Count(&count)) && count > 0 && SUCCEEDED(errors->get_Item(0, &item))) {
      item->get_Code(&code);
      item->Release();
    }
    errors->Release();
  }
  return code == JX_ERR_APP_DONE;
}

HRESULT DirectoryProbe::Unlock(int appID) {
  BSTR suffix = SysAllocString(L"o=velmora");
  BSTR filter = SysAllocString(L"(&(objectclass=APPLICATION)(apppreviousvernum=65535))");
  // The same call as in Lock, with 1 in place of 0 before the context. Here the HRESULT itself is
  // the result.
  HRESULT hr = m_bean->LockEntry(suffix, 2, 1, appID, filter, 1, m_context);
  SysFreeString(suffix);
  SysFreeString(filter);
  return hr;
}

void ServerTest::SetUp() {
  ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
  // SUCCEEDED also accepts S_FALSE, which COM returns when this thread was initialised before.
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  installation = std::make_unique<ProductInstallation>(programs.Path());
  UseLoginDouble();
  // Every application of the fixtures has its first version's program on the server.
  for (int id : {1101, 1102, 1103, 1104, 1105, 1107, 1110, 1111, 1112, 1113, 1120, 1121, 1130, 1131, 1140, 1141})
    PutServerProgram(id, 1);
  ASSERT_EQ(StartSession("100", "2", context), JX_RC_OK);
}

void ServerTest::TearDown() {
  // The library ends its session while the registry values and COM are still there; COM goes last.
  JXTermCadenzo();
  installation.reset();
  CoUninitialize();
}
