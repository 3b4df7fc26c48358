#include "cli/streams_into_inputs.h"

#include <optional>

#include "cli/console.h"
#include "cli/error_text.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"

namespace zorve::cli {

namespace {

// The input that the stream of that name was redirected into.
std::optional<std::string> input_Under(std::string_view stream,
                                       const std::vector<std::string>& inputs) {
  std::optional<FileIdentity> written = file_Identity(stream);
  if (!written) return std::nullopt;
  for (const std::string& input : inputs)
    if (file_Identity(input) == written) return input;
  return std::nullopt;
}

}  // namespace

bool streams_Into_Inputs(const std::vector<std::string>& inputs, bool drawing_To_Output) {
  // Nothing can be said where it would not land in the drawing.
  if (input_Under(standard_Error_Name, inputs)) return true;
  if (drawing_To_Output) return false;
  std::optional<std::string> input = input_Under(standard_Output_Name, inputs);
  if (!input) return false;
  write_Text(Stream::error, error_Text(messages::filled(messages::output_Into_Input,
                                                        {{"input", shown_Name(*input)}})));
  return true;
}

}  // namespace zorve::cli
