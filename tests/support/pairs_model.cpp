#include "support/pairs_model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "conv/dxf/drawing_encoding.h"
#include "conv/dxf/markers.h"
#include "conv/dxf/tag_matcher.h"
#include "conv/numeric_text.h"

namespace zorve::testing {

namespace {

// Lines end at CR LF, CR or LF; the last one may end at the end of the input.
std::vector<std::string_view> split_Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.push_back(bytes.substr(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

// An integer, with blanks or tabs around it.
bool is_Integer(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
  line.remove_suffix(line.size() - (line.find_last_not_of(" \t") + 1));
  if (line.starts_with('+') || line.starts_with('-')) line.remove_prefix(1);
  return !line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos;
}

class Model {
 public:
  Model(std::string_view input, const Edit& edit)
      : lines_(split_Lines(input)), pairs_(lines_.size() / 2), edit_(edit) {
    run_.lines.assign(lines_.begin(), lines_.end());
  }

  ExpectedRun run() {
    TagMatcher tag(edit_.tag, header_Code_Page());
    for (std::size_t k = 0; k < pairs_ && !run_.error;) {
      if (code(k) != markers::entity_Start || value(k) != markers::attribute) {
        ++k;
        continue;
      }
      // An attribute's tag is its first tag pair, unless its flags pair or
      // the next entity comes first.
      bool hit = false;
      for (std::size_t j = k + 1; j < pairs_ && code(j) != markers::entity_Start; ++j) {
        if (code(j) == markers::flags) break;
        if (code(j) == markers::tag) {
          hit = tag.matches(value(j));
          break;
        }
      }
      // A matched attribute's values move up to the next entity: the points
      // and the height before its flags pair, only the alignment point
      // behind it, none from its embedded text object on.
      bool behind_Flags = false;
      bool embedded = false;
      bool moved = false;  // counted only when a value changed
      std::size_t j = k;
      do {
        if (hit) {
          embedded = embedded || code(j) == markers::embedded_Object;
          if (!embedded) moved = move(j, !behind_Flags) || moved;
          behind_Flags = behind_Flags || code(j) == markers::flags;
        }
        ++j;
      } while (j < pairs_ && code(j) != markers::entity_Start);
      k = j;
      if (moved) ++run_.attributes_Moved;
    }
    return run_;
  }

 private:
  std::string_view code(std::size_t k) const { return lines_[2 * k]; }
  std::string_view value(std::size_t k) const { return lines_[2 * k + 1]; }

  // The encoding as the header gives it: its pairs up to the first attribute.
  int header_Code_Page() const {
    DrawingEncoding encoding;
    for (std::size_t k = 0; k < pairs_; ++k) {
      if (!encoding.observe({code(k), value(k)})) break;
      if (code(k) == markers::entity_Start && value(k) == markers::attribute) break;
    }
    return encoding.code_Page();
  }

  // Rewrites the value line of pair k when its code moves (or, in the
  // entity itself, takes the height); true when it did.
  bool move(std::size_t k, bool in_Entity) {
    std::string_view c = code(k);
    std::optional<double> number;
    if (c == markers::alignment_X || (in_Entity && c == markers::insertion_X))
      number = read_Number(value(k)) + edit_.dx;
    else if (c == markers::alignment_Y || (in_Entity && c == markers::insertion_Y))
      number = read_Number(value(k)) + edit_.dy;
    else if (in_Entity && c == markers::height && edit_.height)
      number = *edit_.height;
    if (!number || run_.error) return false;
    if (!std::isfinite(*number)) {
      fail(RunError::Kind::not_Finite, 2 * k + 2);
      return false;
    }
    run_.lines[2 * k + 1] = NumberText(*number).view();
    return true;
  }

  void fail(RunError::Kind kind, std::uint64_t line) { run_.error = {kind, {}, line}; }

  std::vector<std::string_view> lines_;
  std::size_t pairs_;
  const Edit& edit_;
  ExpectedRun run_;
};

}  // namespace

ExpectedRun expected_Run(std::string_view input, const Edit& edit) {
  ExpectedRun refused;
  if (input.starts_with(markers::binary_Sentinel)) {
    refused.error = {RunError::Kind::binary_Input, {}, 1};
    return refused;
  }
  // A DWG file: "AC" and its version's four digits ("AC1032", "AC1.50").
  std::string_view version = input.substr(0, 6);
  if (version.size() == 6 && version.starts_with("AC") &&
      std::all_of(version.begin() + 2, version.end(),
                  [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
    refused.error = {RunError::Kind::dwg_Input, {}, 1};
    return refused;
  }
  // Any other file is a drawing when its first line, after a UTF-8 byte
  // order mark, is an integer: its first group code.
  std::string_view text = input.substr(input.starts_with(markers::utf8_Byte_Order_Mark) ? 3 : 0);
  if (!text.empty() && !is_Integer(split_Lines(text)[0])) {
    refused.error = {RunError::Kind::not_Dxf_Input, {}, 1};
    return refused;
  }
  return Model(input, edit).run();
}

}  // namespace zorve::testing
