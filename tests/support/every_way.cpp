#include "support/every_way.h"

#include <algorithm>
#include <optional>

#include "support/each_vectors.h"

namespace zorve::testing {

namespace {

// Where a drawing is long beside the scan's blocks, a few pairs more around
// it change nothing the scan meets, but for the time taken.
constexpr std::size_t padded_Below = 64 << 10;

// Plain pairs to put around a drawing: past two blocks of the stretch scan,
// their lines ended as the drawing's first line is, where that is a LF or a
// CR LF, so that a stretch runs on into the drawing.
std::string padding(std::string_view input) {
  std::size_t end = input.find_first_of("\r\n");
  std::string_view eol = end != std::string_view::npos && input[end] == '\n' ? "\n" : "\r\n";
  std::string pairs;
  while (pairs.size() < 2 * 64 + 20)
    pairs += "999" + std::string(eol) + "comment" + std::string(eol);
  return pairs;
}

// Whether the input ends with a line end that closes the value line of a
// pair, so that more pairs may follow it.
bool ends_With_Whole_Pair(std::string_view input) {
  std::size_t lines = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '\r' && i + 1 < input.size() && input[i + 1] == '\n') ++i;
    if (input[i] == '\r' || input[i] == '\n') ++lines;
  }
  return !input.empty() && (input.back() == '\n' || input.back() == '\r') && lines % 2 == 0;
}

std::string shown(std::string_view bytes) {
  std::string text;
  for (char c : bytes.substr(0, 40)) {
    if (c == '\r')
      text += "\\r";
    else if (c == '\n')
      text += "\\n";
    else
      text += c;
  }
  return "\"" + text + (bytes.size() > 40 ? "\"..." : "\"");
}

// How the run differs from the one it must equal, if it does.
std::optional<std::string> difference(const PairsRun& run, const PairsRun& expected) {
  const PairsResult& got = run.result;
  const PairsResult& want = expected.result;
  if (got.error.kind != want.error.kind || got.error.line != want.error.line)
    return "error " + std::to_string(static_cast<int>(got.error.kind)) + " at line " +
           std::to_string(got.error.line) + ", not " +
           std::to_string(static_cast<int>(want.error.kind)) + " at line " +
           std::to_string(want.error.line);
  if (got.attributes_Moved != want.attributes_Moved)
    return std::to_string(got.attributes_Moved) + " attributes moved, not " +
           std::to_string(want.attributes_Moved);
  if (got.lines_Read != want.lines_Read)
    return std::to_string(got.lines_Read) + " lines read, not " + std::to_string(want.lines_Read);
  if (got.tags.size() != want.tags.size())
    return std::to_string(got.tags.size()) + " tags, not " + std::to_string(want.tags.size());
  for (std::size_t i = 0; i < got.tags.size(); ++i)
    if (got.tags[i].tag != want.tags[i].tag || got.tags[i].count != want.tags[i].count)
      return "tag " + shown(got.tags[i].tag) + " " + std::to_string(got.tags[i].count) +
             " times, not " + shown(want.tags[i].tag) + " " + std::to_string(want.tags[i].count);
  if (run.output != expected.output) {
    auto [at, _] = std::mismatch(run.output.begin(), run.output.end(), expected.output.begin(),
                                 expected.output.end());
    std::size_t from = static_cast<std::size_t>(at - run.output.begin());
    return "output of " + std::to_string(run.output.size()) + " bytes, not " +
           std::to_string(expected.output.size()) + "; from byte " + std::to_string(from) + " " +
           shown(std::string_view(run.output).substr(from)) + ", not " +
           shown(std::string_view(expected.output).substr(from));
  }
  return std::nullopt;
}

// Every way on one drawing against its run pair by pair, without vectors,
// in one read; the first disagreement, if any.
std::string disagreement(std::string_view input, const Edit& edit,
                         std::span<const std::size_t> read_Sizes, PairsRun& baseline,
                         const char* form, std::string_view drawing) {
  std::string found;
  with_Each_Vectors([&](Vectors kind) {
    // The narrowest kind comes first.
    if (kind == Vectors::bytewise) baseline = convert_Pairs(input, edit, Stretches::off);
    for (Stretches stretches : {Stretches::off, Stretches::on})
      for (std::size_t piece : read_Sizes) {
        if (!found.empty()) return;
        std::optional<std::string> differs =
            difference(convert_Pairs(input, edit, stretches, piece), baseline);
        if (differs)
          found = std::string(stretches == Stretches::on ? "in stretches" : "pair by pair") + ", " +
                  vectors_Name(kind) + ", reads of " + std::to_string(piece) + ", " + form + ": " +
                  *differs + "; drawing " + shown(drawing);
      }
  });
  return found;
}

}  // namespace

EveryWay convert_Every_Way(std::string_view input, const Edit& edit,
                           std::span<const std::size_t> read_Sizes) {
  EveryWay every;
  every.disagreement = disagreement(input, edit, read_Sizes, every.run, "as given", input);
  if (every.disagreement.empty() && input.size() < padded_Below) {
    std::string pad = padding(input);
    std::string padded = pad + std::string(input);
    if (ends_With_Whole_Pair(input)) padded += pad;
    PairsRun padded_Baseline;
    every.disagreement = disagreement(padded, edit, read_Sizes, padded_Baseline, "padded", input);
  }
  return every;
}

}  // namespace zorve::testing
