#include "batch/batch_plan.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "conv/io/file_access.h"

namespace zorve::batch {

namespace {

namespace fs = std::filesystem;

std::string output_For(const Batch& batch, const std::string& input) {
  if (!batch.out_Dir) return batch.output;
  fs::path name = path_From_Utf8(input).filename();
  std::u8string joined = (path_From_Utf8(*batch.out_Dir) / name).u8string();
  return std::string(joined.begin(), joined.end());
}

// The files of the batch, found by any of their keys.
struct FilesByKeys {
  using Entry = std::pair<FileIdentity, fs::path>;  // a folder, and a name in it
  std::map<FileIdentity, std::size_t> by_Identity;
  std::map<fs::path, std::size_t> by_Path;
  std::map<Entry, std::size_t> by_Entry;

  // The files found by the keys: none, or one for each key that finds one.
  std::vector<std::size_t> find(const FileKeys& keys) const {
    std::vector<std::size_t> found;
    auto look = [&](const auto& map, const auto& key) {
      if (auto at = map.find(key); at != map.end()) found.push_back(at->second);
    };
    if (keys.identity) look(by_Identity, *keys.identity);
    look(by_Path, keys.path);
    if (keys.folder) look(by_Entry, Entry{*keys.folder, keys.name});
    return found;
  }

  void keep_First(const FileKeys& keys, std::size_t file) {
    if (keys.identity) by_Identity.emplace(*keys.identity, file);
    by_Path.emplace(keys.path, file);
    if (keys.folder) by_Entry.emplace(Entry{*keys.folder, keys.name}, file);
  }

  void keep_Last(const FileKeys& keys, std::size_t file) {
    if (keys.identity) by_Identity[*keys.identity] = file;
    by_Path[keys.path] = file;
    if (keys.folder) by_Entry[Entry{*keys.folder, keys.name}] = file;
  }
};

// A name's keys; one without a comparable path is known by what it spells.
FileKeys keys_Of(const std::string& name) {
  FileKeys keys = file_Keys(name);
  if (keys.path.empty()) keys.path = path_From_Utf8(name);
  return keys;
}

}  // namespace

std::vector<PlannedFile> plan_Files(const Batch& batch) {
  const std::vector<std::string>& inputs = batch.inputs;
  std::vector<FileKeys> input_Keys;
  FilesByKeys first_Input;  // the first input of each file
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    input_Keys.push_back(keys_Of(inputs[i]));
    first_Input.keep_First(input_Keys[i], i);
  }
  FilesByKeys last_Of_Output;  // the last file so far of each output
  std::vector<PlannedFile> plan(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    PlannedFile& file = plan[i];
    file.output = output_For(batch, inputs[i]);
    FileKeys output = keys_Of(file.output);
    // Its own input is the conversion's own test, with the window's message.
    if (!same_File(output, input_Keys[i])) {
      if (std::vector<std::size_t> other = first_Input.find(output); !other.empty()) {
        file.overwrites = other.front();
        continue;
      }
    }
    std::vector<std::size_t> earlier = last_Of_Output.find(output);
    if (!earlier.empty()) file.after = *std::max_element(earlier.begin(), earlier.end());
    last_Of_Output.keep_Last(output, i);
  }
  return plan;
}

}  // namespace zorve::batch
