/*
 * Writes and reads the text notes of a page, one record per note with its page's id, rectangle,
 * font and text. The italic flag came with a later file version and shares its field with a second
 * copy of the weight, so saving packs the two and loading takes them apart again. Loading needs
 * the owning page to be registered in state.ids first.
 */
#include "AbstrRecord.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"
#include "RecordKinds.h"

#include <FontObject.h>
#include <JXTextUI.h>
#include <Page.h>
#include <diagram_ids.h>
#include <notes_ids.h>

#include <memory>
#include <new>

namespace {

constexpr uint16_t kFontNameSize = 128;
constexpr uint16_t kTextSize = 2048;
// Files from this version on carry FontItalic.
constexpr double kItalicFromVersion = 9.0;
// FontItalic keeps the italic flag in its low byte and the low 24 bits of the weight above it.
constexpr int32_t kItalicMask = 0xff;
constexpr int kWeightShift = 8;
constexpr uint32_t kWeightHighByte = 0xff000000u;

struct TextNoteFields {
  AbstrRecord record;
  LONG_Field* owner = new LONG_Field("Owner");
  LONG_Field* left = new LONG_Field("Left");
  LONG_Field* right = new LONG_Field("Right");
  LONG_Field* top = new LONG_Field("Top");
  LONG_Field* bottom = new LONG_Field("Bottom");
  STRING_Field* fontName = new STRING_Field("FontName", kFontNameSize);
  LONG_Field* fontSize = new LONG_Field("FontSize");
  LONG_Field* fontWeight = new LONG_Field("FontWeight");
  STRING_Field* text = new STRING_Field("Text", kTextSize);
  LONG_Field* fontItalic = nullptr;
  // The caller decides whether FontItalic belongs to the record; without it fontItalic stays null,
  // which the loader uses as its test.
  explicit TextNoteFields(bool withItalic) {
    for (AbstrField* field :
         {static_cast<AbstrField*>(owner), static_cast<AbstrField*>(left), static_cast<AbstrField*>(right),
          static_cast<AbstrField*>(top), static_cast<AbstrField*>(bottom), static_cast<AbstrField*>(fontName),
          static_cast<AbstrField*>(fontSize), static_cast<AbstrField*>(fontWeight), static_cast<AbstrField*>(text)})
      record.AddField(field);
    if (withItalic) {
      fontItalic = new LONG_Field("FontItalic");
      record.AddField(fontItalic);
    }
  }
};

void PutLong(LONG_Field* field, int32_t value) { field->PutData(&value); }

} // namespace

// Saving includes FontItalic in each record. A note without a page writes owner 0, and one without
// a font writes an empty name and zeros.
int SaveTextNoteRecord(ProgramFileState& state, JXTextUI& note) {
  TextNoteFields fields(true);
  Page* page = note.GetPage();
  PutLong(fields.owner, page ? page->GetID() : 0);
  int32_t left, right, top, bottom;
  note.GetRect(left, right, top, bottom);
  PutLong(fields.left, left);
  PutLong(fields.right, right);
  PutLong(fields.top, top);
  PutLong(fields.bottom, bottom);
  const FontObject* font = note.GetFont();
  fields.fontName->PutData(font ? font->GetFace() : "");
  PutLong(fields.fontSize, font ? font->GetRequestedHeight() : 0);
  const int32_t weight = font ? font->GetWeight() : 0;
  PutLong(fields.fontWeight, weight);
  fields.text->PutData(note.GetText());
  // An italic note of weight 700 gives 700 * 256 + 1 = 179201.
  const uint32_t packed = (font && font->IsItalic() ? 1u : 0u) | (static_cast<uint32_t>(weight) << kWeightShift);
  PutLong(fields.fontItalic, static_cast<int32_t>(packed));
  if (fields.record.SaveLine(LS_TEXTNOTES) != 0)
    return 1;
  return state.Ask(ProgramFileText(IDS_PF_TEXTNOTE_SAVE_ERROR), LS_TEXTNOTES);
}

int LoadTextNoteRecord(ProgramFileState& state) {
  TextNoteFields fields(state.loadVersion >= kItalicFromVersion);
  const int parsed = fields.record.LoadLine(LS_TEXTNOTES);
  if (parsed == AbstrRecord::kEndMarker)
    return kRecordSectionEnd;
  const std::string question = ProgramFileText(IDS_PF_TEXTNOTE_LOAD_ERROR);
  if (parsed != AbstrRecord::kParsed)
    return state.Ask(question, LS_TEXTNOTES);
  Page* page = ObjectOfKind<Page>(state.ids.Find(fields.owner->Get()), kClassPage);
  if (!page)
    return state.Ask(question, LS_TEXTNOTES);

  std::unique_ptr<JXTextUI> made(new (std::nothrow) JXTextUI());
  if (!made)
    return kRecordAbort;
  // In older files FontWeight alone gives the weight and the note is upright.
  const int32_t fontWeight = fields.fontWeight->Get();
  int32_t weight = fontWeight;
  int italic = 0;
  if (fields.fontItalic) {
    const uint32_t packed = static_cast<uint32_t>(fields.fontItalic->Get());
    italic = static_cast<int>(packed & kItalicMask);
    // The shift lost the weight's top byte on saving, so it is taken from FontWeight: 179201 gives
    // back 700 from its upper bits, with a zero top byte.
    weight = static_cast<int32_t>((packed >> kWeightShift) | (static_cast<uint32_t>(fontWeight) & kWeightHighByte));
  }
  // The font is made before the page gets the note, so that a failure here leaves the page
  // unchanged and made frees the note.
  auto* font =
      new (std::nothrow) FontObject("", fields.fontName->Get(), fields.fontSize->Get(), weight, italic, nullptr);
  if (!font)
    return kRecordAbort;
  JXTextUI& note = *made.release();
  page->AddTextNote(note);
  note.SetRect(fields.left->Get(), fields.right->Get(), fields.top->Get(), fields.bottom->Get());
  note.SetFont(font);
  note.SetText(fields.text->Get());
  return kRecordRead;
}
