#pragma once

#include <string_view>

namespace zorve::messages {

// The texts the request shows when a field is missing or wrong.
inline constexpr std::string_view no_Input_Name = "入力ファイル名がありません";
inline constexpr std::string_view no_Output_Name = "出力ファイル名がありませんん";
inline constexpr std::string_view same_File = "入力ファイル名と出力ファイル名が同じです。";
inline constexpr std::string_view bad_Number = "入力された数値が不正です。";

}  // namespace zorve::messages
