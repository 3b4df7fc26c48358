#include "batch/batch_run.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "batch/file_queue.h"
#include "conv/io/file_access.h"
#include "conv/io/process_limits.h"
#include "conv/messages.h"

namespace zorve::batch {

namespace {

namespace fs = std::filesystem;

using Outcome = ConvResult::Outcome;

std::vector<std::uint64_t> sizes_Of(const std::vector<std::string>& inputs) {
  std::vector<std::uint64_t> sizes;
  for (const std::string& input : inputs) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path_From_Utf8(input), ec);
    sizes.push_back(ec ? 0 : static_cast<std::uint64_t>(size));
  }
  return sizes;
}

// Files converted at once. Each conversion holds its input and its output
// open, and for a moment the output's folder; a few more are left for the
// rest of the process.
std::size_t jobs_For(std::size_t asked, std::size_t files) {
  constexpr std::size_t files_Per_Job = 3, kept_Back = 4;
  std::size_t processors = usable_Processors();
  std::size_t left = open_Files_Left();
  std::size_t openable = left > kept_Back ? (left - kept_Back) / files_Per_Job : 0;
  std::size_t jobs = std::min({asked != 0 ? asked : processors, processors, files, openable});
  return std::max<std::size_t>(jobs, 1);
}

// Runs `work` on `count` threads, this one among them, and returns once each
// is done; on fewer where the system starts no more.
void run_On_Threads(std::size_t count, const std::function<void()>& work) {
  std::vector<std::jthread> helpers;
  for (std::size_t i = 1; i < count; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
}

}  // namespace

BatchRun::BatchRun(const Batch& batch, BatchObserver observer)
    : batch_(batch),
      plan_(plan_Files(batch)),
      sizes_(sizes_Of(batch.inputs)),
      progress_Wanted_(static_cast<bool>(observer.progress)),
      reports_(sizes_, std::move(observer.report), std::move(observer.progress)),
      landings_(batch.inputs.size()) {
  for (std::uint64_t size : sizes_) total_Bytes_ += size;
}

void BatchRun::run() {
  std::size_t jobs = jobs_For(batch_.jobs, batch_.inputs.size());
  // The processors go to the files first.
  std::size_t processors = std::max<std::size_t>(1, usable_Processors() / jobs);
  FileQueue queue(plan_);
  // What a file throws (memory) ends the process, on any thread: never a
  // wait for a file that no thread will finish.
  run_On_Threads(jobs, [&]() noexcept {
    while (std::optional<FileQueue::Turn> turn = queue.next()) {
      FileReport report = convert(turn->file, turn->output_Taken, processors);
      queue.finish(turn->file, report.outcome == Outcome::converted);
      reports_.finish(turn->file, std::move(report));
    }
  });
}

void BatchRun::interrupt() {
  reports_.wait_For(landings_.stop());
  reports_.close();
}

FileReport BatchRun::convert(std::size_t file, bool output_Taken, std::size_t processors) {
  const PlannedFile& planned = plan_[file];
  FileReport report;
  report.output = planned.output;
  auto refuse = [&](std::string message) {
    report.outcome = Outcome::field_Rejected;
    report.messages.push_back(std::move(message));
    return report;
  };
  std::string output = shown_Name(planned.output);
  if (planned.overwrites)
    return refuse(messages::filled(
        messages::output_Is_Another_Input,
        {{"output", output}, {"input", shown_Name(batch_.inputs[*planned.overwrites])}}));
  // Two inputs of one name would write one output, the later over the earlier.
  if (output_Taken) return refuse(messages::filled(messages::output_Taken, {{"output", output}}));

  ConvFields fields = batch_.shared;
  fields.Input = batch_.inputs[file];
  fields.Oname = planned.output;
  ConvServices services{[&](std::string_view message) { report.messages.emplace_back(message); },
                        [](bool) {}};
  services.processors = processors;
  services.landing = &landings_.of(file);
  if (progress_Wanted_)
    services.show_Progress = [&](std::uint64_t read, std::uint64_t) {
      reports_.progress(file, read);
    };
  ConvResult result = conv_Start(fields, services);
  // Landing on a file that another output of the batch became is the same
  // refusal as sharing its name.
  report.outcome =
      result.error.kind == RunError::Kind::output_Taken ? Outcome::field_Rejected : result.outcome;
  report.attributes_Moved = result.attributes_Moved;
  report.attributes_Matched = result.attributes_Matched;
  report.tags = std::move(result.tags);
  return report;
}

}  // namespace zorve::batch
