#pragma once

// A name that many objects hold alike, such as an output's name in each of
// its boxes and goto lines: one copy of each distinct text serves them all,
// kept for the rest of the run. A page of many blocks would otherwise hold
// thousands of copies of the same few output names.
class SharedName {
public:
  SharedName() = default;
  explicit SharedName(const char* text) : m_text(Intern(text)) {}

  const char* c_str() const { return m_text; }
  bool empty() const { return *m_text == '\0'; }
  SharedName& operator=(const char* text) {
    m_text = Intern(text);
    return *this;
  }

private:
  // Null reads as the empty name.
  static const char* Intern(const char* text);

  const char* m_text = "";
};
