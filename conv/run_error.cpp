#include "conv/run_error.h"

#include <cerrno>

#include "conv/dxf/entity_buffer.h"
#include "conv/io/line_reader.h"

namespace zorve {

namespace {

std::string reason_Text(const RunError& error) {
  switch (error.error_number) {
    case ENOENT:
      // Creating the output fails this way only when its folder is missing.
      return error.kind == RunError::Kind::create_Output ? "フォルダーが見つかりません"
                                                         : "ファイルが見つかりません";
    case ENOTDIR:
      return "フォルダーが見つかりません";
    case EACCES:
    case EPERM:
    case EROFS:
      return "アクセスが拒否されました";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "ディスクの空き容量が不足しています";
    case EISDIR:
      return "ファイルではなくフォルダーです";
    case ENAMETOOLONG:
      return "ファイル名が長すぎます";
    case EIO:
      return "装置の入出力エラーです";
    case EMLINK:  // what OutputFile says of an output with other names
      return "ほかの名前（ハードリンク）でも使われているファイルのため、置き換えられません";
    case EBADF:
      return "開かれていないファイル記述子です";
    default:
      return "エラーが発生しました（エラー番号 " + std::to_string(error.error_number) + "）";
  }
}

}  // namespace

std::string run_Error_Message(const RunError& error, std::string_view input,
                              std::string_view output) {
  auto file_Message = [&](std::string_view headline, std::string_view path) {
    std::string text(headline);
    text += '\n';
    text += path;
    text += '\n';
    text += reason_Text(error);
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
             std::to_string(EntityBuffer::pair_Capacity) + "組まで）";
    case RunError::Kind::line_Too_Long:
      return "1行が長すぎるため変換できません。\n" + std::string(input) + "\n" +
             std::to_string(error.line) + "行目（1行は" +
             std::to_string(LineReader::max_Line_Length >> 20) + "MBまで）";
    case RunError::Kind::not_Finite:
      return "変換後の数値が大きすぎるため変換できません。\n" + std::string(input) + "\n" +
             std::to_string(error.line) + "行目";
  }
  return {};
}

}  // namespace zorve
