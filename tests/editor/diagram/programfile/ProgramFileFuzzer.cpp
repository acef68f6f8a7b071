// Not a test of its own: loads many damaged copies of the sample program
// files in one process, for a time budget, and reports every crash, hang,
// assertion, exception, heap or file handle left behind, file left in the
// scratch folder, and loaded program whose save does not load back, with the
// input that caused it saved. tools/fuzz-programfile runs it for long, a
// ctest test for a few seconds.
//
//   programfile_fuzzer.exe [--seconds N] [--seed S] [--out FOLDER] [--work FOLDER] [--hang-ms MS]
//                          [--replay INDEX]
//
// --replay writes input INDEX of the seed's run into the out folder without
// loading anything: the inputs follow from the seed alone.
//
// Exit status: 0 no fault, 1 faults (listed), 2 bad arguments or seeds,
// 3 a hang ended the run, 4 a crash ended it.
#include "FuzzMutations.h"
#include "FuzzSeeds.h"
#include "LSQuestionScript.h"
#include "ProgramFileTestKit.h"

#include <Goto.h>
#include <GotoBlock.h>
#include <JXAssert.h>
#include <PowerBlock.h>
#include <ProgramFile.h>
#include <Segment.h>
#include <TestSeams.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

// Live heap blocks of the editor's code, to see what a load leaves behind.
static volatile long long g_news = 0;
static volatile long long g_deletes = 0;
void* operator new(std::size_t size) {
  ++g_news;
  if (void* p = std::malloc(size != 0 ? size : 1))
    return p;
  throw std::bad_alloc();
}
static void Release(void* p) {
  if (p != nullptr)
    ++g_deletes;
  std::free(p);
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr int kExitFaults = 1;
constexpr int kExitBadStart = 2;
constexpr int kExitHang = 3;
constexpr int kExitCrash = 4;
// Inputs kept per kind of fault; the others are only counted.
constexpr int kKeptPerSignature = 10;
// A question dialog costs real time: after this many in one load the rest are
// silenced through the dialog's own check box.
constexpr int kQuestionsAnswered = 20;
constexpr int kIntactEvery = 200;

// PowerBlocks, gotos, goto blocks, segments and list nodes come from pools
// of their own, beside the counted heap blocks.
long long LiveBlocks() {
  return g_news - g_deletes + PowerBlock::PooledInUse() + Goto::PooledInUse() + GotoBlock::PooledInUse() +
         Segment::PooledInUse() + List::PooledNodesInUse();
}

struct Options {
  double seconds = 60;
  uint64_t seed = 0;
  std::string out = "fuzz-faults";
  std::string work;
  DWORD hangMs = 20000;
  long long replay = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  options.seed = GetTickCount64();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc)
      return false;
    const char* value = argv[++i];
    if (arg == "--seconds")
      options.seconds = std::atof(value);
    else if (arg == "--seed")
      options.seed = std::strtoull(value, nullptr, 10);
    else if (arg == "--out")
      options.out = value;
    else if (arg == "--work")
      options.work = value;
    else if (arg == "--replay")
      options.replay = std::atoll(value);
    else if (arg == "--hang-ms")
      options.hangMs = static_cast<DWORD>(std::atol(value));
    else
      return false;
  }
  return options.seconds > 0;
}

// What the watchdog and the crash handler need, set before each input.
struct Current {
  std::string inputPath;
  std::string outFolder;
  long long index = 0;
  volatile LONG64 startedAt = 0; // 0: no load running
  DWORD hangMs = 0;
};
Current g_current;

void SaveCurrentInput(const char* kind) {
  const std::string target = g_current.outFolder + "\\" + kind + "-" + std::to_string(g_current.index) + ".ed";
  CopyFileA(g_current.inputPath.c_str(), target.c_str(), FALSE);
  std::printf("FAULT %s input %lld saved as %s\n", kind, g_current.index, target.c_str());
  std::fflush(stdout);
}

DWORD WINAPI Watchdog(void*) {
  for (;;) {
    Sleep(250);
    const LONG64 started = g_current.startedAt;
    if (started != 0 && GetTickCount64() - static_cast<ULONGLONG>(started) > g_current.hangMs) {
      SaveCurrentInput("hang");
      TerminateProcess(GetCurrentProcess(), kExitHang);
    }
  }
}

