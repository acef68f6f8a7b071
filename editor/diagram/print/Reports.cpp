/*
 * Prints three reports by stepping a y position down the page through a run of PrintReportText
 * calls. StartReport opens the job and its first page, ReportRun selects the body font and
 * measures the layout from it, and EndReport frames and closes the last page. Pages that fill up
 * on the way are ended inside PrintReportText, so y can jump back to the top between two calls.
 * The block report also hands the DC, y and page number to vokPrintAppPB for a block's fields and
 * goes on from the values it gets back. PrintItemScript and PrintBlockDetails first fetch the
 * active application and print nothing without one.
 */
#include "Reports.h"

#include "ReportText.h"

#include <print_ids.h>

#include <DisplayTexts.h>
#include <ListWalk.h>
#include <MessageBoxes.h>
#include <Page.h>
#include <PowerBlock.h>
#include <Program.h>

#include <jxbuf/PrintState.h>
#include <vok/VokApi.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int kModelNameSize = 48;
// Distances from the left text edge to the second column, in average character widths of the body
// font: at a width of 40, a column of 20 starts 800 units to the right.
constexpr int kSuperBlockColumn = 20;
constexpr int kItemColumn = 53;
constexpr int kBlockColumn = 35;

struct BlockKind {
  const char* typeName;
  int32_t kind;
};
// The names are compared with a block's typeName exactly, case included, so they are keys and not
// texts to translate.
constexpr BlockKind kBlockKinds[] = {{"Language Select", 1}, {"Thru-Dial", 2},     {"Announcement", 3}, {"Menu", 4},
                                     {"Password Check", 5},  {"Call Transfer", 6}, {"Fax Select", 7}};

std::string Text(UINT id) { return LoadDiagramText(id); }

std::string Formatted(UINT id, const std::string& a, const std::string& b) {
  const std::string format = Text(id);
  // Large enough while the format uses each argument once as a plain %s: "%s (%s)" with "Main" and
  // "12" gets 7 + 4 + 2 + 1 = 14 bytes and needs 10.
  std::vector<char> buffer(format.size() + a.size() + b.size() + 1);
  std::snprintf(buffer.data(), buffer.size(), format.c_str(), a.c_str(), b.c_str());
  return buffer.data();
}

