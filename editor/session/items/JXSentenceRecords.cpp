/*
 * Ties sentence records to the model by name alone: no symbol pointer is kept, so each add or
 * delete looks the name up again. Segments and functions just report success. Sentences and
 * functions delete their child rows when they are destroyed.
 */
#include "JXSentenceRecords.h"

#include <CString.h>
#include <JXFieldValue.h>
#include <JXObArray.h>
#include <records_ids.h>
#include <vok/VokApi.h>

namespace {

// The rows of a record-set field are the record's own: they go with it.
void DeleteRows(JXSoftRec& record, FieldId fieldId) {
  auto* rows = static_cast<JXObArray*>(record.GetFieldAddress(fieldId));
  if (!rows)
    return;
  for (int i = 0; i < rows->GetSize(); ++i)
    delete rows->GetAt(i);
  // The array outlives its rows, so the deleted pointers are taken out of it.
  if (rows->GetSize() > 0)
    rows->RemoveAt(0, rows->GetSize());
}

} // namespace

JXSegment::JXSegment() : JXSoftRecDataLink(REC_SEGMENT) {}

int JXSegment::AddSymbol() { return 1; }

int JXSegment::DeleteSymbol() { return 1; }

JXSentence::JXSentence() : JXSoftRecDataLink(REC_SENTENCE) {}

// The rows go here because the base class, which gives access to the field, is still whole while
// this body runs.
JXSentence::~JXSentence() { DeleteRows(*this, FLD_SENTENCE_SEGMENTS); }

int JXSentence::AddSymbol() {
  const CString name = JXFieldValue(FLD_SENTENCE_NAME, this).GetText();
  if (name.IsEmpty())
    return 0;
  // A name held by another type of symbol refuses the sentence.
  if (const Symbol* known = vokFindSymbol(name.c_str()))
    return known->Type == vok::kSymbolVoiceSentence ? 1 : 0;
  Symbol* added = nullptr;
  return vokAddSymbol(&added, name.c_str(), vok::kSymbolVoiceSentence, 1, 0, 1, 0, nullptr) == 1 ? 1 : 0;
}

int JXSentence::DeleteSymbol() {
  const CString name = JXFieldValue(FLD_SENTENCE_NAME, this).GetText();
  const Symbol* known = name.IsEmpty() ? nullptr : vokFindSymbol(name.c_str());
  // The type check spares a symbol of another type that has the same name.
  if (known && known->Type == vok::kSymbolVoiceSentence)
    vokDeleteSymbol(name.c_str(), vok::kSymbolVoiceSentence);
  return 1;
}

JXUserFunc::JXUserFunc() : JXSoftRecDataLink(REC_FUNCTION) {}

JXUserFunc::~JXUserFunc() { DeleteRows(*this, FLD_FUNCTION_SENTENCES); }

int JXUserFunc::AddSymbol() { return 1; }

int JXUserFunc::DeleteSymbol() { return 1; }
