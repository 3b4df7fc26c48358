// zorve-cli end to end: the real executable, real files, exit status and
// what it writes on standard output and standard error.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "conv/io/file_access.h"
#include "conv/io/process_limits.h"
#include "conv/messages.h"
#include "support/conversion.h"
#include "support/file_snapshot.h"
#if !defined(_WIN32)
#include "support/folding_folder.h"
#endif
#include "support/process.h"
#include "support/wait_until.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::dxf;
using testing::FileSnapshot;
using testing::read_File;
using testing::TempDir;
using testing::WorkingFolder;
using testing::write_File;

struct Finished {
  int status = -1;
  std::string output;        // standard output
  std::string error_Output;  // standard error, or the terminal's text
};

// Runs zorve-cli, its standard output into stdout.txt in `dir`, appending
// there when asked to.
Finished run_Cli(const TempDir& dir, const std::vector<std::string>& args,
                 bool append_Output = false) {
  Finished finished;
  finished.status = testing::run_Process(ZORVE_CLI, args,
                                         {dir / "stdout.txt", dir / "stderr.txt", append_Output});
  finished.output = read_File(dir / "stdout.txt");
  finished.error_Output = read_File(dir / "stderr.txt");
  return finished;
}

// Runs zorve-cli with its streams where the test says, and what it said
// where those are the test's files.
Finished run_Cli_With_Streams(const TempDir& dir, const std::vector<std::string>& args,
                              const testing::ProcessStreams& streams) {
  Finished finished;
  finished.status = testing::run_Process(ZORVE_CLI, args, streams);
  for (auto [text, path] : {std::pair{&finished.output, streams.output},
                            std::pair{&finished.error_Output, streams.error}})
    if (path.parent_path() == dir.path() && fs::exists(path)) *text = read_File(path);
  return finished;
}

#if !defined(_WIN32)
// Starts zorve-cli with the arguments, its streams set up as `actions` says
// and the signals named at their defaults; its process number, or -1.
pid_t spawn_Cli(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions,
                std::vector<int> default_Signals = {}) {
  return testing::spawn_Process(ZORVE_CLI, args, {actions, {}, std::move(default_Signals)});
}

// Runs zorve-cli with room for `left` more files than it is started with:
// its open-file limit just above the numbers of those it inherits from here.
Finished run_Cli_With_Files_Left(const TempDir& dir, std::vector<std::string> args, int left) {
  std::set<int> inherited;
  for (auto& held : fs::directory_iterator("/proc/self/fd")) {
    int fd = std::stoi(held.path().filename());
    if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) == 0) inherited.insert(fd);
  }
  int limit = 3;
  for (int free = 0; free < left; ++limit)
    if (!inherited.contains(limit)) ++free;
  args.insert(args.begin(), {"--nofile=" + std::to_string(limit), ZORVE_CLI});
  Finished finished;
  finished.status =
      testing::run_Process("/usr/bin/prlimit", args, {dir / "stdout.txt", dir / "stderr.txt"});
  finished.output = read_File(dir / "stdout.txt");
  finished.error_Output = read_File(dir / "stderr.txt");
  return finished;
}

// Runs zorve-cli with its standard error on a pseudo-terminal.
Finished run_Cli_On_Terminal(const TempDir& dir, const std::vector<std::string>& args) {
  int controller = -1, terminal_Side = -1;
  if (::openpty(&controller, &terminal_Side, nullptr, nullptr, nullptr) != 0) return {};
  std::string out_Path = (dir / "stdout.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, terminal_Side, 2);
  Finished finished;
  if (pid_t pid = spawn_Cli(args, &actions); pid > 0) {
    ::close(terminal_Side);
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(controller, chunk, sizeof chunk)) > 0)
      finished.error_Output.append(chunk, static_cast<std::size_t>(n));
    int status;
    waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(controller);
  finished.output = read_File(out_Path);
  return finished;
}
#endif

