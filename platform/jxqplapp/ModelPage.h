#pragma once

// The model's twin of one page: its blocks, in the order they were created.

#include "ModelBlock.h"

#include <memory>
#include <string>
#include <vector>

namespace vokmodel {

class ModelProgram;

// The page of the blocks of a program read from the model's part alone, until
// the editor makes its main page: no page made or renamed has this name.
constexpr const char* kUnplacedPageName = "";

class ModelPage {
public:
  ModelPage(ModelProgram& program, std::string name, int32_t modelKind, int32_t flag, bool mainPage);
  ~ModelPage();
  ModelPage(const ModelPage&) = delete;
  ModelPage& operator=(const ModelPage&) = delete;

  vokHandleType Handle() const { return m_handle; }
  ModelProgram& Program() const { return m_program; }
  const std::string& Name() const { return m_name; }
  void SetName(std::string name);
  int32_t ModelKind() const { return m_modelKind; }
  int32_t Flag() const { return m_flag; }
  bool IsMain() const { return m_main; }
  // A SuperBlock page that the program's library exports.
  bool IsExported() const { return m_exported; }
  void SetExported(bool exported) { m_exported = exported; }

  const std::vector<std::unique_ptr<ModelBlock>>& Blocks() const { return m_blocks; }
  ModelBlock& AddBlock(int16_t type, std::string name, std::string customTypeName);
  void RemoveBlock(ModelBlock& block);
  ModelBlock* FindBlock(const std::string& name) const;
  ModelBlock* FirstBlockOfType(int16_t type) const;

private:
  ModelProgram& m_program;
  vokHandleType m_handle;
  std::string m_name;
  int32_t m_modelKind;
  int32_t m_flag;
  bool m_main;
  bool m_exported = false;
  std::vector<std::unique_ptr<ModelBlock>> m_blocks;
};

} // namespace vokmodel
