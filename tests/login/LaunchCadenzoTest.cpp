// The launch export as an outside host calls it: the relogin against the
// stand-in server, then the editor started with the new session, its secrets
// on the editor's standard input and never on its command line.

#include "LoginExports.h"
#include "LoginLogFile.h"
#include "LoginTestSupport.h"
#include "RecordingEditor.h"
#include "login_ids.h"

#include <jx/JXLaunchLine.h>
#include <jx/ServerComponents.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// True when the directory takes the context id as a logged-on session.
bool SessionIsLive(const std::string& context) {
  CoInitialize(nullptr);
  CLSID clsid;
  ILDAPBean* bean = nullptr;
  HRESULT hr = CLSIDFromProgID(JX_PROGID_LDAP_BEAN, &clsid);
  if (SUCCEEDED(hr))
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ILDAPBean, reinterpret_cast<void**>(&bean));
  if (SUCCEEDED(hr)) {
    std::string address = Env("JX_DIRECTORY_ADDRESS");
    std::wstring wideAddress(address.begin(), address.end()), wideContext(context.begin(), context.end());
    BSTR server = SysAllocString(wideAddress.c_str()), empty = SysAllocString(L""), user = SysAllocString(L"400"),
         location = SysAllocString(L"2"), id = SysAllocString(wideContext.c_str());
    hr = bean->Login(1, server, 389, 636, empty, empty, user, location, empty, id, 1, empty, empty);
    for (BSTR text : {server, empty, user, location, id})
      SysFreeString(text);
    bean->Release();
  }
  CoUninitialize();
  return hr == S_OK;
}

class LaunchCadenzoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_FALSE(Env("JX_DIRECTORY_ADDRESS").empty()) << "run through tools/with-directory";
    values.Set("Cadenzo Version", "7.1.2");
  }
  // The export with stale texts where it takes no context id and password.
  int Launch() {
    char staleContext[kLoginResultBufferSize] = "stale-context";
    char stalePassword[kLoginResultBufferSize] = "stale-password";
    return JXLaunchCadenzo("Main Office", "Head Office", address.c_str(), "400", "1", staleContext, "2", stalePassword,
                           0, 636);
  }
  void AnswerRelogin(const char* password) {
    driver.Then([password](HWND dialog) {
      EXPECT_EQ(Field(dialog, IDC_RELOGIN_USER), "400");
      SetField(dialog, IDC_RELOGIN_PASSWORD, password);
      Click(dialog, IDC_RELOGIN_OK);
    });
  }
  std::string address = Env("JX_DIRECTORY_ADDRESS");
  LoginLogFile log;
  ProductValues values;
  FrameworkBoxes boxes;
  DialogDriver driver;
};

TEST_F(LaunchCadenzoTest, TheEditorStartsWithTheReloginsSessionOnItsInput) {
  RecordingEditor editor(values);
  AnswerRelogin("4711");
  ASSERT_EQ(Launch(), 0);
  std::string record;
  ASSERT_TRUE(editor.WaitForRecord(record));
  // The address's port separator travels escaped; the editor's reader undoes it.
  const size_t lineEnd = record.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << record;
  EXPECT_EQ(record.substr(0, lineEnd),
            "\"" + editor.BinDir() +
                "\\jxqplui.exe\" Cadenzo : Main Office : Head Office : 0 : " + JXEscapeLaunchPiece(address) +
                " : 0 : 0 : 0 : 400 : 0 : 1 : 1 : <stdin> : 2 : <stdin> : 636 : "
                "0 : 20011947");
  std::string encodedPassword, context;
  ASSERT_TRUE(JXParseLaunchSecrets(record.substr(lineEnd + 1), encodedPassword, context)) << record;
  EXPECT_FALSE(encodedPassword.empty());
  EXPECT_NE(encodedPassword, "4711") << "only the encoded form leaves the log-on";
  EXPECT_NE(encodedPassword, "stale-password");
  EXPECT_NE(context, "stale-context");
  EXPECT_TRUE(SessionIsLive(context)) << "the editor gets the relogin's directory session";
  EXPECT_FALSE(SessionIsLive("stale-context"));
  // The record is the command line and the two secrets, and the clear
  // password is none of them. The session id is random hex, which may hold
  // the password's digits by chance.
  EXPECT_EQ(record.substr(lineEnd + 1), JXFormatLaunchSecrets(encodedPassword, context));
  EXPECT_EQ(record.substr(0, lineEnd).find("4711"), std::string::npos);
  EXPECT_NE(context, "4711");
  EXPECT_TRUE(boxes.Boxes().empty());
  std::string text = log.Text();
  EXPECT_NE(text.find("JXLaunchCadenzo"), std::string::npos);
  EXPECT_NE(text.find("Cadenzo launched successfully"), std::string::npos);
}

TEST_F(LaunchCadenzoTest, AFailedStartIsShownAndAnswers60) {
  TempFolder noEditor;
  values.Set("BinDir", noEditor.Path().substr(0, noEditor.Path().size() - 1));
  AnswerRelogin("4711");
  boxes.Then(IDOK);
  EXPECT_EQ(Launch(), 60);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Failed to launch Cadenzo.");
  EXPECT_EQ(boxes.Last().style & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_NE(log.Text().find("Error launching Cadenzo. errno = 2"), std::string::npos) << log.Text();
}

TEST_F(LaunchCadenzoTest, ACancelledReloginStartsNothing) {
  RecordingEditor editor(values);
  boxes.Then(IDOK);
  driver.Then([](HWND dialog) {
    SetField(dialog, IDC_RELOGIN_PASSWORD, "1");
    Click(dialog, IDC_RELOGIN_OK); // refused: the dialog stays
    Click(dialog, IDC_RELOGIN_CANCEL);
  });
  EXPECT_EQ(Launch(), 60);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Last().text, "Login Failed.  Please check log file and try again.");
  EXPECT_FALSE(editor.Recorded());
  EXPECT_EQ(log.Text().find("Cadenzo launched"), std::string::npos);
}

} // namespace
