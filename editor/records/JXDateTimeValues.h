#pragma once

#include "JXValue.h"

// Month and day; 0 means unset. Stored and read as text; the value is made
// from a text by Assign.
class JXMonthAndDay : public JXValue {
public:
  JXMonthAndDay() = default;
  // Dates are not stored in cells: asserts and gives the unset value.
  JXMonthAndDay(const void* pCell, JX_FLDS_MEM representation);

  JXSOFTTYPE GetType() const override { return SDT_MONTHANDDAY; }
  using JXValue::Assign;
  void Assign(const JXValue& v) override;

  int16_t GetMonth() const { return m_nMonth; }
  void SetMonth(int32_t month) { m_nMonth = static_cast<int16_t>(month); }
  int16_t GetDay() const { return m_nDay; }
  void SetDay(int32_t day) { m_nDay = static_cast<int16_t>(day); }

private:
  int16_t m_nMonth = 0;
  int16_t m_nDay = 0;
};

// Hour and minute; 25 and 60 mean unset.
class JXTime : public JXValue {
public:
  static constexpr int16_t kUnsetHour = 25;
  static constexpr int16_t kUnsetMinute = 60;

  JXTime() = default;
  // Times are not stored in cells: asserts and gives the unset value.
  JXTime(const void* pCell, JX_FLDS_MEM representation);

  JXSOFTTYPE GetType() const override { return SDT_TIME; }
  using JXValue::Assign;
  void Assign(const JXValue& v) override;

  int16_t GetHour() const { return m_nHour; }
  void SetHour(int32_t hour) { m_nHour = static_cast<int16_t>(hour); }
  int16_t GetMinute() const { return m_nMinute; }
  void SetMinute(int32_t minute) { m_nMinute = static_cast<int16_t>(minute); }

private:
  int16_t m_nHour = kUnsetHour;
  int16_t m_nMinute = kUnsetMinute;
};
