#include "batch/batch_plan.h"

#include <filesystem>
#include <map>
#include <utility>

#include "conv/io/file_access.h"

namespace zorve::batch {

namespace {

namespace fs = std::filesystem;

using IdentityKey = std::pair<std::uint64_t, std::uint64_t>;

IdentityKey key_Of(const FileIdentity& identity) { return {identity.device, identity.number}; }

// An output that does not exist yet, by the path it spells.
fs::path path_Key(const std::string& output) {
  fs::path full = comparable_Path(output);
  return full.empty() ? path_From_Utf8(output) : full;
}

std::string output_For(const Batch& batch, const std::string& input) {
  if (!batch.out_Dir) return batch.output;
  fs::path name = path_From_Utf8(input).filename();
  std::u8string joined = (path_From_Utf8(*batch.out_Dir) / name).u8string();
  return std::string(joined.begin(), joined.end());
}

}  // namespace

std::vector<PlannedFile> plan_Files(const Batch& batch) {
  const std::vector<std::string>& inputs = batch.inputs;
  std::vector<std::optional<FileIdentity>> identities;
  std::map<IdentityKey, std::size_t> input_With;  // the first input of each file
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    identities.push_back(file_Identity(inputs[i]));
    if (identities[i]) input_With.emplace(key_Of(*identities[i]), i);
  }
  // The last file so far of each output: by the file it is, when it exists.
  std::map<IdentityKey, std::optional<std::size_t>> last_Of_File;
  std::map<fs::path, std::optional<std::size_t>> last_Of_Path;
  std::vector<PlannedFile> plan(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    PlannedFile& file = plan[i];
    file.output = output_For(batch, inputs[i]);
    std::optional<FileIdentity> output = file_Identity(file.output);
    // Its own input is the conversion's own test, with the window's message.
    if (output && output != identities[i]) {
      if (auto other = input_With.find(key_Of(*output)); other != input_With.end()) {
        file.overwrites = other->second;
        continue;
      }
    }
    std::optional<std::size_t>& last =
        output ? last_Of_File[key_Of(*output)] : last_Of_Path[path_Key(file.output)];
    file.after = last;
    last = i;
  }
  return plan;
}

}  // namespace zorve::batch
