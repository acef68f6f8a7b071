/*
 * Runs the editing session: it connects to the server or starts standalone, owns the open
 * applications and keeps the caption, menu and tool bar up to date. The constructor makes the
 * object the current session and registers its command handler and services; the destructor puts
 * the previous ones back. ConnectToServer has to run before the version and block type checks,
 * since it fills the standalone flag, the server version and the feature values they read. The
 * active application is not stored but looked up from the file title of the frame's active
 * program.
 */
#include "JXWinApp.h"

#include "JXServerRec.h"
#include "JXUserApp.h"
#include "SessionItemReferences.h"

#include <JXCommandHandler.h>
#include <JXItemRecords.h>
#include <JXMainMenu.h>
#include <TAboutDialog.h>
#include <Program.h>
#include <ProgramFolders.h>
#include <UIApp.h>
#include <UIMDIFrame.h>

#include <JXArgList.h>
#include <JXAssert.h>
#include <JXMainFrame.h>
#include <JXObArray.h>
#include <JXToolBar.h>
#include <jx/JXClientApi.h>
#include <foundation_ids.h>
#include <records_ids.h>
#include <session_ids.h>
#include <vok/VokApi.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

JXWinApp* JXWinApp::m_pWinApp = nullptr;
HINSTANCE JXWinApp::m_hInstance = nullptr;
char JXWinApp::m_serverVersion[34] = "";

namespace {

constexpr size_t kTextLimit = 254;
constexpr const char* kMinimumServerVersion = "1.06.04";
constexpr const char* kStandaloneContext = "2";
constexpr int32_t kStandaloneSslPort = 636;

// The function that ends the process after a failed connection. Keeping it behind a function-local
// static lets SetExitFunction replace it without depending on the order in which static objects
// are initialised.
JXWinApp::ExitFunction& ExitHook() {
  static JXWinApp::ExitFunction exit = [](unsigned code) { ::ExitProcess(code); };
  return exit;
}

JXSecretsReader& SecretsHook() {
  static JXSecretsReader reader = ReadSecretsFromStdin;
  return reader;
}

std::string Cut(const std::string& text, size_t limit) { return text.size() > limit ? text.substr(0, limit) : text; }

} // namespace

UISessionServices* CreateSessionController(HINSTANCE instance) { return new JXWinApp(instance); }

// Returns the previous function so that a caller can put it back; null restores the one that ends
// the process.
JXWinApp::ExitFunction JXWinApp::SetExitFunction(ExitFunction exit) {
  ExitFunction previous = ExitHook();
  ExitHook() = exit ? exit : [](unsigned code) { ::ExitProcess(code); };
  return previous;
}

// Works like SetExitFunction: null restores the reader of standard input. A replacement must be
// set before ConnectToServer, which uses the reader while it parses the command line.
JXSecretsReader JXWinApp::SetSecretsReader(JXSecretsReader reader) {
  JXSecretsReader previous = SecretsHook();
  SecretsHook() = reader ? reader : JXSecretsReader(ReadSecretsFromStdin);
  return previous;
}

JXWinApp::JXWinApp(HINSTANCE instance)
    : m_pUserAppArray(std::make_unique<JXObArray>()), m_pCommandHandler(std::make_unique<JXCommandHandler>()) {
  // The earlier session is kept so that the destructor can reinstate it. Nested sessions must
  // therefore end in the reverse order of their start.
  m_pPreviousWinApp = m_pWinApp;
  m_pWinApp = this;
  m_hInstance = instance;
  JXCmdInterface::SetCommandHandler(m_pCommandHandler.get());
  m_pPreviousAppServices = JXSetAppServices(this);
  // Made last, because it is given this session and the rest is in place by now.
  m_pItemReferences = std::make_unique<SessionItemReferences>(*this);
}

JXWinApp::~JXWinApp() {
  // Goes first, while the applications and the session it refers to still exist.
  m_pItemReferences.reset();
  // The array holds plain pointers, so the applications are deleted here and the emptied slots
  // removed afterwards.
  for (int i = 0; i < m_pUserAppArray->GetSize(); ++i)
    delete static_cast<JXUserApp*>(m_pUserAppArray->GetAt(i));
  if (m_pUserAppArray->GetSize() > 0)
    m_pUserAppArray->RemoveAt(0, m_pUserAppArray->GetSize());
  delete m_pClipUserApp;
  ReleaseServerRec();
  // The frame's menu outlives its view.
  if (m_pMainMenu)
    m_pMainMenu->Detach();
  m_pMainMenu.reset();
  // Only the session's own handler is withdrawn; one that another session has set since stays.
  if (JXCmdInterface::GetCommandHandler() == m_pCommandHandler.get())
    JXCmdInterface::SetCommandHandler(nullptr);
  JXSetAppServices(m_pPreviousAppServices == this ? nullptr : m_pPreviousAppServices);
  if (m_pWinApp == this)
    m_pWinApp = m_pPreviousWinApp;
}

