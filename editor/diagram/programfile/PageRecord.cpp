/*
 * Saves and loads the line of one page and binds the page to its twin in the model library, which
 * is looked up by page name. The model's pages must therefore exist before either method runs.
 * Loading adds the page to the program first and registers its id only once the twin is bound; a
 * page without one is removed again and the user is asked.
 */
#include "AbstrRecord.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"

#include <Page.h>
#include <Program.h>
#include <diagram_ids.h>
#include <vok/VokApi.h>

#include <memory>
#include <new>

namespace {

constexpr uint16_t kPageNameSize = 16;

struct PageFields {
  AbstrRecord record;
  LONG_Field* id = new LONG_Field("ID");
  STRING_Field* name = new STRING_Field("Name", kPageNameSize);
  LONG_Field* type = new LONG_Field("TYPE");
  PageFields() {
    record.AddField(id);
    record.AddField(name);
    record.AddField(type);
  }
};

} // namespace

// Block "Add" on page "Sub" becomes "Sub$Add"; on the main page it stays "Add".
std::string ModelBlockName(const Page& page, const char* blockName) {
  if (page.GetType() == Page::kMainPage)
    return blockName;
  return std::string(page.GetName()) + "$" + blockName;
}

int SavePageRecord(ProgramFileState& state, Page& page) {
  PageFields& fields = state.Record<PageFields>();
  const int32_t id = page.GetID();
  const int32_t type = static_cast<int32_t>(page.GetType());
  fields.id->PutData(&id);
  fields.name->PutData(page.GetName());
  fields.type->PutData(&type);
  fields.record.SaveLine(LS_PAGES);
  // The line has already gone to SaveLine here, so continuing after the question does not take it
  // back.
  if (vokHandleType handle = vokFindPage(page.GetName())) {
    page.SetHandle(handle);
    return 1;
  }
  return state.Ask(page.GetName() + ProgramFileText(IDS_PF_PAGE_SAVE_ERROR), LS_PAGES);
}

int LoadPageRecord(ProgramFileState& state) {
  PageFields& fields = state.Record<PageFields>();
  const int parsed = fields.record.LoadLine(LS_PAGES);
  if (parsed == AbstrRecord::kEndMarker)
    return kRecordSectionEnd;
  if (parsed != AbstrRecord::kParsed)
    return state.Ask(ProgramFileText(IDS_PF_PAGE_LOAD_ERROR), LS_PAGES);

  std::unique_ptr<Page> made(new (std::nothrow) Page());
  if (!made)
    return kRecordAbort;
  Page& page = *made.release();
  page.SetID(fields.id->Get());
  page.SetName(fields.name->Get());
  page.SetType(static_cast<uint32_t>(fields.type->Get()));
  state.program->AddPage(page);

  vokHandleType handle = vokFindPage(page.GetName());
  // A twin serves one page: when Insert refuses the handle, the page is dropped as if no twin were
  // found.
  if (handle != nullptr && state.boundTwins.Insert(handle)) {
    page.SetHandle(handle);
    state.Register(fields.id->Get(), page);
    return kRecordRead;
  }
  const std::string name = page.GetName();
  state.program->RemovePage(page);
  return state.Ask(name + ProgramFileText(IDS_PF_BLOCK_DROPPED), LS_PAGES);
}
