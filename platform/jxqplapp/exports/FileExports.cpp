// Exports: the model's part of a program file, and what the program file's
// reader asks of the blocks it read.

#include "ExportGuard.h"
#include "ModelFile.h"
#include "ModelSession.h"
#include "ModelStrings.h"
#include "jxqplapp_ids.h"

#include <vok/VokApi.h>

#include <cstring>

using namespace vokmodel;

namespace {

// The longest line of the model's part is far shorter; a longer one is damage.
constexpr int32_t kLineCapacity = 4096;

class StreamSink : public ModelLineSink {
public:
  explicit StreamSink(vokLineStream& stream) : m_stream(stream) {}
  bool WriteLine(const std::string& line) override { return m_stream.writeLine(m_stream.context, line.c_str()) != 0; }

private:
  vokLineStream& m_stream;
};

class StreamSource : public ModelLineSource {
public:
  explicit StreamSource(vokLineStream& stream) : m_stream(stream) {}
  bool ReadLine(ModelLine& line) override {
    // The stream ends the text it writes; clearing the whole buffer for every
    // line was a noticeable part of a load.
    m_buffer[0] = '\0';
    if (m_stream.readLine(m_stream.context, m_buffer, kLineCapacity) == 0)
      return false;
    line = ModelLine{m_buffer, std::strlen(m_buffer)};
    return line.size < static_cast<std::size_t>(kLineCapacity) - 1;
  }

private:
  vokLineStream& m_stream;
  char m_buffer[kLineCapacity];
};

// A file without the editor's stream: text lines as the C library reads them.
class FileSource : public ModelLineSource {
public:
  explicit FileSource(FILE* file) : m_file(file) {}
  bool ReadLine(ModelLine& line) override {
    if (std::fgets(m_buffer, kLineCapacity, m_file) == nullptr)
      return false;
    std::size_t size = std::strlen(m_buffer);
    const bool ended = size != 0 && m_buffer[size - 1] == '\n';
    while (size != 0 && (m_buffer[size - 1] == '\n' || m_buffer[size - 1] == '\r'))
      --size;
    m_buffer[size] = '\0';
    line = ModelLine{m_buffer, size};
    return ended || std::feof(m_file);
  }

private:
  FILE* m_file;
  char m_buffer[kLineCapacity];
};

bool IsUsable(const vokLineStream* stream, bool forWriting) {
  return stream != nullptr && (forWriting ? stream->writeLine != nullptr : stream->readLine != nullptr);
}

} // namespace

VOK_EXPORT int32_t VOKAPI vokWriteProgram(FILE* file, vokLineStream* stream, uint16_t* errorState) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    const ModelProgram* program = Session().Active();
    if (program == nullptr)
      return vok::kErrNoActiveProgram;
    if (!IsUsable(stream, true))
      return vok::kErrInvalidArgument;
    StreamSink sink(*stream);
    return WriteModelPart(*program, sink);
  });
}

VOK_EXPORT int32_t VOKAPI vokReadProgram(FILE* file, vokLineStream* stream, uint16_t* errorState, vokLineStream* log) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelProgram* program = Session().Active();
    if (program == nullptr)
      return vok::kErrNoActiveProgram;
    if (!IsUsable(stream, false) && file == nullptr)
      return vok::kErrInvalidArgument;
    std::string problem;
    int32_t result = vok::kErrInvalidArgument;
    // Without a usable stream the caller may pass none at all: only the file is read then.
    if (IsUsable(stream, false)) {
      StreamSource fromStream(*stream);
      result = ReadModelPart(*program, fromStream, problem);
    } else {
      FileSource fromFile(file);
      result = ReadModelPart(*program, fromFile, problem);
    }
    if (result == vok::kErrFile)
      WriteLog(log, FormatModelString(IDS_MODEL_PART_DAMAGED, problem));
    return result;
  });
}

VOK_EXPORT int32_t VOKAPI vokUsesDefaultPowerBlockInfo(vokHandleType block) {
  return Guarded<int32_t>(-1, [&] {
    const ModelBlock* b = FindBlock(block);
    if (b == nullptr)
      return -1;
    return b->UsesDefaultInfo() ? 1 : 0;
  });
}

VOK_EXPORT int32_t VOKAPI vokTurnObsoletePBPink(vokHandleType block) {
  return Guarded<int32_t>(vok::kErrInternal, [&] {
    ModelBlock* b = FindBlock(block);
    if (b == nullptr)
      return vok::kErrInvalidHandle;
    b->MarkObsolete();
    return vok::kOk;
  });
}
