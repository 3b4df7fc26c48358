#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conv/conv_fields.h"
#include "conv/dxf/tag_census.h"
#include "conv/io/output_landing.h"
#include "conv/run_error.h"

namespace zorve {

// What the caller lends a request: a modal message (OK only, no icon, title
// "ZORVE", returns when closed) and the enabled state of its start button;
// optionally, news of how far a run has read its input, once a block, and,
// for a caller that runs several at once, how many processors a run may use
// (0: all the process may) and the landing that watches each output take
// its name; and word that the fields passed their tests and the files are
// to be opened, which may wait (a FIFO that no program writes yet).
struct ConvServices {
  std::function<void(std::string_view message)> show_Message;
  std::function<void(bool enabled)> enable_Start;
  std::function<void(std::uint64_t bytes_Read, std::uint64_t input_Size)> show_Progress = {};
  std::size_t processors = 0;
  OutputLanding* landing = nullptr;
  std::function<void()> opening_Files = {};
};

struct ConvResult {
  enum class Outcome {
    converted,       // the output is complete and in place
    field_Rejected,  // a field test failed; nothing was opened
    run_Failed,      // a file could not be used or the run stopped
  };
  // A rejected request's field to correct: the one whose test failed, the
  // output's name when both names are one file's.
  enum class Field { none, Input, Oname, X, Y, StrH };
  Outcome outcome = Outcome::converted;
  std::uint64_t attributes_Moved = 0;
  RunError error;  // what stopped a failed run
  Field rejected_Field = Field::none;
  // A run that moved none: how many attributes carried the tag, and, when
  // none did, the tags the drawing's attributes carry.
  std::uint64_t attributes_Matched = 0;
  std::vector<TagCount> tags = {};
};

// The first of conv_Start's field tests that the fields fail: its message
// and the field to correct; nothing when they pass them all.
struct FieldFailure {
  std::string_view message;
  ConvResult::Field field;
};
std::optional<FieldFailure> failed_Field(const ConvFields& fields);

// True for a name of blanks alone, which passes the field tests but names
// no file the user meant: Windows drops the blanks that end a name and
// would open the folder, other systems a file of blanks. A run refuses it
// with a message of its own, the same on every system.
bool blank_Name(std::string_view name);

// The lines that name a drawing's tags, as a run that moved no attribute
// lists them: one a tag, the most frequent first, the rest counted after a
// few.
std::vector<std::string> tag_Lines(const std::vector<TagCount>& tags);

// Tests the fields in their fixed order and shows the first failing test's
// message; otherwise converts Input into Oname with the start button disabled.
// A failed run shows one message naming the file and the reason, leaves an
// existing output as it was and enables the button again. A run that moved
// no attribute writes its output and then says so, naming the tags the
// drawing's attributes carry, or how many carried the tag with nothing to
// change. A run that runs out of memory fails with a
// message. Throws only what a
// service throws, and then only once the button is enabled again and the
// files are closed.
ConvResult conv_Start(const ConvFields& fields, const ConvServices& services);

struct TagList {
  std::vector<TagCount> tags;
  RunError error;  // what stopped the reading
};

// The tags that the ATTRIB entities of the drawing `input` (a UTF-8 path)
// carry, with how many carry each, the most frequent first.
TagList list_Tags(std::string_view input);

}  // namespace zorve
