#pragma once

#include <cstdint>
#include <optional>

#include "conv/dxf/attribute_rules.h"
#include "conv/dxf/edit.h"
#include "conv/dxf/pair_cursor.h"
#include "conv/io/line_writer.h"
#include "conv/numeric_text.h"
#include "conv/run_error.h"

namespace zorve {

// Writes an attribute's pairs as they go out: from its opening pair, at the
// cursor, up to the next entity or the input's end, a matched attribute's
// values changed as AttributeMoves says and the rest as read, but for the
// line ends, which become CR LF. The cursor holds no more than a block of
// it at a time and stands at the next entity afterwards. The pairs are found
// 64 bytes at a time by where their line ends stand, with the vectors
// conv/io/vectors.h chooses, and one by one where they are not so found: at
// the edge of the bytes read, a line end unlike the others, a long line.
class AttributeRewrite {
 public:
  explicit AttributeRewrite(const Edit& edit);

  struct Written {
    bool rewritten = false;  // a value was changed
    RunError error;          // a changed value beyond a double's range, or too long to read
  };
  Written write(PairCursor& in, LineWriter& out, bool matched) const;

 private:
  // The value line `value` moved as `move`, Move::x or Move::y, says.
  double moved(Move move, std::string_view value) const;

  class Run;  // one attribute's writing

  const Edit& edit_;
  std::optional<NumberText> height_;  // spelled once: every matched attribute takes it alike
};

}  // namespace zorve
