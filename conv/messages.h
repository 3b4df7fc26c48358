#pragma once

// Every text the user reads: the window's messages, the command line's, and
// what a failed run says. A {name} in a text stands for what filled() puts
// there.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zorve::messages {

// The request's field tests, in their order.
inline constexpr std::string_view no_Input_Name = "入力ファイル名がありません";
inline constexpr std::string_view no_Output_Name = "出力ファイル名がありませんん";
inline constexpr std::string_view same_File = "入力ファイル名と出力ファイル名が同じです。";
inline constexpr std::string_view bad_Number = "入力された数値が不正です。";

// A run that wrote its output, though no attribute carried the tag: a typo
// or another letter case leaves the drawing as it was.
inline constexpr std::string_view no_Attribute_Moved = "属性名が一致する属性はありませんでした。";
// Then the tag as typed, in brackets that show blanks at its ends.
inline constexpr std::string_view typed_Tag = "入力された属性名:「{tag}」";
// Then the tags the drawing has, the most frequent first.
inline constexpr std::string_view drawing_Tags = "この図面にある属性名（多い順）:";
inline constexpr std::string_view tag_Count = "{tag}（{count}個）";
inline constexpr std::string_view empty_Tag = "（空の属性名）";
inline constexpr std::string_view more_Tags = "ほか{count}種類";
inline constexpr std::string_view no_Tags = "この図面には属性がありません。";
// A run that wrote its output, though the attributes that carried the tag
// had nothing to change: no point, or only those of the text object a
// multiline attribute embeds, and no height where one was given.
inline constexpr std::string_view nothing_To_Move =
    "属性名が一致する属性は{count}個ありましたが、移動する点も変更する高さもありませんでした。\n"
    "（点と高さがないか、複数行属性の文字オブジェクトの中にしかありません）";

// A window's batch, tested before any file is written, after the first two
// field tests: the output box names the folder that the drawings go to.
// zorve-cli's --out-dir says no_Output_Folder too.
inline constexpr std::string_view output_Not_Folder =
    "入力ファイルが複数の場合は、出力ファイル名にフォルダーを指定してください。\n{folder}";
inline constexpr std::string_view no_Output_Folder = "出力フォルダーが見つかりません。\n{folder}";
inline constexpr std::string_view same_Folder =
    "出力フォルダーが入力ファイルと同じフォルダーです。\n{folder}";
// The window's one message at a batch's end, after files_Converted and
// files_Not_Converted: a list of drawings under each heading, one a line.
inline constexpr std::string_view unmatched_Drawings = "属性名が一致する属性がなかった図面:";
inline constexpr std::string_view nothing_To_Move_Drawings =
    "属性名が一致する属性に、移動する点も変更する高さもなかった図面:";
inline constexpr std::string_view failed_Drawings = "変換できなかった図面:";
inline constexpr std::string_view drawing_Line = "{file}: {what}";
inline constexpr std::string_view matched_Count = "一致した属性{count}個";
inline constexpr std::string_view more_Drawings = "ほか{count}個の図面";

// A run whose input or output name is blanks alone (see blank_Name).
inline constexpr std::string_view blank_Input_Name = "入力ファイル名が空白だけです。";
inline constexpr std::string_view blank_Output_Name = "出力ファイル名が空白だけです。";

// A run that failed on a file: what could not be done, the file, and why.
inline constexpr std::string_view cannot_Open_Input =
    "入力ファイルを開けません。\n{file}\n{reason}";
inline constexpr std::string_view cannot_Read_Input =
    "入力ファイルを読み込めません。\n{file}\n{reason}";
inline constexpr std::string_view cannot_Create_Output =
    "出力ファイルを作成できません。\n{file}\n{reason}";
inline constexpr std::string_view cannot_Write_Output =
    "出力ファイルに書き込めません。\n{file}\n{reason}";

