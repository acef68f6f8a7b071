#pragma once

#include <JXSoftRecDataLink.h>

#include <jx/JXResultCodes.h>

#include <cstdint>

class JXObArray;
struct JXAppListEntry;

// The server's lists as one record (22803): applications, standard prompts,
// restriction/permission lists, languages and volumes, each a record-set field.
class JXServerRec : public JXSoftRecDataLink {
public:
  // -1 when the record is not made for one application list, else the mode
  // of the application list.
  explicit JXServerRec(int32_t listMode);
  ~JXServerRec() override;

  void StoreField(FieldId fieldId) override;
  int AddSymbol() override { return 1; }
  int DeleteSymbol() override { return 1; }

  int32_t GetListMode() const { return m_listMode; }
  void LoadApplications();
  void PumpApplications(int32_t startPosition);
  int FindResPermList(int32_t listID);
  int FindLanguage(int32_t languageID);
  // False when the server's list could not be read: an empty list then says
  // nothing of what the server offers.
  bool HasResPermLists() const { return m_resPermListsRead; }
  bool HasLanguages() const { return m_languagesRead; }

  JXObArray* Applications() { return Array(25350); }
  JXObArray* Prompts() { return Array(25351); }
  JXObArray* ResPermLists() { return Array(25352); }
  JXObArray* Languages() { return Array(25353); }
  JXObArray* Volumes() { return Array(25287); }
  // Deletes every application row.
  void ClearApplications();

private:
  bool ForLists() const;
  JXObArray* Array(FieldId fieldId);
  void AddApplications(int32_t startPosition, bool insert, JXResultCode result, JXAppListEntry* entries);

  int32_t m_listMode;
  bool m_resPermListsRead = false;
  bool m_languagesRead = false;
};
