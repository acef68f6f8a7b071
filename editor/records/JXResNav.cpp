/*
 * Walks a resource forward, one 16-bit word at a time. The constructor gets the data or throws, so
 * the other methods only have to handle a stream without a word, marked by a null m_pwPos, and the
 * last word.
 */
#include "JXResNav.h"

#include <JXAssert.h>
#include <JXException.h>
#include <foundation_ids.h>

#include <cstring>

namespace {
constexpr DWORD kWordSize = 2;
}

JXResNav::JXResNav(unsigned short id, HINSTANCE instance) : m_wId(id), m_hInstance(instance) {
  HRSRC found = FindResourceA(m_hInstance, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_RCDATA));
  if (!found)
    throw JXException(IDS_CANNOT_LOAD_RESOURCE, __FILE__, __LINE__);
  m_hResource = LoadResource(m_hInstance, found);
  if (!m_hResource)
    throw JXException(IDS_CANNOT_LOAD_RESOURCE, __FILE__, __LINE__);
  const void* data = LockResource(m_hResource);
  if (!data) {
    // The destructor does not run when a constructor throws, so the handle is released here.
    FreeResource(m_hResource);
    m_hResource = nullptr;
    throw JXException(IDS_CANNOT_LOAD_RESOURCE, __FILE__, __LINE__);
  }
  m_dwSize = SizeofResource(m_hInstance, found);
  m_pwFirst = static_cast<const unsigned char*>(data);
  // A resource without a whole word has no position at all.
  m_pwPos = m_dwSize >= kWordSize ? m_pwFirst : nullptr;
}

JXResNav::~JXResNav() {
  if (m_hResource)
    FreeResource(m_hResource);
}

unsigned short JXResNav::WordAt(const unsigned char* p) const {
  unsigned short w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// Needs a non-null m_pwPos, so callers test that first. An odd trailing byte is not counted: in 5
// bytes the word at offset 2 is the last.
bool JXResNav::IsOnLastWord() const {
  DWORD words = m_dwSize / kWordSize;
  return static_cast<DWORD>(m_pwPos - m_pwFirst) / kWordSize + 1 >= words;
}

unsigned short JXResNav::GetCurrentToken() const {
  JX_ASSERT(m_pwPos != 0);
  if (!m_pwPos)
    return 0;
  return WordAt(m_pwPos);
}

// At the end the position stays put, and GetCurrentToken keeps giving the last word.
unsigned short JXResNav::Next() {
  if (!m_pwPos || IsOnLastWord())
    return 0;
  m_pwPos += kWordSize;
  return WordAt(m_pwPos);
}

unsigned short JXResNav::Peek() const {
  if (!m_pwPos || IsOnLastWord())
    return 0;
  return WordAt(m_pwPos + kWordSize);
}
