/*
 * Saves and loads the one line that holds a program's properties. A layout object builds a record
 * whose fields are bound to the program's members: saving runs Fill and then SaveLine, loading
 * runs ParseLine and then Take. How many columns the line has depends on the file's version, while
 * a save writes the full set.
 */
#include "AbstrRecord.h"
#include "LoadSaveStream.h"
#include "ObjectRecords.h"
#include "ProgramFileText.h"

#include <Program.h>
#include <diagram_ids.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Versions from which the Program record carries more of its fields.
constexpr double kPropertiesFromVersion = 7.0;
constexpr double kVersionFieldsFromVersion = 8.02;
constexpr double kZoomFromVersion = 9.01;

enum class ProgramFields { IdOnly, Properties, VersionFields, All };

ProgramFields FieldsOfVersion(double version) {
  if (version >= kZoomFromVersion)
    return ProgramFields::All;
  if (version >= kVersionFieldsFromVersion)
    return ProgramFields::VersionFields;
  if (version >= kPropertiesFromVersion)
    return ProgramFields::Properties;
  return ProgramFields::IdOnly;
}

// The record's fields in the file's column order, bound to the program's
// members: filled from them to write, copied back after a read.
class ProgramRecordLayout {
public:
  // The order of these calls is the column order. Each early return cuts the list, so a narrower
  // set is the beginning of a wider one; a column inserted in the middle would shift those after
  // it.
  ProgramRecordLayout(Program& program, ProgramFields fields) : m_program(program) {
    ProgramProperties& p = program.Properties();
    Long("ID", m_id);
    if (fields == ProgramFields::IdOnly)
      return;
    Long("custID", p.custID);
    Long("appID", p.appID);
    Long("mediaType", p.mediaType);
    Text("description", p.description);
    Text("name", p.name);
    Bool("spokenAppNameRecorded", p.spokenAppNameRecorded);
    Text("spokenAppName", p.spokenAppName);
    Text("verfFaxNumber", p.verfFaxNumber);
    Bool("verificationFaxNumModifiable", p.verificationFaxNumModifiable);
    Text("verificationContactID", p.verificationContactID);
    Bool("telsetMaintPsswdNeeded", p.telsetMaintPsswdNeeded);
    // One column per byte, numbered from 1. The temporary name may go once Byte returns, because
    // the descriptor copies it.
    for (int i = 0; i < ProgramProperties::kTelsetPasswordBytes; ++i)
      Byte(("telsetMaintPsswd" + std::to_string(i + 1)).c_str(), p.telsetMaintPsswd[i]);
    Bool("monitorThruDial", p.monitorThruDial);
    Text("expansionDigits", p.expansionDigits);
    Bool("enforceDial", p.enforceDial);
    Bool("importable", p.importable);
    Bool("compiledOK", p.compiledOK);
    Bool("confirmationPromptModifiableByTelset", p.confirmationPromptModifiableByTelset);
    Text("lockingPC", p.lockingPC);
    Text("lockingUserID", p.lockingUserID);
    Long("modificationNum", p.modificationNum);
    if (fields == ProgramFields::Properties)
      return;
    Bool("Visible", p.Visible);
    Long("VersionNum", p.VersionNum);
    Long("PreviousVersionNum", p.PreviousVersionNum);
    Long("VolumeID", p.VolumeID);
    Text("RUNFilePath", p.RUNFilePath);
    Text("RLLFilePath", p.RLLFilePath);
    Text("MISAFilePath", p.MISAFilePath);
    Text("EDFilePath", p.EDFilePath);
    if (fields == ProgramFields::VersionFields)
      return;
    Long("ZoomLevel", m_zoom);
  }

  // The bindings hold the addresses of m_id and m_zoom, so a copy's bindings would still read and
  // write the first object's members.
  ProgramRecordLayout(const ProgramRecordLayout&) = delete;
  ProgramRecordLayout& operator=(const ProgramRecordLayout&) = delete;

  AbstrRecord& Record() { return m_record; }

  // The ID and zoom go through copies in the layout, which must be refreshed before the bindings
  // read them.
  void Fill() {
    m_id = m_program.GetID();
    m_zoom = m_program.GetZoomLevel();
    for (Binding& b : m_bindings)
      b.fill(*b.field);
  }

  // Overwrites each bound member with whatever its field holds, so it may run only after a
  // successful parse. The ID and zoom stop in the layout; the caller passes them to the program's
  // setters.
  void Take() {
    for (Binding& b : m_bindings)
      b.take(*b.field);
  }