// A null path gives an empty name, and a path without a backslash comes back whole.
std::string FileNameOnly(const char* path) {
  const std::string whole = path ? path : "";
  const std::size_t slash = whole.rfind('\\');
  return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

std::string QuotedOrNone(const std::string& text) {
  return text.empty() ? Text(IDS_REPORT_NO_DESCRIPTION) : "\"" + text + "\"";
}

// The report's DC with the body font selected for its whole run.
class ReportRun {
public:
  // The body font stays selected between texts, since PrintReportText restores whatever was
  // selected before it. It also becomes the footer font.
  ReportRun(HDC dc, HFONT body) : m_dc(dc), m_previous(SelectObject(dc, body)) { SetUpReportLayout(dc, body); }
  // Takes the body font out of the DC before it is deleted. For this a ReportRun has to be
  // declared after the ReportFonts it uses, so that it is destroyed first.
  ~ReportRun() { SelectObject(m_dc, m_previous); }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

private:
  HDC m_dc;
  HGDIOBJ m_previous;
};

// The name tables of the model's block printing, over the application's
// items; a list without rows gives no table.
class ComboTables {
public:
  // The layout receives bare pointers into this object's tables, so they hold only while it lives;
  // the destructor sets them back to null.
  explicit ComboTables(const ReportApplication& application) {
    ReportLayout& layout = GetReportLayout();
    layout.languages = Build(application.languages, m_tables[0], m_texts[0]);
    layout.systemPrompts = Build(application.systemPrompts, m_tables[1], m_texts[1]);
    layout.resPermLists = Build(application.resPermLists, m_tables[2], m_texts[2]);
    layout.voiceItems = Build(application.voiceItems, m_tables[3], m_texts[3]);
    layout.faxItems = Build(application.faxItems, m_tables[4], m_texts[4]);
  }
  ~ComboTables() {
    ReportLayout& layout = GetReportLayout();
    layout.languages = layout.systemPrompts = layout.resPermLists = layout.voiceItems = layout.faxItems = nullptr;
  }
  ComboTables(const ComboTables&) = delete;
  ComboTables& operator=(const ComboTables&) = delete;

private:
  static ComboStruct* Build(const std::vector<ReportApplication::Item>& items, std::vector<ComboStruct>& table,
                            std::vector<std::string>& texts) {
    if (items.empty())
      return nullptr;
    // The rows point into these strings. Without the reserve, a growing vector would move the
    // strings and leave earlier rows with stale pointers.
    texts.reserve(items.size());
    for (const auto& item : items) {
      texts.push_back(item.name);
      table.push_back(ComboStruct{static_cast<int16_t>(item.id), texts.back().c_str()});
    }
    // The pointer travels without a count, so this extra row marks the end of the table.
    table.push_back(ComboStruct{ComboStruct::kComboEnd, nullptr});
    // Taken only after the last push_back, as the table may move while it grows.
    return table.data();
  }
  std::vector<ComboStruct> m_tables[5];
  std::vector<std::string> m_texts[5];
};

// Missing block information and a type name not in the table both give 0.
int32_t KindOf(const PowerBlockInfo* info) {
  if (!info || !info->typeName)
    return 0;
  for (const BlockKind& kind : kBlockKinds)
    if (std::strcmp(info->typeName, kind.typeName) == 0)
      return kind.kind;
  return 0;
}

// Starts the job and its first page; the DC is null when either failed.
HDC StartReport(PrintState& state, UINT documentName, bool choosePrinter) {
  // A successful make_printer_dc is not enough: the state must also report that it is ready.
  // Without choosePrinter this step is skipped and begin_job comes first.
  if (choosePrinter && (!state.make_printer_dc(0) || state.status() != PrintState::kReady))
    return nullptr;
  if (!state.begin_job(Text(documentName).c_str()))
    return nullptr;
  HDC dc = state.get_printer_dc(PrintState::kJobDC);
  if (!dc || !state.new_page())
    return nullptr;
  return dc;
}

// PrintReportText frames only the pages it leaves, so the last page still needs its frame here,
// before end_page.
void EndReport(HDC dc, PrintState& state) {
  PrintReportPageFrame(dc);
  state.end_page();
  state.end_job();
}

} // namespace

bool ReportModelName(const char* pageName, unsigned pageType, const char* blockName, std::string& modelName) {
  char buffer[kModelNameSize];
  const int length = pageType != 0 ? std::snprintf(buffer, sizeof buffer, "%s$%s", pageName, blockName)
                                   : std::snprintf(buffer, sizeof buffer, "%s", blockName);
  // snprintf returns the length the whole name needs, so 48 or more means it was cut; 47
  // characters and the terminator just fit. A page name of 4 characters and the "$" leave 42 for
  // the block name. On failure modelName is left unchanged.
  if (length < 0 || length >= kModelNameSize)
    return false;
  modelName = buffer;
  return true;
}

void PrintSuperBlockReport(HWND owner, Program* program) {
  if (!program)
    return;
  // Fixed heights ignore the page height, so 0 will do and the fonts can be made before there is a
  // DC.
  ReportFonts fonts(0, true);
  PrintState state(owner);
  HDC dc = StartReport(state, IDS_REPORT_SUPERBLOCK_JOB, false);
  if (!dc)
    return;
  ReportRun run(dc, fonts[ReportFonts::kBody]);
  const ReportLayout& layout = GetReportLayout();
  const int L = layout.lineHeight;
  const int left = layout.textLeft;
  const int column = left + kSuperBlockColumn * layout.aveCharWidth;
  int y = layout.textTop;
  PrintReportText(dc, state, Text(IDS_REPORT_SUPERBLOCK_TITLE), left, y, fonts[ReportFonts::kTitle], true);
  PrintReportText(dc, state, "\"" + FileNameOnly(program->GetFileName()) + "\"", left, y, fonts[ReportFonts::kTitle],
                  true);
  y += 2 * L;
  for (Page* page : ElementsOf<Page>(program->Pages())) {
    PrintReportText(dc, state, page->GetName(), left, y, fonts[ReportFonts::kHeading], true);
    y += L;
    const std::string comment = page->GetComment();
    PrintReportText(dc, state, comment.empty() ? Text(IDS_REPORT_NO_SUPERBLOCK_COMMENTS) : comment, left, y,
                    fonts[ReportFonts::kComment], true);
    y += L;
    PrintReportText(dc, state, Text(IDS_REPORT_RETURN_VECTORS), left, y, fonts[ReportFonts::kSubheading], true);
    bool any = false;
    for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks())) {
      // Only blocks of this type are listed as return vectors; the others on the page are passed
      // over.
      if (block->GetBlockType() != vok::kBlockVerificationEnd)
        continue;
      any = true;
      // The name leaves y alone so that the description starts on the same line in the second
      // column.
      PrintReportText(dc, state, block->GetName(), left, y, fonts[ReportFonts::kBody], false);
      const char* description = block->GetDescription();
      // A missing description is still printed as an empty text, because that moves y down one
      // line; otherwise the next name would land on this one.
      PrintReportText(dc, state, description ? description : "", column, y, fonts[ReportFonts::kComment], true);
    }
    if (!any)
      PrintReportText(dc, state, Text(IDS_REPORT_NONE), left, y, fonts[ReportFonts::kBody], true);
    y += 2 * L;
  }
  EndReport(dc, state);
}

