/*
 * Checks a several-file request from the window before anything is written, and words the single
 * summary shown once the batch is over. window_Batch tests the names, the output folder, each
 * planned output and then one file's fields, and returns the first refusal it meets or the Batch
 * to run. batch_Message counts the reports, sorts each converted or failed drawing into one of
 * three lists and appends each list, cut at most_Listed lines.
 */
#include "ui/form1_batch.h"

#include <optional>

#include "batch/batch_plan.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"

namespace zorve::form1 {

namespace {

using Field = ConvResult::Field;
using Outcome = ConvResult::Outcome;

// Lines per list before add_List stops and adds the count left over: 20 lines show 15, then one
// line for 5 more.
constexpr std::size_t most_Listed = 15;

// Only the last component of the path, formatted by shown_Name, so each list line names the
// drawing briefly.
std::string file_Name(const std::string& path) {
  std::u8string name = path_From_Utf8(path).filename().u8string();
  return shown_Name(std::string(name.begin(), name.end()));
}

// What a failed file said, on one line, without the lines that only name
// its input or its output, which the list's line names already.
std::string reason_Of(const std::string& input, const batch::FileReport& report) {
  // Compared against each message line, so a line that merely repeats the input's or the output's
  // name is dropped from the reason.
  std::string shown_Input = shown_Name(input), shown_Output = shown_Name(report.output);
  std::string reason;
  for (std::string_view message : report.messages) {
    // Walks each message line by line; the `<=` test makes a message without '\n' yield itself
    // once, and a trailing '\n' yields an empty last line, which is skipped. Lines of all messages
    // join with single spaces, e.g. "cannot read" then the input's name gives "cannot read".
    for (std::size_t at = 0; at <= message.size();) {
      std::size_t end = std::min(message.find('\n', at), message.size());
      std::string_view line = message.substr(at, end - at);
      at = end + 1;
      if (line.empty() || line == shown_Input || line == shown_Output) continue;
      if (!reason.empty()) reason += ' ';
      reason += line;
    }
  }
  return reason;
}

std::string tags_Of(const batch::FileReport& report) {
  // A drawing carrying no tags says no_Tags rather than leaving the line's what empty.
  if (report.tags.empty()) return std::string(messages::no_Tags);
  std::string text;
  for (const std::string& line : tag_Lines(report.tags)) {
    // Tag lines are joined with the ideographic comma, matching the Japanese messages.
    if (!text.empty()) text += "、";
    text += line;
  }
  return text;
}

// A heading and its drawings' lines, the first few of them.
void add_List(std::string& text, std::string_view heading, const std::vector<std::string>& lines) {
  // An empty list adds nothing, not even its heading or the blank line before it.
  if (lines.empty()) return;
  text += "\n\n";
  text += heading;
  for (std::size_t i = 0; i < lines.size() && i < most_Listed; ++i) text += "\n" + lines[i];
  // For 18 lines, 15 are shown and more_Drawings follows with count 3.
  if (lines.size() > most_Listed)
    text += "\n" + messages::filled(messages::more_Drawings,
                                    {{"count", std::to_string(lines.size() - most_Listed)}});
}

}  // namespace

std::variant<batch::Batch, BatchRefusal> window_Batch(std::vector<std::string> inputs,
                                                      std::string folder,
                                                      const ConvFields& shared) {
  // Taken before folder is moved into the batch, so of_Folder can still name the folder in the
  // later refusals.
  std::string shown_Folder = shown_Name(folder);
  auto of_Folder = [&](std::string_view message, Field field) {
    return BatchRefusal{messages::filled(message, {{"folder", shown_Folder}}), field};
  };
  // Each check returns at once, so only the first problem is reported: every input is tested for
  // an empty name before the folder is, and blank names only once neither is empty.
  for (const std::string& input : inputs)
    if (input.empty()) return BatchRefusal{std::string(messages::no_Input_Name), Field::Input};
  if (folder.empty()) return BatchRefusal{std::string(messages::no_Output_Name), Field::Oname};
  for (const std::string& input : inputs)
    if (blank_Name(input))
      return BatchRefusal{std::string(messages::blank_Input_Name), Field::Input};
  if (blank_Name(folder))
    return BatchRefusal{std::string(messages::blank_Output_Name), Field::Oname};
  // Only an existing folder passes; a kind of other refuses with output_Not_Folder, any other kind
  // with no_Output_Folder.
  NameKind kind = name_Kind(folder);
  if (kind == NameKind::other) return of_Folder(messages::output_Not_Folder, Field::Oname);
  if (kind != NameKind::folder) return of_Folder(messages::no_Output_Folder, Field::Oname);

  // From here the inputs are read through batch.inputs, since the parameters were moved.
  batch::Batch batch{shared, std::move(inputs), std::move(folder), {}, 0};
  std::vector<batch::PlannedFile> plan = batch::plan_Files(batch);
  // plan[i] belongs to batch.inputs[i], which the same_File test and the final report order rely
  // on.
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const batch::PlannedFile& file = plan[i];
    std::string output = shown_Name(file.output);
    if (same_File(batch.inputs[i], file.output))
      return of_Folder(messages::same_Folder, Field::Oname);
    // overwrites holds the index of the other input that this output would replace, which the
    // message names.
    if (file.overwrites)
      return BatchRefusal{messages::filled(messages::output_Is_Another_Input,
                                           {{"output", output},
                                            {"input", shown_Name(batch.inputs[*file.overwrites])}}),
                          Field::Oname};
    // Two inputs of one name, which would write one output.
    if (file.after)
      return BatchRefusal{messages::filled(messages::output_Taken, {{"output", output}}),
                          Field::Input};
  }
  // The four other boxes' texts are shared by every file, so one ConvFields, the first input with
  // its planned output, is enough for failed_Field's tests.
  ConvFields first = shared;
  first.Input = batch.inputs.front();
  first.Oname = plan.front().output;
  if (std::optional<FieldFailure> failed = failed_Field(first))
    return BatchRefusal{std::string(failed->message), failed->field};
  return batch;
}

