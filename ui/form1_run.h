#pragma once

// A conversion run as Form1 lives it, the same for every toolkit: the start
// button's click, what the window does while the run holds its thread (when
// it answers the system, what the progress strip shows, what becomes of a
// request to close) and where the focus goes. The window does what its
// RunView is told and paints the part of the strip that it is given.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "batch/batch.h"
#include "conv/conv_request.h"
#include "ui/run_thread.h"

namespace zorve::form1 {

// What a window does when its run tells it.
class RunView {
 public:
  // A modal message, as ConvServices::show_Message.
  virtual void show_Message(std::string_view message) = 0;
  // The window as a run shows it (true), or as it is again afterwards: the
  // start button off, a wait cursor, the user's clicks, keys and drops
  // dropped as they come.
  virtual void show_Running(bool running) = 0;
  // Hands on what waits for the window: painting, the system's own requests,
  // a request to close (which goes to RunState::close_Requested), and the
  // user's input, which a run drops.
  virtual void answer_System() = 0;
  // The progress strip is to be painted again.
  virtual void repaint_Strip() = 0;
  // The focus onto the control of that name, a text box's text selected;
  // an empty name: onto the window itself, where typing goes nowhere.
  virtual void focus_On(std::string_view control) = 0;
  // Closes the window once the event at hand is over.
  virtual void close_Later() = 0;

 protected:
  ~RunView() = default;
};

// Where the run's progress shows: a thin strip along the bottom of the
// window, below every control, drawn only during a run.
inline constexpr int progress_Strip_Top = 3885;
inline constexpr int progress_Strip_Height = 60;

// The part of the strip to fill, {left, right}; nothing when they are equal.
struct StripPart {
  int left = 0;
  int right = 0;
};

// One window's runs, one at a time. The conversion goes on threads of its
// own while the window's thread waits for it, answering the system at most
// every tenth of a second, and, once the run opens its files, whenever it
// has kept silent for as long, opening an input that nothing writes yet
// among it; once the run has taken about a second, the window shows how far
// it is.
class RunState {
 public:
  using Clock = std::chrono::steady_clock;
  using Convert = std::function<ConvResult(const ConvFields& fields, const ConvServices& services)>;

  // `convert` and `now` are the conversion and the clock, which tests
  // replace.
  explicit RunState(RunView& view, Convert convert = conv_Start,
                    std::function<Clock::time_point()> now = Clock::now);

  // The start button: the six boxes' texts, as typed (`text_Of` gives a
  // box's text by its name), to the conversion, with the focus off the boxes
  // during the run. Each path box stands for the names box_Names reads
  // there; several inputs are a batch into the output box's folder, tested
  // whole before any file is written, and then converted as the command
  // line converts one, with a single message at its end. Afterwards the
  // focus is on the box to correct when a field was rejected or a run
  // failed on the input or the output file, else on the start button, and a
  // close held during the run is carried out. A click during a run is
  // dropped.
  void cmd_Trn_Click(const std::function<std::string(std::string_view box)>& text_Of);

  // Once a run has begun (the conversion has turned the start button off,
  // or kept silent too long before), until it is over.
  bool running() const { return running_; }

  // A request to close the window: true when it may close now; during a
  // click's run or its message false, and the window closes once the click
  // is over.
  bool close_Requested();

  // The part of a strip `width` long that the progress fills now: the part
  // of the input read, or, where the input's size is unknown (a pipe), a
  // quarter of the strip that moves with the time; nothing outside a run
  // and in its first second.
  StripPart strip_Part(int width) const;

 private:
  ConvResult run_One(const ConvFields& fields);
  ConvResult run_Batch(const batch::Batch& batch);
  // What the window's thread does while the run keeps silent.
  void answer_Meanwhile();
  void begin();
  void end();
  void progress(std::uint64_t bytes_Read, std::uint64_t input_Size);

  RunView& view_;
  Convert convert_;
  std::function<Clock::time_point()> now_;
  RunThread thread_;
  bool clicked_ = false;                // from the click until its run and message are over
  bool begun_ = false;                  // the click's run has begun, and may be over
  std::atomic<bool> may_Wait_ = false;  // past what never waits: the window answers meanwhile
  bool running_ = false;
  bool close_Held_ = false;
  Clock::time_point start_{};
  Clock::time_point last_Answer_{};  // the run's threads' own
  std::atomic<std::uint64_t> bytes_Read_ = 0;
  std::atomic<std::uint64_t> input_Size_ = 0;
};

}  // namespace zorve::form1