// The reasons, as each system's error codes map to them.
inline constexpr std::string_view missing_File = "ファイルが見つかりません";
inline constexpr std::string_view missing_Folder = "フォルダーが見つかりません";
inline constexpr std::string_view access_Denied = "アクセスが拒否されました";
inline constexpr std::string_view in_Use = "ほかのプログラムが使用中です";
inline constexpr std::string_view disk_Full = "ディスクの空き容量が不足しています";
inline constexpr std::string_view is_Folder = "ファイルではなくフォルダーです";
inline constexpr std::string_view name_Too_Long = "ファイル名が長すぎます";
inline constexpr std::string_view bad_Name = "ファイル名に使えない文字が含まれています";
inline constexpr std::string_view device_Error = "装置の入出力エラーです";
inline constexpr std::string_view other_Names =
    "ほかの名前（ハードリンク）でも使われているファイルのため、置き換えられません";
inline constexpr std::string_view not_Open = "開かれていないファイル記述子です";
inline constexpr std::string_view cut_Short =
    "読み込み中にファイルが短くなりました（ほかのプログラムが変更しています）";
inline constexpr std::string_view device_Name =
    "Windows が装置に使う名前（CON、NUL、AUX、COM1 など）はファイル名に使えません";
inline constexpr std::string_view no_Console = "コンソールがありません";
inline constexpr std::string_view no_Standard_Input = "標準入力がありません";
inline constexpr std::string_view no_Standard_Output = "標準出力がありません";
inline constexpr std::string_view too_Many_Files = "開いているファイルが多すぎます";
inline constexpr std::string_view broken_Pipe = "書き込み先のパイプが閉じられました";
inline constexpr std::string_view interrupted = "中断されました";
// Where the system has no text of its own for a code.
inline constexpr std::string_view other_Error = "エラーが発生しました（エラー番号 {code}）";

// A run that failed on the drawing's content.
inline constexpr std::string_view binary_Input =
    "バイナリ形式のDXFファイルは変換できません。\n{file}\n"
    "アスキー形式で保存したファイルを指定してください";
inline constexpr std::string_view dwg_Input =
    "DWG形式のファイルは変換できません。\n{file}\n"
    "DXF形式（アスキー形式）で保存したファイルを指定してください";
inline constexpr std::string_view not_Dxf_Input =
    "DXF形式のファイルではないため変換できません。\n{file}\n"
    "1行目がグループコード（0 などの整数）のDXFファイル（アスキー形式）を指定してください";
inline constexpr std::string_view attribute_Too_Large =
    "属性が大きすぎるため変換できません。\n{file}\n"
    "{line}行目から始まる属性（属性名より前は{most}MBまで）";
inline constexpr std::string_view line_Too_Long =
    "1行が長すぎるため変換できません。\n{file}\n{line}行目（変更する値の行は{most}MBまで）";
inline constexpr std::string_view not_Finite =
    "変換後の数値が大きすぎるため変換できません。\n{file}\n{line}行目";
inline constexpr std::string_view out_Of_Memory = "メモリが不足しているため変換できません。";
inline constexpr std::string_view code_Page_Table =
    "図面の文字コードの変換表を読み込めないため変換できません。\n{file}\n{reason}";

// zorve-cli. Its --help fits a terminal of 80 columns, a Japanese
// character taking two.
inline constexpr std::string_view usage =
    "使い方: zorve-cli --tag 属性名 [オプション] 入力ファイル 出力ファイル\n"
    "        zorve-cli --tag 属性名 [オプション] --out-dir フォルダー ファイル...\n"
    "        zorve-cli --list-tags 入力ファイル\n";
inline constexpr std::string_view help =
    "DXFファイルの属性のうち、属性名が一致するものの位置を移動し、\n"
    "文字高さを変更します。\n"
    "\n"
    "  --tag 属性名             変換する属性の名前（空の文字列も指定できます）\n"
    "  --dx 移動距離Ｘ          X方向の移動距離（指定なしの場合は 0）\n"
    "  --dy 移動距離Y           Y方向の移動距離（指定なしの場合は 0）\n"
    "  --height 文字高さ        新しい文字高さ（指定なしの場合は、文字高さ変更なし）\n"
    "  --out-dir フォルダー     入力ファイルと同じ名前で、このフォルダーに出力します\n"
    "  -j, --jobs 数            --out-dir で同時に変換するファイル数\n"
    "                           （指定なしの場合は、使えるプロセッサー数）\n"
    "  --list-tags 入力ファイル 図面の属性名を、多い順に数とともに表示します\n"
    "  --quiet                  変換できた場合は何も表示しません\n"
    "  -h, --help               この説明を表示します\n"
    "  --version                版と使用許諾を表示します\n"
    "\n"
    "値は「--dx=-5」のように = の後にも書けます。-- の後はすべてファイル名です。\n"
    "ファイル名の - は、入力では標準入力、出力では標準出力です\n"
    "（--out-dir の入力ファイルには使えません）。\n"
    "\n"
    "終了コード: 0 すべて変換しました / 1 指定が不正です /\n"
    "            2 ファイルを読み書きできないか、変換できませんでした\n";
