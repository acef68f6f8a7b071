#include "EditChild.h"

#include "ObjectChange.h"
#include "Page.h"

#include <FontObject.h>
#include <Fonts.h>
#include <JXTextUI.h>
#include <MessageBoxes.h>
#include <diagram_ids.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr const char* kDefaultNoteFont = "default_textnotes";

} // namespace

ProgramObject* EditChild::CreateTextNote() {
  if (!m_page)
    return nullptr;
  RECT placement = GetBandRect();
  placement.left = std::max<LONG>(placement.left, 0);
  placement.top = std::max<LONG>(placement.top, 0);
  PixelsToUnits(placement);
  const FontObject* pattern = FindFont(GetProgramFonts(), kDefaultNoteFont);
  std::unique_ptr<FontObject> font(pattern ? new (std::nothrow) FontObject("", pattern) : nullptr);
  JXTextUI* note = font ? new (std::nothrow) JXTextUI(m_page, placement.left, placement.right, placement.top,
                                                      placement.bottom, font.get())
                        : nullptr;
  if (!note) {
    MessageBoxById(IDS_OOM_NEW_POWERBLOCK, MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  font.release();
  m_page->AddTextNote(*note);
  ObjectChanged(note, kChangeCreateViews, 0);
  return note;
}