  int32_t Id() const { return m_id; }
  bool HasZoom() const { return m_hasZoom; }
  int32_t Zoom() const { return m_zoom; }

private:
  struct Binding {
    AbstrField* field;
    std::function<void(AbstrField&)> fill;
    std::function<void(AbstrField&)> take;
  };

  // The record and the binding list receive the field in the same order.
  void Add(AbstrField* field, std::function<void(AbstrField&)> fill, std::function<void(AbstrField&)> take) {
    m_record.AddField(field);
    m_bindings.push_back(Binding{field, std::move(fill), std::move(take)});
  }

  // The zoom is recognized by its address, not its name, so m_hasZoom tells whether this layout
  // includes that column.
  void Long(const char* name, int32_t& value) {
    if (&value == &m_zoom)
      m_hasZoom = true;
    Add(
        new LONG_Field(name), [&value](AbstrField& f) { f.PutData(&value); },
        [&value](AbstrField& f) { value = static_cast<LONG_Field&>(f).Get(); });
  }

  void Bool(const char* name, bool& value) {
    Add(
        new BOOL_Field(name),
        [&value](AbstrField& f) {
          // The field is four bytes long and PutData copies that many, so the bool is widened
          // first; its own address would be read past its end.
          const int32_t bits = value ? 1 : 0;
          f.PutData(&bits);
        },
        [&value](AbstrField& f) { value = static_cast<BOOL_Field&>(f).Get(); });
  }

  void Byte(const char* name, uint8_t& value) {
    Add(
        new UCHAR_Field(name), [&value](AbstrField& f) { f.PutData(&value); },
        [&value](AbstrField& f) { value = static_cast<UCHAR_Field&>(f).Get(); });
  }

  // N comes from the member's array, so the field's length always matches it.
  template <std::size_t N> void Text(const char* name, char (&value)[N]) {
    Add(
        new STRING_Field(name, static_cast<uint16_t>(N)), [&value](AbstrField& f) { f.PutData(value); },
        [&value](AbstrField& f) {
          // Clearing first keeps the last byte zero: a char[5] takes at most four characters and
          // its terminator.
          std::memset(value, 0, N);
          std::strncpy(value, static_cast<STRING_Field&>(f).Get(), N - 1);
        });
  }

  Program& m_program;
  AbstrRecord m_record;
  std::vector<Binding> m_bindings;
  int32_t m_id = 0;
  int32_t m_zoom = 0;
  bool m_hasZoom = false;
};

} // namespace

int SaveProgramRecord(ProgramFileState& state, Program& program) {
  ProgramRecordLayout layout(program, ProgramFields::All);
  layout.Fill();
  if (layout.Record().SaveLine(LS_PROGRAM) == 1)
    return 1;
  // The line was not written; the answer from Ask becomes the result.
  return state.Ask(ProgramFileText(IDS_PF_BAD_HEADER_SAVING), LS_PROGRAM);
}

// A file labelled V9.00 carries the zoom all the same: a line that does not
// parse with its version's fields is tried with all of them before it counts
// as damaged, so no property of such a file is lost.
int LoadProgramRecord(ProgramFileState& state, Program& program) {
  std::string line;
  LSReadLine(line);
  const delimiter d = GetDelimiter(LS_PROGRAM);
  const char* end = GetSectionMarker(LS_PROGRAM, 1);
  // Version 9.00 gives two tries, VersionFields and then All; 9.01 gives All alone.
  std::vector<ProgramFields> tries{FieldsOfVersion(state.loadVersion)};
  if (tries.front() != ProgramFields::All)
    tries.push_back(ProgramFields::All);
  for (ProgramFields fields : tries) {
    // A fresh layout for each try keeps values of a failed parse out of the next one; the
    // program's properties stay untouched until Take.
    ProgramRecordLayout layout(program, fields);
    if (layout.Record().ParseLine(line, d.opener, d.separator, d.closer, end) != AbstrRecord::kParsed)
      continue;
    // Take comes before Id and Zoom, which would otherwise still return their initial 0.
    layout.Take();
    program.SetID(layout.Id());
    state.Register(layout.Id(), program);
    // Without a zoom column the program keeps the zoom level it has.
    if (layout.HasZoom())
      program.SetZoomLevel(layout.Zoom());
    return kRecordRead;
  }
  return state.Ask(ProgramFileText(IDS_PF_BAD_HEADER_LOADING), LS_PROGRAM);
}