const std::string kDrawing = dxf(
    {"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "NAME", " 70", "     0"}, "\n");

TEST(Cli, ConvertsWithNegativeValuesAndCountsTheAttributes) {
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  auto done = run_Cli(dir, {"--tag", "NAME", "--dx", "10", "--dy", "-5", "--height", "3",
                            (dir / "in.dxf").string(), (dir / "out.dxf").string()});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.error_Output, "");
  EXPECT_NE(done.output.find("属性を1個移動しました"), std::string::npos) << done.output;
  EXPECT_EQ(read_File(dir / "out.dxf"), dxf({"  0", "ATTRIB", " 10", "11", " 20", "-4", " 40", "3",
                                             "  2", "NAME", " 70", "     0"}));
}

// Every answer to a request: its exit status, and how standard error and
// standard output begin; an empty text means nothing at all was written
// there. {IN}, {OUT}, {DIR}, {NOWHERE} and {DANGLING} (a link to
// {NOWHERE}) stand for paths in the folder.
// The arguments' own rules are tested in process (cli_request_test); here,
// what the program makes of them.
TEST(Cli, AnswersEachRequestWithItsStatusAndTexts) {
  const std::string see_Help = "\n詳しくは zorve-cli --help を実行してください。\n";
#if defined(_WIN32)
  // The program started from here shares this process's console, if any.
  HANDLE console_Output =
      CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  bool console = console_Output != INVALID_HANDLE_VALUE;
  if (console) CloseHandle(console_Output);
#endif
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string error_Start;
    std::string output_Start;
  } cases[] = {
    {"an argument error: one line and a hint",
     {"--tag", "T", "--dx", "abc", "{IN}", "{OUT}"},
     1,
     "zorve-cli: --dx: " + std::string(messages::bad_Number) + see_Help,
     ""},
    {"a blank height keeps the heights",
     {"--tag", "NAME", "--height", " ", "{IN}", "{OUT}"},
     0,
     "",
     "{IN} → {OUT}  属性を1個移動しました\n"},
    {"output folder that is a file",
     {"--tag", "T", "--out-dir", "{IN}", "{IN}"},
     1,
     "zorve-cli: --out-dir に指定したのはフォルダーではなくファイルです。\n  {IN}\n",
     ""},
    // Refused before the batch starts, as a file is.
    {"output folder that is missing",
     {"--tag", "T", "--out-dir", "{NOWHERE}", "{IN}", "{IN}"},
     1,
     "zorve-cli: 出力フォルダーが見つかりません。\n  {NOWHERE}\n",
     ""},
#if !defined(_WIN32)
    {"output folder that is a link to nothing",
     {"--tag", "T", "--out-dir", "{DANGLING}", "{IN}"},
     1,
     "zorve-cli: 出力フォルダーが見つかりません。\n  {DANGLING}\n",
     ""},
    {"output folder inside a file",
     {"--tag", "T", "--out-dir", "{IN}/", "{IN}"},
     1,
     "zorve-cli: 出力フォルダーが見つかりません。\n  {IN}/\n",
     ""},
#endif
    {"same file",
     {"--tag", "T", "{IN}", "{IN}"},
     1,
     "zorve-cli: {IN}: " + std::string(messages::same_File) + "\n",
     ""},
    {"empty output name",
     {"--tag", "T", "{IN}", ""},
     1,
     "zorve-cli: {IN}: " + std::string(messages::no_Output_Name) + "\n",
     ""},
    {"empty tag is allowed, and matching nothing says so",
     {"--tag", "", "{IN}", "{OUT}"},
     0,
     "zorve-cli: {IN}: " + std::string(messages::no_Attribute_Moved) +
         "\n  入力された属性名:「」\n\n  ",
     "{IN} → {OUT}  属性を0個移動しました\n"},
    {"missing input",
     {"--tag", "T", "{NOWHERE}", "{OUT}"},
     2,
     "zorve-cli: {NOWHERE}: 入力ファイルを開けません。\n  {NOWHERE}\n  ファイルが見つかりません\n",
     ""},
#if !defined(_WIN32)
    {"descriptor not open",
     {"--tag", "T", "{IN}", "/dev/fd/987"},
     2,
     "zorve-cli: {IN}: 出力ファイルを作成できません。\n  /dev/fd/987\n  "
     "開かれていないファイル記述子です\n",
     ""},
#endif
#if defined(_WIN32)
    // A device's name where a file is meant: Windows would make no file.
    {"a device's name with an extension in a folder",
     {"--tag", "NAME", "{IN}", "{DIR}\\nul.dxf"},
     2,
     "zorve-cli: {IN}: 出力ファイルを作成できません。\n  {DIR}\\nul.dxf\n  " +
         std::string(messages::device_Name) + "\n",
     ""},
    {"a device's name in a folder",
     {"--tag", "NAME", "{IN}", "{DIR}\\aux"},
     2,
     "zorve-cli: {IN}: 出力ファイルを作成できません。\n  {DIR}\\aux\n  " +
         std::string(messages::device_Name) + "\n",
     ""},
    {"a serial port's name with an extension",
     {"--tag", "NAME", "{IN}", "{DIR}\\com1.dxf"},
     2,
     "zorve-cli: {IN}: 出力ファイルを作成できません。\n  {DIR}\\com1.dxf\n  " +
         std::string(messages::device_Name) + "\n",
     ""},
    {"a device's name for the input",
     {"--tag", "NAME", "{DIR}\\con.dxf", "{OUT}"},
     2,
     "zorve-cli: {DIR}\\con.dxf: 入力ファイルを開けません。\n  {DIR}\\con.dxf\n  " +
         std::string(messages::device_Name) + "\n",
     ""},
    {"NUL alone is the device",
     {"--tag", "NAME", "{IN}", "NUL"},
     0,
     "",
     "{IN} → NUL  属性を1個移動しました\n"},
    {"CON alone is the console, where there is one",
     {"--tag", "NAME", "{IN}", "CON"},
     console ? 0 : 2,
     console ? ""
             : "zorve-cli: {IN}: 出力ファイルを作成できません。\n  CON\n  コンソールがありません\n",
     console ? "{IN} → CON  属性を1個移動しました\n" : ""},
#endif
    {"the drawing's tags, each with its count", {"--list-tags", "{IN}"}, 0, "", "NAME\t1\n"},
    {"tags of a drawing that is missing",
     {"--list-tags", "{NOWHERE}"},
     2,
     "zorve-cli: {NOWHERE}: 入力ファイルを開けません。\n  {NOWHERE}\n  ファイルが見つかりません\n",
     ""},
    {"help", {"--help"}, 0, "", "使い方: zorve-cli"},
    {"short help", {"-h"}, 0, "", "使い方: zorve-cli"},
    {"version, copyright and licence",
     {"--version"},
     0,
     "",
     "zorve-cli " ZORVE_VERSION "\nCopyright (c) 2026 ZORVE maintainers\nライセンス: MIT"},
  };
  for (Case& c : cases) {
    TempDir dir;
    write_File(dir / "in.dxf", kDrawing);
#if !defined(_WIN32)
    fs::create_symlink("nowhere.dxf", dir / "dangling");
#endif
    auto fill_In = [&](std::string text) {
      for (auto [place, path] : {std::pair{"{IN}", dir / "in.dxf"},
                                 {"{OUT}", dir / "out.dxf"},
                                 {"{DIR}", dir.path()},
                                 {"{NOWHERE}", dir / "nowhere.dxf"},
                                 {"{DANGLING}", dir / "dangling"}})
        for (std::size_t at; (at = text.find(place)) != std::string::npos;)
          text.replace(at, std::string_view(place).size(), path.string());
      return text;
    };
    for (auto& arg : c.args) arg = fill_In(arg);
    auto done = run_Cli(dir, c.args);
    EXPECT_EQ(done.status, c.status) << c.name;
    for (auto [text, start] : {std::pair{done.error_Output, fill_In(c.error_Start)},
                               {done.output, fill_In(c.output_Start)}})
      EXPECT_TRUE(start.empty() ? text.empty() : text.starts_with(start)) << c.name << ": " << text;
  }
}

// A file that is no drawing, chosen by mistake, is refused by name, and no
// output is left.
TEST(Cli, RefusesAFileThatIsNoDrawing) {
  TempDir dir;
  write_File(dir / "setup.exe", std::string("MZ\x90\0\x03\0\0\0\x04\0\0\0\xff\xff\0\0", 16));
  std::string input = (dir / "setup.exe").string();
  auto done = run_Cli(dir, {"--tag", "NAME", input, (dir / "out.dxf").string()});
  EXPECT_EQ(done.status, 2);
  std::string headline = "DXF形式のファイルではないため変換できません。";
  std::string advice = "1行目がグループコード（0 などの整数）のDXFファイル（アスキー形式）";
  EXPECT_EQ(done.error_Output, "zorve-cli: " + input + ": " + headline + "\n  " + input + "\n  " +
                                   advice + "を指定してください\n");
  EXPECT_EQ(done.output, "");
  EXPECT_FALSE(fs::exists(dir / "out.dxf"));
}

