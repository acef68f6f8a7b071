#include "NamedResources.h"

#include "AppMainWindow.h"
#include "JXAppServices.h"
#include "MessageBoxes.h"

void ReportNamedResourceFailure(UINT stringId, const char* name, UINT style) {
  MessageBoxByIdFrom(JXGetMainWindow(), JXGetAppServices().GetProgramInstance(), stringId, style, name ? name : "");
}
