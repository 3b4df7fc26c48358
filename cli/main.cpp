// zorve-cli: the conversion of the window, from a shell.
//   zorve-cli --tag NAME [--dx X] [--dy Y] [--height H] INPUT OUTPUT
// Exit status: 0 converted, 1 refused arguments or fields, 2 file or run error.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conv/conv_request.h"

namespace {

constexpr std::string_view usage =
    "使い方: zorve-cli --tag 属性名 [--dx 移動距離X] [--dy 移動距離Y] [--height 文字高さ] "
    "入力ファイル 出力ファイル";

void print_Error(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

// The fields from the arguments, or nothing after printing what is wrong.
// An option's value is the next argument, even when it begins with a minus.
std::optional<zorve::ConvFields> parse_Arguments(int argc, char** argv) {
  zorve::ConvFields fields;
  fields.X = "0";
  fields.Y = "0";
  bool has_Tag = false;
  bool options_Done = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (options_Done || !arg.starts_with("--")) {
      files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      options_Done = true;
      continue;
    }
    std::string* field = arg == "--tag"      ? &fields.Attname
                         : arg == "--dx"     ? &fields.X
                         : arg == "--dy"     ? &fields.Y
                         : arg == "--height" ? &fields.StrH
                                             : nullptr;
    if (field == nullptr) {
      print_Error("不明なオプションです: " + std::string(arg));
      print_Error(usage);
      return std::nullopt;
    }
    if (i + 1 == argc) {
      print_Error(std::string(arg) + " の値がありません");
      print_Error(usage);
      return std::nullopt;
    }
    *field = argv[++i];
    has_Tag = has_Tag || arg == "--tag";
  }
  if (!has_Tag || files.size() != 2) {
    print_Error(!has_Tag ? "--tag で属性名を指定してください"
                         : "入力ファイルと出力ファイルを一つずつ指定してください");
    print_Error(usage);
    return std::nullopt;
  }
  fields.Input = files[0];
  fields.Oname = files[1];
  return fields;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<zorve::ConvFields> fields = parse_Arguments(argc, argv);
  if (!fields) return 1;
  zorve::ConvServices services{print_Error, [](bool) {}};
  switch (zorve::conv_Start(*fields, services).outcome) {
    case zorve::ConvResult::Outcome::converted:
      return 0;
    case zorve::ConvResult::Outcome::field_Rejected:
      return 1;
    case zorve::ConvResult::Outcome::run_Failed:
      return 2;
  }
  return 2;
}
