/*
 * Tests planning a conversion of several drawings and the summary shown after it. window_Batch
 * takes the input names, an output folder and the shared fields. It returns either a BatchRefusal,
 * which holds a message and the field to correct, or a batch::Batch that carries those values on.
 * batch_Message takes a batch and one FileReport per input, in input order. It builds the closing
 * text, which counts converted and failed drawings and lists those that moved nothing or failed.
 */
#include "ui/form1_batch.h"

#include <gtest/gtest.h>

#include "conv/io/file_access.h"
#include "conv/messages.h"
#include "support/temp_dir.h"

namespace zorve::form1 {
namespace {

namespace fs = std::filesystem;

using Field = ConvResult::Field;
using Outcome = ConvResult::Outcome;

using testing::utf8;

// Input and Oname stay empty because window_Batch gets the inputs and the folder as separate
// arguments. Only the tag TAG and the three numbers vary here.
ConvFields numbers(const char* x, const char* y, const char* height) {
  return {"", "", "TAG", x, y, height};
}

// Each test of a batch before any file is written, in their order.
TEST(WindowBatch, IsTestedWholeBeforeAnyFileIsWritten) {
  // file.txt gives a folder path that is a file, out/b.dxf gives an input inside the output
  // folder, and sub/a.dxf gives a second input named a.dxf; all are empty.
  testing::TempDir dir;
  for (const char* name : {"a.dxf", "b.dxf", "sub/a.dxf", "out/b.dxf", "file.txt"}) {
    fs::create_directories((dir / name).parent_path());
    testing::write_File(dir / name, "");
  }
  std::string a = utf8(dir / "a.dxf"), b = utf8(dir / "b.dxf"), out = utf8(dir / "out");
  // The {folder} slot is filled with the folder as shown_Name displays it.
  auto in_Folder = [](std::string_view message, const std::string& folder) {
    return messages::filled(message, {{"folder", shown_Name(folder)}});
  };
  // Early cases give X as "x" and still expect a name or folder refusal, so names and the folder
  // are checked before the numbers; X is refused before Y, and Y before the height.
  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    std::string folder;
    ConvFields shared;
    std::string message;
    Field field;
  } cases[] = {
      {"an empty name",
       {a, ""},
       "",
       numbers("x", "0", ""),
       std::string(messages::no_Input_Name),
       Field::Input},
      {"no folder",
       {a, b},
       "",
       numbers("x", "0", ""),
       std::string(messages::no_Output_Name),
       Field::Oname},
      {"a missing folder",
       {a, b},
       utf8(dir / "none"),
       numbers("x", "0", ""),
       in_Folder(messages::no_Output_Folder, utf8(dir / "none")),
       Field::Oname},
      {"a file for the folder",
       {a, b},
       utf8(dir / "file.txt"),
       numbers("x", "0", ""),
       in_Folder(messages::output_Not_Folder, utf8(dir / "file.txt")),
       Field::Oname},
      {"the inputs' folder",
       {a, b},
       utf8(dir.path()),
       numbers("x", "0", ""),
       in_Folder(messages::same_Folder, utf8(dir.path())),
       Field::Oname},
      {"an input in the folder",
       {a, utf8(dir / "out" / "b.dxf")},
       out,
       numbers("0", "0", ""),
       in_Folder(messages::same_Folder, out),
       Field::Oname},
      {"an output over another input",
       {b, utf8(dir / "out" / "b.dxf")},
       out,
       numbers("0", "0", ""),
       messages::filled(messages::output_Is_Another_Input,
                        {{"output", shown_Name(utf8(dir / "out" / "b.dxf"))},
                         {"input", shown_Name(utf8(dir / "out" / "b.dxf"))}}),
       Field::Oname},
      {"two inputs of one name",
       {a, utf8(dir / "sub" / "a.dxf")},
       out,
       numbers("0", "0", ""),
       messages::filled(messages::output_Taken,
                        {{"output", shown_Name(utf8(dir / "out" / "a.dxf"))}}),
       Field::Input},
      {"X", {a, b}, out, numbers("x", "y", "h"), std::string(messages::bad_Number), Field::X},
      {"Y", {a, b}, out, numbers("1", "y", "h"), std::string(messages::bad_Number), Field::Y},
      {"the height",
       {a, b},
       out,
       numbers("1", "2", "h"),
       std::string(messages::bad_Number),
       Field::StrH},
  };
  // Every case must be refused, and ASSERT stops at the first one that planned a Batch, since
  // refused is then null.
  for (const Case& c : cases) {
    auto planned = window_Batch(c.inputs, c.folder, c.shared);
    const BatchRefusal* refused = std::get_if<BatchRefusal>(&planned);
    ASSERT_NE(refused, nullptr) << c.name;
    EXPECT_EQ(refused->message, c.message) << c.name;
    EXPECT_EQ(refused->field, c.field) << c.name;
  }