// Each tag that --list-tags lists, given back to --tag, moves the attributes
// counted for it and no others: a cp932 drawing with a tab written raw and
// as DXF writes it, a byte that is no character, 髙 in its two codes and an
// escape, and a tag that ends in an ideographic space.
TEST(Cli, EachListedTagTypedBackMovesTheAttributesCounted) {
  TempDir dir;
  std::string drawing;
  for (const char* tag :
       {"A\tB", "A^IB", "A\aB", "A\x81", "\xfb\xfc\x8b\xb4", "\xee\xe0\x8b\xb4",
        "\\M+1EEE0\\U+6A4B", "x^<81>", "x^{81}", "DWGNO", "DWGNO\x81\x40", "NAME"})
    drawing += std::string("  0\nATTRIB\n 10\n1\n 20\n1\n  2\n") + tag + "\n";
  write_File(dir / "in.dxf", drawing);
  auto listed = run_Cli(dir, {"--list-tags", (dir / "in.dxf").string()});
  ASSERT_EQ(listed.status, 0) << listed.error_Output;
  std::map<std::string, int> counts;
  for (std::size_t at = 0, end; (end = listed.output.find('\n', at)) != std::string::npos;
       at = end + 1) {
    std::string line = listed.output.substr(at, end - at);
    std::size_t tab = line.rfind('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    counts[line.substr(0, tab)] = std::stoi(line.substr(tab + 1));
  }
  EXPECT_EQ(counts, (std::map<std::string, int>{{"A^IB", 2},
                                                {"A^GB", 1},
                                                {"A^{81}", 1},
                                                {"髙橋", 3},
                                                {"x^ <81>", 1},
                                                {"x^ {81}", 1},
                                                {"DWGNO", 1},
                                                {"DWGNO\\U+3000", 1},
                                                {"NAME", 1}}));
  for (const auto& [tag, count] : counts) {
    auto moved =
        run_Cli(dir, {"--tag", tag, (dir / "in.dxf").string(), (dir / "out.dxf").string()});
    EXPECT_EQ(moved.status, 0) << tag;
    EXPECT_NE(moved.output.find("属性を" + std::to_string(count) + "個移動しました"),
              std::string::npos)
        << tag << ": " << moved.output;
  }
}

// No slip of the command line writes over a file: an unknown option is
// refused by name, never taken for a file, though a file of that name is
// there; -j does not make two files one batch's input and output.
TEST(Cli, NoSlipOfTheCommandLineWritesOverAFile) {
  TempDir dir;
  WorkingFolder here(dir.path());
  write_File(dir / "in.dxf", kDrawing);
  write_File(dir / "-x", "a file named -x");
  write_File(dir / "b.dxf", kDrawing);
  FileSnapshot input(dir / "in.dxf"), named_Like_An_Option(dir / "-x"), second(dir / "b.dxf");
  for (std::vector<std::string> args : {std::vector<std::string>{"--tag", "NAME", "-x", "in.dxf"},
                                        {"--tag", "NAME", "in.dxf", "-x"},
                                        {"--tag", "NAME", "-j", "2", "in.dxf", "b.dxf"}}) {
    auto done = run_Cli(dir, args);
    EXPECT_EQ(done.status, 1) << args[2];
    EXPECT_TRUE(done.error_Output.starts_with("zorve-cli: ")) << done.error_Output;
    EXPECT_TRUE(done.error_Output.ends_with("\n詳しくは zorve-cli --help を実行してください。\n"))
        << done.error_Output;
    EXPECT_EQ(std::count(done.error_Output.begin(), done.error_Output.end(), '\n'), 2)
        << done.error_Output;
  }
  EXPECT_TRUE(input.unchanged());
  EXPECT_TRUE(named_Like_An_Option.unchanged());
  EXPECT_TRUE(second.unchanged());
  // After --, a file's name may begin with a minus.
  auto done = run_Cli(dir, {"--quiet", "--tag", "NAME", "--", "in.dxf", "-out.dxf"});
  EXPECT_EQ(done.status, 0) << done.error_Output;
  EXPECT_EQ(read_File(dir / "-out.dxf"), dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1",
                                              "  2", "NAME", " 70", "     0"}));
}

// "-" as the input reads the standard input: zorve-cli is a filter. It is
// refused when the standard input and output are one file.
TEST(Cli, ReadsTheStandardInputAsAFilter) {
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  std::string moved =
      dxf({"  0", "ATTRIB", " 10", "3", " 20", "1", " 40", "1", "  2", "NAME", " 70", "     0"});
  auto filtered =
      run_Cli_With_Streams(dir, {"--tag", "NAME", "--dx", "2", "-", "-"},
                           {dir / "out.dxf", dir / "stderr.txt", false, dir / "in.dxf"});
  EXPECT_EQ(filtered.status, 0);
  EXPECT_EQ(filtered.output, moved);
  EXPECT_EQ(filtered.error_Output, "- → -  属性を1個移動しました\n");

  FileSnapshot input(dir / "in.dxf");
  auto same = run_Cli_With_Streams(dir, {"--tag", "NAME", "-", "-"},
                                   {dir / "in.dxf", dir / "stderr.txt", true, dir / "in.dxf"});
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.error_Output, "zorve-cli: -: " + std::string(messages::same_File) + "\n");
  EXPECT_TRUE(input.unchanged());
}

// An output of texts that cannot be written is an error, not a success.
TEST(Cli, AFailedWriteOfItsTextsIsAnError) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no device that is always full";
#else
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--help"},
        {"--tag", "NAME", (dir / "in.dxf").string(), (dir / "out.dxf").string()}}) {
    Finished done;
    done.status = testing::run_Process(ZORVE_CLI, args, {"/dev/full", dir / "stderr.txt"});
    EXPECT_EQ(done.status, 2) << args[0];
    EXPECT_EQ(read_File(dir / "stderr.txt"), "zorve-cli: 標準出力に書き込めません。\n") << args[0];
  }
#endif
}

// A failing file among good ones: each good one converted, the failure
// named with its file, a summary, and the status of the worst.
TEST(Cli, ABatchGoesOnPastAFailingFile) {
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "out");
  write_File(dir / "in" / "a.dxf", kDrawing);
  write_File(dir / "in" / "bad.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
  write_File(dir / "in" / "b.dxf", kDrawing + kDrawing);
  auto done = run_Cli(dir, {"--tag", "NAME", "--dx", "-1", "--out-dir", (dir / "out").string(),
                            (dir / "in" / "a.dxf").string(), (dir / "in" / "bad.dxf").string(),
                            (dir / "in" / "b.dxf").string()});
  EXPECT_EQ(done.status, 2);
  std::string moved =
      dxf({"  0", "ATTRIB", " 10", "0", " 20", "1", " 40", "1", "  2", "NAME", " 70", "     0"});
  EXPECT_EQ(read_File(dir / "out" / "a.dxf"), moved);
  EXPECT_EQ(read_File(dir / "out" / "b.dxf"), moved + moved);
  EXPECT_FALSE(fs::exists(dir / "out" / "bad.dxf"));
  EXPECT_NE(done.error_Output.find((dir / "in" / "bad.dxf").string() +
                                   ": バイナリ形式のDXFファイルは変換できません。"),
            std::string::npos)
      << done.error_Output;
  EXPECT_NE(
      done.error_Output.find("2個のファイルを変換しました。1個のファイルは変換できませんでした。"),
      std::string::npos)
      << done.error_Output;
  EXPECT_NE(done.output.find("属性を1個移動しました"), std::string::npos) << done.output;
  EXPECT_NE(done.output.find("属性を2個移動しました"), std::string::npos) << done.output;
}

TEST(Cli, ABatchProtectsItsInputsAndItsOutputs) {
  TempDir dir;
  fs::create_directory(dir / "x");
  write_File(dir / "a.dxf", kDrawing);
  write_File(dir / "x" / "a.dxf", kDrawing);
  // Into the inputs' own folder: the same file; two inputs of one name: one output.
  auto done = run_Cli(dir, {"--tag", "NAME", "--out-dir", dir.path().string(),
                            (dir / "a.dxf").string(), (dir / "x" / "a.dxf").string()});
  EXPECT_EQ(done.status, 1);
  EXPECT_NE(done.error_Output.find(std::string(messages::same_File)), std::string::npos);
  EXPECT_EQ(read_File(dir / "a.dxf"), kDrawing);
  EXPECT_EQ(read_File(dir / "x" / "a.dxf"), kDrawing);

  auto twice = run_Cli(dir, {"--quiet", "--tag", "NAME", "--out-dir", (dir / "x").string() + "/..",
                             (dir / "x" / "a.dxf").string(), (dir / "x" / "a.dxf").string()});
  EXPECT_EQ(twice.status, 1);
  EXPECT_NE(twice.error_Output.find("出力ファイル名が他の入力ファイルと重複しています。"),
            std::string::npos)
      << twice.error_Output;
}

