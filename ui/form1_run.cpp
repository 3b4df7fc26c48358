#include "ui/form1_run.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "batch/batch_run.h"
#include "ui/form1_batch.h"
#include "ui/form1_inputs.h"
#include "ui/form1_table.h"

namespace zorve::form1 {

namespace {

using namespace std::chrono_literals;

// How often the window answers during a run, and how long a run may keep
// silent before the window answers all the same.
constexpr auto answer_Pause = 100ms;

std::string_view box_Of(ConvResult::Field field) {
  switch (field) {
    case ConvResult::Field::Input:
      return input_Box;
    case ConvResult::Field::Oname:
      return output_Box;
    case ConvResult::Field::X:
      return x_Box;
    case ConvResult::Field::Y:
      return y_Box;
    case ConvResult::Field::StrH:
      return height_Box;
    case ConvResult::Field::none:
      break;
  }
  return start_Button;
}

// The box whose file stopped the run: the input's for the drawing and its
// reading, the output's for its writing. A run that the system stopped (no
// memory, no code page's table) may go again as it is, from the button.
std::string_view box_Of(RunError::Kind kind) {
  switch (kind) {
    case RunError::Kind::blank_Input_Name:
    case RunError::Kind::open_Input:
    case RunError::Kind::read_Input:
    case RunError::Kind::binary_Input:
    case RunError::Kind::dwg_Input:
    case RunError::Kind::not_Dxf_Input:
    case RunError::Kind::attribute_Too_Large:
    case RunError::Kind::line_Too_Long:
    case RunError::Kind::not_Finite:
      return input_Box;
    case RunError::Kind::blank_Output_Name:
    case RunError::Kind::create_Output:
    case RunError::Kind::write_Output:
    case RunError::Kind::output_Taken:
      return output_Box;
    case RunError::Kind::none:
    case RunError::Kind::out_Of_Memory:
    case RunError::Kind::code_Page_Table:
      break;
  }
  return start_Button;
}

// Where the focus goes once a run is over: onto the box to correct after a
// field's or a file's message, so that Enter does not repeat the run as it
// failed; else onto the start button.
std::string_view box_To_Correct(const ConvResult& result) {
  switch (result.outcome) {
    case ConvResult::Outcome::field_Rejected:
      return box_Of(result.rejected_Field);
    case ConvResult::Outcome::run_Failed:
      return box_Of(result.error.kind);
    case ConvResult::Outcome::converted:
      break;
  }
  return start_Button;
}

StripPart progress_Part(std::uint64_t bytes_Read, std::uint64_t input_Size, int width,
                        RunState::Clock::duration elapsed) {
  if (input_Size == 0) {
    int quarter = width / 4;
    auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 100;
    int left = static_cast<int>(tenths % 20) * (width - quarter) / 19;
    return {left, left + quarter};
  }
  double done = std::min(1.0, static_cast<double>(bytes_Read) / static_cast<double>(input_Size));
  return {0, static_cast<int>(done * width)};
}

}  // namespace

RunState::RunState(RunView& view, Convert convert, std::function<Clock::time_point()> now)
    : view_(view), convert_(std::move(convert)), now_(std::move(now)) {}

void RunState::cmd_Trn_Click(const std::function<std::string(std::string_view box)>& text_Of) {
  if (clicked_) return;
  clicked_ = true;
  begun_ = false;
  may_Wait_ = false;
  std::vector<std::string> inputs = box_Names(text_Of(input_Box));
  std::vector<std::string> outputs = box_Names(text_Of(output_Box));
  ConvFields fields{inputs.front(),   outputs.size() == 1 ? outputs.front() : text_Of(output_Box),
                    text_Of(tag_Box), text_Of(x_Box),
                    text_Of(y_Box),   text_Of(height_Box)};
  ConvResult result;
  if (inputs.size() == 1) {
    result = run_One(fields);
  } else {
    std::variant<batch::Batch, BatchRefusal> planned =
        window_Batch(std::move(inputs), fields.Oname, fields);
    if (const BatchRefusal* refused = std::get_if<BatchRefusal>(&planned)) {
      view_.show_Message(refused->message);
      result = {ConvResult::Outcome::field_Rejected, 0, {}, refused->field};
    } else {
      result = run_Batch(std::get<batch::Batch>(planned));
    }
  }
  clicked_ = false;
  view_.focus_On(box_To_Correct(result));
  if (close_Held_) {
    close_Held_ = false;
    view_.close_Later();
  }
}

// The conversion's services hand what the window shows to its thread; a
// message comes with the window as it is outside a run.
ConvResult RunState::run_One(const ConvFields& fields) {
  ConvResult result;
  ConvServices services{[this](std::string_view message) {
                          thread_.hand_Over([&] {
                            if (running_) end();
                            view_.show_Message(message);
                          });
                        },
                        [this](bool enabled) {
                          thread_.hand_Over([&] {
                            if (!enabled && !begun_) begin();
                            if (enabled && running_) end();
                          });
                        },
                        [this](std::uint64_t read, std::uint64_t size) { progress(read, size); }};
  services.opening_Files = [this] { may_Wait_ = true; };
  thread_.serve([&] { result = convert_(fields, services); }, answer_Pause,
                [this] { answer_Meanwhile(); });
  if (running_) end();
  return result;
}

ConvResult RunState::run_Batch(const batch::Batch& batch) {
  may_Wait_ = true;
  begin();
  std::vector<batch::FileReport> reports(batch.inputs.size());
  thread_.serve(
      [&] {
        batch::BatchRun run(
            batch,
            {[&](std::size_t file, const batch::FileReport& report) { reports[file] = report; },
             [this](std::uint64_t bytes_Done, std::size_t) { bytes_Read_ = bytes_Done; }});
        input_Size_ = run.total_Bytes();
        run.run();
      },
      answer_Pause, [this] { answer_Meanwhile(); });
  end();
  view_.show_Message(batch_Message(batch, reports));
  return {};
}

void RunState::answer_Meanwhile() {
  if (!may_Wait_) return;
  if (!begun_) begin();
  view_.repaint_Strip();
  view_.answer_System();
}

// Held from the click on, not only during the run: the message that ends a
// click returns into it, which a window destroyed meanwhile would not survive.
bool RunState::close_Requested() {
  if (clicked_) close_Held_ = true;
  return !clicked_;
}

StripPart RunState::strip_Part(int width) const {
  if (!running_) return {};
  Clock::duration elapsed = now_() - start_;
  if (elapsed < 1s) return {};
  return progress_Part(bytes_Read_, input_Size_, width, elapsed);
}

// Off the boxes first: a toolkit moves the focus from a button it turns off
// to the next box.
void RunState::begin() {
  view_.focus_On({});
  begun_ = running_ = true;
  start_ = last_Answer_ = now_();
  bytes_Read_ = input_Size_ = 0;
  view_.show_Running(true);
}

// What was clicked or typed during the run goes, before the button is there
// to take it.
void RunState::end() {
  view_.answer_System();
  running_ = false;
  view_.repaint_Strip();
  view_.show_Running(false);
}

void RunState::progress(std::uint64_t bytes_Read, std::uint64_t input_Size) {
  bytes_Read_ = bytes_Read;
  input_Size_ = input_Size;
  Clock::time_point now = now_();
  if (now - last_Answer_ < answer_Pause) return;
  last_Answer_ = now;
  thread_.hand_Over([this] {
    view_.repaint_Strip();
    view_.answer_System();
  });
}

}  // namespace zorve::form1
