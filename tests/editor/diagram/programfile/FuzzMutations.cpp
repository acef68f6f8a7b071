/*
 * Damages a copy of a program file in a few random ways, to test how a reader copes with it.
 * Mutate draws the number of damages and the kind of each, and applies them one upon another to
 * the same bytes, so a later damage works on what the earlier ones left. Every choice comes from
 * the FuzzRandom passed in, whose state moves on with each draw; adding or removing a draw
 * therefore changes all the mutants that follow for the same seed.
 */
#include "FuzzMutations.h"

#include <algorithm>
#include <cctype>

namespace {

// Limits of 16- and 32-bit integers and values just past them, numbers too long for 64 bits, and
// forms that number parsers treat differently: an exponent, a hex prefix and a negative zero.
const char* const kHugeNumbers[] = {"99999999999999999999",
                                    "-99999999999999999999",
                                    "2147483647",
                                    "-2147483648",
                                    "2147483648",
                                    "4294967295",
                                    "65535",
                                    "65536",
                                    "32768",
                                    "-32769",
                                    "-1",
                                    "0",
                                    "1e308",
                                    "0x7fffffff",
                                    "-0"};

// Line starts, the file's end last.
std::vector<std::size_t> LineStarts(const std::string& bytes) {
  // There is one entry more than there are lines: "a\nb\n" gives 0, 2, 4, and an empty text gives
  // 0, 0, a single empty line. Line i runs from starts[i] to starts[i + 1], so i must stay below
  // size() - 1.
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && i + 1 < bytes.size())
      starts.push_back(i + 1);
  starts.push_back(bytes.size());
  return starts;
}

// Line i, with its line end.
std::string LineAt(const std::string& bytes, const std::vector<std::size_t>& starts, std::size_t i) {
  return bytes.substr(starts[i], starts[i + 1] - starts[i]);
}

void FlipBits(std::string& bytes, FuzzRandom& random) {
  const std::size_t flips = 1 + random.Below(8);
  // The same bit can be drawn twice, which sets it back.
  for (std::size_t i = 0; i < flips && !bytes.empty(); ++i)
    bytes[random.Below(bytes.size())] ^= static_cast<char>(1u << random.Below(8));
}

// The new length is anything from 0 to the full size, so the file may end up empty or whole.
void CutOff(std::string& bytes, FuzzRandom& random) { bytes.resize(random.Below(bytes.size() + 1)); }

void RepeatLine(std::string& bytes, FuzzRandom& random) {
  const std::vector<std::size_t> starts = LineStarts(bytes);
  if (starts.size() < 2)
    return;
  const std::size_t i = random.Below(starts.size() - 1);
  const std::string line = LineAt(bytes, starts, i);
  // Mostly one to three copies; one time in eight up to 2000, to strain whatever grows with the
  // number of records.
  const std::size_t times = random.OneIn(8) ? 1 + random.Below(2000) : 1 + random.Below(3);
  std::string repeated;
  for (std::size_t k = 0; k < times; ++k)
    repeated += line;
  // The copies go in before the line itself, which then stands times + 1 times in a row. A last
  // line without a line feed runs together with its copies.
  bytes.insert(starts[i], repeated);
}

void SwapLines(std::string& bytes, FuzzRandom& random) {
  const std::vector<std::size_t> starts = LineStarts(bytes);
  if (starts.size() < 3)
    return;
  std::size_t a = random.Below(starts.size() - 1), b = random.Below(starts.size() - 1);
  if (a == b)
    return;
  // The rebuilding below needs a before b: it takes the text before a, line b, what lies between,
  // line a, and the rest. For neighbouring lines the middle part is empty.
  if (a > b)
    std::swap(a, b);
  const std::string first = LineAt(bytes, starts, a), second = LineAt(bytes, starts, b);
  bytes = bytes.substr(0, starts[a]) + second + bytes.substr(starts[a + 1], starts[b] - starts[a + 1]) + first +
          bytes.substr(starts[b + 1]);
}

void DropLine(std::string& bytes, FuzzRandom& random) {
  const std::vector<std::size_t> starts = LineStarts(bytes);
  if (starts.size() < 2)
    return;
  const std::size_t i = random.Below(starts.size() - 1);
  bytes.erase(starts[i], starts[i + 1] - starts[i]);
}

void HugeNumber(std::string& bytes, FuzzRandom& random) {
  // Only the start of each run of digits counts: "12,7" gives 0 and 3, so a long number is no
  // likelier to be picked than a short one.
  std::vector<std::size_t> numbers;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (std::isdigit(static_cast<unsigned char>(bytes[i])) &&
        (i == 0 || !std::isdigit(static_cast<unsigned char>(bytes[i - 1]))))
      numbers.push_back(i);
  if (numbers.empty())
    return;
  const std::size_t at = numbers[random.Below(numbers.size())];
  std::size_t end = at;
  while (end < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[end])))
    ++end;
  // Only the digits are replaced; a minus sign before them stays, so "-5" can become "--1".
  bytes.replace(at, end - at, kHugeNumbers[random.Below(sizeof kHugeNumbers / sizeof kHugeNumbers[0])]);
}