void PrintApplicationItemScript(HWND owner, const ReportApplication* application) {
  if (!application)
    return;
  PrintState state(owner);
  HDC dc = StartReport(state, IDS_REPORT_ITEMS_JOB, true);
  if (!dc)
    return;
  // The heights depend on the chosen printer's page, so the fonts can be made only once the DC
  // exists. No subheading font is made, and this report uses none.
  ReportFonts fonts(GetDeviceCaps(dc, VERTRES), false, false);
  ReportRun run(dc, fonts[ReportFonts::kBody]);
  const ReportLayout& layout = GetReportLayout();
  const int L = layout.lineHeight;
  const int left = layout.textLeft;
  const int column = left + kItemColumn * layout.aveCharWidth;
  int y = layout.textTop;
  PrintReportText(dc, state, Formatted(IDS_REPORT_VOICE_TITLE, application->name, application->id), left, y,
                  fonts[ReportFonts::kTitle], true);
  y += 2 * L;
  if (application->voiceItems.empty()) {
    PrintReportText(dc, state, Text(IDS_REPORT_NO_VOICE_ITEMS), left, y, fonts[ReportFonts::kComment], true);
    y += 2 * L;
  }
  for (const auto& item : application->voiceItems) {
    PrintReportText(dc, state, item.name + "/" + std::to_string(item.id), left, y, fonts[ReportFonts::kHeading], true);
    PrintReportText(dc, state, Text(IDS_REPORT_VOICE_DESCRIPTION), left, y, fonts[ReportFonts::kBody], false);
    PrintReportText(dc, state, QuotedOrNone(item.description), column, y, fonts[ReportFonts::kComment], true);
    y += 2 * L;
  }
  // The fax items start on a page of their own. This page change is made by hand, so the frame,
  // the end of the page and the reset of y below are all needed here.
  PrintReportPageFrame(dc);
  state.end_page();
  if (!state.new_page())
    return;
  y = layout.textTop;
  PrintReportText(dc, state, Formatted(IDS_REPORT_FAX_TITLE, application->name, application->id), left, y,
                  fonts[ReportFonts::kTitle], true);
  y += 2 * L;
  if (application->faxItems.empty()) {
    PrintReportText(dc, state, Text(IDS_REPORT_NO_FAX_ITEMS), left, y, fonts[ReportFonts::kComment], true);
    y += 2 * L;
  }
  for (const auto& item : application->faxItems) {
    PrintReportText(dc, state, item.name + "/" + std::to_string(item.id), left, y, fonts[ReportFonts::kHeading], true);
    PrintReportText(dc, state, Text(IDS_REPORT_FAX_DESCRIPTION), left, y, fonts[ReportFonts::kBody], false);
    PrintReportText(dc, state, QuotedOrNone(item.description), column, y, fonts[ReportFonts::kComment], true);
    // This label and its text start where the description ended, as the call before it advanced y.
    PrintReportText(dc, state, Text(IDS_REPORT_FAX_CONFIRMATION), left, y, fonts[ReportFonts::kBody], false);
    PrintReportText(dc, state, QuotedOrNone(item.confirmationDescription), column, y, fonts[ReportFonts::kComment],
                    true);
    y += 2 * L;
  }
  EndReport(dc, state);
}

