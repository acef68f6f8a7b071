#pragma once

#include <JXSoftRecDataLink.h>

#include <cstdint>

struct ItemRC;
struct Symbol;

// What tells a voice item from a fax item: its fields, its messages and the
// kind of its data records.
struct JXMediaItemKind {
  RecordTypeId recordType;
  FieldId name;
  FieldId id;
  FieldId description;
  FieldId confirmation; // 0: no confirmation record
  FieldId inUse;
  FieldId connected;
  FieldId pasteMode;
  int addFailedMsg;
  int deleteFailedMsg;
  int16_t dataKind;
};

const JXMediaItemKind& VoiceItemKind();
const JXMediaItemKind& FaxItemKind();

// A voice or fax item of an application, mirrored by a model symbol of type
// 35 whose data record holds the item's texts, and by a media record on the
// server. The record never owns the symbol.
class JXMediaItem : public JXSoftRecDataLink {
public:
  ~JXMediaItem() override = default;

  void Prepare(FieldId fieldId) override;
  void StoreField(FieldId fieldId) override;
  void* GetFieldAddress(FieldId fieldId) override;
  int AddSymbol() override;
  int DeleteSymbol() override;

  // One PowerBlock reference more (add) or less; "In use" follows, uncommitted.
  void ChangeUseCount(int add);
  // Frees the data records and deletes the symbol.
  void RemoveSymbol();

  Symbol* GetSymbol() const { return m_pItemSym; }
  const JXMediaItemKind& Kind() const { return m_kind; }

protected:
  // Without a symbol every field is empty; with one the record takes its texts.
  JXMediaItem(const JXMediaItemKind& kind, Symbol* pSymbol);

  // The session controller's name and ID check, and its server operations (0: done).
  virtual int CheckRecord(int& nameFree, int& idFree) = 0;
  virtual int AddOnServer() = 0;
  virtual int DeleteOnServer() = 0;

private:
  ItemRC* DataRecord() const;
  // Stores every field given so far into its cell, the symbol untouched.
  void StoreWithoutSymbol();
  void Report(unsigned long cause, int msgId);

  const JXMediaItemKind& m_kind;
  Symbol* m_pItemSym = nullptr;
  int32_t m_bInUse = 0;
};

// A voice item (record type 22801).
class JXVoiceItem : public JXMediaItem {
public:
  explicit JXVoiceItem(Symbol* pSymbol);

protected:
  int CheckRecord(int& nameFree, int& idFree) override;
  int AddOnServer() override;
  int DeleteOnServer() override;
};

// A fax item (record type 22802), with the confirmation record chained to its data record.
class JXFaxItem : public JXMediaItem {
public:
  explicit JXFaxItem(Symbol* pSymbol);

protected:
  int CheckRecord(int& nameFree, int& idFree) override;
  int AddOnServer() override;
  int DeleteOnServer() override;
};
