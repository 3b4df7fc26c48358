#include "ui/form1_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "conv/io/file_access.h"
#include "conv/messages.h"
#include "support/temp_dir.h"
#include "ui/form1_inputs.h"
#include "ui/form1_table.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace zorve::form1 {
namespace {

using namespace std::chrono_literals;
using Clock = RunState::Clock;
using Log = std::vector<std::string>;

// A window that writes down what its run tells it.
struct LoggedView : RunView {
  Log log;
  std::function<void()> on_Answer;   // what reaches the window while it answers
  std::function<void()> on_Message;  // what reaches it while a message is open

  void show_Message(std::string_view message) override {
    log.push_back("message " + std::string(message));
    if (on_Message) on_Message();
  }
  void show_Running(bool running) override { log.push_back(running ? "running" : "idle"); }
  void answer_System() override {
    log.push_back("answer");
    if (on_Answer) on_Answer();
  }
  void repaint_Strip() override { log.push_back("strip"); }
  void focus_On(std::string_view control) override {
    log.push_back("focus " + std::string(control.empty() ? "window" : control));
  }
  void close_Later() override { log.push_back("close"); }
};

// The window's run with a conversion that plays a script against the
// services, on a clock that moves only when the script moves it.
struct ScriptedRun {
  using Script = std::function<ConvResult(const ConvServices& services)>;

  LoggedView view;
  Clock::time_point now{};
  Script script;
  int conversions = 0;
  ConvFields fields;  // what the last conversion was given
  RunState run{view,
               [this](const ConvFields& given, const ConvServices& services) {
                 ++conversions;
                 fields = given;
                 return script(services);
               },
               [this] { return now; }};

