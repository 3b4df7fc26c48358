// Attributes and lines larger than the input's window: what may pass as it
// is read does, whatever its size, and only what stands before an
// attribute's tag is held. The drawings are made and checked as they are
// read and written, never whole in memory, so that a run that held them
// would stop with attribute_Too_Large instead of passing.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conv/dxf/conv_pairs.h"
#include "conv/dxf/pair_cursor.h"
#include "conv/io/byte_sink.h"
#include "conv/io/byte_source.h"
#include "conv/io/line_writer.h"
#include "conv/io/read_window.h"
#include "support/conversion.h"

namespace zorve {
namespace {

using testing::dxf;

// A text some times over.
struct Part {
  std::string text;
  std::uint64_t times = 1;
};
using Parts = std::vector<Part>;

// Walks through parts a byte range at a time.
class PartsReader {
 public:
  explicit PartsReader(const Parts& parts) : parts_(parts) {}

  // Up to `size` next bytes, at most to the end of the current text.
  std::string_view next(std::size_t size) {
    while (part_ < parts_.size() && (time_ == parts_[part_].times || parts_[part_].text.empty())) {
      ++part_;
      time_ = 0;
    }
    if (part_ == parts_.size()) return {};
    std::string_view text = parts_[part_].text;
    std::string_view bytes = text.substr(offset_, std::min(size, text.size() - offset_));
    offset_ += bytes.size();
    if (offset_ == text.size()) {
      offset_ = 0;
      ++time_;
    }
    return bytes;
  }

 private:
  const Parts& parts_;
  std::size_t part_ = 0;
  std::uint64_t time_ = 0;
  std::size_t offset_ = 0;
};

class PartsSource final : public ByteSource {
 public:
  explicit PartsSource(const Parts& parts) : reader_(parts) {}
  Transfer read_Some(char* into, std::size_t size) override {
    std::string_view bytes = reader_.next(size);
    bytes.copy(into, bytes.size());
    return {bytes.size(), {}};
  }

 private:
  PartsReader reader_;
};

// Compares what is written with the parts expected, as it comes.
class PartsCheck final : public ByteSink {
 public:
  explicit PartsCheck(const Parts& expected) : expected_(expected) {}

  FileError write(std::string_view first, std::string_view second) override {
    compare(first);
    compare(second);
    return {};
  }

  bool equal() { return !differs_ && expected_.next(1).empty(); }

 private:
  void compare(std::string_view bytes) {
    while (!bytes.empty() && !differs_) {
      std::string_view want = expected_.next(bytes.size());
      differs_ = want.empty() || bytes.substr(0, want.size()) != want;
      bytes.remove_prefix(want.size());
    }
  }

