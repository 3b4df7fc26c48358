#pragma once

#include "conv/dxf/group_pair.h"

namespace zorve {

// Windows' number for UTF-8, used where a code page number is expected.
inline constexpr int utf8_Code_Page = 65001;

// Learns in which encoding a drawing's text is written from its first pairs:
// a UTF-8 byte order mark, or the header's $ACADVER (AC1021, R2007, and later
// are UTF-8) and $DWGCODEPAGE (ANSI_932, dos932: code page 932). Without a
// header, or with a code page it does not know, the drawing counts as cp932.
class DrawingEncoding {
 public:
  // Takes the pairs in order from the first; false once the header is over
  // (or another section begins) and later pairs can change nothing.
  bool observe(const GroupPair& pair);

  int code_Page() const;

 private:
  enum class Awaiting { nothing, version, code_Page, section_Name };

  bool first_ = true;
  bool utf8_ = false;
  int code_Page_ = 932;
  Awaiting awaiting_ = Awaiting::nothing;
};

}  // namespace zorve
