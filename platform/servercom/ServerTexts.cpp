/*
 * Takes apart and builds attribute-value texts, entry names and filters. The formats share one
 * escape, a backslash with two hex digits, but differ in which characters need it. Parsers look
 * for separators in the raw text and unescape afterwards, so an escaped separator stays part of
 * its value. Attribute names come out through Lower, so callers look them up in lower case.
 */
#include "ServerTexts.h"

#include "Directory.h"

#include <cwchar>

namespace {

const wchar_t kHex[] = L"0123456789ABCDEF";

int HexDigit(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9')
    return ch - L'0';
  if (ch >= L'A' && ch <= L'F')
    return ch - L'A' + 10;
  if (ch >= L'a' && ch <= L'f')
    return ch - L'a' + 10;
  return -1;
}

// Writes the low eight bits as two digits: "~" is 0x7E and becomes \7E.
void AppendEscape(std::wstring& out, wchar_t ch) {
  out += L'\\';
  out += kHex[(ch >> 4) & 15];
  out += kHex[ch & 15];
}

// Empty parts are kept: "a,b," gives "a", "b" and "". Text without the separator comes back as a
// single part.
std::vector<std::wstring> Split(const std::wstring& text, const std::wstring& separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::wstring::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// Undoes "\XX" and "\c" in a name or filter value.
std::wstring UnescapeBackslashes(const std::wstring& value) {
  std::wstring out;
  for (size_t i = 0; i < value.size(); ++i) {
    // The hex pair is tried before the single character, so both "\2C" and "\," give a comma. A
    // lone backslash at the end is kept.
    if (value[i] == L'\\' && i + 2 < value.size() + 0 && HexDigit(value[i + 1]) >= 0 && i + 2 < value.size() &&
        HexDigit(value[i + 2]) >= 0) {
      out += static_cast<wchar_t>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
      i += 2;
    } else if (value[i] == L'\\' && i + 1 < value.size()) {
      out += value[++i];
    } else {
      out += value[i];
    }
  }
  return out;
}

} // namespace

std::wstring EscapeValue(const std::wstring& value) {
  std::wstring out;
  for (wchar_t ch : value)
    if (ch == L'~' || ch == L'\\')
      AppendEscape(out, ch);
    else
      out += ch;
  return out;
}

std::wstring UnescapeValue(const std::wstring& value) {
  std::wstring out;
  for (size_t i = 0; i < value.size(); ++i) {
    // Unlike UnescapeBackslashes, a backslash without two hex digits after it is left as it
    // stands.
    if (value[i] == L'\\' && i + 2 < value.size() && HexDigit(value[i + 1]) >= 0 && HexDigit(value[i + 2]) >= 0) {
      out += static_cast<wchar_t>(HexDigit(value[i + 1]) * 16 + HexDigit(value[i + 2]));
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::vector<std::pair<std::wstring, std::wstring>> ParseAttrValues(const std::wstring& text) {
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  if (text.empty())
    return pairs;
  for (const auto& item : Split(text, L"~{attrib}~")) {
    size_t at = item.find(L"~{value}~");
    if (at == std::wstring::npos)
      continue;
    // The mark "~{value}~" is 9 characters long. Only the first one splits the item, and an item
    // without it is skipped.
    pairs.emplace_back(Lower(item.substr(0, at)), UnescapeValue(item.substr(at + 9)));
  }
  return pairs;
}

bool ParseFirstRDN(const std::wstring& dn, std::vector<std::pair<std::wstring, std::wstring>>& pairs,
                   std::wstring& rest) {
  pairs.clear();
  std::wstring current;
  // Turns the collected text into a pair and starts afresh. It fails without "=" or with an empty
  // name; "a=" is accepted with an empty value.
  auto finish = [&]() {
    size_t eq = current.find(L'=');
    if (eq == std::wstring::npos || eq == 0)
      return false;
    pairs.emplace_back(Lower(current.substr(0, eq)), UnescapeBackslashes(current.substr(eq + 1)));
    current.clear();
    return true;
  };
  for (size_t i = 0; i < dn.size(); ++i) {
    wchar_t ch = dn[i];
    // The escape is copied with the character after it, so an escaped "+" or "," does not end the
    // part; finish undoes it later.
    if (ch == L'\\' && i + 1 < dn.size()) {
      current += ch;
      current += dn[++i];
    } else if (ch == L'+') {
      if (!finish())
        return false;
    } else if (ch == L',') {
      if (!finish())
        return false;
      rest = dn.substr(i + 1);
      return true;
    } else {
      current += ch;
    }
  }
  rest.clear();
  return finish();
}

std::map<std::wstring, std::wstring> FilterTerms(const std::wstring& filter) {
  std::map<std::wstring, std::wstring> terms;
  size_t i = 0;
  while ((i = filter.find(L'(', i)) != std::wstring::npos) {
    size_t close = filter.find(L')', i);
    if (close == std::wstring::npos)
      break;
    std::wstring term = filter.substr(i + 1, close - i - 1);
    size_t eq = term.find(L'=');
    // The character before "=" rules out terms such as "(a>=5)". If an attribute occurs twice, the
    // later value replaces the earlier one.
    if (eq != std::wstring::npos && eq > 0 && term.find(L'(') == std::wstring::npos &&
        wcschr(L"<>~!", term[eq - 1]) == nullptr)
      terms[Lower(term.substr(0, eq))] = UnescapeBackslashes(term.substr(eq + 1));
    // Moving on by one character reaches nested terms: in "(&(a=1)(b=2))" the first try yields
    // "&(a=1", which is dropped for its inner bracket, and the next finds "a=1".
    i = i + 1;
  }
  return terms;
}

std::wstring FilterValue(const std::wstring& value) {
  std::wstring out;
  for (wchar_t ch : value)
    if (ch == L'*' || ch == L'(' || ch == L')' || ch == L'\\' || ch == 0)
      AppendEscape(out, ch);
    else
      out += ch;
  return out;
}

std::wstring DNValue(const std::wstring& value) {
  std::wstring out;
  for (size_t i = 0; i < value.size(); ++i) {
    wchar_t ch = value[i];
    // Spaces need the escape only at either end, and "#" only in front: " a b" becomes "\20a b".
    bool edge = (i == 0 && (ch == L' ' || ch == L'#')) || (i + 1 == value.size() && ch == L' ');
    // wcschr also finds the terminator, so a null character in the value is escaped as \00.
    if (wcschr(L"\",+;<>\\=", ch) || edge)
      AppendEscape(out, ch);
    else
      out += ch;
  }
  return out;
}

std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  if (text.empty())
    return parts;
  // Empty parts are dropped here, so "a,,b" gives two entries.
  for (auto& part : Split(text, std::wstring(1, separator)))
    if (!part.empty())
      parts.push_back(part);
  return parts;
}
