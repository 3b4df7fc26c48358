#pragma once

#include <string_view>

namespace zorve::cli {

inline constexpr std::string_view usage_Line =
    "使い方: zorve-cli --tag 属性名 [--dx 移動距離Ｘ] [--dy 移動距離Y] [--height 文字高さ] "
    "入力ファイル 出力ファイル\n"
    "        zorve-cli --tag 属性名 [--dx 移動距離Ｘ] [--dy 移動距離Y] [--height 文字高さ] "
    "--out-dir 出力フォルダー 入力ファイル...\n";

inline constexpr std::string_view help_Text =
    "DXFファイルの属性のうち、属性名が一致するものの位置を移動し、文字高さを変更します。\n"
    "\n"
    "  --tag 属性名            変換する属性の名前（空の文字列も指定できます）\n"
    "  --dx 移動距離Ｘ         X方向の移動距離（指定なしの場合は 0）\n"
    "  --dy 移動距離Y          Y方向の移動距離（指定なしの場合は 0）\n"
    "  --height 文字高さ       新しい文字高さ（指定なしの場合は、文字高さ変更なし）\n"
    "  --out-dir 出力フォルダー 入力ファイルと同じ名前で、このフォルダーに出力します\n"
    "  --quiet                 変換できた場合は何も表示しません\n"
    "  -h, --help              この説明を表示します\n"
    "  --version               版を表示します\n"
    "\n"
    "値は「--dx=-5」のように = の後にも書けます。\n"
    "出力ファイルに - を指定すると、標準出力に書き出します。\n"
    "\n"
    "終了コード: 0 すべて変換しました / 1 指定が不正です / "
    "2 ファイルを読み書きできないか、変換できませんでした\n";

}  // namespace zorve::cli
