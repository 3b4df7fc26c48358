/*
 * Toolkit-free arithmetic and text rules behind Form1's events: frame and label centring, the
 * shared file dialog's proposal, the Windows filter string, the drop target, and number characters
 * from an input method turned into ASCII.
 */
#include "ui/form1_events.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "conv/io/file_access.h"
#include "conv/utf8.h"
#include "ui/form1_inputs.h"
#include "ui/form1_table.h"

namespace zorve::form1 {

Point centred_Frame(Point screen_Origin, int screen_Width, int screen_Height, int frame_Width,
                    int frame_Height) {
  // Integer division: a 1920-wide screen and a 300-wide frame give 810; a frame wider than the
  // screen gets a negative offset.
  return {screen_Origin.x + (screen_Width - frame_Width) / 2,
          screen_Origin.y + (screen_Height - frame_Height) / 2};
}

int set_Lbl_cnt(int top_A, int height_A, int height_B) {
  // Top 100 with heights 25 and 18 gives 103.5, which lround takes to 104; integer division would
  // give 103.
  double top = top_A + (height_A - height_B) / 2.0;
  return static_cast<int>(std::lround(top));
}

bool CommonDialog::show(Kind kind) {
  std::string proposed = FileName;
  if (kind == Kind::folder) {
    // For a folder the proposal is the parent of the first name in FileName, so several quoted
    // inputs propose the first one's folder.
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
    // Appending '\0' to a std::string keeps the NUL, so labels and patterns stay apart; the extra
    // NUL returned ends the list.
    filter += '\0';
    filter += type.pattern;
    filter += '\0';
  }
  return filter + '\0';
}

std::string_view drop_Target(std::string_view control, std::size_t files) {
  // Only a single file on the output box or its browse button fills the output box; two files
  // dropped there go to the input box.
  return files == 1 && (control == output_Box || control == save_Button) ? output_Box : input_Box;
}

bool output_Is_Folder(std::string_view input_Text) { return box_Names(input_Text).size() > 1; }

namespace {

// The ASCII character that a character an input method gives in a number
// stands for; none for any other.
char ascii_Of(char32_t typed) {
  // Full-width digits are contiguous, so '５' minus '０' gives 5 and maps to '5'.
  if (typed >= U'０' && typed <= U'９') return static_cast<char>('0' + (typed - U'０'));
  switch (typed) {
    case U'＋':
      return '+';
    case U'－':
    case U'\u2212':  // the minus sign that some input methods give
    case U'ー':      // what "-" gives in ひらがな mode
      return '-';
    case U'．':
    case U'。':  // what "." gives in ひらがな mode
      return '.';
    case U'Ｅ':
      return 'E';
    case U'ｅ':
      return 'e';
    case U'\u3000':
      return ' ';
    default:
      return 0;
  }
}

}  // namespace

std::string ascii_Number_Text(std::string_view typed) {
  std::string text;
  for (std::size_t p = 0; p < typed.size();) {
    std::size_t next = p;
    // next_Code_Point moves next past one decoded code point; when none decodes or ascii_Of maps
    // none, only the byte at p is copied, so other multi-byte characters pass through byte by byte
    // unchanged.
    std::optional<char32_t> point = next_Code_Point(typed, next);
    char ascii = point ? ascii_Of(*point) : 0;
    if (ascii != 0) {
      text += ascii;
      p = next;
    } else {
      text += typed[p++];
    }
  }
  return text;
}

}  // namespace zorve::form1
