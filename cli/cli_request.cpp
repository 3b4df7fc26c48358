#include "cli/cli_request.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "cli/console.h"
#include "conv/io/file_access.h"
#include "conv/messages.h"
#include "conv/numeric_text.h"
#include "conv/utf8.h"

namespace zorve::cli {

namespace {

enum class Option { tag, dx, dy, height, out_Dir, jobs, list_Tags, quiet, help, version };

struct OptionName {
  Option option;
  std::string_view long_Name;
  char short_Name;  // 0: none
  bool takes_Value;
};

constexpr OptionName kOptions[] = {
    {Option::tag, "--tag", 0, true},
    {Option::dx, "--dx", 0, true},
    {Option::dy, "--dy", 0, true},
    {Option::height, "--height", 0, true},
    {Option::out_Dir, "--out-dir", 0, true},
    {Option::jobs, "--jobs", 'j', true},
    {Option::list_Tags, "--list-tags", 0, true},
    {Option::quiet, "--quiet", 0, false},
    {Option::help, "--help", 'h', false},
    {Option::version, "--version", 0, false},
};

const OptionName* long_Option(std::string_view name) {
  for (const OptionName& known : kOptions)
    if (known.long_Name == name) return &known;
  return nullptr;
}

const OptionName* short_Option(char letter) {
  for (const OptionName& known : kOptions)
    if (known.short_Name != 0 && known.short_Name == letter) return &known;
  return nullptr;
}

// How many files at once: a whole number from 1 on, in decimal digits.
std::optional<std::size_t> job_Count(const std::string& text) {
  std::size_t count = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || count == 0) return std::nullopt;
  return count;
}

// A file's name as the command line gives it: "-" is a standard stream.
std::string file_Named(const std::string& arg, std::string_view standard_Stream) {
  return arg == "-" ? std::string(standard_Stream) : arg;
}

class Parser {
 public:
  // The request, or what is wrong with the arguments.
  std::variant<CliRequest, std::string> parse(const std::vector<std::string>& args);

 private:
  // Takes one option's value; the message when it is refused.
  std::optional<std::string> take(const OptionName& option, const std::string& name,
                                  const std::optional<std::string>& value);
  std::variant<CliRequest, std::string> finish();

  CliRequest request_;
  std::vector<std::string> files_;
  bool has_Tag_ = false;
  std::optional<std::string> jobs_Name_;  // as the option was written
};

std::variant<CliRequest, std::string> Parser::parse(const std::vector<std::string>& args) {
  // The window's text boxes start so too. (Assigned a character: GCC 12's
  // optimiser warns, wrongly, of overlapping copies for = "0".)
  request_.batch.shared.X.assign(1, '0');
  request_.batch.shared.Y.assign(1, '0');
  bool options_Done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_Done || arg.size() < 2 || arg[0] != '-') {
      files_.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_Done = true;
      continue;
    }
    // The next argument as the value of an option that needs one.
    auto next_Value = [&]() -> std::optional<std::string> {
      if (i + 1 == args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg.starts_with("--")) {
      std::size_t equals = arg.find('=');
      std::string name = arg.substr(0, equals);
      const OptionName* option = long_Option(name);
      if (option == nullptr)
        return messages::filled(messages::unknown_Option, {{"option", shown_Name(name)}});
      std::optional<std::string> value;
      if (equals != std::string::npos) value = arg.substr(equals + 1);
      if (value && !option->takes_Value)
        return messages::filled(messages::takes_No_Value, {{"option", name}});
      if (!value && option->takes_Value && !(value = next_Value()))
        return messages::filled(messages::missing_Value, {{"option", name}});
      if (std::optional<std::string> refused = take(*option, name, value)) return *refused;
      continue;
    }
    // Short options, bundled as getopt bundles them: "-hj2".
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const OptionName* option = short_Option(arg[at]);
      if (option == nullptr) {
        // The letter named whole, where it takes more than a byte.
        std::size_t end = at;
        if (!next_Code_Point(arg, end)) end = at + 1;
        return messages::filled(messages::unknown_Option,
                                {{"option", shown_Name("-" + arg.substr(at, end - at))}});
      }
      std::string name = {'-', arg[at]};
      std::optional<std::string> value;
      if (option->takes_Value) {
        if (at + 1 < arg.size())
          value = arg.substr(at + 1);
        else if (!(value = next_Value()))
          return messages::filled(messages::missing_Value, {{"option", name}});
      }
      if (std::optional<std::string> refused = take(*option, name, value)) return *refused;
      if (option->takes_Value) break;
    }
  }
  return finish();
}

