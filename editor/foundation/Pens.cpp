/*
 * Makes GDI pens from a descriptor list and finds them by name. The Pens constructor walks the
 * list and passes each pen to AddMadeEntry, which reports failures and fills the table; FindPen
 * then searches that table.
 */
#include "Pens.h"

#include "NamedResources.h"
#include "foundation_ids.h"

#include <new>

namespace {

constexpr int kUpperBound = 10;
constexpr int kGrowth = 5;

} // namespace

const PenDescriptor kPenDescriptors[] = {
    {"powerblock_branch", PS_SOLID, 1, RGB(0, 0, 0)},
    {"normal_goto", PS_SOLID, 1, RGB(0, 0, 0)},
    {"selected_goto", PS_SOLID, 2, RGB(255, 0, 0)},
    {"stub_goto", PS_SOLID, 1, RGB(255, 0, 255)},
    {"divider", PS_SOLID, 0, RGB(0, 0, 0)},
    {"page_grid", PS_SOLID, 1, RGB(192, 192, 192)},
    {"gray_frame", PS_SOLID, 1, RGB(192, 192, 192)},
    {"pink_frame", PS_SOLID, 2, RGB(255, 0, 255)},
    {nullptr, 0, 0, 0},
};

// Keeps the name pointer without copying the text, so the string must outlive the pen; the
// descriptors here use literals.
PenObject::PenObject(const char* name, int style, int width, COLORREF colour)
    : m_hPen(CreatePen(style, width, colour)), m_pName(name) {}

PenObject::~PenObject() {
  if (m_hPen)
    DeleteObject(m_hPen);
}

Pens::Pens(const PenDescriptor* descriptors) : Array(kUpperBound, 0, kGrowth) {
  // Stops at the entry with a null name, so a list without one would be read past its end. A null
  // list gives an empty table.
  for (const PenDescriptor* d = descriptors; d && d->name; ++d) {
    auto* pen = new (std::nothrow) PenObject(d->name, d->style, d->width, d->colour);
    AddMadeEntry(*this, pen, pen && pen->GetPen(), IDS_CANNOT_CREATE_PEN, d->name);
  }
}

PenObject* FindPen(const Pens* table, const char* name) { return FindByName<PenObject>(table, name); }

Pens* GetProgramPens() {
  // Built on the first call, so that is also when a warning about a failed pen would appear.
  static Pens pens(kPenDescriptors);
  return &pens;
}
