#pragma once

#include <string>

namespace zorve {

// The six field texts of the window exactly as typed, in UTF-8, untrimmed.
struct ConvFields {
  std::string Input;    // input file path
  std::string Oname;    // output file path
  std::string Attname;  // attribute tag to match
  std::string X;        // move distance in X
  std::string Y;        // move distance in Y
  std::string StrH;     // new text height; blank keeps the heights
};

}  // namespace zorve
