#include "EditMDI.h"

#include "ClassIds.h"
#include "DiagramServices.h"
#include "DisplayTexts.h"
#include "EditChild.h"
#include "ObjectChange.h"
#include "Page.h"
#include "Program.h"
#include "WindowLayout.h"

#include <CString.h>
#include <MessageBoxSeam.h>
#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <typeinfo>

namespace {

constexpr UINT kSaveQuestionStyle = MB_SYSTEMMODAL | MB_ICONQUESTION | MB_YESNOCANCEL;

} // namespace

DEFINE_RESPONSE_TABLE1(EditMDI, UIMDIChild)
EV_WM_MDIACTIVATE, END_RESPONSE_TABLE;

EditMDI::EditMDI(TMDIClient& client, const ChildLayoutGroup* group, Program* program, Page* page, const char* title)
    : UIMDIChild(client, group, title), m_program(program), m_page(page),
      m_windowNumber(program ? program->GetPageWindowCount() + 1 : 1) {
  if (!group)
    return;
  for (int i = 0; i < group->entryCount && i < kLayoutEntriesPerGroup; ++i) {
    const ChildLayout* entry = &group->entries[i];
    if (entry->layoutType == kLayoutProgramCanvas)
      BuildPane<EditChild>(entry->layoutType, this, entry, program, page);
  }
}

EditMDI::~EditMDI() {
  DiagramFrameServices* frame = GetMainFrame();
  if (m_program) {
    m_program->PageWindowClosed();
    // A window whose page was deleted leaves the program to whoever deleted it.
    if (m_program->GetPageWindowCount() <= 0 && !m_pageGone) {
      if (frame && frame->GetActiveProgram() == m_program)
        frame->SetActiveProgram(nullptr);
      // The canvases go before the program they show.
      ForEach([](TWindow* child) { delete child; });
      delete m_program;
      m_program = nullptr;
    }
  }
  if (frame)
    frame->PageWindowClosed(this);
}

void EditMDI::ReleaseProgram() {
  if (!m_program)
    return;
  m_program->PageWindowClosed();
  m_program = nullptr;
}

EditChild* EditMDI::GetCanvas() const { return FindPane<EditChild>(); }

void EditMDI::EvMDIActivate(HWND activated, HWND deactivated) {
  if (HWindow && activated == HWindow) {
    if (m_program)
      m_program->Activate();
    if (m_page)
      m_page->Activate();
    if (DiagramFrameServices* frame = GetMainFrame()) {
      frame->SetActiveProgram(m_program);
      frame->SetActivePage(m_page);
    }
  } else if (!HWindow || deactivated != HWindow) {
    MessageBoxById(IDS_UNKNOWN_MDI_ACTIVATE, MB_OK | MB_ICONWARNING);
  }
  GetDiagramServices().UpdateCommandUI();
  DefaultProcessing();
}

void EditMDI::ObjectChanged(UIObject* object, int kind, int flags) {
  if (!object || !object->IsProgramObject())
    return;
  auto* programObject = static_cast<ProgramObject*>(object);
  if (programObject->GetPage() != m_page)
    return;
  if (object == m_page && typeid(*object) == typeid(Page)) {
    if (kind == kChangeDeleteViews) {
      // The page is going: nothing is asked and the program stays.
      m_pageGone = true;
      ShutDownWindow();
    } else {
      RebuildPanes();
    }
    return;
  }
  UIMDIChild::ObjectChanged(object, kind, flags);
}

bool EditMDI::ClosesProgram() const {
  if (!m_program)
    return false;
  DiagramFrameServices* frame = GetMainFrame();
  // While the frame closes every window, the program's first window asks
  // for all of them; otherwise only its last open window does.
  if (frame && frame->IsClosing())
    return m_windowNumber == 1;
  return m_program->GetPageWindowCount() <= 1;
}

std::string EditMDI::ProgramName() const { return ProgramFileTitle(m_program ? m_program->GetFileName() : ""); }

bool EditMDI::CanClose() {
  DiagramFrameServices* frame = GetMainFrame();
  if (frame && frame->IsClosing())
    frame->ActivatePageWindow(this);
  DiagramSessionServices* session = GetDiagramServices().GetSessionController();
  if (!session)
    return false;
  if (!ClosesProgram())
    return true;
  // The save and the close act on the active application: it has to be this one.
  if (frame && frame->GetActiveProgram() != m_program)
    frame->ActivatePageWindow(this);
  if (m_program->IsModified()) {
    CString question;
    question.Format(LoadDiagramText(IDS_SAVE_CHANGES).c_str(), ProgramName().c_str());
    switch (JXShowMessageBox(HWindow, question.c_str(), kProductCaption, kSaveQuestionStyle)) {
    case IDCANCEL:
      return false;
    case IDYES:
      if (session->FileSave() != 0)
        return false;
      break;
    default:
      break;
    }
  }
  // While the frame closes, a later Cancel must leave this program with its
  // application: the frame closes them all once every answer is in.
  if (frame && frame->IsClosing())
    return true;
  session->FileClose();
  return true;
}

void EditMDI::SiblingClosed(int32_t number) {
  if (number < m_windowNumber)
    --m_windowNumber;
}
