/*
 * Collects notifications in a queue and delivers them in order to their windows with one
 * registered message. The code, passed as WPARAM, decides what LPARAM points to or holds. Queue
 * calls only append; nothing reaches a window until Flush.
 */
#include "Notifier.h"

#include <vok/VokRecords.h>

#include <utility>

namespace vokmodel {

void Notifier::QueueBlock(HWND window, int32_t code, vokHandleType program, vokHandleType block) {
  m_pending.push_back(Pending{window, code, program, block, std::string()});
}

void Notifier::QueueProgram(HWND window, int32_t code, vokHandleType program) {
  m_pending.push_back(Pending{window, code, program, nullptr, std::string()});
}

void Notifier::QueueText(HWND window, const std::string& text) {
  m_pending.push_back(Pending{window, vok::kNotifyStatusText, nullptr, nullptr, text});
}

void Notifier::QueuePlain(HWND window, int32_t code) {
  m_pending.push_back(Pending{window, code, nullptr, nullptr, std::string()});
}

// The queue is swapped out first because a receiver may call back and queue more during a send,
// which could reallocate the vector being walked.
void Notifier::Flush() {
  std::vector<Pending> batch;
  batch.swap(m_pending);
  for (const Pending& pending : batch)
    Send(pending);
}

void Notifier::Send(const Pending& pending) const {
  // Windows may have closed since the entry was queued. Entries that fail this test are dropped,
  // not kept for a later Flush.
  if (m_message == 0 || pending.window == nullptr || !IsWindow(pending.window))
    return;
  const WPARAM code = static_cast<WPARAM>(pending.code);
  switch (pending.code) {
  case vok::kNotifyBlockOutputs:
  case vok::kNotifyBlockDefinition: {
    // The record lives on the stack for the duration of the send. That suffices because
    // SendMessageA returns only after the receiver has handled it; a receiver must copy what it
    // wants to keep.
    vokBlockNotifyData data{pending.program, pending.block};
    SendMessageA(pending.window, m_message, code, reinterpret_cast<LPARAM>(&data));
    break;
  }
  case vok::kNotifyLibraries: {
    vokProgramNotifyData data{pending.program};
    SendMessageA(pending.window, m_message, code, reinterpret_cast<LPARAM>(&data));
    break;
  }
  case vok::kNotifyRepaint:
  case vok::kNotifyShowMainPage:
    SendMessageA(pending.window, m_message, code, reinterpret_cast<LPARAM>(pending.program));
    break;
  case vok::kNotifyStatusText:
    SendMessageA(pending.window, m_message, code, reinterpret_cast<LPARAM>(pending.text.c_str()));
    break;
  default:
    SendMessageA(pending.window, m_message, code, 0);
    break;
  }
}

Notifier& Notifications() {
  static Notifier* notifier = new Notifier;
  return *notifier;
}

} // namespace vokmodel
