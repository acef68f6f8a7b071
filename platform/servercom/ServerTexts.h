#pragma once

// The texts the components speak: attribute-value texts, result entries,
// entry names and the lock requests in filter form.

#include <map>
#include <string>
#include <vector>

// "~" and "\" inside a value travel as a backslash and two hex digits.
std::wstring EscapeValue(const std::wstring& value);
std::wstring UnescapeValue(const std::wstring& value);

// "name~{value}~value~{attrib}~..." into its pairs, in order.
std::vector<std::pair<std::wstring, std::wstring>> ParseAttrValues(const std::wstring& text);

// The attribute/value pairs of a name's first part ("a=1+b=2,rest"), and the rest.
bool ParseFirstRDN(const std::wstring& dn, std::vector<std::pair<std::wstring, std::wstring>>& pairs,
                   std::wstring& rest);

// The equality terms "(attr=value)" of a filter-form text, values unescaped.
std::map<std::wstring, std::wstring> FilterTerms(const std::wstring& filter);

// A value as the directory's filters and names take it.
std::wstring FilterValue(const std::wstring& value);
std::wstring DNValue(const std::wstring& value);

std::vector<std::wstring> SplitList(const std::wstring& text, wchar_t separator);