  void click() {
    run.cmd_Trn_Click([](std::string_view box) { return "text of " + std::string(box); });
  }
};

ConvResult converted() { return {}; }

// The window during a run and after it, and where the focus goes, for each
// way a run that began can end.
TEST(RunState, ARunShowsItselfThenGivesTheFocusToTheStartButton) {
  struct Case {
    const char* name;
    ConvResult::Outcome outcome;
    const char* message_After;  // shown once the button is on again; null for none
  } cases[] = {
      {"converted", ConvResult::Outcome::converted, nullptr},
      {"no attribute moved", ConvResult::Outcome::converted, "no attribute"},
      {"failed", ConvResult::Outcome::run_Failed, "cannot write"},
  };
  for (const Case& c : cases) {
    ScriptedRun window;
    bool running_During = false;
    window.script = [&](const ConvServices& services) {
      services.enable_Start(false);
      running_During = window.run.running();
      services.enable_Start(true);
      if (c.message_After) services.show_Message(c.message_After);
      return ConvResult{c.outcome, 0, {}, ConvResult::Field::none};
    };
    window.click();
    Log expected{"focus window", "running", "answer", "strip", "idle"};
    if (c.message_After) expected.push_back("message " + std::string(c.message_After));
    expected.push_back("focus cmd_Trn");
    EXPECT_EQ(window.view.log, expected) << c.name;
    EXPECT_TRUE(running_During) << c.name;
    EXPECT_FALSE(window.run.running()) << c.name;
  }
}

TEST(RunState, TheConversionGetsTheSixBoxesTexts) {
  ScriptedRun window;
  window.script = [](const ConvServices&) { return converted(); };
  window.click();
  EXPECT_EQ(window.fields.Input, "text of txt_Input");
  EXPECT_EQ(window.fields.Oname, "text of txt_Oname");
  EXPECT_EQ(window.fields.Attname, "text of txt_Attname");
  EXPECT_EQ(window.fields.X, "text of txt_X");
  EXPECT_EQ(window.fields.Y, "text of txt_Y");
  EXPECT_EQ(window.fields.StrH, "text of txt_StrH");
}

// A rejected field: its message, then the focus on its box, with no run.
// The real field tests decide which box.
TEST(RunState, TheFocusGoesToTheBoxToCorrect) {
  struct Case {
    const char* name;
    std::map<std::string_view, std::string> texts;
    std::string_view message;
    const char* box;
  } cases[] = {
      {"no input name", {}, messages::no_Input_Name, "txt_Input"},
      {"no output name", {{"txt_Input", "a.dxf"}}, messages::no_Output_Name, "txt_Oname"},
      {"one name twice",
       {{"txt_Input", "a.dxf"}, {"txt_Oname", "a.dxf"}},
       messages::same_File,
       "txt_Oname"},
      {"X not a number",
       {{"txt_Input", "a.dxf"}, {"txt_Oname", "b.dxf"}, {"txt_X", "x"}, {"txt_Y", "y"}},
       messages::bad_Number,
       "txt_X"},
      {"Y not a number",
       {{"txt_Input", "a.dxf"}, {"txt_Oname", "b.dxf"}, {"txt_X", "1"}, {"txt_StrH", "h"}},
       messages::bad_Number,
       "txt_Y"},
      {"height not a number",
       {{"txt_Input", "a.dxf"},
        {"txt_Oname", "b.dxf"},
        {"txt_X", "1"},
        {"txt_Y", "2"},
        {"txt_StrH", "h"}},
       messages::bad_Number,
       "txt_StrH"},
  };
  for (const Case& c : cases) {
    LoggedView view;
    RunState run(view);
    run.cmd_Trn_Click([&](std::string_view box) {
      auto text = c.texts.find(box);
      return text == c.texts.end() ? std::string() : text->second;
    });
    EXPECT_EQ(view.log, (Log{"message " + std::string(c.message), "focus " + std::string(c.box)}))
        << c.name;
  }
}

// During a run the window answers when the run reports its progress, at
// most every tenth of a second, and once more as the run ends.
TEST(RunState, AnswersAtMostEveryTenthOfASecond) {
  ScriptedRun window;
  std::vector<Clock::duration> answered;  // since the run's start
  window.view.on_Answer = [&] { answered.push_back(window.now - Clock::time_point{}); };
  window.script = [&](const ConvServices& services) {
    services.enable_Start(false);
    for (auto at : {0ms, 50ms, 99ms, 100ms, 150ms, 199ms, 200ms, 450ms, 460ms, 551ms}) {
      window.now = Clock::time_point{} + at;
      services.show_Progress(1, 2);
    }
    window.now += 10ms;
    services.enable_Start(true);
    return converted();
  };
  window.click();
  using Times = std::vector<Clock::duration>;
  EXPECT_EQ(answered, (Times{100ms, 200ms, 450ms, 551ms, 561ms}));
  // The strip is painted anew before each answer during the run.
  EXPECT_EQ(window.view.log,
            (Log{"focus window", "running", "strip", "answer", "strip", "answer", "strip", "answer",
                 "strip", "answer", "answer", "strip", "idle", "focus cmd_Trn"}));
}

// What the strip shows, from the progress last reported, `at` after the
// run's start.
TEST(RunState, TheStripShowsHowFarTheRunIsAfterASecond) {
  struct Case {
    const char* name;
    Clock::duration at;
    std::uint64_t bytes_Read;
    std::uint64_t input_Size;  // 0: unknown, a pipe
    StripPart part;            // of a strip 200 long
  } cases[] = {
      {"in the first second", 999ms, 50, 100, {0, 0}},
      {"half read at a second", 1000ms, 50, 100, {0, 100}},
      {"nothing read yet", 2s, 0, 100, {0, 0}},
      {"all read", 3s, 100, 100, {0, 200}},
      {"more read than the size was", 3s, 150, 100, {0, 200}},
      {"pipe in the first second", 999ms, 5000, 0, {0, 0}},
      {"pipe at a second", 1000ms, 5000, 0, {78, 128}},
      {"pipe at its right end", 1900ms, 5000, 0, {150, 200}},
      {"pipe back at the left", 2000ms, 5000, 0, {0, 50}},
  };
  for (const Case& c : cases) {
    ScriptedRun window;
    StripPart during;
    window.script = [&](const ConvServices& services) {
      services.enable_Start(false);
      window.now += c.at;
      services.show_Progress(c.bytes_Read, c.input_Size);
      during = window.run.strip_Part(200);
      services.enable_Start(true);
      return converted();
    };
    EXPECT_EQ(window.run.strip_Part(200).right, 0) << c.name << ": before the run";
    window.click();
    EXPECT_EQ(during.left, c.part.left) << c.name;
    EXPECT_EQ(during.right, c.part.right) << c.name;
    StripPart after = window.run.strip_Part(200);
    EXPECT_EQ(after.right - after.left, 0) << c.name << ": after the run";
  }
}

// Until a run first reports, its strip knows nothing of the input, whatever
// the run before read: the moving quarter of an unknown size.
TEST(RunState, EachRunStartsItsStripAnew) {
  ScriptedRun window;
  StripPart first_Seen;
  window.script = [&](const ConvServices& services) {
    services.enable_Start(false);
    window.now += 2s;
    services.show_Progress(100, 100);
    services.enable_Start(true);
    return converted();
  };
  window.click();
  window.script = [&](const ConvServices& services) {
    services.enable_Start(false);
    window.now += 2s;
    first_Seen = window.run.strip_Part(200);
    services.enable_Start(true);
    return converted();
  };
  window.click();
  EXPECT_EQ(first_Seen.left, 0);
  EXPECT_EQ(first_Seen.right, 50);
}

// A request to close during a run is held, and carried out once, after the
// run and its message; outside a run the window closes at once.
TEST(RunState, ACloseDuringARunWaitsForItsEnd) {
  ScriptedRun window;
  EXPECT_TRUE(window.run.close_Requested());
  std::vector<bool> answers;
  window.view.on_Answer = [&] {
    answers.push_back(window.run.close_Requested());
    answers.push_back(window.run.close_Requested());
  };
  window.script = [&](const ConvServices& services) {
    services.enable_Start(false);
    services.enable_Start(true);
    services.show_Message("no attribute");
    return converted();
  };
  window.click();
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(window.view.log, (Log{"focus window", "running", "answer", "strip", "idle",
                                  "message no attribute", "focus cmd_Trn", "close"}));

  // Held once: the next run ends without closing.
  window.view.on_Answer = nullptr;
  window.view.log.clear();
  window.click();
  EXPECT_EQ(window.view.log.back(), "focus cmd_Trn");
}

// A request to close while the click's message is open, whether a run began
// or the fields were refused first, is held until the click is over: the
// message returns into it.
TEST(RunState, ACloseDuringAClicksMessageWaitsForTheClick) {
  for (bool run_Begins : {false, true}) {
    ScriptedRun window;
    std::vector<bool> answers;
    window.view.on_Message = [&] { answers.push_back(window.run.close_Requested()); };
    window.script = [&](const ConvServices& services) {
      if (run_Begins) {
        services.enable_Start(false);
        services.enable_Start(true);
      }
      services.show_Message("refused");
      return converted();
    };
    window.click();
    EXPECT_EQ(answers, std::vector<bool>{false}) << run_Begins;
    EXPECT_EQ(window.view.log.back(), "close") << run_Begins;
    EXPECT_TRUE(window.run.close_Requested()) << run_Begins;
  }
}

// What the start button gets during a run, from a click or a key that the
// window did not drop, starts nothing.
TEST(RunState, AClickDuringARunIsDropped) {
  ScriptedRun window;
  window.view.on_Answer = [&] { window.click(); };
  window.script = [&](const ConvServices& services) {
    services.enable_Start(false);
    window.now += 200ms;
    services.show_Progress(1, 2);
    services.enable_Start(true);
    return converted();
  };
  window.click();
  EXPECT_EQ(window.conversions, 1);
  EXPECT_EQ(window.view.log.back(), "focus cmd_Trn");
}

using testing::utf8;

// A drawing with one attribute of the tag.
std::string drawing(std::string_view tag) {
  return "  0\nSECTION\n  2\nENTITIES\n  0\nATTRIB\n 10\n1\n 20\n1\n 40\n1\n  2\n" +
         std::string(tag) + "\n 70\n     0\n  0\nENDSEC\n  0\nEOF\n";
}

// The window's boxes for a run of the inputs into the output, the tag TAG
// moved by (10, -5) and made 3.5 high.
std::function<std::string(std::string_view)> boxes(const std::vector<std::string>& inputs,
                                                   const std::string& output) {
  std::map<std::string_view, std::string> texts{{input_Box, input_Box_Text(inputs)},
                                                {output_Box, output},
                                                {tag_Box, "TAG"},
                                                {x_Box, "10"},
                                                {y_Box, "-5"},
                                                {height_Box, "3.5"}};
  return [texts](std::string_view box) { return texts.at(box); };
}

// Several inputs: each drawing into the folder under its own name, as one
// run of its own writes it; one that fails and one without the tag in the
// middle stop none of the others; one message at the end.
TEST(RunState, SeveralInputsAreOneBatchIntoTheOutputFolder) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  std::filesystem::create_directory(dir / "one");
  testing::write_File(dir / "a.dxf", drawing("TAG"));
  testing::write_File(dir / "b.dxf", drawing("OTHER"));
  testing::write_File(dir / "d.dxf", drawing("TAG"));
  std::vector<std::string> inputs{utf8(dir / "a.dxf"), utf8(dir / "b.dxf"), utf8(dir / "c.dxf"),
                                  utf8(dir / "d.dxf")};
  LoggedView view;
  RunState run(view);
  run.cmd_Trn_Click(boxes(inputs, utf8(dir / "out")));

