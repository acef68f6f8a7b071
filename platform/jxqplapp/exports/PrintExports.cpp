// The block report's printing of a block's settings.

#include "ExportGuard.h"
#include "ModelBlock.h"
#include "ModelPrint.h"
#include "ModelProgram.h"
#include "ModelSession.h"

#include <jxbuf/PrintState.h>
#include <vok/VokApi.h>

using namespace vokmodel;

VOK_EXPORT int32_t VOKAPI vokSetupComboString(int32_t kind, ComboStruct* languages, ComboStruct* systemPrompts,
                                              ComboStruct* resPermLists, ComboStruct* voiceItems,
                                              ComboStruct* faxItems) {
  return Guarded<int32_t>(vok::kErrInvalidArgument, [&]() -> int32_t {
    ComboTablesSetting& setting = CurrentComboTables();
    setting.kind = kind;
    // The order fixes the meaning of each index in setting.tables: 0 languages, 1 system prompts,
    // 2 resPermLists, 3 voice items, 4 fax items. Code that reads the setting depends on it.
    const ComboStruct* tables[] = {languages, systemPrompts, resPermLists, voiceItems, faxItems};
    for (int i = 0; i < 5; ++i)
      setting.tables[i] = tables[i];
    return vok::kOk;
  });
}

// Prints one line a setting under the text box's left edge at the present
// font; a line past the page's text area goes to a new page.
VOK_EXPORT int32_t VOKAPI vokPrintAppPB(const char* modelName, HDC printerDC, PrintState* printState, int32_t* y,
                                        int32_t* pageNumber) {
  return Guarded<int32_t>(vok::kErrInvalidArgument, [&]() -> int32_t {
    ModelProgram* program = Session().Active();
    if (modelName == nullptr || printerDC == nullptr || printState == nullptr || y == nullptr ||
        pageNumber == nullptr || program == nullptr)
      return vok::kErrInvalidHandle;
    const ModelBlock* block = program->FindBlockByModelName(modelName);
    if (block == nullptr)
      return vok::kErrInvalidHandle;
    TEXTMETRICA metrics{};
    GetTextMetricsA(printerDC, &metrics);
    // All distances are multiples of the line height, so they follow the font. With a height of 40
    // and a leading of 2, line is 42, left 252, top 168, and bottom lies 168 above the end of the
    // page.
    const int line = metrics.tmHeight + metrics.tmExternalLeading;
    const int left = 6 * line;
    const int top = 4 * line;
    const int bottom = GetDeviceCaps(printerDC, VERTRES) - 4 * line;
    // Keeps the text from painting a background box; the former mode is held so that the caller's
    // device context gets it back.
    const int mode = SetBkMode(printerDC, TRANSPARENT);
    for (const std::string& text : SettingLines(*block)) {
      if (*y + line > bottom) {
        printState->end_page();
        // When no new page starts, the remaining lines are dropped, y and the page number keep
        // their values, and the background mode is still restored.
        if (!printState->new_page())
          break;
        ++*pageNumber;
        *y = top;
      }
      TextOutA(printerDC, left, *y, text.c_str(), static_cast<int>(text.size()));
      *y += line;
    }
    SetBkMode(printerDC, mode);
    return vok::kOk;
  });
}
