/*
 * Turns a RunError into the message a user reads. reason_Text names why a file call failed: each
 * fault with a message of its own gets that message, and the rest fall back on the system's text
 * for the code, then on a general message that carries the code's number. run_Error_Message picks
 * the message by the error's kind. File kinds name the file and the reason, content kinds name the
 * input, the line and a limit, and the other kinds give a fixed text. Kind none gives an empty
 * string.
 */
#include "conv/run_error.h"

#include "conv/dxf/pair_cursor.h"
#include "conv/io/read_window.h"
#include "conv/messages.h"

namespace zorve {

namespace {

std::string reason_Text(const FileError& error) {
  switch (error.fault) {
    case FileFault::missing_File:
      return std::string(messages::missing_File);
    case FileFault::missing_Folder:
      return std::string(messages::missing_Folder);
    case FileFault::access_Denied:
      return std::string(messages::access_Denied);
    case FileFault::in_Use:
      return std::string(messages::in_Use);
    case FileFault::disk_Full:
      return std::string(messages::disk_Full);
    case FileFault::is_Folder:
      return std::string(messages::is_Folder);
    case FileFault::name_Too_Long:
      return std::string(messages::name_Too_Long);
    case FileFault::bad_Name:
      return std::string(messages::bad_Name);
    case FileFault::device_Error:
      return std::string(messages::device_Error);
    case FileFault::other_Names:
      return std::string(messages::other_Names);
    case FileFault::not_Open:
      return std::string(messages::not_Open);
    case FileFault::cut_Short:
      return std::string(messages::cut_Short);
    case FileFault::device_Name:
      return std::string(messages::device_Name);
    case FileFault::no_Console:
      return std::string(messages::no_Console);
    case FileFault::no_Standard_Input:
      return std::string(messages::no_Standard_Input);
    case FileFault::no_Standard_Output:
      return std::string(messages::no_Standard_Output);
    case FileFault::too_Many_Files:
      return std::string(messages::too_Many_Files);
    case FileFault::broken_Pipe:
      return std::string(messages::broken_Pipe);
    case FileFault::interrupted:
      return std::string(messages::interrupted);
    case FileFault::none:
    case FileFault::output_Taken:  // never a reason: the run says so in a message of its own
    case FileFault::other:
      break;
  }
  // Faults none, output_Taken and other reach here, so their reason comes from the system code
  // rather than from a fault of their own.
  std::string text = system_Error_Text(error.system_Code);
  if (!text.empty()) return text;
  // The code goes in as decimal text: a code of 5 fills in "5".
  return messages::filled(messages::other_Error, {{"code", std::to_string(error.system_Code)}});
}

}  // namespace

std::string run_Error_Message(const RunError& error, std::string_view input,
                              std::string_view output) {
  // Converted once for all content kinds; the file kinds and the fixed messages leave it unused.
  std::string line = std::to_string(error.line);
  auto on_File = [&](std::string_view text, std::string_view file) {
    // The reason always comes from error.file, whichever file is named. For create_Output and
    // write_Output, that is the output's fault.
    return messages::filled(text, {{"file", file}, {"reason", reason_Text(error.file)}});
  };
  // most is given in units of 2^20 bytes. The shift divides and rounds down, so a limit of
  // 67,108,864 bytes shows as 64, and a limit below 1,048,576 bytes would show as 0.
  auto in_Content = [&](std::string_view text, std::size_t most) {
    return messages::filled(text,
                            {{"file", input}, {"line", line}, {"most", std::to_string(most)}});
  };
  switch (error.kind) {
    case RunError::Kind::none:
      return {};
    case RunError::Kind::blank_Input_Name:
      return std::string(messages::blank_Input_Name);
    case RunError::Kind::open_Input:
      return on_File(messages::cannot_Open_Input, input);
    case RunError::Kind::read_Input:
      return on_File(messages::cannot_Read_Input, input);
    case RunError::Kind::blank_Output_Name:
      return std::string(messages::blank_Output_Name);
    case RunError::Kind::create_Output:
      return on_File(messages::cannot_Create_Output, output);
    case RunError::Kind::write_Output:
      return on_File(messages::cannot_Write_Output, output);
    case RunError::Kind::binary_Input:
      // Content kinds without a limit pass 0 for most.
      return in_Content(messages::binary_Input, 0);
    case RunError::Kind::dwg_Input:
      return in_Content(messages::dwg_Input, 0);
    case RunError::Kind::not_Dxf_Input:
      return in_Content(messages::not_Dxf_Input, 0);
    case RunError::Kind::attribute_Too_Large:
      return in_Content(messages::attribute_Too_Large, ReadWindow::most_Kept >> 20);
    case RunError::Kind::line_Too_Long:
      return in_Content(messages::line_Too_Long, PairCursor::max_Line_Length >> 20);
    case RunError::Kind::not_Finite:
      return in_Content(messages::not_Finite, 0);
    case RunError::Kind::out_Of_Memory:
      return std::string(messages::out_Of_Memory);
    case RunError::Kind::code_Page_Table:
      return on_File(messages::code_Page_Table, input);
    case RunError::Kind::output_Taken:
      return messages::filled(messages::output_Taken, {{"output", output}});
  }
  // Reached only when kind holds a value outside the listed enumerators. It answers like none,
  // with no message.
  return {};
}

}  // namespace zorve