// reports[i] belongs to batch.inputs[i], so each line takes its file name from the same index.
std::string batch_Message(const batch::Batch& batch,
                          const std::vector<batch::FileReport>& reports) {
  std::size_t converted = 0;
  std::vector<std::string> unmatched, nothing_To_Move, failed;
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const batch::FileReport& report = reports[i];
    std::string name = file_Name(batch.inputs[i]);
    auto line = [&](const std::string& what) {
      return messages::filled(messages::drawing_Line, {{"file", name}, {"what", what}});
    };
    // Any outcome other than converted goes to failed with its reason, and is not counted as
    // converted.
    if (report.outcome != Outcome::converted) {
      failed.push_back(line(reason_Of(batch.inputs[i], report)));
      continue;
    }
    ++converted;
    // A converted drawing that moved at least one attribute gets no line; one that moved none goes
    // to unmatched when no attribute matched, else to nothing_To_Move with the matched count.
    if (report.attributes_Moved > 0) continue;
    if (report.attributes_Matched == 0)
      unmatched.push_back(line(tags_Of(report)));
    else
      nothing_To_Move.push_back(line(messages::filled(
          messages::matched_Count, {{"count", std::to_string(report.attributes_Matched)}})));
  }
  // With 5 reports of which 3 converted, this reads count 3, and the next line adds
  // files_Not_Converted with count 2.
  std::string text =
      messages::filled(messages::files_Converted, {{"count", std::to_string(converted)}});
  if (!failed.empty())
    text += "\n" + messages::filled(messages::files_Not_Converted,
                                    {{"count", std::to_string(failed.size())}});
  // The lists follow in this fixed order, each skipped when empty.
  add_List(text, messages::unmatched_Drawings, unmatched);
  add_List(text, messages::nothing_To_Move_Drawings, nothing_To_Move);
  add_List(text, messages::failed_Drawings, failed);
  return text;
}

}  // namespace zorve::form1
