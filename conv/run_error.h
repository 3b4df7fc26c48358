#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conv/io/file_error.h"

namespace zorve {

// What stopped a run, where, and why a file call failed.
struct RunError {
  enum class Kind {
    none,
    blank_Input_Name,  // the input's name is blanks alone
    open_Input,
    read_Input,
    blank_Output_Name,  // the output's name is blanks alone
    create_Output,
    write_Output,
    binary_Input,         // the input is a binary DXF file
    dwg_Input,            // the input is a drawing in the binary DWG format
    not_Dxf_Input,        // the input's first line is no group code: it is no DXF file
    attribute_Too_Large,  // what stands before an attribute's tag is more than the window keeps
    line_Too_Long,        // a value to change is longer than PairCursor::max_Line_Length
    not_Finite,           // a rewritten value would lie beyond a double's range
    out_Of_Memory,        // the run's buffers could not be had
    code_Page_Table,      // the system could not load a code page's table (out of files)
    output_Taken,         // another output of the same batch was put in place as this file
  };

  Kind kind = Kind::none;
  FileError file;          // for the file kinds
  std::uint64_t line = 0;  // for the kinds found in the input's content

  explicit operator bool() const { return kind != Kind::none; }
};

// The message the user sees for a failed run, naming the file and the reason.
std::string run_Error_Message(const RunError& error, std::string_view input,
                              std::string_view output);

}  // namespace zorve
