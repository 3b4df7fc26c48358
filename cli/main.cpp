// zorve-cli: the window's conversion from a shell, for one drawing or a batch.

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli_request.h"
#include "cli/conversions.h"
#include "cli/help_text.h"

int main(int argc, char** argv) {
  using namespace zorve::cli;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::variant<CliRequest, std::string> parsed = parse_Arguments(args);
  if (const std::string* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "%s\n%.*s", error->c_str(), static_cast<int>(usage_Line.size()),
                 usage_Line.data());
    return 1;
  }
  const CliRequest& request = std::get<CliRequest>(parsed);
  if (request.help) {
    std::printf("%.*s\n%.*s", static_cast<int>(usage_Line.size()), usage_Line.data(),
                static_cast<int>(help_Text.size()), help_Text.data());
    return 0;
  }
  return run_Conversions(request);
}