  ASSERT_GE(view.log.size(), 5u);
  EXPECT_EQ(view.log[0], "focus window");
  EXPECT_EQ(view.log[1], "running");
  std::string message = view.log[view.log.size() - 2];
  EXPECT_EQ(Log(view.log.end() - 3, view.log.end()), (Log{"idle", message, "focus cmd_Trn"}));
  EXPECT_TRUE(
      message.starts_with("message 3個のファイルを変換しました。\n"
                          "1個のファイルは変換できませんでした。\n\n"
                          "属性名が一致する属性がなかった図面:\n"
                          "b.dxf: OTHER（1個）\n\n"
                          "変換できなかった図面:\n"
                          "c.dxf: 入力ファイルを開けません。"))
      << message;
  EXPECT_EQ(testing::entries(dir / "out"), (std::vector<std::string>{"a.dxf", "b.dxf", "d.dxf"}));

  // As a single run writes each.
  for (const char* name : {"a.dxf", "b.dxf"}) {
    LoggedView one_View;
    RunState one(one_View);
    one.cmd_Trn_Click(boxes({utf8(dir / name)}, utf8(dir / "one" / name)));
    EXPECT_EQ(testing::read_File(dir / "out" / name), testing::read_File(dir / "one" / name))
        << name;
  }
  EXPECT_NE(testing::read_File(dir / "out/a.dxf").find(" 10\r\n11\r\n 20\r\n-4\r\n 40\r\n3.5\r\n"),
            std::string::npos);
}

