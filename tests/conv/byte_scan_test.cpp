// The kernels that find line ends and put CRs before LFs, each against a
// plain loop over the same bytes: random lengths, line ends near the edges
// of the words and vectors the kernels step by, CR, LF and CR LF mixed, and
// bytes from 0x80 on, among them a CR's and a LF's with the high bit set.
// Each buffer is allocated to its size, so that AddressSanitizer sees a
// kernel that reads or writes past it.

#include "conv/io/byte_scan.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conv/io/crlf_expansion.h"
#include "support/each_vectors.h"

namespace zorve {
namespace {

using testing::vectors_Name;
using testing::with_Each_Vectors;

const char kFiller[] = {'a', ' ', '0', '\0', '\x80', '\x8a', '\x8d', '\xff'};

char filler(std::mt19937& random) { return kFiller[random() % sizeof kFiller]; }

// A place near one of the edges a kernel steps over, or anywhere.
std::size_t near_An_Edge(std::mt19937& random, std::size_t size) {
  static const std::size_t edges[] = {0, 8, 16, 32, 48, 64};
  std::size_t at =
      random() % 2 ? edges[random() % std::size(edges)] + random() % 3 - 1 : random() % (size + 1);
  return std::min(at, size);
}

std::string line_End(std::mt19937& random) {
  static const char* ends[] = {"\r", "\n", "\r\n"};
  return ends[random() % 3];
}

using FindLineEnd = const char* (*)(const char*, const char*);

TEST(ByteScan, FindsTheFirstLineEndAsTheBytewiseLoop) {
  struct Kernel {
    const char* name;
    FindLineEnd find;
  };
  std::vector<Kernel> kernels = {{"words", byte_scan::find_Line_End_Words}};
#if defined(ZORVE_SSE2)
  kernels.push_back({"SSE2", byte_scan::find_Line_End_Sse2});
#endif
  std::mt19937 random(8);
  for (int round = 0; round < 20000; ++round) {
    std::size_t size = random() % 90;
    std::vector<char> bytes(size);
    for (char& byte : bytes) byte = filler(random);
    for (auto ends = random() % 3; ends > 0 && size > 0; --ends) {
      std::string end = line_End(random);
      std::size_t at = near_An_Edge(random, size - 1);
      bytes.at(at) = end[0];
      if (end.size() == 2 && at + 1 < size) bytes[at + 1] = end[1];
    }
    const char* begin = bytes.data() + std::min<std::size_t>(random() % 4, size);
    const char* end = bytes.data() + size;
    const char* expected = byte_scan::find_Line_End_Bytewise(begin, end);
    auto where = [&](const char* found) { return found - bytes.data(); };
    for (const Kernel& kernel : kernels)
      ASSERT_EQ(where(kernel.find(begin, end)), where(expected))
          << kernel.name << ", round " << round;
    with_Each_Vectors([&](Vectors kind) {
      ASSERT_EQ(where(byte_scan::find_Line_End(begin, end)), where(expected))
          << vectors_Name(kind) << ", round " << round;
    });
  }
}

// The first two lines, each ended by a LF or a CR LF, or none when a CR
// alone or the end of the 32 bytes comes first.
std::optional<byte_scan::TwoLines> two_Lines_Bytewise(const char* p) {
  byte_scan::TwoLines lines;
  int found = 0;
  for (unsigned i = 0; i < 32 && found < 2; ++i) {
    if (p[i] == '\r' && (i == 31 || p[i + 1] != '\n')) return std::nullopt;
    if (p[i] != '\n') continue;
    bool cr = i > 0 && p[i - 1] == '\r';
    if (found++ == 0) {
      lines.first_Lf = i;
      lines.first_Cr = cr;
    } else {
      lines.second_Lf = i;
      lines.second_Cr = cr;
    }
  }
  if (found < 2) return std::nullopt;
  return lines;
}

void expect_Same(const std::optional<byte_scan::TwoLines>& found,
                 const std::optional<byte_scan::TwoLines>& expected, const std::string& what) {
  ASSERT_EQ(found.has_value(), expected.has_value()) << what;
  if (!found) return;
  EXPECT_EQ(found->first_Lf, expected->first_Lf) << what;
  EXPECT_EQ(found->second_Lf, expected->second_Lf) << what;
  EXPECT_EQ(found->first_Cr, expected->first_Cr) << what;
  EXPECT_EQ(found->second_Cr, expected->second_Cr) << what;
}

// With vectors, two_Lines finds exactly what the loop finds; without them it
// leaves every pair to the line-by-line reading.
TEST(ByteScan, FindsTwoLinesAsTheBytewiseLoop) {
  std::mt19937 random(32);
  for (int round = 0; round < 20000; ++round) {
    std::vector<char> bytes(32);
    for (char& byte : bytes) byte = filler(random);
    for (auto ends = random() % 5; ends > 0; --ends) {
      std::string end = line_End(random);
      std::size_t at = random() % 32;
      bytes[at] = end[0];
      if (end.size() == 2 && at < 31) bytes[at + 1] = end[1];
    }
    std::optional<byte_scan::TwoLines> expected = two_Lines_Bytewise(bytes.data());
    std::string shown(bytes.begin(), bytes.end());
#if defined(ZORVE_SSE2)
    byte_scan::TwoLines sse2;
    bool found = byte_scan::two_Lines_Sse2(bytes.data(), sse2);
    expect_Same(found ? std::optional(sse2) : std::nullopt, expected, "SSE2 on " + shown);
#endif
    with_Each_Vectors([&](Vectors kind) {
      byte_scan::TwoLines lines;
      bool found = byte_scan::two_Lines(bytes.data(), lines);
      if (kind == Vectors::bytewise)
        EXPECT_FALSE(found);
      else
        expect_Same(found ? std::optional(lines) : std::nullopt, expected,
                    std::string(vectors_Name(kind)) + " on " + shown);
    });
    if (::testing::Test::HasFailure()) return;
  }
}

// The input has no CR, as expand_Lf() asks; the output has exactly the room
// it promises to stay within.
TEST(CrLfExpansion, PutsACrBeforeEachLfAsTheBytewiseLoop) {
  std::mt19937 random(13);
  for (int round = 0; round < 5000; ++round) {
    std::size_t size = random() % 2 ? random() % 200 : 32 * (random() % 5) + random() % 3;
    std::string bytes(size, 'a');
    for (char& byte : bytes) byte = random() % 4 == 0 ? '\n' : filler(random);
    if (random() % 8 == 0) bytes.assign(size, '\n');
    std::string expected;
    for (char c : bytes) expected += c == '\n' ? "\r\n" : std::string(1, c);
    with_Each_Vectors([&](Vectors kind) {
      std::vector<char> out(2 * size + expansion_Slack);
      char* end = expand_Lf(bytes, out.data());
      ASSERT_EQ(std::string(out.data(), end), expected) << vectors_Name(kind) << ", " << size;
    });
  }
}

}  // namespace
}  // namespace zorve