  // A height of a single blank still yields a batch, and StrH reaches it unchanged as " ".
  auto planned = window_Batch({a, b}, out, numbers("1", "2", " "));
  const batch::Batch* batch = std::get_if<batch::Batch>(&planned);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->inputs, (std::vector<std::string>{a, b}));
  EXPECT_EQ(batch->out_Dir, out);
  EXPECT_EQ(batch->shared.Attname, "TAG");
  EXPECT_EQ(batch->shared.StrH, " ");
}

// Builds a report with the default outcome; moved and matched are the attribute counts, and tags
// are the tags found with their counts.
batch::FileReport converted(std::uint64_t moved, std::uint64_t matched = 0,
                            std::vector<TagCount> tags = {}) {
  batch::FileReport report;
  report.attributes_Moved = moved;
  report.attributes_Matched = matched;
  report.tags = std::move(tags);
  return report;
}

// Builds a run_Failed report with its output path and one message.
batch::FileReport failed(std::string output, std::string message) {
  batch::FileReport report;
  report.outcome = Outcome::run_Failed;
  report.output = std::move(output);
  report.messages.push_back(std::move(message));
  return report;
}

// Reports pair with inputs by position. a, b, d and f converted (4) and c and e failed (2). b and
// f matched nothing: b lists its tags with counts, an empty tag gets its own wording, and f has no
// attributes at all. d matched 4 but moved none. For a failure, the first and last message lines
// are joined by a space and the middle path line is dropped.
TEST(BatchMessage, CountsTheDrawingsAndListsThoseThatMovedNothingOrFailed) {
  batch::Batch batch;
  batch.inputs = {"/d/a.dxf", "/d/b.dxf", "/d/c.dxf", "/d/d.dxf", "/d/e.dxf", "/d/f.dxf"};
  std::vector<batch::FileReport> reports{
      converted(3),
      converted(0, 0, {{"TITLE", 12}, {"", 1}}),
      failed("/o/c.dxf", "入力ファイルを開けません。\n/d/c.dxf\nファイルが見つかりません"),
      converted(0, 4),
      failed("/o/e.dxf", "出力ファイルを作成できません。\n/o/e.dxf\nアクセスが拒否されました"),
      converted(0),
  };
  EXPECT_EQ(batch_Message(batch, reports),
            "4個のファイルを変換しました。\n"
            "2個のファイルは変換できませんでした。\n"
            "\n"
            "属性名が一致する属性がなかった図面:\n"
            "b.dxf: TITLE（12個）、（空の属性名）（1個）\n"
            "f.dxf: この図面には属性がありません。\n"
            "\n"
            "属性名が一致する属性に、移動する点も変更する高さもなかった図面:\n"
            "d.dxf: 一致した属性4個\n"
            "\n"
            "変換できなかった図面:\n"
            "c.dxf: 入力ファイルを開けません。 ファイルが見つかりません\n"
            "e.dxf: 出力ファイルを作成できません。 アクセスが拒否されました");

  // When every drawing moved something, the message is the count line alone.
  batch.inputs = {"/d/a.dxf", "/d/b.dxf"};
  EXPECT_EQ(batch_Message(batch, {converted(1), converted(2)}), "2個のファイルを変換しました。");
}

// Seventeen failed drawings 0.dxf to 16.dxf are pushed in order. The fifteenth, 14.dxf, is the
// last one listed, and 15.dxf and 16.dxf fold into a closing line that counts 2 more.
TEST(BatchMessage, ALongListShowsFifteenDrawingsAndHowManyMore) {
  batch::Batch batch;
  std::vector<batch::FileReport> reports;
  for (int i = 0; i < 17; ++i) {
    batch.inputs.push_back("/d/" + std::to_string(i) + ".dxf");
    reports.push_back(
        failed("", messages::filled(messages::not_Dxf_Input, {{"file", batch.inputs.back()}})));
  }
  std::string text = batch_Message(batch, reports);
  EXPECT_NE(text.find("\n14.dxf: DXF形式のファイルではないため変換できません。 1行目が"),
            std::string::npos);
  EXPECT_EQ(text.find("\n15.dxf"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\nほか2個の図面")) << text;
}

}  // namespace
}  // namespace zorve::form1
