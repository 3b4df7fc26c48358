// Whole conversions of random drawings against a plain model of the rules:
// lines split one by one, pairs walked one by one. The conversion itself
// passes most of a drawing in stretches it never splits into lines; the two
// must agree byte for byte, whatever the line ends and wherever the read
// buffer's edges fall.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "conv/numeric_text.h"
#include "support/conversion.h"

namespace zorve {
namespace {

std::vector<std::string> split_Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

// The output the rules give for an input, or nothing where the run stops.
std::optional<std::string> model(std::string_view input, const std::string& tag, double dx,
                                 double dy, std::optional<double> height) {
  std::vector<std::string> lines = split_Lines(input);
  std::string out;
  auto put = [&](const std::string& line) { out += line + "\r\n"; };
  auto moved = [&](const std::string& code, const std::string& value) -> std::string {
    if (code == " 10" || code == " 11") return std::string(NumberText(read_Number(value) + dx).view());
    if (code == " 20" || code == " 21") return std::string(NumberText(read_Number(value) + dy).view());
    if (code == " 40" && height) return std::string(NumberText(*height).view());
    return value;
  };
  std::size_t i = 0;
  while (i + 1 < lines.size()) {
    if (lines[i] != "  0" || lines[i + 1] != "ATTRIB") {
      put(lines[i]);
      put(lines[i + 1]);
      i += 2;
      continue;
    }
    std::size_t end = i;  // one past the attribute's last pair
    bool closed = false;
    do {
      closed = lines[end] == " 70";
      end += 2;
    } while (!closed && end + 1 < lines.size() && lines[end] != "  0");
    if (!closed && end + 1 == lines.size() && lines[end] != "  0") end = lines.size();
    if ((std::min(end, lines.size()) - i) / 2 > 128) return std::nullopt;
    bool hit = false;
    for (std::size_t k = i; k + 1 < end && k + 1 < lines.size(); k += 2)
      hit = hit || (lines[k] == "  2" && lines[k + 1] == tag);
    bool embedded = false;
    for (std::size_t k = i; k < end && k < lines.size(); k += 2) {
      put(lines[k]);
      if (k + 1 >= lines.size()) break;
      embedded = embedded || lines[k] == "101";
      put(hit && !embedded ? moved(lines[k], lines[k + 1]) : lines[k + 1]);
    }
    i = end;
    if (!hit || !closed || embedded) continue;
    for (; i + 1 < lines.size() && lines[i] != "  0"; i += 2) {
      embedded = embedded || lines[i] == "101";
      bool point = lines[i] == " 11" || lines[i] == " 21";
      put(lines[i]);
      put(point && !embedded ? moved(lines[i], lines[i + 1]) : lines[i + 1]);
    }
  }
  if (i < lines.size()) put(lines[i]);
  return out;
}

// Drawings made of the pieces that matter: attributes of the tag and of
// others, with and without flags pairs, alignment points before and after
// them, embedded objects, other entities, and a header now and then.
std::string random_Drawing(std::mt19937& random, std::size_t pairs) {
  const char* codes[] = {"  5", "  8", "100", " 10", " 20", " 30", " 40", " 11", " 21", "  1",
                         " 72", " 73", "101", "330", "  2", " 70"};
  const char* values[] = {"0", "12.5", "-3", "AcDbText", "ATTRIB", "T", "U", "     0", "  0", "A"};
  const char* eols[] = {"\r\n", "\r\n", "\r\n", "\n", "\n", "\r"};
  std::string eol = eols[random() % 6];
  bool mixed = random() % 8 == 0;
  std::vector<std::string> lines;
  if (random() % 2 == 0)
    lines = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015", "  0", "ENDSEC",
             "  0", "SECTION", "  2", "ENTITIES"};
  while (lines.size() / 2 < pairs) {
    switch (random() % 6) {
      case 0:
      case 1: {
        lines.insert(lines.end(), {"  0", "ATTRIB"});
        int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
          lines.emplace_back(codes[random() % std::size(codes)]);
          lines.emplace_back(values[random() % std::size(values)]);
        }
        // Near the most pairs an attribute may have.
        if (random() % 40 == 0)
          for (int k = 124 + static_cast<int>(random() % 6); k > 0; --k)
            lines.insert(lines.end(), {"999", "comment"});
        if (random() % 3 != 0) lines.insert(lines.end(), {" 70", random() % 2 ? "0" : "     1"});
        break;
      }
      case 2:
        lines.insert(lines.end(), {"  0", "LINE", " 10", "1.5", " 20", "2.5", " 11", "3", " 21", "4"});
        break;
      default:
        lines.emplace_back(random() % 10 == 0 ? "  0" : codes[random() % std::size(codes)]);
        lines.emplace_back(values[random() % std::size(values)]);
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + (mixed ? eols[random() % 6] : eol);
  // Now and then the last line has no end, or the last pair no value.
  if (random() % 4 == 0) text.resize(text.size() - eol.size());
  if (random() % 6 == 0) text += "  0";
  return text;
}

TEST(ReferenceModel, RandomDrawingsConvertAsTheRulesSay) {
  std::mt19937 random(2026);
  for (int round = 0; round < 300; ++round) {
    // Mostly small drawings; some cross the read buffer's edges many times.
    std::size_t pairs = round % 50 == 0 ? 150000 : 20 + random() % 400;
    std::string input = random_Drawing(random, pairs);
    const char* tag = random() % 2 ? "T" : "U";
    const char* height = random() % 2 ? "2.5" : "";
    auto run = testing::convert(input, tag, "10", "-0.5", height);
    std::optional<double> h = *height ? std::optional<double>(2.5) : std::nullopt;
    std::optional<std::string> expected = model(input, tag, 10, -0.5, h);
    if (!expected) {
      EXPECT_EQ(run.result.outcome, ConvResult::Outcome::run_Failed) << "round " << round;
      continue;
    }
    ASSERT_EQ(run.result.outcome, ConvResult::Outcome::converted) << "round " << round;
    ASSERT_TRUE(run.output == *expected) << "round " << round << ", " << input.size() << " bytes";
  }
}

}  // namespace
}  // namespace zorve
