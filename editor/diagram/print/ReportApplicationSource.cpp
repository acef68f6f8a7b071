// What the reports print of the active application and of the server's
// lists, read from the session's data sources.
#include "Reports.h"

#include <JXFieldValue.h>
#include <JXRecArray.h>
#include <JXSoftObj.h>
#include <JXSoftRec.h>
#include <JXWinAppServices.h>
#include <definition_tokens.h>
#include <items_ids.h>
#include <records_ids.h>

namespace {

// System prompts have no id: their entries all take 0.
enum class IdKind { kInt32, kNone };

// The rows of a server list: the id and name fields of each row.
std::vector<ReportApplication::Item> ServerRows(JXWinAppServices& session, unsigned short id, FieldId idField,
                                                IdKind kind, FieldId nameField) {
  std::vector<ReportApplication::Item> rows;
  JXFieldValue source;
  if (!session.GetDataSource(id, source))
    return rows;
  JXRecArray array(source.GetRecArray());
  for (int r = 0; r < array.GetSize(); ++r) {
    JXSoftRec* row = array.GetAt(r);
    if (!row)
      continue;
    ReportApplication::Item item;
    if (kind == IdKind::kInt32)
      item.id = static_cast<int16_t>(JXFieldValue(idField, row).GetInt32());
    item.name = JXFieldValue(nameField, row).GetText().c_str();
    rows.push_back(std::move(item));
  }
  return rows;
}

// The voice or fax items of the application; without a confirmation field
// the confirmation stays empty.
std::vector<ReportApplication::Item> Items(JXFieldValue& source, FieldId idField, FieldId nameField,
                                           FieldId descriptionField, FieldId confirmationField) {
  std::vector<ReportApplication::Item> items;
  JXRecArray array(source.GetRecArray());
  for (int r = 0; r < array.GetSize(); ++r)
    if (JXSoftRec* row = array.GetAt(r))
      items.push_back({JXFieldValue(idField, row).GetInt16(), JXFieldValue(nameField, row).GetText().c_str(),
                       JXFieldValue(descriptionField, row).GetText().c_str(),
                       confirmationField ? JXFieldValue(confirmationField, row).GetText().c_str() : ""});
  return items;
}

} // namespace

bool ActiveReportApplication(ReportApplication& application) {
  JXWinAppServices* session = JXSoftObj::GetApplication();
  JXFieldValue voice, fax;
  if (!session || !session->GetDataSource(SD_SOURCE_VOICE_ITEMS, voice) || !voice.GetRecord() ||
      !session->GetDataSource(SD_SOURCE_FAX_ITEMS, fax))
    return false;
  JXSoftRec* app = voice.GetRecord();
  application.name = JXFieldValue(FLD_APP_NAME, app).GetText().c_str();
  application.id = JXFieldValue(FLD_APP_ID, app).GetText().c_str();
  application.voiceItems = Items(voice, FLD_VOICE_ID, FLD_VOICE_NAME, FLD_VOICE_DESCRIPTION, 0);
  application.faxItems = Items(fax, FLD_FAX_ID, FLD_FAX_NAME, FLD_FAX_DESCRIPTION, FLD_FAX_CONFIRMATION);
  return true;
}

void LoadReportServerLists(ReportApplication& application) {
  JXWinAppServices* session = JXSoftObj::GetApplication();
  if (!session)
    return;
  application.languages =
      ServerRows(*session, SD_SOURCE_LANGUAGES, FLD_LANGUAGE_LOCAL_ID, IdKind::kInt32, FLD_LANGUAGE_NAME);
  application.systemPrompts = ServerRows(*session, SD_SOURCE_PROMPTS, 0, IdKind::kNone, FLD_PROMPT_NAME);
  application.resPermLists =
      ServerRows(*session, SD_SOURCE_RESPERM_LISTS, FLD_RESPERM_LIST_ID, IdKind::kInt32, FLD_RESPERM_NAME);
}
