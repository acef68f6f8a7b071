/*
 * Builds the constant table that describes the frame's toolbar: buttons, each tied to a command ID
 * and a bitmap resource name, with separators between the groups. The descriptor at the end points
 * into the table, which has static storage and so stays valid for the whole run.
 */
#include "ToolBarDescriptor.h"

#include <frame_ids.h>

namespace {

constexpr int16_t kButtonWidth = 23;
constexpr int16_t kButtonHeight = 22;
constexpr int16_t kSeparatorWidth = 8;

constexpr ToolBarEntry Button(int16_t id, const char* bitmap) {
  return {kToolEntryButton, id, "", kButtonWidth, kButtonHeight, 0, 0, bitmap, 0};
}
// A separator has no command, text or bitmap, so its ID is 0 and both pointers are null; code
// reading the entries must check the kind before using them.
constexpr ToolBarEntry Separator() { return {kToolEntrySeparator, 0, nullptr, kSeparatorWidth, 0, 0, 0, nullptr, 0}; }

const ToolBarEntry kEntries[] = {
    Separator(),
    Button(CM_FILE_NEW, "WEVO_TB_NEW_16_16_15"),
    Button(CM_FILE_OPEN, "WEVO_TB_OPEN_16_16_15"),
    Button(CM_FILE_SAVE, "WEVO_TB_SAVE_16_16_15"),
    Separator(),
    Button(CM_PRINT_FLOW, "WEVO_TB_PRINT_16_16_15"),
    Button(CM_ZOOM_IN, "WEVO_TB_ZOOMIN_16_16_15"),
    Button(CM_ZOOM_OUT, "WEVO_TB_ZOOMOUT_16_16_15"),
    Button(CM_ZOOM_NORMAL, "WEVO_TB_ZOOMNORMAL_16_16_15"),
    Separator(),
    Button(CM_EDIT_CUT, "WEVO_TB_CUT_16_16_15"),
    Button(CM_EDIT_COPY, "WEVO_TB_COPY_16_16_15"),
    Button(CM_EDIT_PASTE, "WEVO_TB_PASTE_16_16_15"),
    Separator(),
    Button(CM_EDIT_DELETE, "WEVO_TB_DELETE_16_16_15"),
    Button(CM_BLOCK_PROPERTIES, "WEVO_TB_PROPERTIES_16_16_15"),
    Separator(),
    Button(CM_STUB_RESTORE_LINE, "WEVO_TB_STUB_16_16_15"),
    Button(CM_CREATE_TEXT_NOTE, "WEVO_TB_TEXT_16_16_15"),
    Separator(),
    Button(CM_HELP_TOPICS, "WEVO_TB_QUESTION_16_16_15"),
};

} // namespace

// The count comes from the array itself, so it follows when entries are added or removed; at
// present it is 21, separators included.
const ToolBarDescriptor kFrameToolBar = {40,      31, 0, 5, static_cast<int16_t>(sizeof kEntries / sizeof kEntries[0]),
                                         kEntries};