// Start and end of the session. -------------------------------------------

void JXWinApp::ConnectToServer(const char* commandLine) {
  SetWaitCursor();
  // The secrets come through the hook and not from the command line itself. If they could not be
  // read, the connection counts as failed and the library is not called.
  const JXLaunchCommandLine line = ParseLaunchCommandLine(commandLine, SecretsHook());
  m_bStandalone = line.standalone;
  m_systemLocation = Cut(line.Text(2), kTextLimit);
  m_systemName = Cut(line.Text(3), kTextLimit);
  m_serverAddress = m_bStandalone ? std::string() : line.Text(5);
  if (UIMDIFrame* frame = Frame())
    SetParent(frame->HWindow);

  // Without a UIApp the library gets 0 for both log settings.
  UIApp* app = GetUIApp();
  const int32_t logLevel = app ? app->GetLogLevel() : 0;
  const int32_t logInterval = app ? app->GetLogInterval() : 0;
  // The launch token never reaches the library.
  const int32_t launchToken = 0;
  JXResultCode result;
  if (m_bStandalone)
    result = JXInitCadenzo(line.Number(7), line.Number(11), line.Number(6), "", nullptr, nullptr, launchToken,
                           line.Text(9).c_str(), logLevel, logInterval, kStandaloneContext, kStandaloneContext,
                           kStandaloneSslPort, 0);
  else if (!line.secretsRead)
    result = JX_RC_FAILURE;
  else
    result = JXInitCadenzo(line.Number(7), line.Number(11), line.Number(6), line.Text(13).c_str(), line.Text(3).c_str(),
                           line.Text(5).c_str(), launchToken, line.Text(9).c_str(), logLevel, logInterval,
                           line.Text(15).c_str(), line.Text(14).c_str(), line.Number(16), line.Number(17));
  if (result != JX_RC_OK) {
    RestoreArrowCursor();
    ReportMessage(JXFAULT_SERVER, JXSEV_STOP, JXBTN_OK, JXANS_OK,
                  result == 74 ? IDS_UNSUPPORTED_SERVER_VERSION : IDS_SERVER_NOT_AVAILABLE);
    // An exit function that was set may come back, so the method returns here and leaves the
    // version and feature values as they were.
    ExitHook()(1);
    return;
  }

  if (!m_bStandalone) {
    // Sized like m_serverVersion, so the whole buffer can be copied below; the last byte is set to
    // zero in case the library filled it to the end.
    char version[sizeof m_serverVersion] = "";
    if (JXGetServerVersion(line.Number(6), 0, version, sizeof version) == JX_RC_OK) {
      version[sizeof version - 1] = '\0';
      std::memcpy(m_serverVersion, version, sizeof m_serverVersion);
      // The block definitions follow the server's version, so they are updated as soon as it is
      // known.
      vokUpdatePowerblockDefinitions(m_serverVersion);
      // snprintf cuts the combined name to kTextLimit characters, the same limit that Cut applied
      // to the plain name.
      char named[kTextLimit + 1];
      std::snprintf(named, sizeof named, SessionString(IDS_SYSTEM_NAME_WITH_VERSION).c_str(), m_systemName.c_str(),
                    m_serverVersion);
      m_systemName = named;
    }
  }
  JXAdvancedAppEnabled(&m_nAdvancedApps, &m_nFaxMessaging, &m_nSpeechRecognition);
  RestoreArrowCursor();
  UpdateCommandUI();
}

void JXWinApp::DisconnectFromServer() {
  SetWaitCursor();
  JXTermCadenzo();
  RestoreArrowCursor();
}

// Reads major, minor and a third part that is a number or a letter. "1.06.04" gives 1, 6 and 4;
// "1.6b" gives 1, 6 and 2 with letter set. Parsing stops at the first part that is absent, and the
// fields after it keep their defaults.
JXVersion ParseVersion(const char* text) {
  JXVersion version;
  if (!text)
    return version;
  const char* p = text;
  while (std::isdigit(static_cast<unsigned char>(*p)))
    version.major = version.major * 10 + (*p++ - '0');
  if (!*p)
    return version;
  p = std::strchr(p, '.');
  if (!p)
    return version;
  ++p;
  while (std::isdigit(static_cast<unsigned char>(*p)))
    version.minor = version.minor * 10 + (*p++ - '0');
  while (*p == ' ')
    ++p;
  if (*p == '.') {
    ++p;
    while (std::isdigit(static_cast<unsigned char>(*p)))
      version.build = version.build * 10 + (*p++ - '0');
  } else if (*p >= 'A' && *p <= 'Z') {
    // Capitals follow the small letters: z gives 26 and A gives 27, so "1.6A" is newer than
    // "1.6z".
    version.build = 27 + (*p - 'A');
    version.letter = 1;
  } else if (*p >= 'a' && *p <= 'z') {
    version.build = 1 + (*p - 'a');
    version.letter = 1;
  }
  return version;
}

