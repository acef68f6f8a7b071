#pragma once

#include <JXSoftRecDataLink.h>
#include <vok/VokSymbolData.h>

#include <cstdint>

struct Symbol;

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

private:
  ResPermRC* DataRecord() const;
  // Stores every field given so far into its cell, the symbol untouched.
  void StoreWithoutSymbol();

  Symbol* m_pItemSym = nullptr;
};
