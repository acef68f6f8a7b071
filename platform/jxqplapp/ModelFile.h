#pragma once

// The model's own part of a program file: lines between "{EndofFileHeader}"
// and "{Program}", written from a program and read back into an empty one.
// The part begins and ends with lines of its own, so a reader stops right
// before the editor's "{Program}".

#include "ModelProgram.h"

#include <cstddef>
#include <string>

namespace vokmodel {

class ModelLineSink {
public:
  virtual ~ModelLineSink() = default;
  virtual bool WriteLine(const std::string& line) = 0;
};

// A read line without its end, followed by a null, in the source's own room:
// the reader may change its bytes, and it lasts until the next line is read.
struct ModelLine {
  char* text = nullptr;
  std::size_t size = 0;
};

class ModelLineSource {
public:
  virtual ~ModelLineSource() = default;
  // False at the end, or when a line is too long to be the model's.
  virtual bool ReadLine(ModelLine& line) = 0;
};

extern const char* const kModelPartStart;
extern const char* const kModelPartEnd;

// vok::kOk, or vok::kErrFile when a line could not be written.
int32_t WriteModelPart(const ModelProgram& program, ModelLineSink& sink);

// Reads the part into the program, which must have no pages, symbols or
// libraries yet; the program is changed only when the whole part is sound.
// vok::kOk, vok::kErrInvalidArgument for a program that is not empty, or
// vok::kErrFile with problem telling what is wrong.
int32_t ReadModelPart(ModelProgram& program, ModelLineSource& source, std::string& problem);

} // namespace vokmodel
