#include "cli/cli_request.h"

#include "conv/io/file_access.h"
#include "conv/messages.h"
#include "conv/utf8.h"

namespace zorve::cli {

std::variant<CliRequest, std::string> parse_Arguments(const std::vector<std::string>& args) {
  CliRequest request;
  // The window's text boxes start so too. (Assigned a character: GCC 12's
  // optimiser warns, wrongly, of overlapping copies for = "0".)
  request.shared.X.assign(1, '0');
  request.shared.Y.assign(1, '0');
  bool has_Tag = false;
  bool options_Done = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!options_Done && (arg == "-h" || arg == "--help")) {
      request.help = true;
      return request;
    }
    if (options_Done || !arg.starts_with("--") || arg.size() == 2) {
      if (arg == "--" && !options_Done)
        options_Done = true;
      else
        files.push_back(arg);
      continue;
    }
    if (arg == "--version") {
      request.version = true;
      return request;
    }
    if (arg == "--quiet") {
      request.quiet = true;
      continue;
    }
    // "--dx=-5" as well as "--dx -5".
    std::size_t equals = arg.find('=');
    std::string name = arg.substr(0, equals);
    std::string* value = name == "--tag"      ? &request.shared.Attname
                         : name == "--dx"     ? &request.shared.X
                         : name == "--dy"     ? &request.shared.Y
                         : name == "--height" ? &request.shared.StrH
                                              : nullptr;
    std::string out_Dir;
    if (name == "--out-dir") value = &out_Dir;
    if (value == nullptr) return messages::filled(messages::unknown_Option, {{"option", name}});
    if (equals != std::string::npos)
      *value = arg.substr(equals + 1);
    else if (i + 1 < args.size())
      *value = args[++i];
    else
      return messages::filled(messages::missing_Value, {{"option", arg}});
    has_Tag = has_Tag || name == "--tag";
    if (name == "--out-dir") request.out_Dir = out_Dir;
  }
  if (!has_Tag) return std::string(messages::no_Tag);
  // A terminal in another encoding (cp932) hands over bytes that would
  // silently match nothing.
  if (!is_Utf8(request.shared.Attname)) return std::string(messages::tag_Not_Utf8);
  if (request.out_Dir) {
    if (files.empty()) return std::string(messages::no_Inputs);
    request.inputs = files;
  } else {
    if (files.size() != 2) return std::string(messages::not_One_Of_Each);
    request.inputs = {files[0]};
    // "-" is the standard output, as for other tools.
    request.output = files[1] == "-" ? std::string(standard_Output_Name) : files[1];
  }
  return request;
}

}  // namespace zorve::cli
