// Exports: the definition commands of the active program and the build of
// its SuperBlock library. This model keeps no structure, DLL prototype or
// custom block definitions of its own: the commands answer for the active
// program and change nothing.

#include "ExportGuard.h"
#include "ModelNames.h"
#include "ModelSession.h"
#include "ModelStrings.h"
#include "RuntimeFile.h"

#include <vok/VokApi.h>

#include <cstdio>
#include <memory>

using namespace vokmodel;

namespace {

const char* const kLibraryExtension = "rll";

int32_t OnActiveProgram() { return Session().Active() != nullptr ? vok::kOk : vok::kErrNoActiveProgram; }

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

} // namespace

VOK_EXPORT int32_t VOKAPI vokDefineStructureCommand() { return Guarded<int32_t>(vok::kErrInternal, OnActiveProgram); }

VOK_EXPORT int32_t VOKAPI vokDefineDLLProtoCommand() { return Guarded<int32_t>(vok::kErrInternal, OnActiveProgram); }

VOK_EXPORT int32_t VOKAPI vokCustomPowerBlockCommand() { return Guarded<int32_t>(vok::kErrInternal, OnActiveProgram); }

VOK_EXPORT int32_t VOKAPI vokOpenCustomPB(const char* typeName) {
  return Guarded<int32_t>(0, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr || typeName == nullptr)
      return 0;
    for (ModelBlock* block : program->AllBlocks())
      if (block->Type() == vok::kBlockCustom && SameName(block->CustomTypeName(), typeName))
        return 1;
    return 0;
  });
}

// The library lists each exported SuperBlock with its blocks, beside the
// program file under its base name with the extension "rll".
VOK_EXPORT int32_t VOKAPI vokBuildLibrary(const char* programPath, int32_t, vokLineStream* log, int32_t, int32_t,
                                          int32_t) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return vok::kErrNoActiveProgram;
    if (programPath == nullptr || *programPath == '\0')
      return vok::kErrInvalidArgument;
    const std::string path = WithExtension(programPath, kLibraryExtension);
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
    if (!file) {
      WriteLog(log, "Could not write " + path);
      return vok::kErrFile;
    }
    bool ok = std::fprintf(file.get(), "Library\t%s\n", BaseName(programPath).c_str()) >= 0;
    for (const auto& page : program->Pages()) {
      if (!page->IsExported())
        continue;
      ok = ok && std::fprintf(file.get(), "SuperBlock\t%s\n", page->Name().c_str()) >= 0;
      for (const auto& block : page->Blocks())
        ok = ok && std::fprintf(file.get(), "Block\t%s\t%d\n", block->Name().c_str(), block->Type()) >= 0;
    }
    ok = std::fclose(file.release()) == 0 && ok;
    return ok ? vok::kOk : vok::kErrFile;
  });
}
