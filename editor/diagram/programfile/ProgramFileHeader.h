#pragma once

// The header record of the program layout file: the file's title and the
// version of its layout.

#include "AbstrRecord.h"

class ProgramFileHeader {
public:
  static constexpr uint16_t kHeaderSize = 256;
  static constexpr uint16_t kVersionSize = 16;
  // Readers do not check it.
  static constexpr const char* kTitle = "Kestrane Cadenzo Graphical Editor File";

  ProgramFileHeader();

  AbstrRecord& Record() { return m_record; }
  void Set(const char* version);
  const char* Version() const { return m_version->Get(); }

private:
  AbstrRecord m_record;
  STRING_Field* m_header;
  STRING_Field* m_version;
};
