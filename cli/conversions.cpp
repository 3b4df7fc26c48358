#include "cli/conversions.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "cli/console.h"
#include "cli/error_text.h"
#include "cli/progress_bar.h"
#include "cli/streams_into_drawings.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"

namespace zorve::cli {

namespace {

using Outcome = ConvResult::Outcome;

// A bar is worth it for many files, or for one this large.
constexpr std::uint64_t large_File = 64u << 20;

// The run a signal may interrupt, while there is one.
std::mutex running;
batch::BatchRun* current = nullptr;

// What zorve-cli says of a batch as its files finish, in their order, and
// the progress bar between.
class Printer {
 public:
  Printer(const CliRequest& request, Stream news) : request_(request), news_(news) {}

  void start_Bar(std::uint64_t total_Bytes) {
    bar_.emplace(total_Bytes, request_.batch.inputs.size());
  }

  void report(std::size_t file, const batch::FileReport& report) {
    const batch::Batch& batch = request_.batch;
    std::string input = shown_Name(batch.inputs[file]);
    for (const std::string& message : report.messages)
      write(Stream::error, error_Text(message, input));
    if (report.outcome == Outcome::converted && !request_.quiet)
      write(news_, messages::filled(messages::attributes_Moved,
                                    {{"input", input},
                                     {"output", shown_Name(report.output)},
                                     {"count", std::to_string(report.attributes_Moved)}}) +
                       "\n");
    ++outcomes_[static_cast<std::size_t>(report.outcome)];
  }

  void progress(std::uint64_t bytes_Done, std::size_t files_Done) {
    if (bar_) bar_->show(bytes_Done, files_Done);
  }

  std::size_t count(Outcome outcome) const { return outcomes_[static_cast<std::size_t>(outcome)]; }

  // Writes the text; a failed write to standard output is remembered.
  void write(Stream stream, const std::string& text) {
    if (bar_) bar_->clear();
    bool written = write_Text(stream, text);
    if (stream == Stream::output) output_Written_ = output_Written_ && written;
  }

  bool output_Written() const { return output_Written_; }

 private:
  const CliRequest& request_;
  Stream news_;  // where the count lines go
  std::optional<ProgressBar> bar_;
  std::size_t outcomes_[3] = {};
  bool output_Written_ = true;
};

}  // namespace

int run_Conversions(const CliRequest& request) {
  const batch::Batch& batch = request.batch;
  bool is_Batch = batch.out_Dir.has_value();
  if (is_Batch) {
    // Else each file would fail on it, each saying so in three lines. A
    // folder the system cannot look at (no permission, a loop of links) is
    // left to the files, which give the system's reason.
    NameKind folder = name_Kind(*batch.out_Dir);
    if (folder == NameKind::missing || folder == NameKind::other) {
      write_Text(Stream::error, error_Text(messages::filled(
                                    folder == NameKind::other ? messages::out_Dir_Not_Folder
                                                              : messages::no_Output_Folder,
                                    {{"folder", shown_Name(*batch.out_Dir)}})));
      return 1;
    }
  }
  // When the drawing goes out on standard output, everything else goes to
  // standard error.
  bool drawing_To_Output = !is_Batch && is_Standard_Output(batch.output);
  if (streams_Into_Drawings(batch.inputs, is_Batch ? std::string() : batch.output)) return 1;
  Stream news = drawing_To_Output ? Stream::error : Stream::output;
  Printer printer(request, news);
  {
    batch::BatchRun run(
        batch,
        {[&](std::size_t file, const batch::FileReport& report) { printer.report(file, report); },
         [&](std::uint64_t bytes, std::size_t files) { printer.progress(bytes, files); }});
    if (is_Terminal(Stream::error) && !request.quiet &&
        (is_Batch || run.total_Bytes() > large_File))
      printer.start_Bar(run.total_Bytes());
    {
      std::lock_guard lock(running);
      current = &run;
    }
    run.run();
    std::lock_guard lock(running);
    current = nullptr;
  }

  std::size_t converted = printer.count(Outcome::converted);
  std::size_t refused = printer.count(Outcome::field_Rejected);
  std::size_t failed = printer.count(Outcome::run_Failed);
  std::size_t unconverted = refused + failed;
  if (is_Batch && (unconverted > 0 || !request.quiet)) {
    std::string summary =
        messages::filled(messages::files_Converted, {{"count", std::to_string(converted)}});
    if (unconverted > 0)
      summary +=
          messages::filled(messages::files_Not_Converted, {{"count", std::to_string(unconverted)}});
    if (unconverted > 0)
      printer.write(Stream::error, error_Text(summary));
    else
      printer.write(news, summary + "\n");
  }
  if (!printer.output_Written()) {
    write_Text(Stream::error, error_Text(messages::cannot_Write_Standard_Output));
    return 2;
  }
  return failed > 0 ? 2 : refused > 0 ? 1 : 0;
}

void interrupt_Conversions() {
  // Kept until the process ends: the run's own thread says nothing more.
  running.lock();
  if (current != nullptr) current->interrupt();
}

}  // namespace zorve::cli