// A batch refused before it began: its message and the box to correct, and
// nothing written.
TEST(RunState, ABatchRefusedWritesNothing) {
  testing::TempDir dir;
  testing::write_File(dir / "a.dxf", drawing("TAG"));
  testing::write_File(dir / "b.dxf", drawing("TAG"));
  LoggedView view;
  RunState run(view);
  run.cmd_Trn_Click(boxes({utf8(dir / "a.dxf"), utf8(dir / "b.dxf")}, utf8(dir.path())));
  EXPECT_EQ(view.log,
            (Log{"message " + messages::filled(messages::same_Folder,
                                               {{"folder", shown_Name(utf8(dir.path()))}}),
                 "focus txt_Oname"}));
  EXPECT_EQ(testing::read_File(dir / "a.dxf"), drawing("TAG"));
}

// A path in double quotes, as Explorer copies it, in either box.
TEST(RunState, APathInQuotesIsThePath) {
  testing::TempDir dir;
  testing::write_File(dir / "a.dxf", drawing("TAG"));
  LoggedView view;
  RunState run(view);
  run.cmd_Trn_Click(boxes({"\"" + utf8(dir / "a.dxf") + "\""}, "\"" + utf8(dir / "b.dxf") + "\""));
  EXPECT_EQ(view.log.back(), "focus cmd_Trn");
  EXPECT_EQ(view.log.end()[-2], "idle");
  EXPECT_TRUE(std::filesystem::exists(dir / "b.dxf"));
}

