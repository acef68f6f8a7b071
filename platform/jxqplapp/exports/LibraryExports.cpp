// Exports: the libraries a program imports, and the build of its runtime file.

#include "ExportGuard.h"
#include "LibraryNames.h"
#include "ModelNames.h"
#include "ModelSession.h"
#include "ModelStrings.h"
#include "ProgramBuild.h"
#include "TextPool.h"
#include "jxqplapp_ids.h"

#include <vok/VokApi.h>

using namespace vokmodel;

namespace {

// Queues kNotifyLibraries for the program's window, with the program's handle telling the receiver
// whose list to read again. Callers change the list first and queue afterwards.
void NotifyLibrariesChanged(const ModelProgram& program) {
  Notifications().QueueProgram(program.Window(), vok::kNotifyLibraries, program.Handle());
}

// Blocks refer to a library as an imported application or as the home of a SuperBlock.
bool IsLibraryUsed(const ModelProgram& program, const std::string& library) {
  // The walk covers the blocks of the whole program, not just the active page, and stops at the
  // first one that refers to the library.
  for (const ModelBlock* block : program.AllBlocks()) {
    // CustomTypeName is compared only for these two block types; a block of another type with the
    // same text there does not count as a use.
    const bool refers =
        block->Type() == vok::kBlockImportedApplication || block->Type() == vok::kBlockSuperBlockReference;
    if (refers && SameLibraryName(block->CustomTypeName(), library))
      return true;
  }
  return false;
}

} // namespace

// Returns the stored library name, or null when the program is unknown or the name does not
// resolve. Importing a library twice gives back the entry already present and queues no
// notification.
VOK_EXPORT const char* VOKAPI vokImportRLL(vokHandleType program, const char* name, vokLineStream* log) {
  return Guarded<const char*>(nullptr, [&]() -> const char* {
    ModelProgram* p = FindProgram(program);
    if (p == nullptr)
      return nullptr;
    const std::string library = ResolveLibraryName(name);
    if (library.empty()) {
      WriteLog(log, FormatModelString(IDS_IMPORT_FAILED, name != nullptr ? name : ""));
      return nullptr;
    }
    // The test uses the resolved name, so two spellings that resolve to one library share one
    // entry.
    if (const char* present = p->FindLibrary(library))
      return present;
    // The program's list and the caller both keep a bare pointer, while library is a local string
    // that ends with this call; hence the interned text.
    const char* stored = Intern(library);
    p->AddLibrary(stored);
    NotifyLibrariesChanged(*p);
    return stored;
  });
}

VOK_EXPORT int32_t VOKAPI vokRemoveRLL(vokHandleType program, const char* name) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* p = FindProgram(program);
    if (p == nullptr)
      return vok::kErrInvalidHandle;
    // The name goes to RemoveLibrary as given, without the ResolveLibraryName step of the import.
    // A name that is not removed gives an error and no notification.
    if (name == nullptr || !p->RemoveLibrary(name))
      return vok::kErrInvalidArgument;
    NotifyLibrariesChanged(*p);
    return vok::kOk;
  });
}

VOK_EXPORT int32_t VOKAPI vokRLLInUse(vokHandleType program, const char* name) {
  return Guarded<int32_t>(-1, [&] {
    const ModelProgram* p = FindProgram(program);
    if (p == nullptr || name == nullptr)
      return -1;
    return IsLibraryUsed(*p, name) ? 1 : 0;
  });
}

// Returns the full number of libraries even when fewer were written: with 5 libraries and a
// capacity of 3, three names are stored and the answer is 5. A null array with capacity 0
// therefore asks for the count alone.
VOK_EXPORT int32_t VOKAPI vokGetRLList(vokHandleType program, const char** names, int32_t capacity) {
  return Guarded<int32_t>(-1, [&] {
    const ModelProgram* p = FindProgram(program);
    if (p == nullptr || capacity < 0 || (names == nullptr && capacity > 0))
      return -1;
    const std::vector<const char*>& libraries = p->Libraries();
    for (std::size_t i = 0; i < libraries.size() && static_cast<int32_t>(i) < capacity; ++i)
      names[i] = libraries[i];
    return static_cast<int32_t>(libraries.size());
  });
}

VOK_EXPORT int32_t VOKAPI vokImportAllRLLs(vokHandleType program, vokLineStream* log) {
  return Guarded<int32_t>(-1, [&] {
    const ModelProgram* p = FindProgram(program);
    if (p == nullptr)
      return -1;
    if (!p->Libraries().empty())
      NotifyLibrariesChanged(*p);
    return static_cast<int32_t>(p->Libraries().size());
  });
}

// The build takes the session's active program instead of a handle, so the program to be built
// must have been activated beforehand.
VOK_EXPORT int32_t VOKAPI vokBuildProgram(const char* programPath, int32_t customer, int32_t applicationId,
                                          int32_t mode, vokLineStream* log, int32_t reserved1, int32_t reserved2,
                                          int32_t reserved3) {
  return Guarded<int32_t>(vok::kErrInternal,
                          [&] { return BuildProgram(Session().Active(), programPath, customer, applicationId, log); });
}
