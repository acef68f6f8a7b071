/*
 * Adds title and version fields to one record, keeping pointers so Set and Version reach them
 * directly.
 */
#include "ProgramFileHeader.h"

ProgramFileHeader::ProgramFileHeader()
    : m_header(new STRING_Field("Header", kHeaderSize)), m_version(new STRING_Field("Version", kVersionSize)) {
  m_record.AddField(m_header);
  m_record.AddField(m_version);
}

void ProgramFileHeader::Set(const char* version) {
  m_header->PutData(kTitle);
  m_version->PutData(version);
}
