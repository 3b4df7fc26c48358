#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "conv/dxf/edit.h"
#include "support/memory_conversion.h"

namespace zorve::testing {

// Where each conversion costs many times what it costs natively, the tests
// that convert a drawing thousands of ways, or compare millions of values,
// take fewer of them: under the sanitizers, and for Windows under Wine, a
// conversion's buffers are mapped, cleared and unmapped each time, and every
// step is slower. Natively every way runs.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(_WIN32)
inline constexpr bool few_Ways = true;
#else
inline constexpr bool few_Ways = false;
#endif

// Sizes of the reads that deliver a drawing: all that is asked for, a byte,
// a few (a CR LF or a code line across two reads), and more than a block of
// the stretch scan.
inline constexpr std::size_t default_Read_Sizes[] = {0, 1, 3, 100};

// conv_Pairs on a drawing every way it can go: pair by pair and in
// stretches, each with every kind of vectors the machine has (the
// pair-by-pair reading finds its line ends with them too), in reads of each
// size given; and all of that again with the drawing between plain pairs
// that carry it past the two blocks of 64 bytes a stretch scan needs, after
// it only where it ends with a whole pair, where the drawing is short. Each way must give the
// output and the result that the drawing gives pair by pair, without vectors, in one read: that
// run, and the first way that did not, with how it differs.
struct EveryWay {
  PairsRun run;
  std::string disagreement;  // empty when all agree
};
EveryWay convert_Every_Way(std::string_view input, const Edit& edit,
                           std::span<const std::size_t> read_Sizes = default_Read_Sizes);

}  // namespace zorve::testing
