// zorve-cli: the window's conversion from a shell, for one drawing or a batch.

#include <string>
#include <variant>
#include <vector>

#include "cli/cli_request.h"
#include "cli/console.h"
#include "cli/conversions.h"
#include "cli/help_text.h"

int main(int argc, char** argv) {
  using namespace zorve::cli;
  std::variant<CliRequest, std::string> parsed = parse_Arguments(arguments(argc, argv));
  if (const std::string* error = std::get_if<std::string>(&parsed)) {
    write_Text(Stream::error, *error + "\n" + std::string(usage_Line));
    return 1;
  }
  const CliRequest& request = std::get<CliRequest>(parsed);
  std::string text;
  if (request.help) text = std::string(usage_Line) + "\n" + std::string(help_Text);
  if (request.version) text = "zorve-cli " ZORVE_VERSION "\n";
  if (text.empty()) return run_Conversions(request);
  if (write_Text(Stream::output, text)) return 0;
  write_Text(Stream::error, "標準出力に書き込めません。\n");
  return 2;
}
