#pragma once

#include "JXSoftTypes.h"

#include <CString.h>
#include <JXObject.h>
#include <classlib/FixedSizePool.h>

#include <cstdint>

class JXMapWordToOb;
class JXRecArray;
class JXSoftRec;
class JXValue;

// The cache of one field of a record between its storage cell and the code
// that reads and writes it: one value per kind asked for, all showing one
// value. The first view is loaded from the cell; every further one is derived
// from it. Writes reach the cell only when the record is committed.
// A program opening makes a few of these for every block: from a pool.
class JXVirtualField : public JXObject, public PooledObject<JXVirtualField> {
public:
  JXVirtualField(JXSoftRec* pRecord, FieldId fieldId);
  ~JXVirtualField() override;

  FieldId GetFieldId() const { return m_wFieldId; }

  JXValue& GetInt16View() { return GetView(SDT_INT16); }
  JXValue& GetInt32View() { return GetView(SDT_INT32); }
  JXValue& GetTextView() { return GetView(SDT_TEXT); }
  JXValue& GetBoolView() { return GetView(SDT_BOOL); }
  JXValue& GetRecSetView() { return GetView(SDT_RECORDSET); }

  void SetInt16(int16_t n);
  void SetInt32(int32_t n);
  void SetText(const CString& text);
  void SetRecArray(const JXRecArray& array);
  // Takes the value of another field, of any native type and record.
  void Assign(const JXVirtualField& other);

  bool HasValues() const;
  bool IsModified() const { return m_bModified != 0; }
  // Sets the modified flag and the record's touched flag.
  void MarkModified();

private:
  JXValue& GetView(JXSOFTTYPE kind);
  JXValue* FindView(JXSOFTTYPE kind) const;
  JXValue* FirstView() const;
  JXValue* LoadFromStorage(JXSOFTTYPE kind) const;
  void AddView(JXSOFTTYPE kind, JXValue* pValue);
  // Loads the view of the kind when there is none yet, so that a write has a value to change.
  void EnsureLoaded(JXSOFTTYPE kind);

  FieldId m_wFieldId;
  JXSoftRec* m_pRecord;
  int m_bModified = 0;
  JXMapWordToOb* m_pViews;
};
