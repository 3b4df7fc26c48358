/*
 * Writes DXF drawings for the benchmarks: a header and one block definition with two attribute
 * definitions, then repeated groups of a line, a circle and an insert with two attributes.
 * DrawingText builds the code and value lines in memory with the chosen line ending and numbers
 * handles upward. write_Drawing flushes that text as it grows, while write_Held_Attribute puts a
 * long run of filler pairs before one attribute's tag. A fixed seed gives the same drawing on
 * every run.
 */
#include "bench/drawing_generator.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace zorve::bench {

namespace {

class DrawingText {
 public:
  explicit DrawingText(std::string_view eol) : eol_(eol) {}

  void pair(int code, std::string_view value) {
    char number[8];
    // %3d right-aligns the code in three columns, so 5 becomes "  5". Longer codes such as 1000
    // still fit the buffer.
    std::snprintf(number, sizeof number, "%3d", code);
    text_ += number;
    text_ += eol_;
    text_ += value;
    text_ += eol_;
  }
  void pair(int code, double value) {
    char number[32];
    // %.10g keeps ten significant digits and drops trailing zeros: 120.5 stays 120.5 and 0.0
    // becomes 0.
    std::snprintf(number, sizeof number, "%.10g", value);
    pair(code, std::string_view(number));
  }
  void handle_Pair() {
    char hex[16];
    // Each call takes a new handle, written in hex upward from 0x100: 100, 101, and so on to 10A.
    std::snprintf(hex, sizeof hex, "%X", next_Handle_++);
    pair(5, std::string_view(hex));
  }
  void point(int code, double x, double y) {
    pair(code, x);
    // The Y and Z codes follow X at +10 and +20, so a point at code 10 writes codes 10, 20 and 30,
    // with Z always 0.
    pair(code + 10, y);
    pair(code + 20, 0.0);
  }
  std::string& text() { return text_; }

 private:
  std::string_view eol_;
  std::string text_;
  unsigned next_Handle_ = 0x100;
};

// A title block's attributes; one carries the tag the benchmark moves.
constexpr std::string_view kTags[] = {"TITLE", "DWGNO"};

void entity_Start(DrawingText& d, std::string_view type, std::string_view subclass) {
  d.pair(0, type);
  d.handle_Pair();
  d.pair(330, "1F");
  d.pair(100, "AcDbEntity");
  d.pair(8, "0");
  d.pair(100, subclass);
}

void header(DrawingText& d) {
  d.pair(0, "SECTION");
  d.pair(2, "HEADER");
  d.pair(9, "$ACADVER");
  d.pair(1, "AC1015");
  d.pair(9, "$DWGCODEPAGE");
  d.pair(3, "ANSI_932");
  d.pair(9, "$INSBASE");
  d.point(10, 0, 0);
  d.pair(0, "ENDSEC");
  d.pair(0, "SECTION");
  d.pair(2, "BLOCKS");
  entity_Start(d, "BLOCK", "AcDbBlockBegin");
  d.pair(2, "FRAME");
  d.pair(70, "     2");
  d.point(10, 0, 0);
  for (std::string_view tag : kTags) {
    entity_Start(d, "ATTDEF", "AcDbText");
    d.point(10, 0, 0);
    d.pair(40, 2.5);
    d.pair(1, "");
    d.pair(100, "AcDbAttributeDefinition");
    d.pair(3, tag);
    d.pair(2, tag);
    d.pair(70, "     0");
  }
  entity_Start(d, "ENDBLK", "AcDbBlockEnd");
  d.pair(0, "ENDSEC");
  d.pair(0, "SECTION");
  d.pair(2, "ENTITIES");
}

// A line, a circle, and a title block's insert with its attributes: about
// 130 lines for each attribute of the tag.
void entities(DrawingText& d, std::mt19937& random) {
  std::uniform_real_distribution<double> place(0, 10000);
  double x = place(random), y = place(random);
  entity_Start(d, "LINE", "AcDbLine");
  d.point(10, x, y);
  d.point(11, x + 120.5, y + 33.25);
  entity_Start(d, "CIRCLE", "AcDbCircle");
  d.point(10, x, y);
  d.pair(40, 17.5);
  entity_Start(d, "INSERT", "AcDbBlockReference");
  d.pair(66, "     1");
  d.pair(2, "FRAME");
  d.point(10, x, y);
  for (std::size_t i = 0; i < std::size(kTags); ++i) {
    entity_Start(d, "ATTRIB", "AcDbText");
    d.point(10, x + 10, y + 5.0 * static_cast<double>(i));
    d.pair(40, 2.5);
    d.pair(1, "VALUE-0001");
    d.pair(100, "AcDbAttribute");
    d.pair(2, kTags[i]);
    d.pair(70, "     0");
  }
  d.pair(0, "SEQEND");
  d.handle_Pair();
  d.pair(330, "1F");
  d.pair(100, "AcDbEntity");
  d.pair(8, "0");
}

}  // namespace

void write_Drawing(const std::filesystem::path& path, std::uint64_t bytes, std::string_view eol) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::mt19937 random(2026);
  DrawingText d(eol);
  header(d);
  std::uint64_t written = 0;
  // The loop stops once the flushed bytes plus the buffered text reach the asked size, so the file
  // ends just past it, by the last group and the closing pairs.
  while (written + d.text().size() < bytes) {
    entities(d, random);
    // Flushing past 1 MiB keeps memory bounded even for the 512 MB drawings.
    if (d.text().size() > (1u << 20)) {
      out << d.text();
      written += d.text().size();
      d.text().clear();
    }
  }
  d.pair(0, "ENDSEC");
  d.pair(0, "EOF");
  out << d.text();
}

void write_Held_Attribute(const std::filesystem::path& path, std::uint64_t bytes_Before_Tag,
                          std::string_view eol) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  DrawingText d(eol);
  header(d);
  entity_Start(d, "ATTRIB", "AcDbText");
  d.point(10, 10, 5);
  d.pair(40, 2.5);
  d.pair(100, "AcDbAttribute");
  DrawingText data(eol);
  // One 1000 pair of 50 characters is built once and then appended whole.
  data.pair(1000, std::string(50, 'x'));
  while (d.text().size() < bytes_Before_Tag) d.text() += data.text();
  d.pair(2, kTags[1]);
  d.pair(70, "     0");
  std::mt19937 random(2026);
  // About 64 KiB of ordinary groups follow the held attribute.
  for (std::size_t end = d.text().size() + (64 << 10); d.text().size() < end;) entities(d, random);
  d.pair(0, "ENDSEC");
  d.pair(0, "EOF");
  out << d.text();
}

}  // namespace zorve::bench
