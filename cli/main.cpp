// zorve-cli: the window's conversion from a shell, for one drawing or a batch.

#include <string>
#include <variant>

#include "cli/cli_request.h"
#include "cli/console.h"
#include "cli/conversions.h"
#include "cli/error_text.h"
#include "cli/signals.h"
#include "cli/tag_listing.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"

int main(int argc, char** argv) {
  using namespace zorve;
  using namespace zorve::cli;
  // Else the lines said on standard output could land in a drawing.
  hold_Standard_Streams();
  take_Signals(interrupt_Conversions);
  std::variant<CliRequest, std::string> parsed = parse_Arguments(arguments(argc, argv));
  if (const std::string* error = std::get_if<std::string>(&parsed)) {
    write_Text(Stream::error, error_Text(*error) + std::string(messages::see_Help) + "\n");
    return 1;
  }
  const CliRequest& request = std::get<CliRequest>(parsed);
  if (request.list_Tags) return list_Tags_Of(*request.list_Tags);
  if (!request.help && !request.version) return run_Conversions(request);
  std::string text = request.help
                         ? std::string(messages::usage) + "\n" + std::string(messages::help)
                         : messages::filled(messages::version, {{"version", ZORVE_VERSION}});
  if (write_Text(Stream::output, text)) return 0;
  write_Text(Stream::error, error_Text(messages::cannot_Write_Standard_Output));
  return 2;
}