inline constexpr std::string_view version =
    "zorve-cli {version}\n"
    "Copyright (c) 2026 ZORVE maintainers\n"
    "ライセンス: MIT <https://opensource.org/licenses/MIT>\n"
    "これはフリーソフトウェアです。変更と再配布は自由です。\n"
    "法律で認められる範囲で、無保証です。\n";
// Each error line of zorve-cli begins so.
inline constexpr std::string_view program_Prefix = "zorve-cli: ";
// After an error in the arguments.
inline constexpr std::string_view see_Help = "詳しくは zorve-cli --help を実行してください。";
inline constexpr std::string_view unknown_Option = "不明なオプションです: {option}";
inline constexpr std::string_view missing_Value = "{option} の値がありません";
inline constexpr std::string_view takes_No_Value = "{option} には値を指定できません";
inline constexpr std::string_view bad_Option_Number = "{option}: 入力された数値が不正です。";
inline constexpr std::string_view no_Tag = "--tag で属性名を指定してください";
inline constexpr std::string_view tag_Not_Utf8 =
    "--tag の属性名が UTF-8 ではありません。端末の文字コードを UTF-8 にしてください";
inline constexpr std::string_view no_Inputs = "入力ファイルを指定してください";
inline constexpr std::string_view jobs_Without_Batch =
    "{option} は、--out-dir で複数のファイルを変換するときに指定してください";
inline constexpr std::string_view standard_Input_In_Batch =
    "--out-dir "
    "の入力ファイルに標準入力（-）や開いているファイル記述子（/dev/fd/N）は指定できません";
inline constexpr std::string_view list_Tags_Alone =
    "--list-tags には入力ファイルを一つだけ指定してください";
inline constexpr std::string_view out_Dir_Not_Folder =
    "--out-dir に指定したのはフォルダーではなくファイルです。\n{folder}";
inline constexpr std::string_view not_One_Of_Each =
    "入力ファイルと出力ファイルを一つずつ指定してください（多数のファイルは --out-dir で）";
inline constexpr std::string_view output_Is_Another_Input =
    "出力ファイルが他の入力ファイルと同じです。\n{output}\n（入力ファイル {input}）";
inline constexpr std::string_view output_Taken =
    "出力ファイル名が他の入力ファイルと重複しています。\n{output}";
inline constexpr std::string_view attributes_Moved =
    "{input} → {output}  属性を{count}個移動しました";
inline constexpr std::string_view files_Converted = "{count}個のファイルを変換しました。";
inline constexpr std::string_view files_Not_Converted =
    "{count}個のファイルは変換できませんでした。";
inline constexpr std::string_view cannot_Write_Standard_Output = "標準出力に書き込めません。";
// Standard output or error redirected where what is said there would land
// in a drawing.
inline constexpr std::string_view stream_Into_Input =
    "{stream}の書き込み先が入力ファイルです。\n{file}";
inline constexpr std::string_view stream_Into_Output =
    "{stream}の書き込み先が出力ファイルです。\n{file}";
inline constexpr std::string_view standard_Output = "標準出力";
inline constexpr std::string_view standard_Error = "標準エラー出力";

// The window on Linux.
inline constexpr std::string_view no_Qt_Japanese =
    "zorve: Qt の日本語訳がありません (qt6-translations-l10n)。ダイアログは英語で表示されます。";

// The text with each {name} replaced by its value.
std::string filled(std::string_view text,
                   std::initializer_list<std::pair<std::string_view, std::string_view>> values);

}  // namespace zorve::messages
