#pragma once

// Notifications to the editor's frame. Operations queue them while they
// change the model; every export sends the queue once the model is
// consistent again, so a receiver that calls back finds a whole model.

#include <vok/VokTypes.h>

#include <windows.h>

#include <string>
#include <vector>

namespace vokmodel {

class Notifier {
public:
  void SetMessage(UINT message) { m_message = message; }
  UINT Message() const { return m_message; }

  // Codes 1 and 8: the program and the block.
  void QueueBlock(HWND window, int32_t code, vokHandleType program, vokHandleType block);
  // Code 11 (a record naming the program), codes 7 and 9 (the handle itself).
  void QueueProgram(HWND window, int32_t code, vokHandleType program);
  // Code 5.
  void QueueText(HWND window, const std::string& text);
  // Codes 3 and 4.
  void QueuePlain(HWND window, int32_t code);

  // Sends what is queued, in order; notifications queued meanwhile by calls
  // from the receiver are sent by those calls.
  void Flush();

private:
  struct Pending {
    HWND window;
    int32_t code;
    vokHandleType program;
    vokHandleType block;
    std::string text;
  };
  void Send(const Pending& pending) const;

  UINT m_message = 0;
  std::vector<Pending> m_pending;
};

Notifier& Notifications();

} // namespace vokmodel
