// zorve-cli's arguments read into a request, or refused with the message
// that says why, in process.

#include "cli/cli_request.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "conv/io/file_access.h"
#include "conv/messages.h"

namespace zorve::cli {
namespace {

// The names that "-" becomes in a request, so that a case can expect the standard streams without
// spelling them out: "-" as the input gives kStdin, as the output kStdout.
const std::string kStdin(standard_Input_Name), kStdout(standard_Output_Name);

// Arguments that are refused, with the message.
TEST(CliRequest, RefusesEachSlipByName) {
  // One refused argument list and the whole message expected back for it; the name only labels a
  // failure.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Compared whole: an option is named as typed, so "-j" and "--jobs" give different messages
    // for one slip.
    std::string message;
  } cases[] = {
    {"a number that is none names its option",
     {"--tag", "T", "--dx", "abc", "i", "o"},
     "--dx: 入力された数値が不正です。"},
    {"a number after an equals sign",
     {"--tag", "T", "--dy=1,5", "i", "o"},
     "--dy: 入力された数値が不正です。"},
    {"height beyond a double",
     {"--tag", "T", "--height", "1E400", "i", "o"},
     "--height: 入力された数値が不正です。"},
    {"jobs not a number",
     {"--tag", "T", "-j", "x", "--out-dir", "d", "i"},
     "-j: 入力された数値が不正です。"},
    {"no jobs",
     {"--tag", "T", "--jobs=0", "--out-dir", "d", "i"},
     "--jobs: 入力された数値が不正です。"},
    {"jobs with a sign",
     {"--tag", "T", "-j", "+2", "--out-dir", "d", "i"},
     "-j: 入力された数値が不正です。"},
    {"jobs joined to -j",
     {"--tag", "T", "-j2x", "--out-dir", "d", "i"},
     "-j: 入力された数値が不正です。"},
    {"jobs without value", {"--tag", "T", "--out-dir", "d", "i", "-j"}, "-j の値がありません"},
    {"jobs without a batch would make one file the other's output",
     {"--tag", "T", "-j", "2", "a.dxf", "b.dxf"},
     "-j は、--out-dir で複数のファイルを変換するときに指定してください"},
    {"jobs without a batch, in its long form",
     {"--tag", "T", "--jobs=2", "a.dxf", "b.dxf"},
     "--jobs は、--out-dir で複数のファイルを変換するときに指定してください"},
    {"jobs for a tag list",
     {"-j2", "--list-tags", "a.dxf"},
     "-j は、--out-dir で複数のファイルを変換するときに指定してください"},
    {"quiet takes no value",
     {"--quiet=1", "--tag", "T", "i", "o"},
     "--quiet には値を指定できません"},
    {"help takes no value", {"--help=x"}, "--help には値を指定できません"},
    {"version takes no value", {"--version="}, "--version には値を指定できません"},
    {"missing tag", {"i", "o"}, "--tag で属性名を指定してください"},
    {"unknown long option", {"--tag", "T", "--dz", "1", "i", "o"}, "不明なオプションです: --dz"},
    {"unknown long option with a value",
     {"--tag", "T", "--dz=1", "i", "o"},
     "不明なオプションです: --dz"},
    {"unknown short option is no file", {"--tag", "T", "-x", "in.dxf"}, "不明なオプションです: -x"},
    {"-q is no short --quiet", {"-q", "--tag", "T", "i", "o"}, "不明なオプションです: -q"},
    {"a bundled -j takes the rest as its value",
     {"-jh", "--tag", "T", "i", "o"},
     "-j: 入力された数値が不正です。"},
    {"an unknown letter in a bundle is named",
     {"-hq", "--tag", "T", "i", "o"},
     "不明なオプションです: -q"},
    {"an unknown letter of more than a byte", {"-図.dxf", "o"}, "不明なオプションです: -図"},
    {"a slip beside --help", {"--help", "--bogus"}, "不明なオプションです: --bogus"},
    {"a file that begins with a minus needs --",
     {"--tag", "T", "-5.dxf", "o"},
     "不明なオプションです: -5"},
    {"option without value", {"i", "o", "--tag"}, "--tag の値がありません"},
    {"one file only", {"--tag", "T", "i"}, std::string(messages::not_One_Of_Each)},
    {"three files without a folder",
     {"--tag", "T", "a", "b", "c"},
     std::string(messages::not_One_Of_Each)},
    {"batch without files", {"--tag", "T", "--out-dir", "d"}, "入力ファイルを指定してください"},
    {"an empty folder is not the working folder",
     {"--tag", "T", "--out-dir", "", "a.dxf"},
     "--out-dir の値がありません"},
    {"the standard input in a batch",
     {"--tag", "T", "--out-dir", "d", "a.dxf", "-"},
     std::string(messages::standard_Input_In_Batch)},
#if !defined(_WIN32)
    {"a stream held open in a batch",
     {"--tag", "T", "--out-dir", "d", "/dev/stdin", "/proc/self/fd/0"},
     std::string(messages::standard_Input_In_Batch)},
    {"an option with an escape is shown typed back",
     {"--\x1b]0;x\a"},
     "不明なオプションです: $'--\\x1b]0;x\\x07'"},
#endif
    {"tag not UTF-8", {"--tag", "\x90\x7d\x94\xd4", "i", "o"}, std::string(messages::tag_Not_Utf8)},
    {"tags of one drawing at a time",
     {"--list-tags", "a.dxf", "b.dxf"},
     "--list-tags には入力ファイルを一つだけ指定してください"},
  };
  // parse_Arguments gives a variant holding either the request or the message that refuses the
  // arguments.
  for (const Case& c : cases) {
    auto parsed = parse_Arguments(c.args);
    // get_if gives null when the arguments were taken as a request instead of refused.
    const std::string* message = std::get_if<std::string>(&parsed);
    // An ASSERT that fails returns from the whole test, so the cases after it are not run.
    ASSERT_NE(message, nullptr) << c.name;
    EXPECT_EQ(*message, c.message) << c.name;
  }
}

// Arguments that are taken, with what the request then holds.
TEST(CliRequest, ReadsEachFormOfTheArguments) {
  // One accepted argument list and what the request then holds; cases leave off the fields that
  // keep their defaults.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> inputs;
    // Empty for the --out-dir cases, whose folder is not kept as batch.output.
    std::string output;
    // A tag of "T", an X of "0" and jobs of 0 are what a case expects when it gives no other
    // value; jobs stays 0 when no -j or --jobs is given, since "--jobs=0" is refused.
    std::string tag = "T";
    std::string x = "0";
    std::size_t jobs = 0;
  } cases[] = {
      {"values after an equals sign", {"--tag=T", "--dx=-5", "i", "o"}, {"i"}, "o", "T", "-5"},
      {"a value that begins with a minus",
       {"--tag", "T", "--dx", "-5", "i", "o"},
       {"i"},
       "o",
       "T",
       "-5"},
      {"options after the files", {"i", "o", "--tag", "T"}, {"i"}, "o"},
      {"-- ends the options", {"--tag", "T", "--", "-x", "--dx"}, {"-x"}, "--dx"},
      {"-- as a value", {"--tag", "--", "i", "o"}, {"i"}, "o", "--"},
      {"an empty tag", {"--tag", "", "i", "o"}, {"i"}, "o", ""},
      {"- reads the standard input and writes the standard output",
       {"--tag", "T", "-", "-"},
       {kStdin},
       kStdout},
      {"- after -- is still the standard stream", {"--tag", "T", "--", "-", "o"}, {kStdin}, "o"},
      {"jobs in each form, the last counting",
       {"--tag=T", "-j8", "--jobs", "3", "-j", "1", "--jobs=2", "--out-dir", "d", "a", "b"},
       {"a", "b"},
       "",
       "T",
       "0",
       2},
      {"short options bundled",
       {"--tag", "T", "-j3", "--out-dir", "d", "a"},
       {"a"},
       "",
       "T",
       "0",
       3},
  };
  for (const Case& c : cases) {
    auto parsed = parse_Arguments(c.args);
    const CliRequest* request = std::get_if<CliRequest>(&parsed);
    // The text after << is only evaluated when the assertion fails, so std::get reads the message
    // only when parsed holds one.
    ASSERT_NE(request, nullptr) << c.name << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(request->batch.inputs, c.inputs) << c.name;
    EXPECT_EQ(request->batch.output, c.output) << c.name;
    EXPECT_EQ(request->batch.shared.Attname, c.tag) << c.name;
    // X is kept as text, so "--dx=-5" and "--dx -5" both expect the string "-5".
    EXPECT_EQ(request->batch.shared.X, c.x) << c.name;
    // Where jobs is given more than once the last counts: "-j8 --jobs 3 -j 1 --jobs=2" gives 2.
    EXPECT_EQ(request->batch.jobs, c.jobs) << c.name;
  }
}

// Help, version and a tag list are taken even beside arguments that would be refused alone, such
// as -j without --out-dir, or no --tag.
TEST(CliRequest, HelpVersionAndTagListStandAlone) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--dx", "-5", "-h"}, {"a.dxf", "-hj3"}}) {
    auto parsed = parse_Arguments(args);
    // args[0] labels which list failed.
    ASSERT_TRUE(std::holds_alternative<CliRequest>(parsed)) << args[0];
    EXPECT_TRUE(std::get<CliRequest>(parsed).help) << args[0];
  }
  // "-j2" beside "--list-tags" is refused, but beside "--version" it is not.
  auto version = parse_Arguments({"--version", "-j2"});
  ASSERT_TRUE(std::holds_alternative<CliRequest>(version));
  EXPECT_TRUE(std::get<CliRequest>(version).version);

  // The "-" given to --list-tags becomes kStdin, as it does for a conversion's input.
  auto tags = parse_Arguments({"--list-tags", "-"});
  ASSERT_TRUE(std::holds_alternative<CliRequest>(tags));
  EXPECT_EQ(std::get<CliRequest>(tags).list_Tags, kStdin);
}

}  // namespace
}  // namespace zorve::cli
