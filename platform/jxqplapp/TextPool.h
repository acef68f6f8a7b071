#pragma once

// Texts the library hands out live for the process: the editor keeps the
// pointers (catalogue texts, library names) long after the call.

#include <string>

namespace vokmodel {

// The one stored copy of text; equal texts share it.
const char* Intern(const std::string& text);
const std::string& InternString(const std::string& text);

// A name that many records hold alike, such as an output's name in the
// connections of every block of a type: the records hold the one stored copy.
class SharedText {
public:
  SharedText(const std::string& text) : m_text(&InternString(text)) {}
  SharedText(const char* text) : SharedText(std::string(text ? text : "")) {}

  operator const std::string&() const { return *m_text; }
  const std::string& str() const { return *m_text; }
  const char* c_str() const { return m_text->c_str(); }

private:
  const std::string* m_text;
};

} // namespace vokmodel