// After a file's message the focus is on that file's box, its text
// selected, as after a field's: Enter then does not repeat the run as it
// failed. A run the system stopped goes again from the button.
TEST(RunState, AFileThatStopsTheRunTakesTheFocusToItsBox) {
  struct Case {
    const char* name;
    const char* input;    // in the folder, or as typed where it begins with a blank
    const char* output;   // likewise
    const char* message;  // how the message begins
    std::string_view box;
  } cases[] = {
      {"missing input", "missing.dxf", "out.dxf", "入力ファイルを開けません。", input_Box},
      {"a DWG drawing", "a.dwg", "out.dxf", "DWG形式のファイルは変換できません。", input_Box},
      {"no drawing", "a.txt", "out.dxf", "DXF形式のファイルではないため", input_Box},
      {"input of blanks", "   ", "out.dxf", "入力ファイル名が空白だけです。", input_Box},
      {"output folder missing", "a.dxf", "nowhere/out.dxf", "出力ファイルを作成できません。",
       output_Box},
      {"output of blanks", "a.dxf", " \t ", "出力ファイル名が空白だけです。", output_Box},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    testing::write_File(dir / "a.dxf", drawing("TAG"));
    testing::write_File(dir / "a.dwg", "AC1032");
    testing::write_File(dir / "a.txt", "a letter\n");
    auto named = [&](const char* name) -> std::string {
      return name[0] == ' ' ? name : utf8(dir / name);
    };
    LoggedView view;
    RunState run(view);
    run.cmd_Trn_Click(boxes({named(c.input)}, named(c.output)));
    ASSERT_GE(view.log.size(), 2u) << c.name;
    EXPECT_TRUE(view.log.end()[-2].starts_with("message " + std::string(c.message)))
        << c.name << ": " << view.log.end()[-2];
    EXPECT_EQ(view.log.back(), "focus " + std::string(c.box)) << c.name;
  }

  ScriptedRun window;
  window.script = [](const ConvServices& services) {
    services.show_Message("out of memory");
    return ConvResult{ConvResult::Outcome::run_Failed, 0, {RunError::Kind::out_Of_Memory, {}, 0}};
  };
  window.click();
  EXPECT_EQ(window.view.log.back(), "focus cmd_Trn");
}

// A batch refused for a name of blanks, as a single run's name is.
TEST(RunState, ABatchWithANameOfBlanksIsRefused) {
  testing::TempDir dir;
  std::filesystem::create_directory(dir / "out");
  testing::write_File(dir / "a.dxf", drawing("TAG"));
  struct Case {
    std::vector<std::string> inputs;
    std::string folder;
    std::string_view message;
    std::string_view box;
  } cases[] = {
      {{utf8(dir / "a.dxf"), "  "}, utf8(dir / "out"), messages::blank_Input_Name, input_Box},
      {{utf8(dir / "a.dxf"), utf8(dir / "b.dxf")}, "   ", messages::blank_Output_Name, output_Box},
  };
  for (const Case& c : cases) {
    LoggedView view;
    RunState run(view);
    run.cmd_Trn_Click(boxes(c.inputs, c.folder));
    EXPECT_EQ(view.log, (Log{"message " + std::string(c.message), "focus " + std::string(c.box)}));
  }
  EXPECT_TRUE(testing::entries(dir / "out").empty());
}

#ifndef _WIN32
// An input that nothing writes yet holds no window: it answers, shows the
// run and holds a close meanwhile, alone or in a batch. Once it has
// answered, a writer comes, and the run ends.
TEST(RunState, AnInputThatNothingWritesYetHoldsNoWindow) {
  for (bool in_Batch : {false, true}) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir / "out");
    ASSERT_EQ(::mkfifo((dir / "a.dxf").c_str(), 0600), 0);
    testing::write_File(dir / "b.dxf", drawing("TAG"));
    LoggedView view;
    RunState run(view);
    std::thread writer;
    bool close_Now = true;
    bool running = false;
    view.on_Answer = [&] {
      if (writer.joinable()) return;
      close_Now = run.close_Requested();
      running = run.running();
      writer = std::thread([&] { testing::write_File(dir / "a.dxf", drawing("TAG")); });
    };
    std::vector<std::string> inputs{utf8(dir / "a.dxf")};
    if (in_Batch) inputs.push_back(utf8(dir / "b.dxf"));
    run.cmd_Trn_Click(boxes(inputs, utf8(in_Batch ? dir / "out" : dir / "out/a.dxf")));
    ASSERT_TRUE(writer.joinable()) << in_Batch;
    writer.join();
    EXPECT_FALSE(close_Now) << in_Batch;
    EXPECT_TRUE(running) << in_Batch;
    EXPECT_EQ(Log(view.log.begin(), view.log.begin() + 2), (Log{"focus window", "running"}));
    EXPECT_EQ(view.log.back(), "close") << in_Batch;
    EXPECT_NE(testing::read_File(dir / "out/a.dxf").find(" 40\r\n3.5\r\n"), std::string::npos);
  }
}
#endif

}  // namespace
}  // namespace zorve::form1
