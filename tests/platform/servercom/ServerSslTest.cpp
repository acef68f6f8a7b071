// A directory session over SSL opens only when the server shows the
// certificate that the client trusts for it.

#include <jx/ServerComponents.h>

#include <TestSeams.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Logs in to the directory component over SSL with different certificates in place and checks
// whether a session results. Login puts the chosen certificate into a temporary folder as
// Velmora.cer and passes that folder to the component. The addresses, port, session id and
// certificate paths come from environment variables set up before the run.
std::wstring Env(const char* name) {
  const char* value = getenv(name);
  std::string text = value ? value : "";
  return std::wstring(text.begin(), text.end());
}

class ServerSslTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_FALSE(Env("JX_DIRECTORY_SSL_PORT").empty()) << "run through tools/with-directory with JX_DIRECTORY_TLS=1";
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(JX_PROGID_LDAP_BEAN, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ILDAPBean, reinterpret_cast<void**>(&bean)),
              S_OK);
  }
  void TearDown() override {
    // The pointer is still null if SetUp stopped before creating the object.
    if (bean)
      bean->Release();
    CoUninitialize();
  }
  // An empty trustedCertificate leaves the folder without a certificate. A certificateFolder
  // replaces the path given to the component, but not the place the file is copied to.
  HRESULT Login(const std::wstring& trustedCertificate, const wchar_t* certificateFolder = nullptr) {
    // The file name is appended directly, so the path must already end in a separator.
    std::wstring folder(certificates.Path().begin(), certificates.Path().end());
    // Removes what an earlier call left, so that an empty argument really means no certificate.
    DeleteFileW((folder + L"Velmora.cer").c_str());
    if (!trustedCertificate.empty()) {
      EXPECT_TRUE(CopyFileW(trustedCertificate.c_str(), (folder + L"Velmora.cer").c_str(), FALSE));
    }
    BSTR server = SysAllocString(Env("JX_DIRECTORY_ADDRESS").c_str());
    BSTR certs = SysAllocString(certificateFolder ? certificateFolder : folder.c_str()), empty = SysAllocString(L""),
         blank = SysAllocString(L" ");
    BSTR user = SysAllocString(L"100"), location = SysAllocString(L"2");
    BSTR ctx = SysAllocString(Env("JX_CONTEXT_ID").c_str());
    // Set before Login, which opens the connection and is given both the plain and the SSL port.
    bean->SetSSL(1);
    HRESULT hr = bean->Login(1, server, 389, _wtol(Env("JX_DIRECTORY_SSL_PORT").c_str()), certs, empty, user, location,
                             blank, ctx, 1, empty, empty);
    // The strings are inputs, so they remain the caller's to free after the call.
    for (BSTR text : {server, certs, empty, blank, user, location, ctx})
      SysFreeString(text);
    return hr;
  }
  ILDAPBean* bean = nullptr;
  TempFolder certificates;
};

TEST_F(ServerSslTest, TheServersOwnCertificateOpensTheSession) {
  ASSERT_EQ(Login(Env("JX_SERVER_CERT")), S_OK);
  BSTR base = SysAllocString(L"o=velmora"), filter = SysAllocString(L"(objectclass=SYSFEATURE)");
  BSTR names = SysAllocString(L"featureid"), sort = SysAllocString(L"featureid");
  BSTR ctx = SysAllocString(Env("JX_CONTEXT_ID").c_str());
  // A search shows that the session is usable, beyond Login having reported success.
  EXPECT_EQ(bean->Search(base, 2, filter, names, 0, sort, 0, ctx), S_OK);
  BSTR entry = nullptr;
  EXPECT_EQ(bean->GetNext(&entry), S_OK);
  EXPECT_STREQ(entry, L"7");
  for (BSTR text : {base, filter, names, sort, ctx, entry})
    SysFreeString(text);
}

TEST_F(ServerSslTest, AnotherCertificateIsRefused) {
  EXPECT_LT(Login(Env("JX_OTHER_CERT")), 0);
  BSTR context = nullptr;
  // Asks the component itself: after a refused login it must have no session id to give.
  EXPECT_LT(bean->GetContextID(&context), 0) << "no session was opened";
  SysFreeString(context);
}

TEST_F(ServerSslTest, WithoutATrustedCertificateNoSessionOpens) { EXPECT_LT(Login(L""), 0); }

TEST_F(ServerSslTest, OnlyAFullFolderOfTheInstallationIsTrusted) {
  // The current folder holds the server's very certificate: it still counts for nothing.
  ASSERT_TRUE(CopyFileW(Env("JX_SERVER_CERT").c_str(), L"Velmora.cer", FALSE));
  // Tries an empty path, the current folder and a relative one. The empty first argument also
  // keeps the temporary folder without a certificate.
  for (const wchar_t* folder : {L"", L".", L"certs\\"})
    EXPECT_LT(Login(L"", folder), 0) << "folder '" << std::string(folder, folder + wcslen(folder)) << "'";
  // Removed so that no later test finds a certificate in the current folder.
  DeleteFileW(L"Velmora.cer");
}

} // namespace
