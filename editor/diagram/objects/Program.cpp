/*
 * Holds an open program's pages, its modified flag and its part in choosing the model's active
 * program. g_modelActive mirrors the program last activated, and the ProgramActivation scopes form
 * a chain from g_innermostActivation outwards, so a program being destroyed can strike itself from
 * each of them. Page and block lookups walk the page list for the first match. A change of the
 * flag reaches the window captions and the commands through TellModified, at once or when the last
 * QuietModified ends.
 */
#include "Program.h"

#include "DiagramServices.h"
#include "GroupIcon.h"
#include "ListWalk.h"
#include "NameCompare.h"
#include "Page.h"
#include "PowerBlock.h"

#include <AppMainWindow.h>
#include <vok/VokApi.h>

namespace {
const char* const kMainPageName = "Main";

Program* g_modelActive = nullptr;
ProgramActivation* g_innermostActivation = nullptr;
} // namespace

// The model makes a new program its active one.
Program::Program(const char* name, int32_t kind) : m_filePath(name ? name : "") {
  m_handle = vokAddProgram(JXGetMainWindow(), kind);
  if (m_handle != nullptr)
    g_modelActive = this;
  // No pages exist yet, so this only makes the palette groups, still empty.
  RebuildPaletteIcons();
}

// The pages go first and skip their model twins, which vokRemoveProgram takes
// along with the model program.
Program::~Program() {
  // Has to come first: the id of -1 makes ProgramIsGoing true for the pages deleted below.
  MarkDestroying();
  if (g_modelActive == this)
    g_modelActive = nullptr;
  for (ProgramActivation* scope = g_innermostActivation; scope != nullptr; scope = scope->m_outer)
    scope->Forget(*this);
  m_pages.flush(Container::Delete);
  if (m_handle != nullptr)
    vokRemoveProgram(m_handle);
  m_libraryGroups.flush(Container::Delete);
}

void Program::Activate() {
  if (vokActivateProgram(m_handle) == vok::kOk)
    g_modelActive = this;
}

Program* Program::ModelActive() { return g_modelActive; }

void Program::NoteModelActive(Program* program) { g_modelActive = program; }

ProgramActivation::ProgramActivation() : m_previous(g_modelActive), m_outer(g_innermostActivation) {
  g_innermostActivation = this;
}

ProgramActivation::ProgramActivation(Program& program) : ProgramActivation() { Switch(program); }

ProgramActivation::~ProgramActivation() {
  // Unlinks by restoring the outer scope, so scopes have to end in the reverse of the order they
  // began in.
  g_innermostActivation = m_outer;
  // Keep counts only while the scope's program lives; once Forget has cleared m_program, the
  // previous program, if still there, becomes active again.
  if (m_keep && m_program != nullptr)
    return;
  if (m_previous != nullptr && m_previous != g_modelActive)
    m_previous->Activate();
}

void ProgramActivation::Switch(Program& program) {
  m_program = &program;
  program.Activate();
}

void ProgramActivation::Forget(Program& program) {
  if (m_program == &program)
    m_program = nullptr;
  if (m_previous == &program)
    m_previous = nullptr;
}

void Program::SetModified() { SetModifiedFlag(true); }

void Program::ClearModified() { SetModifiedFlag(false); }

// The page windows' captions show the flag, and the commands follow it.
void Program::SetModifiedFlag(bool modified) {
  m_modified = modified;
  if (m_quietModified > 0) {
    m_modifiedUntold = true;
    return;
  }
  TellModified();
}

Program::QuietModified::~QuietModified() {
  // Scopes nest by count: only the last one to end tells the frame, and only if the flag was set
  // meanwhile.
  if (m_program && --m_program->m_quietModified == 0 && m_program->m_modifiedUntold)
    m_program->TellModified();
}

void Program::TellModified() {
  m_modifiedUntold = false;
  DiagramServices& services = GetDiagramServices();
  if (DiagramFrameServices* frame = services.GetMainFrame())
    frame->UpdateWindowCaptions();
  services.UpdateCommandUI();
}

void Program::AddPage(Page& page) {
  page.SetOwner(this);
  m_pages.add(page);
  SetModified();
}

// Detached first, so that notifications from the model while the page goes
// find neither it nor its blocks.
void Program::RemovePage(Page& page) {
  m_pages.detach(page);
  delete &page;
  SetModified();
}

Page* Program::FindPage(const char* name) const {
  return FirstOf<Page>(m_pages, [name](Page& page) { return SameName(page.GetName(), name); });
}

Page* Program::GetMainPage() const {
  return FirstOf<Page>(m_pages, [](Page& page) { return page.GetType() == Page::kMainPage; });
}

PowerBlock* Program::FindPowerBlock(const char* name) const {
  PowerBlock* found = nullptr;
  // The predicate stores its result in found, so the walk yields the block and not just the page
  // that holds it.
  FirstOf<Page>(m_pages, [&](Page& page) { return (found = page.FindPowerBlock(name)) != nullptr; });
  return found;
}

PowerBlock* Program::FindPowerBlockByHandle(vokHandleType handle) const {
  PowerBlock* found = nullptr;
  FirstOf<Page>(m_pages, [&](Page& page) { return (found = page.FindPowerBlockByHandle(handle)) != nullptr; });
  return found;
}

void Program::ForEachPage(PageFunction fn, void* data) {
  for (Page* page : ElementsOf<Page>(m_pages))
    fn(*page, data);
}

void Program::UpdateBlocksOfType(int32_t type) {
  for (Page* page : ElementsOf<Page>(m_pages))
    if (!page->IsBeingDestroyed())
      page->UpdateBlocksOfType(type);
}

bool Program::IsComplete(int mode) const {
  switch (mode) {
  case kEveryPage:
    // Each mode looks for a page that breaks the rule, so a program without pages counts as
    // complete.
    return FirstOf<Page>(m_pages, [](Page& page) { return !page.IsComplete(); }) == nullptr;
  case kEveryPageButMain:
    return FirstOf<Page>(m_pages, [](Page& page) {
             return !SameName(page.GetName(), kMainPageName) && !page.IsComplete();
           }) == nullptr;
  case kOnlyMainPages:
    return FirstOf<Page>(m_pages, [](Page& page) { return !SameName(page.GetName(), kMainPageName); }) == nullptr;
  default:
    return true;
  }
}

std::string ProgramFileTitle(const char* path) {
  std::string name = path ? path : "";
  // C:\work\motor.v2.out first loses its folder, leaving motor.v2.out, and then everything from
  // the last dot, leaving motor.v2. With the folder gone first, a dot in a folder name cannot cut
  // the result.
  const size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos)
    name.erase(0, slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos)
    name.erase(dot);
  return name;
}
