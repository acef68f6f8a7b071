/*
 * Owns the open programs and tracks which is active, which is the clipboard and which window was
 * used last. The active and clipboard pointers refer into the owned list, so removal clears them
 * before the program is destroyed. The free functions turn handles back into objects through the
 * handle registry, naming the kind of object expected.
 */
#include "ModelSession.h"

#include "HandleRegistry.h"

#include <algorithm>

namespace vokmodel {

// The new program becomes the active one whatever its kind, the clipboard included. A null window
// leaves the last known window as it was.
ModelProgram& ModelSession::AddProgram(HWND window, int32_t kind) {
  m_programs.push_back(std::make_unique<ModelProgram>(window, kind));
  ModelProgram& program = *m_programs.back();
  if (kind == vok::kProgramClipboard)
    m_clipboard = &program;
  if (window != nullptr)
    m_lastWindow = window;
  m_active = &program;
  return program;
}

// No other program is made active in its place, so Active() can be null while programs are still
// open.
void ModelSession::RemoveProgram(ModelProgram& program) {
  if (m_active == &program)
    m_active = nullptr;
  if (m_clipboard == &program)
    m_clipboard = nullptr;
  m_programs.erase(
      std::remove_if(m_programs.begin(), m_programs.end(), [&](const auto& p) { return p.get() == &program; }),
      m_programs.end());
}

// Falls back to the window of the latest program added with one, even if that program has since
// been removed; the result may be null.
HWND ModelSession::DefaultWindow() const {
  if (m_active != nullptr && m_active->Window() != nullptr)
    return m_active->Window();
  return m_lastWindow;
}

ModelSession& Session() {
  // Never destroyed: the programs' destructors use other statics of the module.
  static ModelSession* session = new ModelSession;
  return *session;
}

ModelProgram* FindProgram(vokHandleType handle) { return Handles().Find<ModelProgram>(handle, ObjectKind::Program); }
ModelPage* FindPage(vokHandleType handle) { return Handles().Find<ModelPage>(handle, ObjectKind::Page); }
ModelBlock* FindBlock(vokHandleType handle) { return Handles().Find<ModelBlock>(handle, ObjectKind::Block); }
Symbol* FindSymbol(vokHandleType handle) { return Handles().Find<Symbol>(handle, ObjectKind::Symbol); }

} // namespace vokmodel
