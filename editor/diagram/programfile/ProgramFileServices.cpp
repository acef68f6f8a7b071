/*
 * Keeps the current implementation behind a pointer that starts at do-nothing defaults, so callers
 * get a usable reference before registration.
 */
#include "ProgramFileServices.h"

namespace {

class NoServices : public ProgramFileServices {
public:
  void SetBatchErrorFlag() override {}
  const char* GetServerReleaseText() override { return ""; }
  void ShowDialogHelp(const char*) override {}
  PaletteIconTable* GetObsoleteIconTable() override { return nullptr; }
};

NoServices g_noServices;
ProgramFileServices* g_services = &g_noServices;

} // namespace

ProgramFileServices* SetProgramFileServices(ProgramFileServices* services) {
  // The defaults are answered as null, so handing the result back later restores them.
  ProgramFileServices* previous = g_services == &g_noServices ? nullptr : g_services;
  g_services = services != nullptr ? services : &g_noServices;
  return previous;
}

ProgramFileServices& GetProgramFileServices() { return *g_services; }
