#pragma once

// What Form1 does on its events, apart from any toolkit: the start-up
// placement, the browse buttons' one file name, a dropped file, a typed
// number; the start button's run is in form1_run.h. The windows hand in
// their controls' texts and sizes and show the results.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zorve::form1 {

struct Point {
  int x = 0;
  int y = 0;
};

// Where the window's outer frame goes at start-up: with equal margins on
// both sides of the screen, and above and below.
Point centred_Frame(Point screen_Origin, int screen_Width, int screen_Height, int frame_Width,
                    int frame_Height);

// set_Lbl_cnt's arithmetic: the top at which a control of height_B stands
// centred on one at top_A of height_A, the division a floating-point one,
// rounded to the nearest whole unit.
int set_Lbl_cnt(int top_A, int height_A, int height_B);

// The window's one file dialog object, Cdg: the Open and the Save As dialog
// both propose FileName, the name that the last confirmed use of either
// left; a cancelled dialog changes nothing. The Open dialog lets several
// files be chosen, which FileName then holds as the input box shows them
// (see input_Box_Text); for several inputs the output's browse button
// chooses a folder, proposing the first input's.
class CommonDialog {
 public:
  enum class Kind { open, save, folder };

  // The toolkit's modal dialog of that kind, proposing a name: the chosen
  // name (UTF-8), or nothing when it was cancelled.
  using Dialog = std::function<std::optional<std::string>(Kind kind, const std::string& proposed)>;

  explicit CommonDialog(Dialog dialog) : dialog_(std::move(dialog)) {}

  // Shows the dialog; true when a file was chosen, which FileName then is.
  bool ShowOpen() { return show(Kind::open); }
  bool ShowSave() { return show(Kind::save); }
  bool ShowFolder() { return show(Kind::folder); }

  std::string FileName;

 private:
  bool show(Kind kind);

  Dialog dialog_;
};

// file_Types as the Windows file dialogs take them: each label and its
// pattern, each ended by a NUL, and one NUL more after the last.
std::string windows_Filter();

// The box that files dropped on a control fill: a path row's box or its
// browse button fill that box; anywhere else, and several files anywhere,
// the input box.
std::string_view drop_Target(std::string_view control, std::size_t files = 1);

// Whether the output box names a folder: when the input box holds several
// names.
bool output_Is_Folder(std::string_view input_Text);

// A number box's text with the full-width digits, signs, point, letter E
// and space that a Japanese input method types ("１０．５", "－３", "１Ｅ３",
// "５　", and "ー１。５" for "-1.5" in ひらがな mode) in their ASCII forms,
// which the number rules read; every other character as it is.
std::string ascii_Number_Text(std::string_view typed);

}  // namespace zorve::form1
