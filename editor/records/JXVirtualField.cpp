/*
 * Keeps the values of one record field in a map from kind to view and converts between them on
 * demand. A read finds its view, derives it from an existing one or, when there is none, loads it
 * from the storage cell. A write marks field and record, makes sure that a view exists and then
 * assigns to all views, so that they keep showing one value. The field owns its views; nothing
 * here writes to the cell.
 */
#include "JXVirtualField.h"

#include "JXRecordsNew.h"
#include "JXSoftRec.h"
#include "JXValue.h"
#include "JXValueFactory.h"

#include <JXAssert.h>
#include <JXMapWordToOb.h>

#include <memory>

namespace {
constexpr int kNoDescription = 0;

// GetNextAssoc moves the position on before the view is handed over, and a null position ends the
// loop.
template <typename F> void ForEachView(JXMapWordToOb& views, F f) {
  JXMapWordToOb::POSITION pos = views.GetStartPosition();
  while (pos) {
    unsigned short kind = 0;
    JXObject* pView = nullptr;
    views.GetNextAssoc(pos, kind, pView);
    if (pView)
      f(*static_cast<JXValue*>(pView));
  }
}
} // namespace

JXVirtualField::JXVirtualField(JXSoftRec* pRecord, FieldId fieldId)
    : m_wFieldId(fieldId), m_pRecord(pRecord), m_pViews(JX_NEW(kNoDescription, JXMapWordToOb)) {}

JXVirtualField::~JXVirtualField() {
  // The map holds only addresses, so the views are deleted while it can still list them.
  ForEachView(*m_pViews, [](JXValue& view) { delete &view; });
  delete m_pViews;
}

bool JXVirtualField::HasValues() const { return !m_pViews->IsEmpty(); }

void JXVirtualField::MarkModified() {
  m_bModified = 1;
  if (m_pRecord)
    m_pRecord->MarkTouched();
}

JXValue* JXVirtualField::FindView(JXSOFTTYPE kind) const {
  JXObject* pView = nullptr;
  return m_pViews->Lookup(kind, pView) ? static_cast<JXValue*>(pView) : nullptr;
}

// Which view comes first is up to the map; any of them will do as a source, because they show the
// same value.
JXValue* JXVirtualField::FirstView() const {
  JXMapWordToOb::POSITION pos = m_pViews->GetStartPosition();
  if (!pos)
    return nullptr;
  unsigned short kind = 0;
  JXObject* pView = nullptr;
  m_pViews->GetNextAssoc(pos, kind, pView);
  return static_cast<JXValue*>(pView);
}

JXValue* JXVirtualField::LoadFromStorage(JXSOFTTYPE kind) const {
  return JXCreateValueFromStorage(kind, m_pRecord->GetFieldAddress(m_wFieldId),
                                  m_pRecord->GetMemRepresentation(m_wFieldId));
}

void JXVirtualField::AddView(JXSOFTTYPE kind, JXValue* pValue) {
  // The value is owned from the first line, so it is deleted if SetAt throws or the entry cannot
  // be found afterwards. Ownership passes to the map only at the release.
  std::unique_ptr<JXValue> owned(pValue);
  m_pViews->SetAt(kind, pValue);
  if (!FindView(kind))
    throw JXXMem(kNoDescription, __FILE__, __LINE__);
  owned.release();
}

JXValue& JXVirtualField::GetView(JXSOFTTYPE kind) {
  if (JXValue* pView = FindView(kind))
    return *pView;
  JXValue* pFirst = FirstView();
  // Once a view exists the cell may be out of date, since writes change only the views. A 16-bit
  // view set to 5 therefore gives "5" to a new text view, whatever the cell holds.
  std::unique_ptr<JXValue> pNew(pFirst ? JXCreateValue(kind) : LoadFromStorage(kind));
  if (pFirst)
    pNew->Assign(*pFirst);
  // The reference is taken first because pNew is empty after the release.
  JXValue& view = *pNew;
  AddView(kind, pNew.release());
  return view;
}

void JXVirtualField::EnsureLoaded(JXSOFTTYPE kind) {
  if (m_pViews->IsEmpty())
    AddView(kind, LoadFromStorage(kind));
}

// An existing view of another kind is enough for the write: with only a text view present, 5 is
// stored as "5" and no 16-bit view is made.
void JXVirtualField::SetInt16(int16_t n) {
  MarkModified();
  EnsureLoaded(SDT_INT16);
  ForEachView(*m_pViews, [n](JXValue& view) { view.Assign(n); });
}

void JXVirtualField::SetInt32(int32_t n) {
  MarkModified();
  EnsureLoaded(SDT_INT32);
  ForEachView(*m_pViews, [n](JXValue& view) { view.Assign(n); });
}

void JXVirtualField::SetText(const CString& text) {
  MarkModified();
  EnsureLoaded(SDT_TEXT);
  ForEachView(*m_pViews, [&text](JXValue& view) { view.Assign(text); });
}

void JXVirtualField::SetRecArray(const JXRecArray& array) {
  MarkModified();
  EnsureLoaded(SDT_RECORDSET);
  // Numbers, flags and text have no conversion from a record array, so such views end in the base
  // class's assertion.
  ForEachView(*m_pViews, [&array](JXValue& view) { view.Assign(array); });
}

void JXVirtualField::Assign(const JXVirtualField& other) {
  MarkModified();
  const JXValue* pSource = other.FirstView();
  std::unique_ptr<JXValue> pTemporary;
  if (!pSource) {
    // The other field has no view yet and is const here, so its value is read into a temporary
    // that is not added to its cache.
    pTemporary.reset(other.LoadFromStorage(other.m_pRecord->GetNativeType(other.m_wFieldId)));
    pSource = pTemporary.get();
  }
  if (!pSource)
    return;
  if (m_pViews->IsEmpty()) {
    JXSOFTTYPE type = m_pRecord->GetNativeType(m_wFieldId);
    // A default value is enough, as the assignment replaces it at once and the own cell need not
    // be read.
    std::unique_ptr<JXValue> pNew(JXCreateValue(type));
    if (!pNew)
      return;
    pNew->Assign(*pSource);
    AddView(type, pNew.release());
    return;
  }
  ForEachView(*m_pViews, [pSource](JXValue& view) { view.Assign(*pSource); });
}