LONG WINAPI OnCrash(EXCEPTION_POINTERS* info) {
  std::printf("crash: exception 0x%08lx at %p\n", info->ExceptionRecord->ExceptionCode,
              info->ExceptionRecord->ExceptionAddress);
  SaveCurrentInput("crash");
  TerminateProcess(GetCurrentProcess(), kExitCrash);
  return EXCEPTION_EXECUTE_HANDLER;
}

std::vector<std::string> g_assertions;
void RecordAssertion(const char* expression, const char* file, int line) {
  g_assertions.push_back(std::string(expression) + " (" + file + ":" + std::to_string(line) + ")");
}

// Every message box is answered OK and counted.
class CountingBoxes : public JXMessageBoxAnswerer {
public:
  int Answer(const JXMessageBoxRequest&) override {
    ++boxes;
    return IDOK;
  }
  long long boxes = 0;
};

enum class Answering { Log, SilenceAndContinue, Continue, Abort };
const char* const kAnsweringNames[] = {"log", "silence", "continue", "abort"};

class Fuzzer {
public:
  Fuzzer(const Options& options, const std::string& work) : m_options(options), m_work(work), m_random(options.seed) {
    m_input = m_work + "input.ed";
    m_saved = m_work + "saved.ed";
  }

  bool Start() {
    m_seeds = FuzzSeeds();
    for (const FuzzSeed& seed : m_seeds) {
      if (seed.bytes.empty()) {
        std::printf("seed %s is empty\n", seed.name.c_str());
        return false;
      }
      WriteTextFile(m_input, seed.bytes);
      std::unique_ptr<Program> loaded(LoadProgramFile(m_input.c_str(), m_log.Stream()));
      if (!loaded) {
        std::printf("seed %s does not load\n", seed.name.c_str());
        return false;
      }
    }
    return true;
  }

  // Draws the inputs up to the one asked for and keeps that one.
  void Replay() {
    Mutant mutant;
    while (m_index < m_options.replay)
      mutant = Draw();
    const std::string target = m_options.out + "\\replay-" + std::to_string(m_index) + ".ed";
    WriteTextFile(target, mutant.bytes);
    std::printf("input %lld (%s) written to %s\n", m_index, m_steps.c_str(), target.c_str());
  }

  void Run() {
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(m_options.seconds * 1000);
    while (GetTickCount64() < end) {
      OneInput();
      if (m_index % kIntactEvery == 0)
        CheckIntact();
    }
  }

  int Report() const {
    std::printf("fuzz: seed %llu, %lld inputs (", static_cast<unsigned long long>(m_options.seed), m_index);
    bool first = true;
    for (const auto& count : m_perSeed) {
      std::printf("%s%s %lld", first ? "" : ", ", count.first.c_str(), count.second);
      first = false;
    }
    std::printf("), %lld loaded, %lld saved and loaded back, %lld questions, %lld message boxes\n", m_loaded,
                m_roundTrips, m_questions, m_boxes.boxes);
    std::printf("fuzz: %lld faults of %zu kinds\n", m_faults, m_signatures.size());
    for (const auto& signature : m_signatures)
      std::printf("  %5d x %s\n", signature.second, signature.first.c_str());
    return m_faults == 0 ? 0 : kExitFaults;
  }

private:
  // The next input and how its questions are answered, from the generator
  // alone.
  Mutant Draw() {
    ++m_index;
    const FuzzSeed& seed = m_seeds[m_random.Below(m_seeds.size())];
    const FuzzSeed& other = m_seeds[m_random.Below(m_seeds.size())];
    Mutant mutant = Mutate(seed.bytes, seed.binary, other.bytes, m_random);
    ++m_perSeed[seed.name];
    m_answering = static_cast<Answering>(m_random.Below(10) < 3 ? 0 : 1 + m_random.Below(3));
    m_steps = seed.name + ": ";
    for (const std::string& step : mutant.steps)
      m_steps += step + ", ";
    m_steps += kAnsweringNames[static_cast<int>(m_answering)];
    return mutant;
  }

