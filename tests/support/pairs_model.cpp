#include "support/pairs_model.h"

#include <cmath>
#include <optional>

#include "conv/dxf/attribute_rules.h"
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

class Model {
 public:
  Model(std::string_view input, const ConvFields& fields)
      : lines_(split_Lines(input)), pairs_(lines_.size() / 2) {
    run_.lines.assign(lines_.begin(), lines_.end());
    dx_ = read_Number(fields.X);
    dy_ = read_Number(fields.Y);
    if (!trim_Blanks(fields.StrH).empty()) height_ = read_Number(fields.StrH);
  }

  ExpectedRun run(const ConvFields& fields) {
    TagMatcher tag(fields.Attname, header_Code_Page());
    for (std::size_t k = 0; k < pairs_ && !run_.error;) {
      if (code(k) != markers::entity_Start || value(k) != markers::attribute) {
        ++k;
        continue;
      }
      // An attribute ends at its first flags pair, before the next entity, or
      // at the end of the pairs.
      std::size_t last = k;
      bool hit = false;
      for (;; ++last) {
        hit = hit || (code(last) == markers::tag && tag.matches(value(last)));
        if (code(last) == markers::flags || last + 1 == pairs_ ||
            code(last + 1) == markers::entity_Start)
          break;
        if (last + 1 - k == AttributeState::most_Pairs) {
          fail(RunError::Kind::entity_Too_Long, 2 * k + 1);
          return run_;
        }
      }
      bool closed = code(last) == markers::flags;
      bool embedded = false;
      bool moved = false;  // counted only when a value changed
      if (hit) {
        for (std::size_t j = k; j <= last; ++j) {
          embedded = embedded || code(j) == markers::embedded_Object;
          if (!embedded) moved = move(j, true) || moved;
        }
      }
      k = last + 1;
      // Behind a matched attribute's flags pair, up to the next entity, only
      // the alignment point moves.
      if (hit && closed && !embedded) {
        for (; k < pairs_ && code(k) != markers::entity_Start; ++k) {
          embedded = embedded || code(k) == markers::embedded_Object;
          if (!embedded) moved = move(k, false) || moved;
        }
      }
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
      number = read_Number(value(k)) + dx_;
    else if (c == markers::alignment_Y || (in_Entity && c == markers::insertion_Y))
      number = read_Number(value(k)) + dy_;
    else if (in_Entity && c == markers::height && height_)
      number = *height_;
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
  double dx_ = 0;
  double dy_ = 0;
  std::optional<double> height_;
  ExpectedRun run_;
};

}  // namespace

ExpectedRun expected_Run(std::string_view input, const ConvFields& fields) {
  if (input.starts_with(markers::binary_Sentinel)) {
    ExpectedRun refused;
    refused.error = {RunError::Kind::binary_Input, {}, 1};
    return refused;
  }
  return Model(input, fields).run(fields);
}

}  // namespace zorve::testing