// Outputs are checked against every input before anything is written: an
// input that a later output names is never written over.
TEST(Cli, ABatchNeverWritesOverOneOfItsInputs) {
  TempDir dir;
  fs::create_directory(dir / "d");
  write_File(dir / "x.dxf", kDrawing);
  write_File(dir / "d" / "x.dxf", kDrawing + kDrawing);
  write_File(dir / "y.dxf", kDrawing);
  FileSnapshot second(dir / "d" / "x.dxf");
  std::string x = (dir / "x.dxf").string(), d_x = (dir / "d" / "x.dxf").string();
  auto done = run_Cli(
      dir, {"--tag", "NAME", "--out-dir", (dir / "d").string(), x, d_x, (dir / "y.dxf").string()});
  EXPECT_EQ(done.status, 1);
  EXPECT_TRUE(second.unchanged());
  EXPECT_NE(done.error_Output.find("zorve-cli: " + x +
                                   ": 出力ファイルが他の入力ファイルと同じです。\n  " + d_x +
                                   "\n  （入力ファイル " + d_x + "）"),
            std::string::npos)
      << done.error_Output;
  EXPECT_NE(done.error_Output.find(d_x + ": " + std::string(messages::same_File)),
            std::string::npos)
      << done.error_Output;
  EXPECT_EQ(read_File(dir / "d" / "y.dxf"), dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40",
                                                 "1", "  2", "NAME", " 70", "     0"}));
  EXPECT_NE(
      done.error_Output.find("1個のファイルを変換しました。2個のファイルは変換できませんでした。"),
      std::string::npos)
      << done.error_Output;
}

// Two outputs of a batch that are one file, however their names differ:
// one drawing is written whole and the other refused, never both reported
// converted with one of them lost.
TEST(Cli, TwoNamesOfOneOutputNeverLoseADrawing) {
  struct Case {
    const char* name;
    std::vector<std::string> inputs;                   // under in/
    std::function<void(const fs::path& dir)> prepare;  // in/ and out/ are there
    std::string target;                                // the one file, under the folder
    int status;
  };
  std::vector<Case> cases = {
#if defined(_WIN32)
    {"another letter case", {"Name.dxf", "x/NAME.DXF"}, [](const fs::path&) {}, "out/Name.dxf", 1},
    // Once out/longfilename.dxf is there, the system finds it under its short name too.
    {"a short name",
     {"longfilename.dxf", "x/{SHORT}"},
     [](const fs::path&) {},
     "out/longfilename.dxf",
     1},
#else
    {"links to one missing file",
     {"a.dxf", "b.dxf"},
     [](const fs::path& dir) {
       fs::create_symlink("../t.dxf", dir / "out" / "a.dxf");
       fs::create_symlink("../t.dxf", dir / "out" / "b.dxf");
     },
     "t.dxf",
     1},
    {"links to one existing file",
     {"a.dxf", "b.dxf"},
     [](const fs::path& dir) {
       write_File(dir / "t.dxf", "old");
       fs::create_symlink("../t.dxf", dir / "out" / "a.dxf");
       fs::create_symlink("../t.dxf", dir / "out" / "b.dxf");
     },
     "t.dxf",
     1},
    {"a link that climbs out of a linked folder",
     {"a.dxf", "b.dxf"},
     [](const fs::path& dir) {
       fs::create_directories(dir / "out" / "deep" / "er");
       fs::create_directory_symlink("deep/er", dir / "out" / "x");
       fs::create_symlink("deep/t.dxf", dir / "out" / "a.dxf");
       fs::create_symlink("x/../t.dxf", dir / "out" / "b.dxf");  // out/x/.. is out/deep
     },
     "out/deep/t.dxf",
     1},
    // Replacing a file of two names would part them: both are refused.
    {"hard links",
     {"a.dxf", "b.dxf"},
     [](const fs::path& dir) {
       write_File(dir / "out" / "a.dxf", "old");
       fs::create_hard_link(dir / "out" / "a.dxf", dir / "out" / "b.dxf");
     },
     "out/a.dxf",
     2},
#endif
  };
  for (Case& c : cases) {
    TempDir dir;
    fs::create_directories(dir / "in" / "x");
    fs::create_directory(dir / "out");
#if defined(_WIN32)
    // The short name that the system gives the long one in out/.
    write_File(dir / "out" / "longfilename.dxf", "");
    wchar_t short_Name[MAX_PATH];
    ASSERT_GT(GetShortPathNameW((dir / "out" / "longfilename.dxf").c_str(), short_Name, MAX_PATH),
              0u);
    fs::remove(dir / "out" / "longfilename.dxf");
    for (std::string& input : c.inputs)
      if (input == "x/{SHORT}") input = "x/" + fs::path(short_Name).filename().string();
#endif
    c.prepare(dir.path());
    std::vector<std::string> args = {"-j",   "1",         "--tag",
                                     "NAME", "--out-dir", (dir / "out").string()};
    std::vector<std::string> converted;  // each input's drawing, as its output would hold it
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      std::string x = std::to_string(i + 1);
      write_File(dir / "in" / c.inputs[i],
                 dxf({"  0", "ATTRIB", " 10", x, "  2", "NAME", " 70", "     0"}, "\n"));
      converted.push_back(dxf({"  0", "ATTRIB", " 10", x, "  2", "NAME", " 70", "     0"}));
      args.push_back((dir / "in" / c.inputs[i]).string());
    }
    std::string before = fs::exists(dir / c.target) ? read_File(dir / c.target) : "";
    auto done = run_Cli(dir, args);
    EXPECT_EQ(done.status, c.status) << c.name << ": " << done.error_Output;
    std::string after = read_File(dir / c.target);
    // Each file said converted is the one whose drawing is there; the others
    // are refused by name.
    std::size_t said_Converted = 0;
    for (std::size_t i = 0; i < c.inputs.size(); ++i) {
      if (done.output.find(args[6 + i] + " → ") == std::string::npos) continue;
      ++said_Converted;
      EXPECT_EQ(after, converted[i]) << c.name << ": " << args[6 + i];
    }
    if (c.status == 1) {
      EXPECT_EQ(said_Converted, 1u) << c.name << ": " << done.output;
      EXPECT_NE(done.error_Output.find("出力ファイル名が他の入力ファイルと重複しています。"),
                std::string::npos)
          << c.name << ": " << done.error_Output;
    } else {
      EXPECT_EQ(said_Converted, 0u) << c.name << ": " << done.output;
      EXPECT_EQ(after, before) << c.name;
    }
    for (auto& entry : fs::recursive_directory_iterator(dir.path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".~zorve-")) << entry.path();
  }
}

