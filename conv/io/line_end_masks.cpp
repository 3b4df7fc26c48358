#include "conv/io/line_end_masks.h"

namespace zorve {

LineEndMasks line_End_Masks_Bytewise(const char* bytes) {
  LineEndMasks masks;
  for (unsigned i = 0; i < 64; ++i) {
    masks.lf |= std::uint64_t{bytes[i] == '\n'} << i;
    masks.cr |= std::uint64_t{bytes[i] == '\r'} << i;
  }
  return masks;
}

}  // namespace zorve
