/*
 * Makes a set of named solid brushes from a descriptor table and finds them by name. The program's
 * set is built on the first call of GetProgramBrushes and shared by all later callers; each
 * BrushObject owns its GDI brush and deletes it at the end.
 */
#include "Brushes.h"

#include "NamedResources.h"
#include "foundation_ids.h"

#include <new>

namespace {

constexpr int kUpperBound = 10;
constexpr int kGrowth = 5;

} // namespace

// The row with the null name ends the constructor's walk, so new brushes go before it.
const BrushDescriptor kBrushDescriptors[] = {
    {"palette_background", RGB(165, 255, 255)},
    {"selected_powerblock", RGB(255, 0, 0)},
    {"normal_powerblock", RGB(0, 0, 128)},
    {"unfinished_powerblock", RGB(255, 0, 255)},
    {"powerblock_background", RGB(192, 192, 192)},
    {"powerblock_shadow", RGB(128, 128, 128)},
    {"powerblock_highlight", RGB(255, 255, 255)},
    {"powerblock_border", RGB(0, 0, 0)},
    {"normal_gotoblock", RGB(0, 0, 0)},
    {"selected_gotoblock", RGB(255, 0, 0)},
    {"gotoblock_shadow", RGB(128, 128, 128)},
    {"gotoblock_highlight", RGB(255, 255, 255)},
    {"gotoblock_text_background", RGB(255, 255, 192)},
    {"goto_line_block", RGB(0, 0, 0)},
    {"goto_label_background", RGB(255, 204, 204)},
    {"iconbox_background", RGB(192, 192, 192)},
    {"status_background", RGB(192, 192, 192)},
    {"status_highlight", RGB(255, 255, 255)},
    {"status_shadow", RGB(128, 128, 128)},
    {"status_divider", RGB(0, 0, 0)},
    {"powerblock_breakpoint", RGB(255, 0, 0)},
    {"powerblock_current", RGB(0, 128, 0)},
    {"text_note", RGB(0, 0, 0)},
    {nullptr, 0},
};

// CreateSolidBrush may fail and leave the handle null, which the table's constructor checks.
BrushObject::BrushObject(const char* name, COLORREF colour)
    : m_hBrush(CreateSolidBrush(colour)), m_colour(colour), m_pName(name) {}

BrushObject::~BrushObject() {
  if (m_hBrush)
    DeleteObject(m_hBrush);
}

Brushes::Brushes(const BrushDescriptor* descriptors) : Array(kUpperBound, 0, kGrowth) {
  // A null table gives an empty set.
  for (const BrushDescriptor* d = descriptors; d && d->name; ++d) {
    auto* brush = new (std::nothrow) BrushObject(d->name, d->colour);
    // An entry counts as made only if both the object and its GDI brush exist; the message id and
    // name identify a failure.
    AddMadeEntry(*this, brush, brush && brush->GetBrush(), IDS_CANNOT_CREATE_BRUSH, d->name);
  }
}

BrushObject* FindBrush(const Brushes* table, const char* name) { return FindByName<BrushObject>(table, name); }

Brushes* GetProgramBrushes() {
  static Brushes brushes(kBrushDescriptors);
  return &brushes;
}