  void OneInput() {
    const Mutant mutant = Draw();
    const Answering answering = m_answering;
    WriteTextFile(m_input, mutant.bytes);
    g_current.index = m_index;

    const long long before = LiveBlocks();
    Load(answering);
    long long leaked = LiveBlocks() - before;
    // Caches filled once are not leaks: a real leak grows again. The second
    // load reports nothing else again.
    if (leaked > 0) {
      const long long again = LiveBlocks();
      m_quiet = true;
      Load(answering);
      m_quiet = false;
      leaked = LiveBlocks() - again;
    }
    if (leaked > 0)
      Fault("leak", std::to_string(leaked) + " heap blocks");
    CheckScratchFolder();
  }

  void Load(Answering answering) {
    const std::size_t assertionsBefore = g_assertions.size();
    try {
      LoadAndSave(answering);
    } catch (const std::exception& e) {
      g_current.startedAt = 0;
      Fault("exception", e.what());
    } catch (...) {
      g_current.startedAt = 0;
      Fault("exception", "not a std::exception");
    }
    for (std::size_t i = assertionsBefore; i < g_assertions.size(); ++i)
      Fault("assertion", g_assertions[i]);
    g_assertions.resize(assertionsBefore);
  }

  void LoadAndSave(Answering answering) {
    std::unique_ptr<LSQuestionScript> script = Answer(answering);
    LogLines log;
    g_current.startedAt = static_cast<LONG64>(GetTickCount64());
    std::unique_ptr<Program> loaded(
        LoadProgramFile(m_input.c_str(), answering == Answering::Log ? log.Stream() : nullptr));
    if (loaded) {
      ++m_loaded;
      // What loaded is saved and must load back as it is.
      const std::size_t asked = script->Questions().size();
      const int saved = SaveProgramFile(m_saved.c_str(), *loaded, nullptr);
      const bool askedOnSave = script->Questions().size() > asked;
      const std::vector<std::string> before = Describe(*loaded);
      loaded.reset();
      if (saved == 1 && !askedOnSave) {
        LogLines strict;
        std::unique_ptr<Program> back(LoadProgramFile(m_saved.c_str(), strict.Stream()));
        if (!back) {
          Fault("round trip", "the saved program does not load back" +
                                  (strict.Lines().empty() ? std::string() : ": " + strict.Lines().front()));
        } else if (Describe(*back).size() != before.size()) {
          Fault("round trip", "the saved program loads back with other objects");
        } else {
          ++m_roundTrips;
        }
      }
    }
    g_current.startedAt = 0;
    m_questions += static_cast<long long>(script->Questions().size());
  }

  std::unique_ptr<LSQuestionScript> Answer(Answering answering) {
    auto script = std::make_unique<LSQuestionScript>();
    LSQuestionScript* raw = script.get();
    switch (answering) {
    case Answering::Log:
    case Answering::SilenceAndContinue:
      // With a log the load asks nothing; its save still may.
      script->AnswerAllWith(LSQuestionScript::CheckAndContinue);
      break;
    case Answering::Continue:
      script->AnswerAllWith(LSQuestionScript::Continue);
      script->WhileAsking([raw](HWND) {
        if (raw->Questions().size() >= kQuestionsAnswered)
          raw->AnswerAllWith(LSQuestionScript::CheckAndContinue);
      });
      break;
    case Answering::Abort:
      script->AnswerAllWith(LSQuestionScript::Abort);
      break;
    }
    return script;
  }

