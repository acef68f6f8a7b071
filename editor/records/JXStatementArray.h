#pragma once

#include <JXObArray.h>

// Typed arrays of statements and of sections; they own nothing themselves.
class JXStatementArray : public JXObArray {};

class JXSectionArray : public JXObArray {};