void PrintApplicationBlockDetails(HWND owner, Program* program, const ReportApplication* application) {
  if (!program || !application)
    return;
  PrintState state(owner);
  HDC dc = StartReport(state, IDS_REPORT_BLOCKS_JOB, true);
  if (!dc)
    return;
  ReportFonts fonts(GetDeviceCaps(dc, VERTRES), false);
  ReportRun run(dc, fonts[ReportFonts::kBody]);
  ReportLayout& layout = GetReportLayout();
  const int L = layout.lineHeight;
  const int left = layout.textLeft;
  const int column = left + kBlockColumn * layout.aveCharWidth;
  int y = layout.textTop;
  PrintReportText(dc, state, Formatted(IDS_REPORT_BLOCKS_TITLE, application->name, application->id), left, y,
                  fonts[ReportFonts::kTitle], true);
  y += 2 * L;
  for (Page* page : ElementsOf<Page>(program->Pages())) {
    // Rebuilt for each page of the program. The pointers in the layout are valid only inside this
    // loop body, which is where vokSetupComboString reads them from the layout.
    ComboTables tables(*application);
    for (PowerBlock* block : ElementsOf<PowerBlock>(page->PowerBlocks())) {
      const PowerBlockInfo* info = block->GetInfo();
      PrintReportText(dc, state, block->GetName(), left, y, fonts[ReportFonts::kHeading], true);
      PrintReportText(dc, state, Text(IDS_REPORT_BLOCK_TYPE), left, y, fonts[ReportFonts::kBody], false);
      PrintReportText(dc, state, info && info->typeName ? info->typeName : "", column, y, fonts[ReportFonts::kBody],
                      true);
      PrintReportText(dc, state, Text(IDS_REPORT_COMPLETED), left, y, fonts[ReportFonts::kBody], false);
      PrintReportText(dc, state, Text(block->IsFinished() ? IDS_REPORT_YES : IDS_REPORT_NO), column, y,
                      fonts[ReportFonts::kBody], true);
      PrintReportText(dc, state, Text(IDS_REPORT_COMMENTS), left, y, fonts[ReportFonts::kBody], false);
      const char* description = block->GetDescription();
      // Null and empty descriptions both print the text for none.
      PrintReportText(dc, state, description && *description ? description : Text(IDS_REPORT_NONE), column, y,
                      fonts[ReportFonts::kComment], true);
      PrintReportText(dc, state, Text(IDS_REPORT_BLOCK_FIELDS), left, y, fonts[ReportFonts::kSubheading], true);
      std::string modelName;
      if (ReportModelName(page->GetName(), page->GetType(), block->GetName(), modelName)) {
        // Set up anew for each block before its fields are printed, as the kind changes from block
        // to block.
        vokSetupComboString(KindOf(info), layout.languages, layout.systemPrompts, layout.resPermLists,
                            layout.voiceItems, layout.faxItems);
        // y and the page number go in as copies and are read back after the call, so that the next
        // text starts below the fields and the next footer goes on from the number returned.
        int32_t modelY = y;
        int32_t pageNumber = layout.pageNumber;
        vokPrintAppPB(modelName.c_str(), dc, &state, &modelY, &pageNumber);
        y = modelY;
        layout.pageNumber = pageNumber;
      } else {
        // A cut name could be another block's: its fields are left out.
        PrintReportText(dc, state, Text(IDS_REPORT_NAME_TOO_LONG), left, y, fonts[ReportFonts::kComment], true);
      }
      y += L;
    }
    y += L;
  }
  EndReport(dc, state);
}

void PrintItemScript(HWND owner, Program* program) {
  ReportApplication application;
  // The server lists are not loaded, since this report prints only the voice and fax items.
  if (program && ActiveReportApplication(application))
    PrintApplicationItemScript(owner, &application);
}

void PrintBlockDetails(HWND owner, Program* program) {
  ReportApplication application;
  if (!program || !ActiveReportApplication(application))
    return;
  // Has to come before the report, which builds its name tables from these lists.
  LoadReportServerLists(application);
  PrintApplicationBlockDetails(owner, program, &application);
}