// Answers 0 for equal versions, 1 when a is newer and 2 when b is newer. The first differing part
// decides: "1.06.03" against "1.06.04" differs in the build, 3 against 4, and gives 2. The letter
// comes last, so "1.6b" is newer than "1.6.2".
int JXWinApp::CompareVersions(const char* a, const char* b) {
  const JXVersion x = ParseVersion(a), y = ParseVersion(b);
  const int left[] = {x.major, x.minor, x.build, x.letter};
  const int right[] = {y.major, y.minor, y.build, y.letter};
  for (int i = 0; i < 4; ++i)
    if (left[i] != right[i])
      return left[i] < right[i] ? 2 : 1;
  return 0;
}

// A standalone session has no server to be too old. An empty version, left when the server did not
// tell its own, is older than the minimum and fails.
bool JXWinApp::MeetsServerVersion() {
  return m_bStandalone || CompareVersions(m_serverVersion, kMinimumServerVersion) != 2;
}

// The feature values come from ConnectToServer. A type that is not listed here is available.
bool JXWinApp::IsPowerBlockTypeUnavailable(int32_t blockType) {
  switch (blockType) {
  case 398:
  case 399:
  case 413:
    return m_nAdvancedApps == 0;
  case 412:
    return m_nFaxMessaging == 0;
  case 414:
    return m_nSpeechRecognition == 0;
  // This type needs speech recognition and, when there is a server, also the minimum version.
  case 415:
    return m_nSpeechRecognition == 0 ||
           (!m_bStandalone && CompareVersions(m_serverVersion, kMinimumServerVersion) == 2);
  default:
    return false;
  }
}

// Caption, cursors and command states. -------------------------------------

void JXWinApp::UpdateCaption() {
  // The base class supplies the caption while no application is active.
  JXUserApp* active = GetActiveDocument();
  if (!active) {
    JXFaultHandlerObj::UpdateCaption();
    return;
  }
  const CString name = active->GetName();
  JXArgList caption(IDS_CAPTION_ACTIVE_APP, name.c_str());
  SetCaption(caption.GetText());
}

void JXWinApp::SetWaitCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); }
void JXWinApp::SetCrossCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_CROSS)); }
void JXWinApp::RestoreArrowCursor() { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); }

// The command states are worked out first, then the menu and the tool bar are refreshed.
void JXWinApp::UpdateCommandUI() {
  m_pCommandHandler->UpdateStates(this);
  UpdateMainMenu();
  UpdateToolBar();
}

void JXWinApp::UpdateMainMenu() {
  UIMDIFrame* frame = Frame();
  // The frame may not have its menu yet at the first calls, so the view is made at the first
  // update that finds one.
  if (!m_pMainMenu && frame && frame->HWindow && ::GetMenu(frame->HWindow)) {
    m_pMainMenu = std::make_unique<JXMainMenu>();
    m_pMainMenu->Attach(::GetMenu(frame->HWindow));
  }
  if (m_pMainMenu) {
    m_pMainMenu->Update();
    // Redrawing an unchanged bar repaints the whole frame.
    if (m_pMainMenu->ChangedBar() && frame && frame->HWindow)
      ::DrawMenuBar(frame->HWindow);
  }
}

void JXWinApp::UpdateToolBar() {
  // The tool bar registers itself with its window; before that there is nothing to show.
  if (m_pToolBar && ::IsWindow(m_pToolBar->GetWindow()))
    m_pToolBar->UpdateButtons();
}

// Null without a UIApp, and possibly before the main frame exists, so callers check the result.
UIMDIFrame* JXWinApp::Frame() {
  UIApp* app = GetUIApp();
  return app ? app->GetMainFrame() : nullptr;
}

bool JXWinApp::IsPaletteShown() {
  UIMDIFrame* frame = Frame();
  return frame && frame->IsPaletteShown();
}

bool JXWinApp::IsFullScreen() {
  UIMDIFrame* frame = Frame();
  return frame && frame->GetFrameView() && frame->GetFrameView()->IsFullScreen();
}