std::optional<std::string> Parser::take(const OptionName& option, const std::string& name,
                                        const std::optional<std::string>& value) {
  ConvFields& shared = request_.batch.shared;
  switch (option.option) {
    case Option::tag:
      shared.Attname = *value;
      has_Tag_ = true;
      break;
    case Option::dx:
    case Option::dy:
    case Option::height: {
      // The window's test of the number, told here with the option it came
      // from; a height left blank keeps the heights.
      bool blank_Height = option.option == Option::height && trim_Blanks(*value).empty();
      if (!blank_Height && !is_Finite_Number(*value))
        return messages::filled(messages::bad_Option_Number, {{"option", name}});
      (option.option == Option::dx   ? shared.X
       : option.option == Option::dy ? shared.Y
                                     : shared.StrH) = *value;
      break;
    }
    case Option::out_Dir:
      // An empty folder name ("$OUT" unset) would mean the working folder.
      if (value->empty()) return messages::filled(messages::missing_Value, {{"option", name}});
      request_.batch.out_Dir = *value;
      break;
    case Option::jobs: {
      std::optional<std::size_t> count = job_Count(*value);
      if (!count) return messages::filled(messages::bad_Option_Number, {{"option", name}});
      request_.batch.jobs = *count;
      jobs_Name_ = name;
      break;
    }
    case Option::list_Tags:
      request_.list_Tags = file_Named(*value, standard_Input_Name);
      break;
    case Option::quiet:
      request_.quiet = true;
      break;
    case Option::help:
    case Option::version:
      (option.option == Option::help ? request_.help : request_.version) = true;
      break;
  }
  return std::nullopt;
}

std::variant<CliRequest, std::string> Parser::finish() {
  // Every option is read first, as getopt reads them: a slip among them is
  // said though help is asked for too.
  if (request_.help || request_.version) return request_;
  batch::Batch& batch = request_.batch;
  // Without a batch, -j would take the two files for one batch of two.
  if (jobs_Name_ && !batch.out_Dir)
    return messages::filled(messages::jobs_Without_Batch, {{"option", *jobs_Name_}});
  if (request_.list_Tags) {
    if (!files_.empty()) return std::string(messages::list_Tags_Alone);
    return request_;
  }
  if (!has_Tag_) return std::string(messages::no_Tag);
  // A terminal in another encoding (cp932) hands over bytes that would
  // silently match nothing.
  if (!is_Utf8(batch.shared.Attname)) return std::string(messages::tag_Not_Utf8);
  if (batch.out_Dir) {
    if (files_.empty()) return std::string(messages::no_Inputs);
    // A stream cannot be read twice, nor named in a folder.
    for (const std::string& file : files_)
      if (file == "-" || is_Held_Stream(file))
        return std::string(messages::standard_Input_In_Batch);
    for (const std::string& file : files_)
      for (std::string& named : files_Named_By(file)) batch.inputs.push_back(std::move(named));
  } else {
    // One input and one output are names, never patterns: a pattern that
    // matched one file today would fail on the folder's next drawing.
    if (files_.size() != 2) return std::string(messages::not_One_Of_Each);
    batch.inputs = {file_Named(files_[0], standard_Input_Name)};
    batch.output = file_Named(files_[1], standard_Output_Name);
  }
  return request_;
}

}  // namespace

std::variant<CliRequest, std::string> parse_Arguments(const std::vector<std::string>& args) {
  return Parser().parse(args);
}

}  // namespace zorve::cli
