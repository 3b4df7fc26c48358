#pragma once

#include <string_view>

namespace zorve::messages {

// The texts the request shows when a field is missing or wrong.
inline constexpr std::string_view no_Input_Name = "入力ファイル名がありません";
inline constexpr std::string_view no_Output_Name = "出力ファイル名がありませんん";
inline constexpr std::string_view same_File = "入力ファイル名と出力ファイル名が同じです。";
inline constexpr std::string_view bad_Number = "入力された数値が不正です。";

// What a run that wrote its output says when no attribute carried the tag:
// a typo or another letter case leaves the drawing as it was.
inline constexpr std::string_view no_Attribute_Moved = "属性名が一致する属性はありませんでした。";

}  // namespace zorve::messages
