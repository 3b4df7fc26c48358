#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conv/conv_request.h"

namespace zorve::batch {

// What became of one file of a batch.
struct FileReport {
  ConvResult::Outcome outcome = ConvResult::Outcome::converted;
  std::uint64_t attributes_Moved = 0;
  // When it moved none: as ConvResult tells.
  std::uint64_t attributes_Matched = 0;
  std::vector<TagCount> tags = {};
  std::string output;  // its output's name
  // What it said, in order: why it was refused or failed, or that no
  // attribute carried the tag.
  std::vector<std::string> messages;
};

}  // namespace zorve::batch
