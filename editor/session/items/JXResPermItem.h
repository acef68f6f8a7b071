#pragma once

#include <JXSoftRecDataLink.h>

#include <cstdint>

struct Symbol;

// The data record of a restriction/permission list symbol; the editor allocates and frees it.
struct ResPermRC {
  int32_t ListId;
  int32_t Count;
};
static_assert(sizeof(ResPermRC) == 8, "ResPermRC layout");

// A restriction/permission list that the application's blocks use (record
// type 22807), mirrored by a model symbol of type 21 named "RP" and the list
// number. The record never owns the symbol.
class JXResPermItem : public JXSoftRecDataLink {
public:
  // An empty record, without symbol.
  JXResPermItem();
  // The record of a symbol the model holds.
  explicit JXResPermItem(Symbol* pSymbol);

  void StoreField(FieldId fieldId) override;
  void* GetFieldAddress(FieldId fieldId) override;
  int AddSymbol() override;
  int DeleteSymbol() override;

  Symbol* GetSymbol() const { return m_pItemSym; }
  // Frees the data record the editor gave the symbol and forgets the symbol,
  // which stays with the model: before the program goes.
  void ReleaseSymbol();

private:
  ResPermRC* DataRecord() const;
  // Stores every field given so far into its cell, the symbol untouched.
  void StoreWithoutSymbol();

  Symbol* m_pItemSym = nullptr;
};
