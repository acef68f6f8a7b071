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
// A click without a drag spans no rectangle: the note gets room for a few
// words on a few lines, in logical pixels, instead of an editor nobody sees.
constexpr LONG kClickedNoteWidth = 170;
constexpr LONG kClickedNoteHeight = 51;

void GiveClickedNoteRoom(RECT& placement) {
  // The smallest note an edit can leave (four frame widths) is the bound.
  if (placement.right - placement.left < 4 * ::GetSystemMetrics(SM_CXFRAME))
    placement.right = placement.left + kClickedNoteWidth;
  if (placement.bottom - placement.top < 4 * ::GetSystemMetrics(SM_CYFRAME))
    placement.bottom = placement.top + kClickedNoteHeight;
}

} // namespace

ProgramObject* EditChild::CreateTextNote() {
  if (!m_page)
    return nullptr;
  RECT placement = GetBandRect();
  placement.left = std::max<LONG>(placement.left, 0);
  placement.top = std::max<LONG>(placement.top, 0);
  GiveClickedNoteRoom(placement);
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
