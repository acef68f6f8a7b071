#pragma once

// The question of the program-file reader and writer: the message, a check box
// "Do not display further warnings" and the buttons Continue, Abort and Help.
// The check box toggles the caller's error state between 0 (ask) and 1 (go
// on without asking).

#include <owl/owl.h>

#include <cstdint>
#include <string>

class TLSMsg : public TDialog {
public:
  // Sets the state to 0. The owner is disabled while the question waits.
  TLSMsg(TWindow* owner, uint16_t* state, const char* message);
  TLSMsg(uint16_t* state, const char* message) : TLSMsg(nullptr, state, message) {}

  void SetupWindow() override;

private:
  void EvNoWarningsClicked();
  void CmHelp();

  uint16_t* m_state;
  std::string m_message;

  DECLARE_RESPONSE_TABLE(TLSMsg);
};
