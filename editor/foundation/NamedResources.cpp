/*
 * Reports named resources that could not be made and files the made ones in their table.
 */
#include "NamedResources.h"

#include "AppMainWindow.h"
#include "JXAppServices.h"
#include "MessageBoxes.h"

void ReportNamedResourceFailure(UINT stringId, const char* name, UINT style) {
  MessageBoxByIdFrom(JXGetMainWindow(), JXGetAppServices().GetProgramInstance(), stringId, style, name ? name : "");
}

void AddMadeEntry(Array& table, Object* made, bool hasHandle, UINT failureId, const char* name) {
  // An object without a handle is both reported and added; a null one is only reported.
  if (!made || !hasHandle)
    ReportNamedResourceFailure(failureId, name, MB_ICONWARNING);
  if (made)
    table.add(*made);
}
