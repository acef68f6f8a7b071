#pragma once

// Rules for the names of model objects.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vokmodel {

// Names of pages, blocks and symbols: equal for lstrcmpA.
bool SameName(const std::string& a, const std::string& b);
bool SameName(const char* a, const char* b);
// Library names are file names: equal without regard to case.
bool SameLibraryName(const std::string& a, const std::string& b);

// A page or block name: 1 to maxLength characters, no "$" (it joins a page
// and a block in a model name), no blanks or control characters.
bool IsValidObjectName(const char* name, std::size_t maxLength);
// A symbol name: 1 to maxLength characters, no control characters.
bool IsValidSymbolName(const char* name, std::size_t maxLength);

// The model name of a block: the page name, "$" and the block name, or the
// block name alone on the main page.
std::string ModelNameOf(const std::string& pageName, bool mainPage, const std::string& blockName);

std::string UpperCase(std::string text);

// Counts the changes that may change which block a model name names (a page or
// block made, renamed or destroyed), so that an index of names knows when it
// is out of date.
void NoteNameChange();
uint64_t NameGeneration();

} // namespace vokmodel
