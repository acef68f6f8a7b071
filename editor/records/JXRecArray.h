#pragma once

#include "JXSoftTypes.h"

#include <CString.h>
#include <JXObject.h>

#include <cstdint>
#include <vector>

class JXFieldValue;
class JXMapWordToOb;
class JXObArray;
class JXRecArray;
class JXSoftRec;
class JXWordArray;

// The change tracking of a record array. Index spaces: parent positions name
// the parent's records; underlying indexes are the parent positions followed
// by the added records; visible indexes count the underlying indexes that are
// not removed.
class JXRecArrayBase {
protected:
  // Underlying index to a working copy of a parent record (edited) or to an added record.
  JXMapWordToOb* m_pMap = nullptr;
  // Underlying indexes of removed parent records, ascending.
  JXWordArray* m_pRemoved = nullptr;
  JXRecArray* m_pParent = nullptr;
  JXObArray* m_pObArray = nullptr;
  int32_t m_nRemoved = 0;
  int32_t m_nAdded = 0;
  int32_t m_nEdited = 0;
};

// An array of records over a stored list (a root array) or over another array
// (a child array), whose records it copies on first access and whose
// additions and removals it only notes. It owns the working copies it makes
// and the records it is given: they stay valid, removed or not, until the
// array is gone, so whoever shows them keeps the array as long.
class JXRecArray : public JXObject, protected JXRecArrayBase {
public:
  // A placeholder until Assign gives it a stored list.
  JXRecArray();
  // A child array over a parent array.
  explicit JXRecArray(JXRecArray& parent);
  // A root array over a stored list of record pointers.
  explicit JXRecArray(JXObArray& storedList);
  ~JXRecArray() override;

  int GetSize() const;
  // The record at a visible index; a parent record is copied on first access.
  JXSoftRec* GetAt(int v);
  // Answers the record's visible index; the array takes the record.
  int Add(JXSoftRec* pRecord);
  void RemoveAt(int v);
  // From a child: replays its edits here. Otherwise shares the other's stored list.
  void Assign(const JXRecArray& other);
  // On a fresh child: applies the parent's edits to the parent's stored list.
  void Commit();
  bool IsModified() const;

private:
  int GetParentSize() const;
  int GetUnderlyingIndex(int v) const;
  JXSoftRec* FindInMap(int u) const;
  void SetInMap(int u, JXSoftRec* pRecord);
  // The record shown at a visible index, without making a copy anywhere.
  JXSoftRec* LookUp(int v) const;
  JXSoftRec* ParentRecord(int u) const;
  void InsertRemoved(int u);
  // The three kinds of edit, each in the order in which it is applied.
  template <typename F> void ForEachEdited(F f) const;
  template <typename F> void ForEachAdded(F f) const;
  template <typename F> void ForEachRemovedFromLast(F f) const;
  void Replay(const JXRecArray& child);
  void ShareStoredList(const JXRecArray& other);
  bool HasEdits() const;
  // Keeps a record the map lets go of until the array goes.
  void Retire(JXSoftRec* pRecord);

  std::vector<JXSoftRec*> m_retired;
};

// A record array with a sorted view: positions in the order of one field.
class JXSortRecArray : public JXRecArray {
public:
  JXSortRecArray() = default;
  explicit JXSortRecArray(JXRecArray& parent) : JXRecArray(parent) {}
  explicit JXSortRecArray(JXObArray& storedList) : JXRecArray(storedList) {}
  // A child of a sorted array is made over it as a JXRecArray, never by copying.
  JXSortRecArray(const JXSortRecArray&) = delete;
  ~JXSortRecArray() override;

  // The record at a sorted position; before the first Sort, at the visible index.
  JXSoftRec* GetAt(int pos);
  // The number of sorted positions: the records present at the first Sort.
  int GetSortedSize() const;
  // Orders the records present at the first Sort; later sorts start from the current order.
  void Sort(FieldId fieldId, int ascending);

private:
  JXWordArray* m_pSortedIndex = nullptr;
};

// Searches of a record array by a field's value: the first matching index, or -1.
int FindSortedRecordByValue(FieldId fieldId, const JXFieldValue& value, JXSortRecArray& array);
int FindRecordByValue(FieldId fieldId, const JXFieldValue& value, JXRecArray& array);
int FindRecordByInt32(FieldId fieldId, int32_t n, JXRecArray& array);
int FindRecordByText(FieldId fieldId, CString text, JXRecArray& array);
// The field must be a TEXT field; it is compared with the string-table text of the id.
int FindRecordByStringId(FieldId fieldId, unsigned short stringId, JXRecArray& array);
