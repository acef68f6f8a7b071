#pragma once

// Every message box and message beep of the editor passes through here, so
// that a test can answer a box and read its text, caption and style instead of
// a person (a real box under a headless display waits for ever).

#include <windows.h>

struct JXMessageBoxRequest {
  HWND owner;
  const char* text;
  const char* caption;
  UINT style;
};

class JXMessageBoxAnswerer {
public:
  virtual ~JXMessageBoxAnswerer() = default;
  // Answers the box as MessageBoxExA would (IDOK, IDYES, ...).
  virtual int Answer(const JXMessageBoxRequest& request) = 0;
  virtual void Beep(UINT type) {}
};

// Installs an answerer and answers the one it replaces; null restores the real boxes.
JXMessageBoxAnswerer* JXSetMessageBoxAnswerer(JXMessageBoxAnswerer* answerer);

int JXShowMessageBox(HWND owner, const char* text, const char* caption, UINT style);
void JXMessageBeep(UINT type);
