/*
 * Brings the editor up and takes it down around one application object. The constructor puts that
 * object and its helpers into program-wide slots and keeps what was there before. InitInstance
 * then reads the preferences, creates the session and only then the frame, because the frame's
 * setup looks at both; the block lists and palette come last. The destructor saves the
 * preferences, deletes the frame while the session still exists, ends the session and gives the
 * slots back. In between, save, close and paste calls are passed on to the session.
 */
#include "UIApp.h"

#include <PowerBlockSettingsRecords.h>

#include "FrameMessages.h"
#include "FrameStrings.h"
#include "ToolBarDescriptor.h"
#include "SessionServices.h"
#include "StartupEvent.h"
#include "TBaseDialog.h"
#include "UIMDIClient.h"
#include "UIMDIFrame.h"

#include <Fonts.h>
#include <JXAssert.h>
#include <JXFaultHandler.h>
#include <JXImageList.h>
#include <JXSoftObj.h>
#include <MessageBoxSeam.h>
#include <bwcc/bwcc.h>
#include <frame_ids.h>
#include <jxqpledt/jxqpledt.h>
#include <vok/VokApi.h>

#include <string>

namespace {

constexpr int kProductNameSize = 80;
constexpr int kProgressInitInstance = 55;
constexpr int kProgressDone = 100;

char g_productName[kProductNameSize] = "";
// Borrowed: setting another window deletes nothing, and progress is reported only while the window
// still exists.
TSplashWindow* g_splash = nullptr;

const FrameLayoutDescriptor kFrameLayout = {&kFrameToolBar};

// The program's own folder, so that a resource module is never taken from
// the current folder or the search path.
std::string ProgramFolderFile(const char* name) {
  char path[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  std::string file(path, length);
  size_t slash = file.find_last_of("\\/");
  file = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
  return file + name;
}

// A module already in the process is returned without a new reference, so loadedHere stays false
// and the caller must not free it. It is true only for a mapping made by this call.
HMODULE LoadResourceModule(const char* name, bool& loadedHere) {
  loadedHere = false;
  if (HMODULE loaded = GetModuleHandleA(name))
    return loaded;
  // Only resources are taken from it: mapped as data, it costs no loader work
  // and runs no entry point before the frame shows.
  HMODULE module = LoadLibraryExA(ProgramFolderFile(name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  loadedHere = module != nullptr;
  return module;
}

} // namespace

const char* GetProductName() { return g_productName; }
// The size counts the terminating zero, so a longer name is cut; null empties the buffer.
void SetProductName(const char* name) { lstrcpynA(g_productName, name ? name : "", kProductNameSize); }
TSplashWindow* GetSplashWindow() { return g_splash; }
void SetSplashWindow(TSplashWindow* splash) { g_splash = splash; }
void SetSplashProgress(int percent) {
  if (g_splash && g_splash->IsWindow())
    g_splash->SetPercentDone(percent);
}

// The cast also gives null when the application object is of another class.
UIApp* GetUIApp() { return dynamic_cast<UIApp*>(GetApplicationObject()); }

namespace {

// Looked up at each call, so it gives null before the frame is created and again once the
// destructor has cleared MainWindow.
HWND MainFrameWindow() {
  UIApp* app = GetUIApp();
  return app && app->MainWindow ? app->MainWindow->HWindow : nullptr;
}

// Before the editor ends on a fault: every modified program may still be saved.
void OfferSaveOnEnding(const char* reason) {
  // Without a frame there is nothing to offer for saving, so the reason is only shown in a box.
  UIApp* app = GetUIApp();
  UIMDIFrame* frame = app ? app->GetMainFrame() : nullptr;
  if (frame)
    frame->OfferSaveBeforeEnding(reason);
  else
    JXShowMessageBox(nullptr, reason, FrameString(IDS_CAPTION_ERROR).c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

} // namespace

UIApp::UIApp(const char* name, HINSTANCE instance, HINSTANCE prevInstance, const char* cmdLine, int cmdShow,
             const PreferencesFile& preferences)
    : TApplication(name, instance, prevInstance, cmdLine, cmdShow), m_preferences(preferences) {
  // No framework box may escape the seam that tests answer.
  owl::SetMessageBoxHook(JXShowMessageBox);
  BWCCSetMessageBoxHook(JXShowMessageBox);
  // Comes after both hooks, since a missing module is reported in a message box here.
  LoadResourceModules();
  lstrcpynA(m_commandLine, cmdLine ? cmdLine : "", kCommandLineSize);
  // Each setter hands back the former holder, which the destructor needs to restore the slot.
  m_pPreviousDiagramServices = SetDiagramServices(this);
  m_pPreviousFileServices = SetProgramFileServices(this);
  m_pPreviousDragCanvas = JXSetDragCanvas(&m_dragCanvas);
  m_pPreviousEndingHandler = JXSetEndingHandler(OfferSaveOnEnding);
  m_pPreviousRouter = SetGotoAutoRouter(&m_router);
  // Message boxes are owned by the frame, and a long computation disables it.
  m_pPreviousMainWindowSource = JXSetMainWindowSource(MainFrameWindow);
  m_pPreviousSettingsRecords = SetBlockSettingsRecords(&ThePowerBlockSettingsRecords());
}

// A null or empty text is replaced by a general one. When JXOfferSaveBeforeEnding returns false,
// the offer is made directly.
void UIApp::UnexpectedException(const char* what) {
  const std::string reason = what != nullptr && *what != '\0' ? what : FrameString(IDS_UNKNOWN_ERROR);
  if (!JXOfferSaveBeforeEnding(reason.c_str()))
    OfferSaveOnEnding(reason.c_str());
}

void UIApp::LoadResourceModules() {
  bool unused = false;
  if (HMODULE dialogs = LoadResourceModule(kDialogModuleName, unused)) {
    BWCCRegister(dialogs);
    m_pDialogModule = std::make_unique<TModule>(kDialogModuleName, dialogs);
  } else {
    // Startup goes on; m_pDialogModule stays null, and GetDialogModule returns null.
    owl::ShowMessageBox(nullptr, FrameString(IDS_NO_DIALOG_MODULE).c_str(), FrameString(IDS_CAPTION_ERROR).c_str(),
                        MB_OK | MB_ICONERROR);
  }
  // The flag is kept in a member because the destructor frees the module only if it was mapped
  // here.
  m_hBitmapModule = LoadResourceModule(kBitmapModuleName, m_bBitmapModuleLoadedHere);
  if (!m_hBitmapModule)
    BWCCMessageBox(nullptr, FrameString(IDS_NO_BITMAP_MODULE).c_str(), FrameString(IDS_CAPTION_ERROR_BANG).c_str(),
                   MB_OK);
  m_pBitmapModule = std::make_unique<TModule>(kBitmapModuleName, m_hBitmapModule);
  BWCCRegister(m_hBitmapModule);
}

UIApp::~UIApp() {
  // Goes first, so that a fault during the teardown no longer asks a frame that is being deleted
  // to save.
  JXSetEndingHandler(m_pPreviousEndingHandler);
  AppPreferences preferences{m_options, m_diagLevel, m_logLevel, m_logInterval};
  WriteAppPreferences(m_preferences, preferences);
  // Must run before m_pFonts is deleted below.
  WriteFontPreferences(m_preferences, m_pFonts);
  // The frame goes first: its destructor still reaches the session.
  delete MainWindow;
  MainWindow = nullptr;
  // The program-wide pointer is cleared before the delete, but only if it is still this object's;
  // fonts set by someone else stay.
  if (GetProgramFonts() == m_pFonts)
    SetProgramFonts(nullptr);
  delete m_pFonts;
  m_pFonts = nullptr;
  // The palette windows that showed their groups went with the frame.
  m_pCurrentIcons.reset();
  m_pObsoleteIcons.reset();
  SeedUserDefinedTypes(m_preferences);
  ReleaseStartupEvent();
  if (m_pSession) {
    // The session is disconnected and withdrawn from each program-wide slot before it is deleted,
    // or those slots would point to a dead object. The fault handler and record services are
    // cleared only if they are still this session's.
    m_pSession->DisconnectFromServer();
    if (GetFaultHandler() == m_pSession->AsFaultHandler())
      SetFaultHandler(nullptr);
    if (JXSoftObj::GetApplication() == m_pSession->AsRecordServices())
      JXSoftObj::SetApplication(nullptr);
    SetSessionServices(nullptr);
    delete m_pSession;
    m_pSession = nullptr;
  }
  vokFreeUserDefINI();
  // If the earlier value was this object's own router, the slot is emptied instead, since the
  // member dies with the object. The drag canvas and the two service pointers below follow the
  // same rule.
  SetGotoAutoRouter(m_pPreviousRouter == &m_router ? nullptr : m_pPreviousRouter);
  JXSetMainWindowSource(m_pPreviousMainWindowSource == MainFrameWindow ? nullptr : m_pPreviousMainWindowSource);
  SetBlockSettingsRecords(m_pPreviousSettingsRecords == &ThePowerBlockSettingsRecords() ? nullptr
                                                                                        : m_pPreviousSettingsRecords);
  JXSetDragCanvas(m_pPreviousDragCanvas == &m_dragCanvas ? nullptr : m_pPreviousDragCanvas);
  SetProgramFileServices(m_pPreviousFileServices == this ? nullptr : m_pPreviousFileServices);
  SetDiagramServices(m_pPreviousDiagramServices == this ? nullptr : m_pPreviousDiagramServices);
  if (m_bBitmapModuleLoadedHere && m_hBitmapModule)
    FreeLibrary(m_hBitmapModule);
  m_pBitmapModule.reset();
}

// Other bits keep their value: with options 0x28, switching 0x20 off leaves 0x8.
void UIApp::SetOption(uint32_t bits, int on) {
  if (on)
    m_options |= bits;
  else
    m_options &= ~bits;
}

UIMDIFrame* UIApp::GetMainFrame() { return dynamic_cast<UIMDIFrame*>(MainWindow); }

void UIApp::UpdateCommandUI() {
  if (m_pSession)
    m_pSession->UpdateCommandUI();
}

int UIApp::FileSave() { return m_pSession ? m_pSession->FileSave() : -1; }

int UIApp::FileClose() { return m_pSession ? m_pSession->FileClose() : -1; }

namespace {

TConflictResolveObj* PasteResolution(UIApp& app) {
  UIMDIFrame* frame = app.GetMainFrame();
  return frame ? frame->GetPasteResolution() : nullptr;
}

} // namespace

void UIApp::PasteVoiceItems() {
  if (m_pSession)
    m_pSession->PasteCopiedVoiceItems(PasteResolution(*this));
}

void UIApp::PasteFaxItems() {
  if (m_pSession)
    m_pSession->PasteCopiedFaxItems(PasteResolution(*this));
}

void UIApp::PasteImports() {
  if (m_pSession)
    m_pSession->PasteCopiedImports();
}

void UIApp::PasteResPermLists() {
  if (m_pSession)
    m_pSession->PasteCopiedResPermLists();
}

void UIApp::ShowDialogHelp(const char* dialogTitle) {
  HWND owner = MainWindow ? MainWindow->HWindow : nullptr;
  const std::string path = DialogHelpPath();
  // A title without a help number, 0, opens the help contents instead.
  if (DWORD context = ::FindHelpID(dialogTitle))
    ::WinHelpA(owner, path.c_str(), HELP_CONTEXT, context);
  else
    ::WinHelpA(owner, path.c_str(), HELP_CONTENTS, 0);
}

void UIApp::InitInstance() {
  SetImageListModule(GetInstance());
  CreatePaletteImageLists();
  EnableBWCC(true);
  SetSplashProgress(kProgressInitInstance);

  m_pFonts = new Fonts(kFontDescriptors);
  SetProgramFonts(m_pFonts);

  // The options must be in place before the frame is created: its SetupWindow shows the bars and
  // sets the menu marks from them.
  AppPreferences preferences = ReadAppPreferences(m_preferences);
  m_options = preferences.options;
  if (IsOptionSet(OPT_OLD_VARIABLE_TYPES))
    vokToggleBackTypes();
  m_diagLevel = preferences.diagLevel;
  m_logLevel = preferences.logLevel;
  m_logInterval = preferences.logInterval;
  ReadFontPreferences(m_preferences, m_pFonts);

  vokLoadUserDefINI();

  m_pSession = CreateSessionController(GetInstance());
  // Registered before the main window exists, because the frame's SetupWindow already asks the
  // session to update the command states.
  SetSessionServices(m_pSession);
  SetFaultHandler(m_pSession->AsFaultHandler());
  JXSoftObj::SetApplication(m_pSession->AsRecordServices());

  InitMainWindow();
  if (MainWindow == nullptr)
    throw TXInvalidMainWindow();
  MainWindow->SetFlag(wfMainWindow);
  if (!MainWindow->Create())
    throw TXWindow(MainWindow, "the main window could not be created");
  ApplyStoredPlacement();

  HAccTable = LoadAccelerators("KEYS");

  if (UIMDIFrame* frame = GetMainFrame()) {
    // Connecting comes first: the system name and the feature answers that choose the current
    // blocks are asked of the session afterwards.
    m_pSession->ConnectToServer(m_commandLine);
    if (!m_pSession->IsStandalone()) {
      std::string caption = std::string(vokGetProductName()) + " - " + m_pSession->GetSystemName();
      frame->SetCaption(caption.c_str());
    }
    vokGetPowerBlockList(m_currentBlocks, vok::kBlockListCurrent, m_pSession->HasAdvancedApps(),
                         m_pSession->HasFaxMessaging(), m_pSession->HasSpeechRecognition(),
                         m_pSession->MeetsServerVersion());
    vokGetPowerBlockList(m_obsoleteBlocks, vok::kBlockListObsolete, 0, 0, 0, 0);
    // The icon tables are built over the lists only after these are filled, and the palette window
    // then takes the current one.
    m_pCurrentIcons = std::make_unique<PaletteIconTable>(m_currentBlocks);
    m_pObsoleteIcons = std::make_unique<PaletteIconTable>(m_obsoleteBlocks);
    frame->CreatePaletteWindow(m_pCurrentIcons.get(), true);
    vokSetNotificationMessage(WM_UI_MODELNOTIFY);
    m_pSession->RecoverApplications();
  }
  SetSplashProgress(kProgressDone);
}

void UIApp::ApplyStoredPlacement() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(MainWindow->HWindow, &placement);
  ReadWindowPlacement(m_preferences, placement);
  // A frame last closed as an icon comes back maximized: a stored showCmd of 2 becomes 3.
  if (placement.showCmd == SW_SHOWMINIMIZED)
    placement.showCmd = SW_SHOWMAXIMIZED;
  int show = static_cast<int>(placement.showCmd);
  // The position is set while the window is hidden and Show applies the wanted state afterwards,
  // so the frame appears once, in its final place.
  placement.showCmd = SW_HIDE;
  SetWindowPlacement(MainWindow->HWindow, &placement);
  MainWindow->Show(show);
}

void UIApp::InitMainWindow() {
  // The client must exist first, as the frame takes it by reference.
  auto* client = new UIMDIClient(this);
  SetMainWindow(new UIMDIFrame(*client, &kFrameLayout, this, m_preferences));
}