// A word or long of the binary form set to an extreme.
void ExtremeBytes(std::string& bytes, FuzzRandom& random) {
  if (bytes.empty())
    return;
  // One, two or four bytes.
  const std::size_t width = std::size_t(1) << random.Below(3);
  const std::size_t at = random.Below(bytes.size());
  const char fills[] = {'\xff', '\x7f', '\x80', '\0'};
  const char fill = fills[random.Below(sizeof fills)];
  // Low byte first, 7f and 80 go into the last byte only, with ff or 00 below them: four bytes
  // become ff ff ff 7f, the largest signed long, or 00 00 00 80, the smallest. The fills ff and 00
  // go into every byte. At the file's end the value is cut short.
  for (std::size_t i = 0; i < width && at + i < bytes.size(); ++i)
    bytes[at + i] = (fill == '\x7f' || fill == '\x80') && i + 1 < width ? (fill == '\x7f' ? '\xff' : '\0') : fill;
}

// A run of bytes repeated in place, as a record read twice.
void RepeatBytes(std::string& bytes, FuzzRandom& random) {
  if (bytes.empty())
    return;
  const std::size_t at = random.Below(bytes.size());
  // Limited to the bytes left after at, so that the length is also the true length of the run.
  const std::size_t length = 1 + random.Below(std::min<std::size_t>(64, bytes.size() - at));
  const std::string run = bytes.substr(at, length);
  const std::size_t times = 1 + random.Below(random.OneIn(8) ? 500 : 3);
  for (std::size_t i = 0; i < times; ++i)
    bytes.insert(at, run);
}

void SwapBytes(std::string& bytes, FuzzRandom& random) {
  if (bytes.size() < 16)
    return;
  const std::size_t length = 1 + random.Below(16);
  // A length of at most 16 and a size of at least 16 keep the subtraction from wrapping; at 16 and
  // 16 the bound is 0 and Below gives 0. The two ranges may overlap.
  const std::size_t a = random.Below(bytes.size() - length), b = random.Below(bytes.size() - length);
  for (std::size_t i = 0; i < length; ++i)
    std::swap(bytes[a + i], bytes[b + i]);
}

void Splice(std::string& bytes, const std::string& other, FuzzRandom& random) {
  // The head of one file and the tail of the other, each cut at any byte, not at a line; either
  // part may be empty.
  bytes = bytes.substr(0, random.Below(bytes.size() + 1)) + other.substr(random.Below(other.size() + 1));
}

void RandomBytes(std::string& bytes, FuzzRandom& random) {
  const std::size_t at = random.Below(bytes.size() + 1);
  std::string noise(1 + random.Below(32), '\0');
  for (char& c : noise)
    c = static_cast<char>(random.Below(256));
  bytes.insert(at, noise);
}

} // namespace

// A state of 0 would stay 0 for good; the constructor's + 1 makes seed 0 start from 1.
uint64_t FuzzRandom::Next() {
  // xorshift64*
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  return m_state * 0x2545F4914F6CDD1Dull;
}

Mutant Mutate(const std::string& bytes, bool binary, const std::string& other, FuzzRandom& random) {
  Mutant mutant{bytes, {}};
  const std::size_t count = 1 + random.Below(random.OneIn(4) ? 8 : 3);
  for (std::size_t i = 0; i < count; ++i) {
    // Binary files are still damaged line by line now and then: their model
    // part is text.
    const std::size_t kinds = 11;
    std::size_t kind = random.Below(kinds);
    // Kinds 3 to 6 work on lines and digits. For a binary file three of four such draws turn into
    // kinds 7 to 9, which work on bytes.
    if (binary && kind >= 3 && kind <= 6 && !random.OneIn(4))
      kind = 7 + random.Below(3);
    // The step is noted even when the damage found nothing to change, such as a huge number in a
    // text without digits.
    switch (kind) {
    case 0:
      FlipBits(mutant.bytes, random);
      mutant.steps.push_back("bit flips");
      break;
    case 1:
      CutOff(mutant.bytes, random);
      mutant.steps.push_back("cut-off");
      break;
    case 2:
      Splice(mutant.bytes, other, random);
      mutant.steps.push_back("splice");
      break;
    case 3:
      RepeatLine(mutant.bytes, random);
      mutant.steps.push_back("repeated line");
      break;
    case 4:
      SwapLines(mutant.bytes, random);
      mutant.steps.push_back("swapped lines");
      break;
    case 5:
      DropLine(mutant.bytes, random);
      mutant.steps.push_back("dropped line");
      break;
    case 6:
      HugeNumber(mutant.bytes, random);
      mutant.steps.push_back("huge number");
      break;
    case 7:
      ExtremeBytes(mutant.bytes, random);
      mutant.steps.push_back("extreme bytes");
      break;
    case 8:
      RepeatBytes(mutant.bytes, random);
      mutant.steps.push_back("repeated bytes");
      break;
    case 9:
      SwapBytes(mutant.bytes, random);
      mutant.steps.push_back("swapped bytes");
      break;
    default:
      RandomBytes(mutant.bytes, random);
      mutant.steps.push_back("random bytes");
      break;
    }
  }
  return mutant;
}