JXMainFrame* JXWinApp::GetFrameWindow() {
  UIMDIFrame* frame = Frame();
  return frame ? frame->GetFrameView() : nullptr;
}

HINSTANCE JXWinApp::GetBitmapModule() {
  UIApp* app = GetUIApp();
  return app ? app->GetBitmapInstance() : nullptr;
}

JXFrameServices* JXWinApp::GetMainFrame() { return Frame(); }

// Help and views. ------------------------------------------------------------

void JXWinApp::ShowHelp(int helpId) {
  char folder[kPathBufferSize] = "";
  GetHelpDir(folder);
  // WinHelp takes the name of the window to use after the > sign.
  std::string path = std::string(folder) + "jxqplui.hlp>proc4";
  // A path that does not fit the buffer size used for program paths opens no help at all.
  if (path.size() >= kPathBufferSize)
    return;
  if (helpId != 0)
    ::WinHelpA(nullptr, path.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(helpId));
  else
    ::WinHelpA(nullptr, path.c_str(), HELP_CONTENTS, 0);
}

int JXWinApp::ShowAboutDialog() {
  UIApp* app = GetUIApp();
  return RunAboutDialog(app ? app->GetMainFrame() : nullptr);
}

// One view is attached at a time: the old one is detached first, and its handle is forgotten even
// if the library refuses.
void JXWinApp::AttachView(HWND hWnd) {
  if (m_hAttachedView) {
    DetachView(m_hAttachedView);
    m_hAttachedView = nullptr;
  }
  JXAttachView(hWnd);
  m_hAttachedView = hWnd;
}

void JXWinApp::DetachView(HWND hWnd) {
  if (JXDetachView(hWnd) == JX_RC_OK)
    m_hAttachedView = nullptr;
}

// Read once: the conditions of every block check ask for it.
unsigned short JXWinApp::GetMinPasswordLength() {
  if (!m_minPasswordLength) {
    int16_t length = 0;
    // A failed read is stored as 0 as well, and a stored 0 counts as read, so the library is not
    // asked again.
    m_minPasswordLength = JXGetCustProf(1, &length) == JX_RC_OK ? static_cast<unsigned short>(length) : 0;
  }
  return *m_minPasswordLength;
}

// Application properties are the one record that the session creates itself, as an application
// without a name.
JXSoftRecDataLink* JXWinApp::CreateDataItem(RecordTypeId recordTypeId) {
  if (recordTypeId == REC_FILE_PROPERTIES)
    return new JXUserApp("");
  return JXCreateItemRecord(recordTypeId);
}

// Open documents. ---------------------------------------------------------------

UIActiveApplication* JXWinApp::GetActiveUserApp() { return GetActiveDocument(); }

JXUserApp* JXWinApp::GetActiveDocument() {
  UIMDIFrame* frame = Frame();
  Program* program = frame ? frame->GetActiveProgram() : nullptr;
  if (!m_pUserAppArray || !program)
    return nullptr;
  // The link between program and application is the name: an application whose name differs from
  // its program file's title is not found as the active one.
  const std::string title = ProgramFileTitle(program->GetFileName());
  return FindUserAppByName(title.c_str());
}

JXUserApp* JXWinApp::FindUserAppByName(const char* name) {
  for (int i = 0; i < m_pUserAppArray->GetSize(); ++i) {
    auto* app = static_cast<JXUserApp*>(m_pUserAppArray->GetAt(i));
    if (IsSameProgramName(app->GetName().c_str(), name))
      return app;
  }
  return nullptr;
}

JXUserApp* JXWinApp::FindUserAppByID(int32_t appID) {
  for (int i = 0; i < m_pUserAppArray->GetSize(); ++i) {
    auto* app = static_cast<JXUserApp*>(m_pUserAppArray->GetAt(i));
    if (app->GetAppID() == appID)
      return app;
  }
  return nullptr;
}

// Takes the application out of the list and deletes it, so pointers to it are dead afterwards. One
// that is not in the list is left alone.
void JXWinApp::RemoveUserApp(JXUserApp* app) {
  for (int i = 0; i < m_pUserAppArray->GetSize(); ++i)
    if (m_pUserAppArray->GetAt(i) == app) {
      m_pUserAppArray->RemoveAt(i);
      delete app;
      return;
    }
}

int JXWinApp::GetUserAppCount() const { return m_pUserAppArray->GetSize(); }

// The index is not checked here; it must lie between 0 and GetUserAppCount() - 1.
JXUserApp* JXWinApp::GetUserApp(int index) const { return static_cast<JXUserApp*>(m_pUserAppArray->GetAt(index)); }
