#pragma once

// The state of the library for the process: the open programs, the active
// one, and what the editor told it at start-up.

#include "ModelProgram.h"
#include "UserDefinedTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace vokmodel {

class ModelSession {
public:
  ModelProgram& AddProgram(HWND window, int32_t kind);
  void RemoveProgram(ModelProgram& program);

  ModelProgram* Active() const { return m_active; }
  void Activate(ModelProgram& program) { m_active = &program; }
  // The clipboard program (added with kind vok::kProgramClipboard), or null.
  ModelProgram* Clipboard() const { return m_clipboard; }
  // Where notifications that name no program go.
  HWND DefaultWindow() const;

  bool OldDataTypes() const { return m_oldDataTypes; }
  void ToggleDataTypes() { m_oldDataTypes = !m_oldDataTypes; }
  void SetServerVersion(std::string version) { m_serverVersion = std::move(version); }
  const std::string& ServerVersion() const { return m_serverVersion; }
  std::vector<UserDefinedType>& UserTypes() { return m_userTypes; }

private:
  std::vector<std::unique_ptr<ModelProgram>> m_programs;
  ModelProgram* m_active = nullptr;
  ModelProgram* m_clipboard = nullptr;
  HWND m_lastWindow = nullptr;
  bool m_oldDataTypes = false;
  std::string m_serverVersion;
  std::vector<UserDefinedType> m_userTypes;
};

ModelSession& Session();

// The live object of a handle, or null.
ModelProgram* FindProgram(vokHandleType handle);
ModelPage* FindPage(vokHandleType handle);
ModelBlock* FindBlock(vokHandleType handle);
Symbol* FindSymbol(vokHandleType handle);

} // namespace vokmodel