#if !defined(_WIN32)
// On a file system that ignores letter case, names in another case are one
// file, though such a file system (exFAT through FUSE here) may give the
// file another number under each name: no input is written over, and no
// drawing lost.
TEST(Cli, NamesInAnotherLetterCaseAreOneFileWhereTheFileSystemSaysSo) {
  testing::FoldingFolder folding;
  if (!folding.skipped().empty()) GTEST_SKIP() << folding.skipped();
  TempDir dir;
  fs::create_directory(dir / "x");
  std::string moved =
      dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "NAME", " 70", "     0"});
  std::string other = dxf({"  0", "ATTRIB", " 10", "5", "  2", "NAME", " 70", "     0"}, "\n");

  // Two outputs in one folder.
  fs::create_directory(folding / "out");
  write_File(dir / "A.dxf", kDrawing);
  write_File(dir / "x" / "a.dxf", other);
  auto two = run_Cli(dir, {"-j", "1", "--tag", "NAME", "--out-dir", (folding / "out").string(),
                           (dir / "A.dxf").string(), (dir / "x" / "a.dxf").string()});
  EXPECT_EQ(two.status, 1) << two.error_Output;
  EXPECT_NE(two.error_Output.find("出力ファイル名が他の入力ファイルと重複しています。"),
            std::string::npos)
      << two.error_Output;
  EXPECT_EQ(read_File(folding / "out" / "A.dxf"), moved);

  // An output that is another input, under another case.
  fs::create_directory(folding / "d");
  write_File(folding / "d" / "A.dxf", kDrawing);
  FileSnapshot input(folding / "d" / "A.dxf");
  auto over = run_Cli(dir, {"-j", "1", "--tag", "NAME", "--out-dir", (folding / "d").string(),
                            (folding / "d" / "A.dxf").string(), (dir / "x" / "a.dxf").string()});
  EXPECT_EQ(over.status, 1) << over.error_Output;
  EXPECT_NE(over.error_Output.find("出力ファイルが他の入力ファイルと同じです。"), std::string::npos)
      << over.error_Output;
  EXPECT_TRUE(input.unchanged());

  // One file in, the same in another case out.
  auto single = run_Cli(dir, {"--tag", "NAME", (folding / "d" / "A.dxf").string(),
                              (folding / "d" / "a.dxf").string()});
  EXPECT_EQ(single.status, 1);
  EXPECT_EQ(single.error_Output, "zorve-cli: " + (folding / "d" / "A.dxf").string() + ": " +
                                     std::string(messages::same_File) + "\n");
  EXPECT_TRUE(input.unchanged());

  // A standard stream in another case: into the input, or read from it.
  auto into = run_Cli_With_Streams(
      dir, {"--tag", "NAME", (folding / "d" / "A.dxf").string(), (dir / "o.dxf").string()},
      {folding / "D" / "a.DXF", dir / "stderr.txt", true});
  EXPECT_EQ(into.status, 1);
  auto from = run_Cli_With_Streams(
      dir, {"--tag", "NAME", "-", (folding / "D" / "a.DXF").string()},
      {dir / "stdout.txt", dir / "stderr.txt", false, folding / "d" / "A.dxf"});
  EXPECT_EQ(from.status, 1);
  EXPECT_TRUE(input.unchanged());

  // The folder through a bind mount too, where it has one number.
  fs::create_directory(dir / "bound");
  if (std::system(
          ("mount --bind '" + (folding / "d").string() + "' '" + (dir / "bound").string() + "'")
              .c_str()) == 0) {
    auto bound = run_Cli(dir, {"-j", "1", "--tag", "NAME", "--out-dir", (dir / "bound").string(),
                               (dir / "x" / "a.dxf").string(), (folding / "d" / "A.dxf").string()});
    EXPECT_EQ(std::system(("umount '" + (dir / "bound").string() + "'").c_str()), 0);
    EXPECT_EQ(bound.status, 1) << bound.error_Output;
    EXPECT_NE(bound.error_Output.find("出力ファイルが他の入力ファイルと同じです。"),
              std::string::npos)
        << bound.error_Output;
    EXPECT_TRUE(input.unchanged());
  }
  for (const fs::path& folder : {folding / "out", folding / "d"})
    for (auto& entry : fs::directory_iterator(folder))
      EXPECT_FALSE(entry.path().filename().string().starts_with(".~zorve-")) << entry.path();
}
#endif

