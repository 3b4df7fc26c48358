#pragma once

// What Form1 does on its events, apart from any toolkit: the start-up
// placement, the browse buttons' one file name, and the start button. The
// windows hand in their controls' texts and sizes and show the results.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "conv/conv_request.h"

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
// left; a cancelled dialog changes nothing.
class CommonDialog {
 public:
  enum class Kind { open, save };

  // The toolkit's modal dialog of that kind, proposing a name: the chosen
  // name (UTF-8), or nothing when it was cancelled.
  using Dialog = std::function<std::optional<std::string>(Kind kind, const std::string& proposed)>;

  explicit CommonDialog(Dialog dialog) : dialog_(std::move(dialog)) {}

  // Shows the dialog; true when a file was chosen, which FileName then is.
  bool ShowOpen() { return show(Kind::open); }
  bool ShowSave() { return show(Kind::save); }

  std::string FileName;

 private:
  bool show(Kind kind);

  Dialog dialog_;
};

// The start button: the six boxes' texts, as typed, into ConvFields, and
// the conversion with the window's services. `text_Of` gives a box's text
// by its name.
ConvResult cmd_Trn_Click(const std::function<std::string(std::string_view box)>& text_Of,
                         const ConvServices& services);

// The box that a file dropped on a control fills: a path row's box or its
// browse button fill that box; anywhere else the input box.
std::string_view drop_Target(std::string_view control);

// A number box's text with the full-width digits, signs, point and letter E
// that a Japanese input method types ("１０．５", "－３", "１Ｅ３") in their
// ASCII forms, which the number rules read; every other character as it is.
std::string ascii_Number_Text(std::string_view typed);

// When a run's window answers the system and shows how far the run is: at
// most every tenth of a second, and the progress only once the run has
// taken about a second.
class RunPacing {
 public:
  using Clock = std::chrono::steady_clock;

  explicit RunPacing(Clock::time_point start) : start_(start), last_(start) {}

  // True when a tenth of a second has passed since it was last true.
  bool due(Clock::time_point now);

  bool shows_Progress(Clock::time_point now) const {
    return now - start_ >= std::chrono::seconds(1);
  }

  Clock::time_point start() const { return start_; }

 private:
  Clock::time_point start_;
  Clock::time_point last_;
};

// Where the run's progress shows: a thin strip along the bottom of the
// window, below every control, drawn only during a run.
inline constexpr int progress_Strip_Top = 3885;
inline constexpr int progress_Strip_Height = 60;

// How much of a strip `width` long the progress fills: the part of the
// input read, or, where the input's size is unknown (a pipe), a quarter of
// the strip that moves with the time. {left, right}.
struct StripPart {
  int left = 0;
  int right = 0;
};
StripPart progress_Part(std::uint64_t bytes_Read, std::uint64_t input_Size, int width,
                        RunPacing::Clock::duration elapsed);

}  // namespace zorve::form1
