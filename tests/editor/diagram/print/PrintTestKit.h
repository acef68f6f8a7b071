#pragma once

// The printing tests' printer: the private PDF queue of the rig, chosen in
// place of the printer dialog, and the files it prints.

#include <jxbuf/PrintState.h>

#include <PrinterRig.h>

#include <string>
#include <vector>

// While alive, the printer dialog answers with the default printer (or as
// cancelled), and the printer choice is let go at the end.
class RigPrinter {
public:
  explicit RigPrinter(bool cancel = false);
  ~RigPrinter();
  RigPrinter(const RigPrinter&) = delete;
  RigPrinter& operator=(const RigPrinter&) = delete;

  // The next PDF printed since this printer was set up, or since the last
  // one taken; empty when none came.
  std::string NextPrinted();

private:
  PrintState::DialogRunner m_previous;
  std::vector<std::string> m_seen;
};
