#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "conv/conv_request.h"
#include "support/memory_conversion.h"
#include "support/temp_dir.h"

namespace zorve::testing {

// Services that record what a request did with them.
struct RecordedServices {
  std::vector<std::string> messages;
  std::vector<bool> start_States;  // every enable_Start call, in order

  ConvServices services();
};

// The pairs given as code/value lines, each ending with `eol`.
std::string dxf(std::initializer_list<std::string_view> lines, std::string_view eol = "\r\n");

// A drawing with one attribute of the tag "T", its X at 1; and as a
// conversion of it that moves X by 2 writes it.
extern const std::string kDrawing;
extern const std::string kMoved;

// Runs a whole request on `input` with the given tag, distances and height,
// through real files in a temporary folder.
struct Conversion {
  std::string output;  // empty when no output file was written
  ConvResult result;
  RecordedServices recorded;
};
Conversion convert(std::string_view input, std::string_view tag, std::string_view x = "0",
                   std::string_view y = "0", std::string_view height = "");

}  // namespace zorve::testing
