#pragma once

#include <CString.h>

// Typed dates (month and day) and times (hours and minutes). A check answers
// 1 for an acceptable text, else 0 after telling the administrator why,
// unless silent is non-zero. A normalisation rewrites an accepted text to
// its stored form.

int CheckMonthAndDayText(const CString& text, int silent);
// Month, "/" and day.
void NormalizeMonthAndDayText(CString& text);

int CheckTimeText(const CString& text, int silent);
// Hours, ":" and minutes.
void NormalizeTimeText(CString& text);
