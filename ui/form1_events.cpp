#include "ui/form1_events.h"

#include <cmath>
#include <filesystem>

#include "conv/io/file_access.h"
#include "ui/form1_inputs.h"
#include "ui/form1_table.h"

namespace zorve::form1 {

Point centred_Frame(Point screen_Origin, int screen_Width, int screen_Height, int frame_Width,
                    int frame_Height) {
  return {screen_Origin.x + (screen_Width - frame_Width) / 2,
          screen_Origin.y + (screen_Height - frame_Height) / 2};
}

int set_Lbl_cnt(int top_A, int height_A, int height_B) {
  double top = top_A + (height_A - height_B) / 2.0;
  return static_cast<int>(std::lround(top));
}

bool CommonDialog::show(Kind kind) {
  std::string proposed = FileName;
  if (kind == Kind::folder) {
    std::u8string folder = path_From_Utf8(box_Names(FileName).front()).parent_path().u8string();
    proposed.assign(folder.begin(), folder.end());
  }
  std::optional<std::string> chosen = dialog_(kind, proposed);
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

std::string windows_Filter() {
  std::string filter;
  for (const FileType& type : file_Types) {
    filter += type.label;
    filter += '\0';
    filter += type.pattern;
    filter += '\0';
  }
  return filter + '\0';
}

std::string_view drop_Target(std::string_view control, std::size_t files) {
  return files == 1 && (control == output_Box || control == save_Button) ? output_Box : input_Box;
}

bool output_Is_Folder(std::string_view input_Text) { return box_Names(input_Text).size() > 1; }

std::string ascii_Number_Text(std::string_view typed) {
  // UTF-8 of the full-width forms: EF BC 90..99 are the digits, EF BC 8B,
  // 8D, 8E the plus, minus and point, EF BC A5 and EF BD 85 the E, E3 80 80
  // the space.
  std::string text;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(typed[k]); };
    char ascii = 0;
    if (i + 2 < typed.size() && byte(i) == 0xEF && (byte(i + 1) == 0xBC || byte(i + 1) == 0xBD)) {
      unsigned code = (byte(i + 1) == 0xBC ? 0xFF00u : 0xFF40u) + (byte(i + 2) & 0x3Fu);
      if (code >= 0xFF10 && code <= 0xFF19) ascii = static_cast<char>('0' + (code - 0xFF10));
      if (code == 0xFF0B) ascii = '+';
      if (code == 0xFF0D) ascii = '-';
      if (code == 0xFF0E) ascii = '.';
      if (code == 0xFF25) ascii = 'E';
      if (code == 0xFF45) ascii = 'e';
    }
    // The minus sign that some input methods give for "-".
    if (i + 2 < typed.size() && byte(i) == 0xE2 && byte(i + 1) == 0x88 && byte(i + 2) == 0x92)
      ascii = '-';
    if (i + 2 < typed.size() && byte(i) == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80)
      ascii = ' ';
    if (ascii != 0) {
      text += ascii;
      i += 2;
    } else {
      text += typed[i];
    }
  }
  return text;
}

}  // namespace zorve::form1