  // Only the input, the saved copy, its backup and the question log may be
  // left, and none of them may still be open.
  void CheckScratchFolder() {
    if (!DeleteFileA(m_input.c_str()))
      Fault("open file", "the input cannot be deleted after the load (error " + std::to_string(GetLastError()) + ")");
    DeleteFileA(m_saved.c_str());
    DeleteFileA((m_work + "saved.BAK").c_str());
    const std::set<std::string> allowed = {".", "..", "voklslog.txt"};
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((m_work + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
      return;
    std::vector<std::string> left;
    do {
      if (allowed.count(found.cFileName) == 0)
        left.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    for (const std::string& name : left) {
      Fault("scratch file", name);
      DeleteFileA((m_work + name).c_str());
    }
  }

  // The editor still loads the intact sample after all this.
  void CheckIntact() {
    const long long boxesBefore = m_boxes.boxes;
    LSQuestionScript script;
    script.AnswerAllWith(LSQuestionScript::Abort);
    std::unique_ptr<Program> intact(LoadProgramFile(SampleProgramPath().c_str(), nullptr));
    if (!intact || !script.Questions().empty() || m_boxes.boxes != boxesBefore)
      Fault("broken", "the intact sample no longer loads cleanly after this input");
  }

  void Fault(const std::string& kind, const std::string& detail) {
    if (m_quiet)
      return;
    ++m_faults;
    const std::string signature = kind + ": " + detail;
    const int seen = ++m_signatures[signature];
    std::printf("FAULT %s in input %lld (%s): %s\n", kind.c_str(), m_index, m_steps.c_str(), detail.c_str());
    if (seen <= kKeptPerSignature) {
      std::string file = kind;
      for (char& c : file)
        if (c == ' ')
          c = '-';
      const std::string target = m_options.out + "\\" + file + "-" + std::to_string(m_index) + ".ed";
      CopyFileA(m_input.c_str(), target.c_str(), FALSE);
      FILE* list = std::fopen((m_options.out + "\\faults.txt").c_str(), "a");
      if (list != nullptr) {
        std::fprintf(list, "%s\t%s\t%s\t%s\n", target.c_str(), kind.c_str(), m_steps.c_str(), detail.c_str());
        std::fclose(list);
      }
    }
    std::fflush(stdout);
  }

  const Options& m_options;
  std::string m_work;
  std::string m_input;
  std::string m_saved;
  FuzzRandom m_random;
  std::vector<FuzzSeed> m_seeds;
  LogLines m_log;
  CountingBoxes m_boxes;
  JXMessageBoxAnswerer* m_previousBoxes = JXSetMessageBoxAnswerer(&m_boxes);
  long long m_index = 0;
  long long m_loaded = 0;
  long long m_roundTrips = 0;
  long long m_questions = 0;
  long long m_faults = 0;
  std::string m_steps;
  Answering m_answering = Answering::Log;
  bool m_quiet = false;
  std::map<std::string, long long> m_perSeed;
  std::map<std::string, int> m_signatures;
};

// A folder given as a Unix path (as ctest does) is on drive Z:.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path.front() == '/')
    path = "Z:" + path;
  for (char& c : path)
    if (c == '/')
      c = '\\';
  return path;
}

void MakeFolders(const std::string& path) {
  for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
    CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  CreateDirectoryA(path.c_str(), nullptr);
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
    folder += '\\';
  return folder;
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::printf("usage: programfile_fuzzer [--seconds N] [--seed S] [--out FOLDER] [--work FOLDER] [--hang-ms MS]\n");
    return kExitBadStart;
  }
  options.out = WindowsPath(options.out);
  options.work = WindowsPath(options.work);
  MakeFolders(options.out);
  std::unique_ptr<TempFolder> temp;
  std::string work;
  if (options.work.empty()) {
    temp = std::make_unique<TempFolder>();
    work = temp->Path();
  } else {
    MakeFolders(options.work);
    work = WithBackslash(options.work);
  }
  // The question log lands in the current folder.
  SetCurrentDirectoryA(work.c_str());
  JXSetAssertHandler(&RecordAssertion);
  SetUnhandledExceptionFilter(OnCrash);
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);

  ProgramFileDoubles doubles;
  Fuzzer fuzzer(options, work);
  g_current.inputPath = work + "input.ed";
  g_current.outFolder = options.out;
  g_current.hangMs = options.hangMs;
  std::printf("fuzz: seed %llu for %.0f s, scratch %s, faults into %s\n", static_cast<unsigned long long>(options.seed),
              options.seconds, work.c_str(), options.out.c_str());
  std::fflush(stdout);
  if (!fuzzer.Start())
    return kExitBadStart;
  if (options.replay > 0) {
    fuzzer.Replay();
    return 0;
  }
  CloseHandle(CreateThread(nullptr, 0, Watchdog, nullptr, 0, nullptr));
  fuzzer.Run();
  return fuzzer.Report();
}
