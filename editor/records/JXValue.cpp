/*
 * Converts field values between flags, 16-bit and 32-bit numbers and text. A value starts from a
 * storage cell, whose representation tells the constructor how to read the raw bytes, or from its
 * default. Later it takes over other values through Assign, which asks the source for its type and
 * then reads it through the one accessor that type overrides. Combinations without a conversion
 * end in an assertion and leave the value as it was. The base class supplies the asserting
 * fallback for each accessor and each Assign.
 */
#include "JXValue.h"

#include "JXDateTimeValues.h"
#include "JXRecArray.h"
#include "JXSoftRecSet.h"
#include "JXTextNumbers.h"

#include <JXAssert.h>

#include <cstring>

namespace {

// JXText writes a flag with these words and JXBool::Assign takes kNo back as false, so both
// directions must use the same constants.
const char kYes[] = "Yes";
const char kNo[] = "No";
const char kZero[] = "0";

// The source of a conversion is read through its own reference operations.
JXValue& Source(const JXValue& v) { return const_cast<JXValue&>(v); }

CString Decimal(int32_t n) {
  CString text;
  text.Format("%d", static_cast<int>(n));
  return text;
}

// Copying the bytes puts no alignment demand on the cell's address.
int32_t CellInt32(const void* pCell) {
  int32_t n;
  std::memcpy(&n, pCell, sizeof n);
  return n;
}

int16_t CellInt16(const void* pCell) {
  int16_t n;
  std::memcpy(&n, pCell, sizeof n);
  return n;
}

// The cell holds a CString object here, whereas for SDM_CHAR the characters themselves lie in the
// cell and end with a zero.
const CString& CellString(const void* pCell) { return *static_cast<const CString*>(pCell); }

const char* CellChars(const void* pCell) { return static_cast<const char*>(pCell); }

} // namespace

JXSOFTTYPE JXValue::GetType() const { return SDT_NONE; }

// The static gives the returned reference something that outlives the call. It is shared by all
// values, so it is set to 0 each time and a number written by an earlier caller does not show up
// again.
int32_t& JXValue::AsInt32() {
  JX_ASSERT(0);
  static int32_t throwaway;
  throwaway = 0;
  return throwaway;
}

int16_t& JXValue::AsInt16() {
  JX_ASSERT(0);
  static int16_t throwaway;
  throwaway = 0;
  return throwaway;
}

CString& JXValue::AsText() {
  JX_ASSERT(0);
  static CString throwaway;
  throwaway.Empty();
  return throwaway;
}

JXRecArray& JXValue::AsRecArray() {
  JX_ASSERT(0);
  static JXRecArray throwaway;
  return throwaway;
}

JXTime& JXValue::AsTime() {
  JX_ASSERT(0);
  static JXTime throwaway;
  return throwaway;
}

JXMonthAndDay& JXValue::AsMonthAndDay() {
  JX_ASSERT(0);
  static JXMonthAndDay throwaway;
  return throwaway;
}

JXSoftRecSet& JXValue::AsRecSet() {
  JX_ASSERT(0);
  static JXSoftRecSet throwaway;
  return throwaway;
}

// With assertions off, the base versions do nothing and the value stays unchanged.
void JXValue::Assign(const JXValue& v) { JX_ASSERT(0); }

void JXValue::Assign(const int32_t& n) { JX_ASSERT(0); }

void JXValue::Assign(const int16_t& n) { JX_ASSERT(0); }

void JXValue::Assign(const CString& text) { JX_ASSERT(0); }

void JXValue::Assign(const JXRecArray& array) { JX_ASSERT(0); }

// JXBool

JXBool::JXBool(const void* pCell, JX_FLDS_MEM representation) {
  // A null cell leaves the 0 of the member initializer; the other kinds start from their defaults
  // in the same way.
  if (!pCell)
    return;
  switch (representation) {
  case SDM_INT16:
    m_bValue = CellInt16(pCell);
    return;
  case SDM_BOOL:
    m_bValue = CellInt32(pCell);
    return;
  case SDM_STRING:
    m_bValue = CellString(pCell).IsEmpty() ? 0 : 1;
    return;
  }
  JX_ASSERT(0);
}

void JXBool::Assign(const JXValue& v) {
  switch (v.GetType()) {
  case SDT_INT16:
    m_bValue = Source(v).AsInt16();
    return;
  // A flag keeps its value as a 32-bit number and overrides only AsInt32, so it is read like
  // SDT_INT32. AsInt16 on it would end in the base assertion.
  case SDT_INT32:
  case SDT_BOOL:
    m_bValue = Source(v).AsInt32();
    return;
  case SDT_TEXT:
    // This undoes what JXText makes of a flag: false becomes "No" and returns as 0, while a flag
    // of 5 becomes "Yes" and returns as 1.
    m_bValue = Source(v).AsText() == kNo ? 0 : 1;
    return;
  }
  JX_ASSERT(0);
}

void JXBool::Assign(const int32_t& n) { m_bValue = n; }

void JXBool::Assign(const int16_t& n) { m_bValue = n; }

// Text other than these two words counts as true, the empty text included.
void JXBool::Assign(const CString& text) { m_bValue = (text == kNo || text == kZero) ? 0 : 1; }

// JXInt16

