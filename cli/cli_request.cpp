#include "cli/cli_request.h"

#include "conv/io/file_access.h"
#include "conv/utf8.h"

namespace zorve::cli {

std::variant<CliRequest, std::string> parse_Arguments(const std::vector<std::string>& args) {
  CliRequest request;
  // The window's text boxes start so too.
  request.shared.X = "0";
  request.shared.Y = "0";
  bool has_Tag = false;
  bool options_Done = false;
  std::vector<std::string> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_Done || !arg.starts_with("--") || arg.size() == 2) {
      if (arg == "--" && !options_Done)
        options_Done = true;
      else
        files.push_back(arg);
      continue;
    }
    if (arg == "--help") {
      request.help = true;
      return request;
    }
    if (arg == "--quiet") {
      request.quiet = true;
      continue;
    }
    std::string* value = arg == "--tag"      ? &request.shared.Attname
                         : arg == "--dx"     ? &request.shared.X
                         : arg == "--dy"     ? &request.shared.Y
                         : arg == "--height" ? &request.shared.StrH
                                             : nullptr;
    std::string out_Dir;
    if (arg == "--out-dir") value = &out_Dir;
    if (value == nullptr) return "不明なオプションです: " + arg;
    if (i + 1 == args.size()) return arg + " の値がありません";
    *value = args[++i];
    has_Tag = has_Tag || arg == "--tag";
    if (arg == "--out-dir") request.out_Dir = out_Dir;
  }
  if (!has_Tag) return "--tag で属性名を指定してください";
  // A terminal in another encoding (cp932) hands over bytes that would
  // silently match nothing.
  if (!is_Utf8(request.shared.Attname))
    return "--tag の属性名が UTF-8 ではありません。端末の文字コードを UTF-8 にしてください";
  if (request.out_Dir) {
    if (files.empty()) return "入力ファイルを指定してください";
    request.inputs = files;
  } else {
    if (files.size() != 2)
      return "入力ファイルと出力ファイルを一つずつ指定してください（多数のファイルは --out-dir "
             "で）";
    request.inputs = {files[0]};
    // "-" is the standard output, as for other tools.
    request.output = files[1] == "-" ? std::string(standard_Output_Name) : files[1];
  }
  return request;
}

}  // namespace zorve::cli