  PartsReader expected_;
  bool differs_ = false;
};

struct Converted {
  PairsResult result;
  bool equal = false;
};

Converted convert(const Parts& input, const Parts& expected, const Edit& edit,
                  Stretches stretches) {
  PartsSource source(input);
  PartsCheck check(expected);
  PairCursor cursor(source, ReadWindow::Reading::here);
  LineWriter writer(check);
  Converted run;
  run.result = conv_Pairs(cursor, writer, edit, stretches);
  run.equal = check.equal();
  return run;
}

constexpr std::uint64_t megabytes = 1 << 20;

// So many bytes of extended data pairs, in lines of 50 characters.
Part extended_Data(std::uint64_t bytes) {
  std::string pair = dxf({"1000", std::string(50, 'x')});
  return {pair, bytes / pair.size()};
}

// One line of so many bytes, its end included.
Parts long_Line(std::uint64_t bytes, char filler = 'y') {
  return {{std::string(megabytes, filler), bytes / megabytes - 1},
          {std::string(megabytes - 2, filler) + "\r\n"}};
}

Parts joined(std::initializer_list<Parts> lists) {
  Parts parts;
  for (const Parts& list : lists) parts.insert(parts.end(), list.begin(), list.end());
  return parts;
}

const Part before = {dxf({"  0", "SECTION", "  2", "ENTITIES"})};
const Part after = {dxf({"  0", "ENDSEC", "  0", "EOF"})};

// Its numbers spelled as the conversion spells them: only a move changes them.
Part opening(std::string_view x) {
  return {dxf({"  0", "ATTRIB", "  8", "0", " 10", x, " 20", "2", " 40", "2.5"})};
}

TEST(LongContent, AnAttributeOfAnySizeAfterItsTagPassesAsItIsRead) {
  const Part tail = {dxf({" 70", "     0"})};
  struct Case {
    const char* name;
    std::string tag;
    std::string x_Written;
  } cases[] = {{"matched", "TAG", "2"}, {"not matched", "OTHER", "1"}};
  for (const Case& c : cases)
    for (Stretches stretches : {Stretches::on, Stretches::off}) {
      const Part tag = {dxf({"  2", c.tag})};
      Parts input{before, opening("1"), tag, extended_Data(100 * megabytes), tail, after};
      Parts expected{before, opening(c.x_Written), tag, extended_Data(100 * megabytes), tail,
                     after};
      Converted run = convert(input, expected, {"TAG", 1, 0, {}}, stretches);
      EXPECT_FALSE(run.result.error) << c.name << ", line " << run.result.error.line;
      EXPECT_TRUE(run.equal) << c.name;
    }
}

TEST(LongContent, ALongLineThatPassesUnchangedIsNeverRefused) {
  const Part tagged = {dxf({"  2", "TAG", " 70", "     0"})};
  Parts outside = joined({{before, {"999\r\n"}}, long_Line(70 * megabytes), {after}});
  Parts code_Line = joined({{before}, long_Line(70 * megabytes, '9'), {{"c\r\n"}, after}});
  Parts entity_Name = joined({{before, {"  0\r\n"}}, long_Line(70 * megabytes), {after}});
  auto behind_Tag = [&](std::string_view x) {
    return joined({{before, opening(x), tagged, {"  1\r\n"}}, long_Line(70 * megabytes), {after}});
  };
  auto before_Tag = [&](std::string_view x) {
    return joined({{before, opening(x), {"  1\r\n"}}, long_Line(20 * megabytes), {tagged, after}});
  };
  struct Case {
    const char* name;
    Parts input;
    Parts expected;
  } cases[] = {
      {"a value outside any attribute", outside, outside},
      {"a code line", code_Line, code_Line},
      {"the value of an entity start", entity_Name, entity_Name},
      {"a value after a matched attribute's tag", behind_Tag("1"), behind_Tag("2")},
      {"a value before the tag, held", before_Tag("1"), before_Tag("2")},
  };
  for (const Case& c : cases)
    for (Stretches stretches : {Stretches::on, Stretches::off}) {
      Converted run = convert(c.input, c.expected, {"TAG", 1, 0, {}}, stretches);
      EXPECT_FALSE(run.result.error) << c.name << ", line " << run.result.error.line;
      EXPECT_TRUE(run.equal) << c.name;
    }
}

TEST(LongContent, AValueThatChangesOrWhatIsHeldHasALimit) {
  Parts long_X = joined({{before, {dxf({"  0", "ATTRIB", "  2", "TAG", " 10"})}},
                         long_Line(20 * megabytes, '1'),
                         {after}});
  Converted run = convert(long_X, long_X, {"TAG", 1, 0, {}}, Stretches::on);
  EXPECT_EQ(run.result.error.kind, RunError::Kind::line_Too_Long);
  EXPECT_EQ(run.result.error.line, 10u);
  EXPECT_EQ(run_Error_Message(run.result.error, "in.dxf", "out.dxf"),
            "1行が長すぎるため変換できません。\nin.dxf\n10行目（変更する値の行は16MBまで）");

  // Held before the tag, the long value lies among the bytes read whole.
  Parts held_X =
      joined({{before, {dxf({"  0", "ATTRIB"}) + " 11\r\n"}},
              long_Line(20 * megabytes, '1'),
              {{dxf({"  1", std::string(100, 'v'), "  2", "TAG", " 70", "     0"})}, after}});
  for (Stretches stretches : {Stretches::on, Stretches::off}) {
    run = convert(held_X, held_X, {"TAG", 1, 0, {}}, stretches);
    EXPECT_EQ(run.result.error.kind, RunError::Kind::line_Too_Long);
    EXPECT_EQ(run.result.error.line, 8u);
  }

  Parts held = {before,
                opening("1.0"),
                extended_Data(70 * megabytes),
                {dxf({"  2", "TAG", " 70", "     0"})},
                after};
  run = convert(held, held, {"TAG", 1, 0, {}}, Stretches::on);
  EXPECT_EQ(run.result.error.kind, RunError::Kind::attribute_Too_Large);
  EXPECT_EQ(run.result.error.line, 5u);
  EXPECT_EQ(run_Error_Message(run.result.error, "in.dxf", "out.dxf"),
            "属性が大きすぎるため変換できません。\nin.dxf\n"
            "5行目から始まる属性（属性名より前は64MBまで）");
}

}  // namespace
}  // namespace zorve
