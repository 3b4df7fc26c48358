#pragma once

#include <cstdint>
#include <vector>

#include "conv/dxf/edit.h"
#include "conv/dxf/tag_census.h"
#include "conv/run_error.h"

namespace zorve {

class LineWriter;
class PairCursor;

struct PairsResult {
  std::uint64_t attributes_Matched = 0;  // attribute entities whose tag matched
  std::uint64_t attributes_Moved = 0;    // of those, the ones with a value rewritten
  std::uint64_t lines_Read = 0;
  RunError error;
  std::vector<TagCount> tags;  // when none moved: the tags the drawing's attributes carry
};

// Whether whole stretches of unchanged pairs pass without being read pair by
// pair. Only tests turn them off, to show that both ways write the same.
enum class Stretches { on, off };

// Copies the whole input to the output pair by pair and, in every ATTRIB
// entity whose tag is the edit's, moves the insertion and alignment points
// by the edit's distances and gives it the edit's height, if one is given.
// One pass; holds what stands of one attribute before its tag, at most
// ReadWindow::most_Kept bytes, and passes all else as it is read, lines
// longer than PairCursor::max_Line_Length too, but for a value that
// changes; allocates nothing per line once its buffers are warm, but for
// each new tag while no attribute has moved. Flushes the output; stops at
// the first error.
PairsResult conv_Pairs(PairCursor& in, LineWriter& out, const Edit& edit,
                       Stretches stretches = Stretches::on);

// The tags of the drawing's attributes, as conv_Pairs reads them, with how
// many carry each (`tags`): conv_Pairs's own reading, with no tag to match
// and nothing written.
PairsResult count_Tags(PairCursor& in, Stretches stretches = Stretches::on);

}  // namespace zorve
