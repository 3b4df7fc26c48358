#pragma once

// The window Form1 as data that no toolkit owns: the Qt window (ui/qt/) and
// the Win32 window (ui/win32/) each make their own controls from it.

#include <string_view>

namespace zorve::form1 {

// The layout is kept in twips, 1/1440 inch: at 96 dots per inch a pixel is
// 15 twips.
inline constexpr int twips_Per_Pixel_At_96 = 15;

// The pixels nearest to a length in twips at a resolution (not negative).
constexpr int pixels(int twips, int dots_Per_Inch = 96) {
  return (twips * dots_Per_Inch + 720) / 1440;
}

struct Twips {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class Kind {
  label,     // sized to its caption: only its place is stored
  note,      // a label with a single border, its caption wrapped in its box
  text_Box,  // one line
  button,
};

struct Control {
  std::string_view name;
  Kind kind;
  Twips place;
  std::string_view text;        // caption, or a text box's initial text
  int tab_Index;                // the focus goes from lower to higher; labels take none
  std::string_view buddy = {};  // a label's text box, which it names
  bool number = false;          // a text box that takes a number
};

inline constexpr std::string_view caption = "ZORVE";
inline constexpr int client_Width = 4380;
inline constexpr int client_Height = 3945;

// In the order they are made; their names are the window's.
inline constexpr Control controls[] = {
    {"lbl_Input", Kind::label, {120, 120, 1155, 180}, "入力ファイル名", 1, "txt_Input"},
    {"txt_Input", Kind::text_Box, {120, 360, 3375, 375}, "", 0},
    {"cmd_Br", Kind::button, {3600, 360, 735, 375}, "参照", 2},
    {"lbl_Oname", Kind::label, {120, 840, 1155, 180}, "出力ファイル名", 12, "txt_Oname"},
    {"txt_Oname", Kind::text_Box, {120, 1080, 3375, 375}, "", 11},
    {"cmd_Obr", Kind::button, {3600, 1080, 735, 375}, "参照", 13},
    {"lbl_Att", Kind::label, {240, 1800, 540, 180}, "属性名", 4, "txt_Attname"},
    {"txt_Attname", Kind::text_Box, {1200, 1680, 1215, 375}, "", 3},
    {"lbl_X", Kind::label, {240, 2400, 840, 180}, "移動距離Ｘ", 6, "txt_X"},
    {"txt_X", Kind::text_Box, {1200, 2280, 1215, 375}, "0", 5, {}, true},
    {"lbl_Y", Kind::label, {240, 3000, 825, 180}, "移動距離Y", 8, "txt_Y"},
    {"txt_Y", Kind::text_Box, {1200, 2880, 1215, 375}, "0", 7, {}, true},
    {"lbl_strH", Kind::label, {240, 3600, 675, 180}, "文字高さ", 10, "txt_StrH"},
    {"txt_StrH", Kind::text_Box, {1200, 3480, 1215, 375}, "", 9, {}, true},
    {"Label1",
     Kind::note,
     {2520, 2400, 1695, 735},
     "文字高さ入力なしの場合は、文字高さ変更なし",
     15},
    {"cmd_Trn", Kind::button, {2880, 3240, 1215, 495}, "変換開始", 14},
};

// Whether a control takes the focus: text boxes and buttons do.
constexpr bool takes_Focus(const Control& control) {
  return control.kind == Kind::text_Box || control.kind == Kind::button;
}

// The labels that Load centres on their text boxes: {ctl_A, ctl_B}.
struct Centring {
  std::string_view box;
  std::string_view label;
};
inline constexpr Centring centred_Labels[] = {
    {"txt_Attname", "lbl_Att"},
    {"txt_X", "lbl_X"},
    {"txt_Y", "lbl_Y"},
    {"txt_StrH", "lbl_strH"},
};

// The kinds of file that the Open and Save As dialogs offer, the first
// chosen at first: drawings, then every file. A label shows its pattern in
// parentheses, where Qt reads it; Windows takes the pattern apart.
struct FileType {
  std::string_view label;
  std::string_view pattern;
};
inline constexpr FileType file_Types[] = {
    {"DXF ファイル (*.dxf)", "*.dxf"},
    {"すべてのファイル (*)", "*"},
};
// What the output's dialog adds to a name typed without an extension, as
// Explorer hides extensions and users type none.
inline constexpr std::string_view drawing_Extension = "dxf";

// The six boxes whose texts a conversion takes.
inline constexpr std::string_view input_Box = "txt_Input";
inline constexpr std::string_view output_Box = "txt_Oname";
inline constexpr std::string_view tag_Box = "txt_Attname";
inline constexpr std::string_view x_Box = "txt_X";
inline constexpr std::string_view y_Box = "txt_Y";
inline constexpr std::string_view height_Box = "txt_StrH";
inline constexpr std::string_view start_Button = "cmd_Trn";
inline constexpr std::string_view open_Button = "cmd_Br";
inline constexpr std::string_view save_Button = "cmd_Obr";

}  // namespace zorve::form1
