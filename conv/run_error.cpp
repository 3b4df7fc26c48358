#include "conv/run_error.h"

#include "conv/dxf/attribute_rules.h"
#include "conv/io/line_splitter.h"
#include "conv/io/read_window.h"

namespace zorve {

namespace {

std::string reason_Text(const FileError& error) {
  switch (error.fault) {
    case FileFault::missing_File:
      return "ファイルが見つかりません";
    case FileFault::missing_Folder:
      return "フォルダーが見つかりません";
    case FileFault::access_Denied:
      return "アクセスが拒否されました";
    case FileFault::in_Use:
      return "ほかのプログラムが使用中です";
    case FileFault::disk_Full:
      return "ディスクの空き容量が不足しています";
    case FileFault::is_Folder:
      return "ファイルではなくフォルダーです";
    case FileFault::name_Too_Long:
      return "ファイル名が長すぎます";
    case FileFault::bad_Name:
      return "ファイル名に使えない文字が含まれています";
    case FileFault::device_Error:
      return "装置の入出力エラーです";
    case FileFault::other_Names:
      return "ほかの名前（ハードリンク）でも使われているファイルのため、置き換えられません";
    case FileFault::not_Open:
      return "開かれていないファイル記述子です";
    case FileFault::none:
    case FileFault::other:
      break;
  }
  return "エラーが発生しました（エラー番号 " + std::to_string(error.system_Code) + "）";
}

}  // namespace

std::string run_Error_Message(const RunError& error, std::string_view input,
                              std::string_view output) {
  auto file_Message = [&](std::string_view headline, std::string_view path) {
    std::string text(headline);
    text += '\n';
    text += path;
    text += '\n';
    text += reason_Text(error.file);
    return text;
  };
  switch (error.kind) {
    case RunError::Kind::none:
      return {};
    case RunError::Kind::open_Input:
      return file_Message("入力ファイルを開けません。", input);
    case RunError::Kind::read_Input:
      return file_Message("入力ファイルを読み込めません。", input);
    case RunError::Kind::create_Output:
      return file_Message("出力ファイルを作成できません。", output);
    case RunError::Kind::write_Output:
      return file_Message("出力ファイルに書き込めません。", output);
    case RunError::Kind::binary_Input:
      return "バイナリ形式のDXFファイルは変換できません。\n" + std::string(input) +
             "\nアスキー形式で保存したファイルを指定してください";
    case RunError::Kind::entity_Too_Long:
      return "属性のグループが多すぎるため変換できません。\n" + std::string(input) + "\n" +
             std::to_string(error.line) + "行目から始まる属性（グループは" +
             std::to_string(AttributeState::most_Pairs) + "組まで）";
    case RunError::Kind::attribute_Too_Large:
      return "属性が大きすぎるため変換できません。\n" + std::string(input) + "\n" +
             std::to_string(error.line) + "行目から始まる属性（" +
             std::to_string(ReadWindow::most_Kept >> 20) + "MBまで）";
    case RunError::Kind::line_Too_Long:
      return "1行が長すぎるため変換できません。\n" + std::string(input) + "\n" +
             std::to_string(error.line) + "行目（1行は" +
             std::to_string(LineSplitter::max_Line_Length >> 20) + "MBまで）";
    case RunError::Kind::not_Finite:
      return "変換後の数値が大きすぎるため変換できません。\n" + std::string(input) + "\n" +
             std::to_string(error.line) + "行目";
  }
  return {};
}

}  // namespace zorve
