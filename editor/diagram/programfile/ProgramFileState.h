#pragma once

// What one load or save of a program file keeps while it runs: the program
// (CurrentFileProgram), the version read (LoadVersion), the question state
// (LSErrorState), the id index and the log of the command-line build.

#include "HandleSet.h"
#include "IDIndex.h"
#include "LSReportError.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Program;
class ProgramObject;
struct vokLineStream;

struct ProgramFileState {
  // The layout this editor writes; files of other versions are read by the
  // rules of LoadVersion.
  static constexpr double kCurrentVersion = 9.01;

  Program* program = nullptr;
  double loadVersion = kCurrentVersion;
  uint16_t errorState = kLSAsk;
  IDIndex ids;
  vokLineStream* log = nullptr;

  // Model twins already bound during this load: a second record naming the
  // same twin is dropped instead of sharing it.
  HandleSet boundTwins;
  // Objects whose id an earlier record had taken; they get fresh ids once the
  // program's counter is known.
  std::vector<ProgramObject*> clashingIds;

  // Asks through LSReportError with this run's state; 1 goes on, 0 stops.
  int Ask(const std::string& message, int code);
  // Registers the object under its id, or notes the clash.
  void Register(int32_t id, ProgramObject& object);
  // After the last record: the program's counter continues above every id the
  // file holds (and the last id it names), and each clashing object gets a
  // fresh id, so that ids stay unique from here on.
  void FinishIds(int32_t lastId);
  // Writes a line to the log of the command-line build and sets its flag.
  void LogFailure(const std::string& line);

  // The record of one kind, built once per load or save and emptied for each
  // object: building the fields anew for every object cost more than reading
  // or writing the file.
  template <class Fields> Fields& Record() {
    auto& fields = RecordToFill<Fields>();
    fields.record.ClearValues();
    return fields;
  }
  // The record with the values of the last object, for a save that puts
  // every field: clearing its long texts first cost a save more than its
  // numbers.
  template <class Fields> Fields& RecordToFill() {
    // A number per kind of record rather than a lookup by type: this runs
    // for every line of a load or save.
    static const std::size_t kind = NextRecordKind();
    if (m_records.size() <= kind)
      m_records.resize(kind + 1);
    std::shared_ptr<void>& slot = m_records[kind];
    if (!slot)
      slot = std::make_shared<Fields>();
    return *static_cast<Fields*>(slot.get());
  }

private:
  static std::size_t NextRecordKind();

  std::vector<std::shared_ptr<void>> m_records;
};