// Files of one output name take it in the order of the inputs, however many
// run at once: a later one waits for the earlier, and is converted only when
// every earlier one failed, which wrote nothing; once one is converted, the
// later ones are refused.
TEST(Cli, FilesOfOneOutputNameTakeItInTurn) {
  // What each folder's a.dxf holds, and what it becomes, moved by 1 in X.
  const std::map<std::string, std::pair<std::string, std::string>> drawings = {
      {"bad", {std::string("AutoCAD Binary DXF\r\n\x1a\0", 22), ""}},
      {"good",
       {kDrawing, dxf({"  0", "ATTRIB", " 10", "2", " 20", "1", " 40", "1", "  2", "NAME", " 70",
                       "     0"})}},
      {"good2", {kDrawing + kDrawing, dxf({"  0", "ATTRIB", " 10", "2",    " 20", "1",
                                           " 40", "1",      "  2", "NAME", " 70", "     0",
                                           "  0", "ATTRIB", " 10", "2",    " 20", "1",
                                           " 40", "1",      "  2", "NAME", " 70", "     0"})}},
  };
  struct Case {
    const char* name;
    std::vector<std::string> folders;  // one a.dxf in each, in this order
    int status;
    std::string written;             // the folder whose drawing the output holds
    std::vector<std::string> taken;  // those refused for the name
  } cases[] = {
      {"a failed file leaves the name free", {"bad", "good"}, 2, "good", {}},
      {"failures pass it on", {"bad", "bad", "good2"}, 2, "good2", {}},
      {"the first converted keeps it", {"good", "bad", "good2"}, 1, "good", {"bad", "good2"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "out");
    std::vector<std::string> args = {"--quiet",
                                     "--tag",
                                     "NAME",
                                     "--dx",
                                     "1",
                                     "-j",
                                     std::to_string(c.folders.size()),
                                     "--out-dir",
                                     (dir / "out").string()};
    for (std::size_t i = 0; i < c.folders.size(); ++i) {
      fs::path folder = dir / (c.folders[i] + std::to_string(i));
      fs::create_directory(folder);
      write_File(folder / "a.dxf", drawings.at(c.folders[i]).first);
      args.push_back((folder / "a.dxf").string());
    }
    auto done = run_Cli(dir, args);
    EXPECT_EQ(done.status, c.status) << c.name;
    EXPECT_EQ(read_File(dir / "out" / "a.dxf"), drawings.at(c.written).second) << c.name;
    for (std::size_t i = 0; i < c.folders.size(); ++i) {
      bool taken = std::find(c.taken.begin(), c.taken.end(), c.folders[i]) != c.taken.end();
      std::string refusal = args[9 + i] + ": 出力ファイル名が他の入力ファイルと重複しています。";
      EXPECT_EQ(done.error_Output.find(refusal) != std::string::npos, taken)
          << c.name << ": " << done.error_Output;
    }
  }
}

#if !defined(_WIN32)
// Whether the condition came true before the process ended.
bool true_While_Running(pid_t pid, const std::function<bool()>& condition) {
  bool ended = false;
  return testing::wait_Until([&] {
           if (condition()) return true;
           siginfo_t info{};
           ended =
               ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid != 0;
           return ended;
         }) &&
         !ended;
}

// Writes the drawing into the FIFO that zorve-cli has opened, when the
// test could open it too, closes it, and waits for zorve-cli to end: how
// it ended.
int feed_And_Wait(pid_t pid, int feed) {
  if (feed >= 0) {
    ::fcntl(feed, F_SETFL, 0);
    EXPECT_EQ(::write(feed, kDrawing.data(), kDrawing.size()),
              static_cast<ssize_t>(kDrawing.size()));
    ::close(feed);
  }
  int status = -1;
  ::waitpid(pid, &status, 0);
  return status;
}
#endif

// Each file's texts come out whole and in the order of the inputs, the
// summary last, even when a later file finishes first: here the first
// input is a FIFO that the test fills only once the others are converted.
TEST(Cli, ABatchSpeaksInTheOrderOfItsInputs) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no FIFO to hold a file back with";
#else
  if (usable_Processors() < 2)
    GTEST_SKIP() << "a batch on one processor converts one file at a time";
  TempDir dir;
  fs::create_directory(dir / "in");
  fs::create_directory(dir / "out");
  fs::path held = dir / "in" / "held.dxf";
  ASSERT_EQ(::mkfifo(held.c_str(), 0600), 0);
  write_File(dir / "in" / "a.dxf", kDrawing);
  write_File(dir / "in" / "bad.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22));
  write_File(dir / "in" / "b.dxf", kDrawing + kDrawing);
  std::vector<std::string> args = {"--tag", "NAME", "-j", "4", "--out-dir", (dir / "out").string()};
  for (const char* name : {"held.dxf", "a.dxf", "bad.dxf", "b.dxf"})
    args.push_back((dir / "in" / name).string());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = spawn_Cli(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(pid, 0);

  int feed = -1;  // opens once zorve-cli has opened the FIFO
  EXPECT_TRUE(true_While_Running(
      pid, [&] { return (feed = ::open(held.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
  EXPECT_TRUE(true_While_Running(
      pid, [&] { return fs::exists(dir / "out" / "a.dxf") && fs::exists(dir / "out" / "b.dxf"); }));
  int status = feed_And_Wait(pid, feed);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  auto in = [&](const char* name) { return (dir / "in" / name).string(); };
  auto out = [&](const char* name) { return (dir / "out" / name).string(); };
  EXPECT_EQ(read_File(dir / "stdout.txt"),
            in("held.dxf") + " → " + out("held.dxf") + "  属性を1個移動しました\n" + in("a.dxf") +
                " → " + out("a.dxf") + "  属性を1個移動しました\n" + in("b.dxf") + " → " +
                out("b.dxf") + "  属性を2個移動しました\n");
  EXPECT_EQ(read_File(dir / "stderr.txt"),
            "zorve-cli: " + in("bad.dxf") + ": バイナリ形式のDXFファイルは変換できません。\n  " +
                in("bad.dxf") +
                "\n  アスキー形式で保存したファイルを指定してください\n"
                "zorve-cli: 3個のファイルを変換しました。1個のファイルは変換できませんでした。\n");
#endif
}

#if !defined(_WIN32)
// Runs zorve-cli with its standard output into a pipe whose reader has
// already gone, as `zorve-cli ... | head -1` leaves it, and its standard
// error into stderr.txt.
Finished run_Cli_Into_A_Closed_Pipe(const TempDir& dir, const std::vector<std::string>& args) {
  int ends[2];
  if (::pipe(ends) != 0) return {};
  ::close(ends[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Finished finished;
  // Whatever the shell that started the tests left, as a shell starts a pipeline.
  if (pid_t pid = spawn_Cli(args, &actions, {SIGPIPE}); pid > 0) {
    int status;
    waitpid(pid, &status, 0);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  finished.error_Output = read_File(dir / "stderr.txt");
  return finished;
}
#endif

// A reader that goes away stops nobody's files: every file of the batch is
// converted, and the failed writes are said, as for a full disk.
TEST(Cli, AClosedStandardOutputStopsNoFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows ends no program for writing into a closed pipe";
#else
  TempDir dir;
  fs::create_directory(dir / "out");
  std::vector<std::string> args = {"--tag", "NAME", "-j", "2", "--out-dir", (dir / "out").string()};
  for (int i = 0; i < 6; ++i) {
    fs::path input = dir / ("d" + std::to_string(i) + ".dxf");
    write_File(input, kDrawing);
    args.push_back(input.string());
  }
  auto done = run_Cli_Into_A_Closed_Pipe(dir, args);
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(done.error_Output, "zorve-cli: 標準出力に書き込めません。\n");
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(
        read_File(dir / "out" / ("d" + std::to_string(i) + ".dxf")),
        dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "NAME", " 70", "     0"}));
#endif
}

// A standard stream that the process was started without keeps its number:
// no file the run opens takes it, so that what is said there never lands in
// a drawing. The input is a FIFO that the test feeds, holding the run with
// its files open.
TEST(Cli, AClosedStandardStreamIsNoPlaceForAFile) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows gives no file a standard stream's place";
#else
  TempDir dir;
  fs::create_directory(dir / "out");
  fs::path fifo = dir / "in.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, 0);
  posix_spawn_file_actions_addclose(&actions, 1);
  posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid =
      spawn_Cli({"--tag", "NAME", fifo.string(), (dir / "out" / "out.dxf").string()}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_GT(pid, 0);

  int feed = -1;  // opens once zorve-cli has opened the FIFO
  EXPECT_TRUE(true_While_Running(
      pid, [&] { return (feed = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }));
  std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
  auto held = [&](int fd) {
    std::error_code ec;
    return fs::read_symlink(fds + std::to_string(fd), ec).string();
  };
  // Its new output is open: every file of the run is.
  EXPECT_TRUE(true_While_Running(pid, [&] {
    for (auto& entry : fs::directory_iterator(fds))
      if (fs::read_symlink(entry.path()).string().starts_with((dir / "out").string())) return true;
    return false;
  }));
  EXPECT_EQ(held(0), "/dev/null");
  EXPECT_EQ(held(1), "/dev/null");
  int status = feed_And_Wait(pid, feed);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(read_File(dir / "stderr.txt"), "zorve-cli: 標準出力に書き込めません。\n");
  EXPECT_EQ(read_File(dir / "out" / "out.dxf"), dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40",
                                                     "1", "  2", "NAME", " 70", "     0"}));
#endif
}

// A name with characters a terminal acts on is shown as a shell types it
// back: one line for each file, however the file is named, and no escape
// sent to the terminal.
TEST(Cli, ANameIsShownSoThatItCanBeTypedBack) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows names hold no control character";
#else
  TempDir dir;
  fs::create_directory(dir / "out");
  for (std::string name : std::vector<std::string>{"x.dxf → fake.dxf  属性を9個移動しました\ny.dxf",
                                                   "\x1b[31mred's.dxf", "\xff\\.dxf"}) {
    write_File(dir / name, kDrawing);
    auto done =
        run_Cli(dir, {"--tag", "NAME", "--out-dir", (dir / "out").string(), (dir / name).string()});
    EXPECT_EQ(done.status, 0) << name;
    ASSERT_EQ(std::count(done.output.begin(), done.output.end(), '\n'), 2) << done.output;
    EXPECT_EQ(done.output.find('\x1b'), std::string::npos) << done.output;
    // What the count line names, typed to a shell, is the file's name.
    ASSERT_TRUE(done.output.starts_with("$'")) << done.output;
    std::string shown = done.output.substr(0, done.output.find("' → ") + 1);
    int status = testing::run_Process("/bin/bash", {"-c", "printf %s " + shown},
                                      {dir / "typed.txt", dir / "stderr.txt"});
    EXPECT_EQ(status, 0) << shown;
    EXPECT_EQ(read_File(dir / "typed.txt"), (dir / name).string()) << shown;
  }
#endif
}

// However many files at once are asked for, no file fails because the
// process may open no more: the batch takes no more at once than the
// open-file limit lets it.
TEST(Cli, ABatchStaysWithinTheOpenFileLimit) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no limit of open files but its memory";
#else
  TempDir dir;
  fs::create_directory(dir / "out");
  std::vector<std::string> args = {
      "--quiet", "--tag", "NAME", "-j", "100000", "--out-dir", (dir / "out").string()};
  for (int i = 0; i < 40; ++i) {
    fs::path input = dir / ("d" + std::to_string(i) + ".dxf");
    write_File(input, kDrawing);
    args.push_back(input.string());
  }
  // Room for a few files at once.
  auto done = run_Cli_With_Files_Left(dir, args, 12);
  EXPECT_EQ(done.status, 0) << done.error_Output;
  EXPECT_EQ(done.error_Output, "");
  for (int i = 0; i < 40; ++i)
    EXPECT_TRUE(fs::exists(dir / "out" / ("d" + std::to_string(i) + ".dxf"))) << i;
#endif
}

// An output that names the standard output goes out through the redirection
// the user set up, appending where it appends, into the same file; the
// counts then go to standard error.
TEST(Cli, WritesIntoTheStandardOutputAsRedirected) {
  struct Case {
    const char* output;
    bool append;
  } cases[] = {
    {"-", true},
    {"-", false},
#if !defined(_WIN32)
    {"/dev/stdout", true},
    {"/dev/fd/1", false},
    {"/proc/self/fd/1", true},
#endif
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_File(dir / "in.dxf", kDrawing);
    write_File(dir / "stdout.txt", "earlier\n");
    std::string redirected = (dir / "stdout.txt").string();
    std::optional<FileIdentity> before = file_Identity(redirected);
    auto done = run_Cli(dir, {"--tag", "NAME", "--dx", "10", (dir / "in.dxf").string(), c.output},
                        c.append);
    EXPECT_EQ(done.status, 0) << c.output;
    EXPECT_EQ(done.output,
              (c.append ? "earlier\n" : "") + dxf({"  0", "ATTRIB", " 10", "11", " 20", "1", " 40",
                                                   "1", "  2", "NAME", " 70", "     0"}))
        << c.output;
    EXPECT_NE(done.error_Output.find("属性を1個移動しました"), std::string::npos) << c.output;
    EXPECT_EQ(file_Identity(redirected), before) << c.output;
  }
}

// The standard output redirected into the input, appending, is the input
// under another name: writing there would read back what it wrote, without
// end.
TEST(Cli, RefusesToAppendTheDrawingToItsOwnInput) {
  for (const char* output : {
         "-",
#if !defined(_WIN32)
             "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1",
#endif
       }) {
    TempDir dir;
    write_File(dir / "in.dxf", kDrawing);
    FileSnapshot input(dir / "in.dxf");
    int status =
        testing::run_Process(ZORVE_CLI, {"--tag", "NAME", (dir / "in.dxf").string(), output},
                             {dir / "in.dxf", dir / "stderr.txt", true});
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(read_File(dir / "stderr.txt"), "zorve-cli: " + (dir / "in.dxf").string() + ": " +
                                                 std::string(messages::same_File) + "\n")
        << output;
    EXPECT_TRUE(input.unchanged()) << output;
  }
}

// What zorve-cli says never lands in a drawing: a standard stream
// redirected into an input (">> in.dxf"), or standard error sharing the
// file the drawing goes out on (2>&1), is refused before anything is read
// or written, with a word where that lands in no input.
TEST(Cli, RefusesToSpeakIntoADrawing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;  // {IN} is the input, {OUT} an output
    // Where standard output and error go, appending to {IN} or not:
    // "in", else stdout.txt and stderr.txt; "out" for both into out.dxf.
    const char* output;
    const char* error;
    const char* heard;  // the stream that says why, "" for none
    std::string says;
  } cases[] = {
      {"a count line",
       {"--tag", "NAME", "{IN}", "{OUT}"},
       "in",
       "",
       "stderr",
       "zorve-cli: 標準出力の書き込み先が入力ファイルです。\n  {IN}\n"},
      {"a batch's lines",
       {"--tag", "NAME", "--out-dir", "{DIR}/out", "{IN}"},
       "in",
       "",
       "stderr",
       "zorve-cli: 標準出力の書き込み先が入力ファイルです。\n  {IN}\n"},
      {"a tag list",
       {"--list-tags", "{IN}"},
       "in",
       "",
       "stderr",
       "zorve-cli: 標準出力の書き込み先が入力ファイルです。\n  {IN}\n"},
      {"a message on standard error",
       {"--tag", "NONE", "{IN}", "{OUT}"},
       "",
       "in",
       "stdout",
       "zorve-cli: 標準エラー出力の書き込み先が入力ファイルです。\n  {IN}\n"},
      {"both into the input", {"--tag", "NONE", "{IN}", "{OUT}"}, "in", "in", "", ""},
      {"a message into the drawing on standard output",
       {"--tag", "NAME", "{IN}", "-"},
       "out",
       "out",
       "out",
       "zorve-cli: 標準エラー出力の書き込み先が出力ファイルです。\n  -\n"},
  };
  for (Case& c : cases) {
    TempDir dir;
    fs::create_directory(dir / "out");
    write_File(dir / "in.dxf", kDrawing);
    FileSnapshot input(dir / "in.dxf");
    auto fill_In = [&](std::string text) {
      for (auto [place, path] :
           {std::pair{"{IN}", dir / "in.dxf"}, {"{OUT}", dir / "out.dxf"}, {"{DIR}", dir.path()}})
        if (std::size_t at = text.find(place); at != std::string::npos)
          text.replace(at, std::string_view(place).size(), path.string());
      return text;
    };
    for (std::string& arg : c.args) arg = fill_In(arg);
    auto stream = [&](std::string_view where, const char* otherwise) {
      return where == "in" ? dir / "in.dxf" : where == "out" ? dir / "out.dxf" : dir / otherwise;
    };
    testing::ProcessStreams streams{stream(c.output, "stdout.txt"),
                                    stream(c.error, "stderr.txt"),
                                    c.output == std::string_view("in"),
                                    {},
                                    c.error == std::string_view("in")};
    int status = testing::run_Process(ZORVE_CLI, c.args, streams);
    EXPECT_EQ(status, 1) << c.name;
    EXPECT_TRUE(input.unchanged()) << c.name;
    EXPECT_TRUE(fs::is_empty(dir / "out")) << c.name;
    std::string heard = c.heard == std::string_view("stdout")   ? read_File(dir / "stdout.txt")
                        : c.heard == std::string_view("stderr") ? read_File(dir / "stderr.txt")
                        : c.heard == std::string_view("out")    ? read_File(dir / "out.dxf")
                                                                : "";
    EXPECT_EQ(heard, fill_In(c.says)) << c.name;
    if (c.output != std::string_view("out")) {
      EXPECT_FALSE(fs::exists(dir / "out.dxf")) << c.name;
    }
  }
}

#if !defined(_WIN32)
// A process that may open too few files to load the drawing's code page
// fails, and says why: it never reports a drawing converted in which it
// could not look for the tag.
TEST(Cli, TooFewFilesFailsAndSaysWhy) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' runtime opens files of its own";
#endif
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  // Room for its input and its new output, and no more.
  auto done = run_Cli_With_Files_Left(
      dir, {"--tag", "NAME", (dir / "in.dxf").string(), (dir / "out.dxf").string()}, 2);
  EXPECT_EQ(done.status, 2);
  EXPECT_EQ(done.output, "");
  EXPECT_EQ(done.error_Output,
            "zorve-cli: " + (dir / "in.dxf").string() +
                ": 図面の文字コードの変換表を読み込めないため変換できません。\n  " +
                (dir / "in.dxf").string() + "\n  開いているファイルが多すぎます\n");
  EXPECT_FALSE(fs::exists(dir / "out.dxf"));
}
#endif

#if defined(_WIN32)
// A file named in Windows' device space, by its drive ("\\.\C:\...") or by
// its volume's device ("\\?\GLOBALROOT\Device\HarddiskVolume1\..."), is a
// file: it is compared with the inputs, and an output is replaced whole.
TEST(Cli, AFileNamedInTheDeviceSpaceIsAFile) {
  std::string moved =
      dxf({"  0", "ATTRIB", " 10", "1", " 20", "1", " 40", "1", "  2", "NAME", " 70", "     0"});
  // Wine reaches its host's files under "\\?\unix\", by their host's
  // names; Windows has the volume's device among its device names.
  using Host_Name = char*(__cdecl*)(const wchar_t*);
  auto host_Name = reinterpret_cast<Host_Name>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  for (const char* spelling : {"drive", "volume's device", "another device's name"}) {
    TempDir dir;
    wchar_t device[MAX_PATH];  // of the folder's drive
    ASSERT_NE(QueryDosDeviceW(dir.path().native().substr(0, 2).c_str(), device, MAX_PATH), 0u);
    auto spelt = [&](const fs::path& path) {
      std::wstring text = path.native();
      std::string_view name = spelling;
      fs::path spelt =
          name == "drive"             ? L"\\\\.\\" + text
          : name == "volume's device" ? L"\\\\?\\GLOBALROOT" + std::wstring(device) + text.substr(2)
          : host_Name != nullptr
              ? L"\\\\?\\unix" + fs::path(host_Name(text.c_str())).make_preferred().native()
              : L"\\\\?\\" + std::wstring(device).substr(8) + text.substr(2);
      return spelt.string();
    };
    write_File(dir / "in.dxf", kDrawing);
    write_File(dir / "out.dxf", kDrawing + "a longer drawing that was there before\r\n");
    FileSnapshot input(dir / "in.dxf");
    std::string in = (dir / "in.dxf").string();

    auto same = run_Cli(dir, {"--tag", "NAME", in, spelt(dir / "in.dxf")});
    EXPECT_EQ(same.status, 1) << spelling;
    EXPECT_EQ(same.error_Output,
              "zorve-cli: " + in + ": " + std::string(messages::same_File) + "\n")
        << spelling;

    auto batch = run_Cli(dir, {"--quiet", "--tag", "NAME", "--out-dir", spelt(dir.path()), in});
    EXPECT_EQ(batch.status, 1) << spelling;
    EXPECT_NE(batch.error_Output.find(in + ": " + std::string(messages::same_File)),
              std::string::npos)
        << spelling << ": " << batch.error_Output;
    EXPECT_TRUE(input.unchanged()) << spelling;

    auto replaced = run_Cli(dir, {"--quiet", "--tag", "NAME", in, spelt(dir / "out.dxf")});
    EXPECT_EQ(replaced.status, 0) << spelling << ": " << replaced.error_Output;
    EXPECT_EQ(read_File(dir / "out.dxf"), moved) << spelling;
  }
}

// cmd and PowerShell hand "d\*.dxf" over as typed: zorve-cli matches a
// batch's files itself, as Windows matches names, files only, in the order
// of their names; an option's value and the single form's names stay as
// typed.
TEST(Cli, ABatchMatchesItsWildcardsOnWindows) {
  TempDir dir;
  WorkingFolder here(dir.path());
  // Tagged "*.txt", which would name other.txt, were it matched.
  auto drawing = [](const char* x, std::string_view eol) {
    return dxf({"  0", "ATTRIB", " 10", x, " 20", "1", " 40", "1", "  2", "*.txt", " 70", "     0"},
               eol);
  };
  fs::create_directories(dir / "d" / "sub.dxf");  // a folder that matches
  for (const char* name : {"B.DXF", "a.dxf", "x1.dxf", "x12.dxf"})
    write_File(dir / "d" / name, drawing("1", "\n"));
  write_File(dir / "d" / "other.txt", "no drawing");
  write_File(dir / "other.txt", "no drawing");

  struct Case {
    std::string pattern;
    std::vector<std::string> matched;  // in the order the batch speaks of them
  };
  for (const Case& c :
       {Case{"d\\*.dxf", {"a.dxf", "B.DXF", "x1.dxf", "x12.dxf"}}, Case{"d/x?.dxf", {"x1.dxf"}}}) {
    fs::remove_all(dir / "out");
    fs::create_directory(dir / "out");
    auto done = run_Cli(dir, {"--tag", "*.txt", "--dx", "1", "--out-dir", "out", c.pattern});
    EXPECT_EQ(done.status, 0) << c.pattern << ": " << done.error_Output;
    std::vector<std::string> out = testing::entries(dir / "out");
    EXPECT_EQ(std::set(out.begin(), out.end()), std::set(c.matched.begin(), c.matched.end()))
        << c.pattern;
    std::size_t said = 0;
    for (const std::string& name : c.matched) {
      EXPECT_EQ(read_File(dir / "out" / name), drawing("2", "\r\n")) << c.pattern << ": " << name;
      // Each after the folder as typed.
      said = done.output.find(c.pattern.substr(0, 2) + name + " → ", said);
      ASSERT_NE(said, std::string::npos) << c.pattern << ": " << name << "\n" << done.output;
    }
  }

  // Nothing matched, or the single form's input: the name as typed.
  for (auto [args, typed] :
       {std::pair{std::vector<std::string>{"--tag", "*.txt", "--out-dir", "out", "d\\*.dwg"},
                  "d\\*.dwg"},
        std::pair{std::vector<std::string>{"--tag", "*.txt", "d\\x1*.dxf", "one.dxf"},
                  "d\\x1*.dxf"}}) {
    auto done = run_Cli(dir, args);
    EXPECT_EQ(done.status, 2) << typed;
    EXPECT_NE(
        done.error_Output.find("zorve-cli: " + std::string(typed) + ": 入力ファイルを開けません。"),
        std::string::npos)
        << done.error_Output;
  }
  EXPECT_FALSE(fs::exists(dir / "one.dxf"));
}
#endif

TEST(Cli, QuietSaysNothingOnSuccess) {
  TempDir dir;
  write_File(dir / "a.dxf", kDrawing);
  fs::create_directory(dir / "out");
  auto done = run_Cli(dir, {"--quiet", "--tag", "NAME", "--out-dir", (dir / "out").string(),
                            (dir / "a.dxf").string()});
  EXPECT_EQ(done.status, 0);
  EXPECT_EQ(done.output, "");
  EXPECT_EQ(done.error_Output, "");
}

TEST(Cli, ShowsProgressOnATerminalOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "a console cannot be made for a test under Wine";
#else
  TempDir dir;
  write_File(dir / "a.dxf", kDrawing);
  write_File(dir / "b.dxf", kDrawing + kDrawing);
  fs::create_directory(dir / "out");
  // Both files at once, each counted.
  std::vector<std::string> args = {"--tag",
                                   "NAME",
                                   "-j",
                                   "2",
                                   "--out-dir",
                                   (dir / "out").string(),
                                   (dir / "a.dxf").string(),
                                   (dir / "b.dxf").string()};
  auto on_Terminal = run_Cli_On_Terminal(dir, args);
  EXPECT_EQ(on_Terminal.status, 0);
  EXPECT_NE(on_Terminal.error_Output.find("] 100%  2/2"), std::string::npos)
      << on_Terminal.error_Output;
  EXPECT_EQ(run_Cli(dir, args).error_Output, "");
#endif
}

}  // namespace
}  // namespace zorve
