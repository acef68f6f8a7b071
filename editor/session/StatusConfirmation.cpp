/*
 * Formats a session string with a name, empty when null, and shows it in the frame's status line.
 */
#include "StatusConfirmation.h"

#include "JXUserApp.h"
#include "JXWinApp.h"

#include <UIMDIFrame.h>

void ConfirmInStatusLine(unsigned messageId, const char* name) {
  UIMDIFrame* frame = JXWinApp::Frame();
  if (!frame)
    return;
  CString text;
  text.Format(SessionString(messageId).c_str(), name ? name : "");
  frame->SetStatusText(text.c_str(), TRUE);
}
