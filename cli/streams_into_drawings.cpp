#include "cli/streams_into_drawings.h"

#include <optional>

#include "cli/console.h"
#include "cli/error_text.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"

namespace zorve::cli {

namespace {

// The input that a stream was redirected into.
std::optional<std::string> input_Under(const FileKeys& stream,
                                       const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (same_File(stream, file_Keys(input))) return input;
  return std::nullopt;
}

}  // namespace

bool streams_Into_Drawings(const std::vector<std::string>& inputs, const std::string& output) {
  FileKeys error = file_Keys(standard_Error_Name);
  FileKeys said = file_Keys(standard_Output_Name);
  bool drawing_Said = is_Standard_Output(output);
  std::optional<std::string> error_Input = input_Under(error, inputs);
  std::optional<std::string> said_Input = drawing_Said ? std::nullopt : input_Under(said, inputs);
  bool error_Output =
      !output.empty() && is_Held_Stream(output) && same_File(error, file_Keys(output));
  if (!error_Input && !said_Input && !error_Output) return false;

  std::string message =
      error_Input
          ? messages::filled(messages::stream_Into_Input, {{"stream", messages::standard_Error},
                                                           {"file", shown_Name(*error_Input)}})
      : said_Input
          ? messages::filled(messages::stream_Into_Input, {{"stream", messages::standard_Output},
                                                           {"file", shown_Name(*said_Input)}})
          : messages::filled(messages::stream_Into_Output,
                             {{"stream", messages::standard_Error}, {"file", shown_Name(output)}});
  if (!error_Input)
    write_Text(Stream::error, error_Text(message));
  else if (!said_Input && !drawing_Said)
    write_Text(Stream::output, error_Text(message));
  return true;
}

}  // namespace zorve::cli
