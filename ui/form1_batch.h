#pragma once

// Several drawings converted by one click: the batch that the window's boxes
// ask for, tested before any file is written, and the one message that the
// window shows once it is over.

#include <string>
#include <variant>
#include <vector>

#include "batch/batch.h"
#include "batch/file_report.h"
#include "conv/conv_request.h"

namespace zorve::form1 {

// A batch refused before any file is written: what the window says, and the
// field to correct.
struct BatchRefusal {
  std::string message;
  ConvResult::Field field;
};

// The inputs, each into the folder that the output box names, with the
// other four boxes' texts (`shared`), tested in the order of a single run's
// field tests: an input's name, the folder's name, neither of blanks alone,
// the folder itself and each output (none its own input or another input,
// no two the same), then the numbers.
std::variant<batch::Batch, BatchRefusal> window_Batch(std::vector<std::string> inputs,
                                                      std::string folder, const ConvFields& shared);

// The message at a batch's end, its reports in the order of its inputs: how
// many drawings were converted and how many not; then, each under its
// heading, the drawings in which no attribute carried the tag with the tags
// they carry, those whose attributes that carried it had nothing to move,
// and those that were not converted with the reason. Each list is cut after
// fifteen drawings, with how many more.
std::string batch_Message(const batch::Batch& batch, const std::vector<batch::FileReport>& reports);

}  // namespace zorve::form1