JXInt16::JXInt16(const void* pCell, JX_FLDS_MEM representation) {
  if (!pCell)
    return;
  switch (representation) {
  case SDM_CHAR:
    // Stored characters outside the 16-bit range load as 0 instead of asserting, because the
    // cell's content is not under the program's control.
    m_nValue = JXParseStoredInt16(CellChars(pCell));
    return;
  case SDM_INT16:
    m_nValue = CellInt16(pCell);
    return;
  case SDM_BOOL:
    m_nValue = static_cast<int16_t>(CellInt32(pCell));
    return;
  case SDM_STRING:
    m_nValue = JXParseStoredInt16(CellString(pCell));
    return;
  }
  JX_ASSERT(0);
}

void JXInt16::Assign(const JXValue& v) {
  switch (v.GetType()) {
  case SDT_INT16:
    m_nValue = Source(v).AsInt16();
    return;
  case SDT_INT32:
  case SDT_BOOL:
    // A number such as 40000 asserts here; with assertions off its low 16 bits are kept, which
    // gives -25536.
    m_nValue = JXCheckedInt16(Source(v).AsInt32());
    return;
  case SDT_TEXT:
    // Converting a text keeps the low 16 bits without a check.
    m_nValue = static_cast<int16_t>(JXParseDecimal(Source(v).AsText()));
    return;
  }
  JX_ASSERT(0);
}

void JXInt16::Assign(const int32_t& n) { m_nValue = JXCheckedInt16(n); }

void JXInt16::Assign(const int16_t& n) { m_nValue = n; }

// Unlike the text case above, this one asserts the range: "70000" ends as 4464 on both ways, but
// only here with an assertion.
void JXInt16::Assign(const CString& text) { m_nValue = JXParseDecimalInt16(text); }

// JXInt32

JXInt32::JXInt32(const void* pCell, JX_FLDS_MEM representation) {
  if (!pCell)
    return;
  switch (representation) {
  case SDM_CHAR:
    m_nValue = JXParseDecimal(CellChars(pCell));
    return;
  case SDM_INT32:
  case SDM_BOOL:
    m_nValue = CellInt32(pCell);
    return;
  case SDM_INT16:
    m_nValue = CellInt16(pCell);
    return;
  }
  // SDM_STRING and the string table representation have no case for this kind; they assert and the
  // value stays 0.
  JX_ASSERT(0);
}

void JXInt32::Assign(const JXValue& v) {
  switch (v.GetType()) {
  case SDT_INT16:
    m_nValue = Source(v).AsInt16();
    return;
  case SDT_INT32:
  case SDT_BOOL:
    m_nValue = Source(v).AsInt32();
    return;
  case SDT_TEXT:
    m_nValue = JXParseDecimal(Source(v).AsText());
    return;
  }
  JX_ASSERT(0);
}

void JXInt32::Assign(const int32_t& n) { m_nValue = n; }

void JXInt32::Assign(const int16_t& n) { m_nValue = n; }

void JXInt32::Assign(const CString& text) { m_nValue = JXParseDecimal(text); }

// JXText

JXText::JXText(const void* pCell, JX_FLDS_MEM representation) {
  if (!pCell)
    return;
  switch (representation) {
  case SDM_CHAR:
    m_Text = CellChars(pCell);
    return;
  case SDM_MEMSTRINGTABLEID:
    // The cell holds the id of a string resource, and the text is loaded from the resources.
    m_Text.LoadString(static_cast<UINT>(CellInt32(pCell)));
    return;
  case SDM_INT32:
    m_Text = Decimal(CellInt32(pCell));
    return;
  case SDM_INT16:
    m_Text = Decimal(CellInt16(pCell));
    return;
  case SDM_BOOL:
    m_Text = CellInt32(pCell) ? kYes : kNo;
    return;
  case SDM_STRING:
    m_Text = CellString(pCell);
    return;
  }
  JX_ASSERT(0);
}

void JXText::Assign(const JXValue& v) {
  switch (v.GetType()) {
  case SDT_INT16:
    m_Text = Decimal(Source(v).AsInt16());
    return;
  case SDT_INT32:
    m_Text = Decimal(Source(v).AsInt32());
    return;
  case SDT_TEXT:
    m_Text = Source(v).AsText();
    return;
  // Flags need their own case although they are read through AsInt32 too: a 1 must become "Yes"
  // and not "1".
  case SDT_BOOL:
    m_Text = Source(v).AsInt32() ? kYes : kNo;
    return;
  case SDT_MONTHANDDAY: {
    // The type just tested makes the cast valid. The month comes first and nothing is padded, so
    // day 7 of month 3 gives "3/7".
    const JXMonthAndDay& date = static_cast<const JXMonthAndDay&>(v);
    m_Text.Format("%d/%d", static_cast<int>(date.GetMonth()), static_cast<int>(date.GetDay()));
    return;
  }
  case SDT_TIME: {
    const JXTime& time = static_cast<const JXTime&>(v);
    m_Text.Format("%d:%d", static_cast<int>(time.GetHour()), static_cast<int>(time.GetMinute()));
    return;
  }
  }
  JX_ASSERT(0);
}

void JXText::Assign(const int32_t& n) { m_Text = Decimal(n); }

void JXText::Assign(const int16_t& n) { m_Text = Decimal(n); }

void JXText::Assign(const CString& text) { m_Text = text; }
