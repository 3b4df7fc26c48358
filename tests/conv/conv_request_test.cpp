#include "conv/conv_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "conv/messages.h"
#include "support/conversion.h"
#include "support/file_snapshot.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::dxf;
using testing::FileSnapshot;
using testing::kDrawing;
using testing::read_File;
using testing::RecordedServices;
using testing::TempDir;
using testing::write_File;

// A folder with an input drawing, and a request on it.
struct Request {
  TempDir dir;
  ConvFields fields;
  RecordedServices recorded;

  Request() {
    write_File(dir / "in.dxf", kDrawing);
    fields = {(dir / "in.dxf").string(), (dir / "out.dxf").string(), "T", "0", "0", ""};
  }
  ConvResult start() { return conv_Start(fields, recorded.services()); }
  // The folder's entries apart from the input: no stray temporary files.
  std::vector<std::string> others() const {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename() != "in.dxf") names.push_back(entry.path().filename().string());
    return names;
  }
};

// Each rejection names the field to correct.
TEST(ConvStart, TestsTheFieldsInOrder) {
  using Field = ConvResult::Field;
  struct Case {
    const char* name;
    ConvFields fields;  // "IN" and "OUT" stand for real paths
    std::string_view message;
    Field field;
  } cases[] = {
      {"all empty", {"", "", "", "", "", ""}, messages::no_Input_Name, Field::Input},
      {"no output name", {"IN", "", "T", "x", "y", "h"}, messages::no_Output_Name, Field::Oname},
      {"same names before a bad number",
       {"IN", "IN", "T", "abc", "0", ""},
       messages::same_File,
       Field::Oname},
      {"an input of blanks passes the name tests",
       {"   ", "OUT", "T", "x", "0", ""},
       messages::bad_Number,
       Field::X},
      {"an output of blanks passes the name tests",
       {"IN", "  ", "T", "0", "", ""},
       messages::bad_Number,
       Field::Y},
      {"empty X", {"IN", "OUT", "T", "", "0", ""}, messages::bad_Number, Field::X},
      {"X with letters", {"IN", "OUT", "T", "12abc", "0", ""}, messages::bad_Number, Field::X},
      {"X before Y and height", {"IN", "OUT", "T", "x", "y", "h"}, messages::bad_Number, Field::X},
      {"empty Y", {"IN", "OUT", "T", "0", "", ""}, messages::bad_Number, Field::Y},
      {"Y of blanks", {"IN", "OUT", "T", "0", "  ", ""}, messages::bad_Number, Field::Y},
      {"Y before height", {"IN", "OUT", "T", "0", "y", "h"}, messages::bad_Number, Field::Y},
      {"height with letters",
       {"IN", "OUT", "T", "0", "0", "abc"},
       messages::bad_Number,
       Field::StrH},
      {"comma decimal", {"IN", "OUT", "T", "1,5", "0", ""}, messages::bad_Number, Field::X},
      {"X beyond a double", {"IN", "OUT", "T", "1E400", "0", ""}, messages::bad_Number, Field::X},
      {"Y with the largest exponent",
       {"IN", "OUT", "T", "0", "1E9223372036854775807", ""},
       messages::bad_Number,
       Field::Y},
      {"height beyond a double",
       {"IN", "OUT", "T", "0", "0", "-1e999"},
       messages::bad_Number,
       Field::StrH},
  };
  for (Case& c : cases) {
    Request request;
    for (std::string* text : {&c.fields.Input, &c.fields.Oname}) {
      if (*text == "IN") *text = request.fields.Input;
      if (*text == "OUT") *text = request.fields.Oname;
    }
    request.fields = c.fields;
    ConvResult result = request.start();
    EXPECT_EQ(result.outcome, ConvResult::Outcome::field_Rejected) << c.name;
    EXPECT_EQ(result.rejected_Field, c.field) << c.name;
    EXPECT_EQ(request.recorded.messages, std::vector<std::string>{std::string(c.message)})
        << c.name;
    EXPECT_TRUE(request.recorded.start_States.empty()) << c.name;
    EXPECT_TRUE(request.others().empty()) << c.name;
  }
}

// When the fields pass the run writes its output; it says nothing, unless
// no attribute carried the tag, which it shows as typed beside the
// drawing's: a blank, a character that shows as nothing or a byte as listed.
std::string no_Match(std::string_view shown_Tag) {
  return "属性名が一致する属性はありませんでした。\n入力された属性名:「" + std::string(shown_Tag) +
         "」\n\nこの図面にある属性名（多い順）:\nT（1個）";
}

TEST(ConvStart, RunsWhenTheFieldsPass) {
  struct Case {
    const char* name;
    const char* tag;
    const char* height;
    std::vector<std::string> messages;
  } cases[] = {
      {"empty height", "T", "", {}},
      {"blank height", "T", "   ", {}},
      {"empty tag", "", "2", {no_Match("")}},
      {"tag in another letter case", "t", "", {no_Match("t")}},
      {"a blank after the tag", "T ", "", {no_Match("T ")}},
      {"an ideographic space after the tag", "T　", "", {no_Match("T\\U+3000")}},
      {"a zero width space, a byte and an escape",
       "T\u200B^<81>\\U+0054",
       "",
       {no_Match("T\\U+200B^{81}T")}},
  };
  for (const Case& c : cases) {
    Request request;
    request.fields.Attname = c.tag;
    request.fields.StrH = c.height;
    EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted) << c.name;
    EXPECT_EQ(request.recorded.messages, c.messages) << c.name;
    EXPECT_EQ(request.recorded.start_States, (std::vector<bool>{false, true})) << c.name;
    EXPECT_EQ(read_File(request.dir / "out.dxf"), kDrawing) << c.name;
    EXPECT_EQ(request.others(), std::vector<std::string>{"out.dxf"}) << c.name;
  }
}

// When no attribute matched, the drawing's own tags show what to type: the
// most frequent first, ten of them at most, each as the user would type it.
TEST(ConvStart, NamesTheDrawingsTagsWhenNoneMatched) {
  auto attributes = [](std::string_view tag, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += dxf({"  0", "ATTRIB", " 10", "1", "  2", tag});
    return text;
  };
  std::string many;
  for (char c = 'A'; c <= 'T'; ++c) many += attributes(std::string(1, c), 'U' - c);
  struct Case {
    const char* name;
    std::string drawing;
    std::string message;
  } cases[] = {
      {"tags of a cp932 drawing",
       attributes("DWGNO", 2) + attributes("TITLE", 3) + attributes("\x90\x7d\x94\xd4", 1) +
           attributes("\\U+56F3\\U+756A", 1) + attributes("", 1),
       "属性名が一致する属性はありませんでした。\n入力された属性名:「dwgno」\n\n"
       "この図面にある属性名（多い順）:\nTITLE（3個）\n"
       "DWGNO（2個）\n図番（2個）\n（空の属性名）（1個）"},
      {"more than ten", many,
       "属性名が一致する属性はありませんでした。\n入力された属性名:「dwgno」\n\n"
       "この図面にある属性名（多い順）:\nA（20個）\n"
       "B（19個）\nC（18個）\nD（17個）\nE（16個）\nF（15個）\nG（14個）\nH（13個）\nI（12個）\n"
       "J（11個）\nほか10種類"},
      {"no attribute", dxf({"  0", "LINE", " 10", "1"}),
       "属性名が一致する属性はありませんでした。\n入力された属性名:「dwgno」\n\n"
       "この図面には属性がありません。"},
  };
  for (const Case& c : cases) {
    Request request;
    write_File(request.dir / "in.dxf", c.drawing);
    request.fields.Attname = "dwgno";
    EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted) << c.name;
    EXPECT_EQ(request.recorded.messages, std::vector<std::string>{c.message}) << c.name;
  }
}

// Attributes of the tag with no point to move and no height to change write
// the drawing unchanged, and say so rather than that none matched; the tag
// stays in the drawing's list.
TEST(ConvStart, SaysWhenTheAttributesOfTheTagHadNothingToChange) {
  std::string embedded_Points_Only = dxf({"  0", "ATTRIB", "  2", "T", " 70", "     0", "101",
                                          "Embedded Object", " 10", "1", " 20", "2", " 11", "1"});
  std::string no_Point = dxf({"  0", "ATTRIB", " 40", "2.5", "  2", "T", " 70", "     0"});
  Request request;
  write_File(request.dir / "in.dxf", embedded_Points_Only + no_Point + dxf({"  0", "EOF"}));
  request.fields.X = "5";
  EXPECT_EQ(request.start().attributes_Moved, 0u);
  EXPECT_EQ(read_File(request.dir / "out.dxf"), read_File(request.dir / "in.dxf"));
  EXPECT_EQ(
      request.recorded.messages,
      std::vector<std::string>{
          "属性名が一致する属性は2個ありましたが、移動する点も変更する高さもありませんでした。\n"
          "（点と高さがないか、複数行属性の文字オブジェクトの中にしかありません）"});
  TagList list = list_Tags(request.fields.Input);
  ASSERT_EQ(list.tags.size(), 1u);
  EXPECT_EQ(list.tags[0].tag, "T");
  EXPECT_EQ(list.tags[0].count, 2u);
}

TEST(ListTags, GivesEveryTagOrWhyItCannot) {
  Request request;
  TagList list = list_Tags(request.fields.Input);
  EXPECT_FALSE(list.error);
  ASSERT_EQ(list.tags.size(), 1u);
  EXPECT_EQ(list.tags[0].tag, "T");
  EXPECT_EQ(list.tags[0].count, 1u);
  EXPECT_EQ(list_Tags((request.dir / "missing.dxf").string()).error.kind,
            RunError::Kind::open_Input);
  write_File(request.dir / "in.dxf", "AC1032\0\0\0");
  EXPECT_EQ(list_Tags(request.fields.Input).error.kind, RunError::Kind::dwg_Input);
  write_File(request.dir / "in.dxf", "Hello\r\n");
  EXPECT_EQ(list_Tags(request.fields.Input).error.kind, RunError::Kind::not_Dxf_Input);
}

// The output named as the input in another spelling; {long form} and
// {short form} stand for the input's whole path in Windows' "\\?\" form
// and in its 8.3 form.
TEST(ConvStart, RecognisesTheInputUnderAnotherName) {
  struct Case {
    const char* name;
    std::string output;
  } cases[] = {
    {"equal text", "in.dxf"},
    {"dot folder", "./in.dxf"},
    {"folder and back", "sub/../in.dxf"},
    {"hard link", "hard.dxf"},
#if defined(_WIN32)
    {"other letter case", "IN.DXF"},
    {"backslashes", "sub\\..\\in.dxf"},
    {"long form", "{long form}"},
    {"short form", "{short form}"},
#else
    {"symbolic link", "link.dxf"},
    {"linked folder", "linked/in.dxf"},
#endif
  };
  for (const Case& c : cases) {
    Request request;
    fs::create_directory(request.dir / "sub");
    fs::create_hard_link(request.dir / "in.dxf", request.dir / "hard.dxf");
    request.fields.Oname = (request.dir / c.output).string();
#if defined(_WIN32)
    std::wstring input = (request.dir / "in.dxf").native();
    if (c.output == "{long form}") request.fields.Oname = fs::path(L"\\\\?\\" + input).string();
    std::wstring short_Form(MAX_PATH, L'\0');
    short_Form.resize(GetShortPathNameW(input.c_str(), short_Form.data(), MAX_PATH));
    if (c.output == "{short form}") request.fields.Oname = fs::path(short_Form).string();
#else
    fs::create_symlink(request.dir / "in.dxf", request.dir / "link.dxf");
    fs::create_directory_symlink(request.dir.path(), request.dir / "linked");
#endif
    FileSnapshot input_Snapshot(request.dir / "in.dxf");
    request.fields.X = "5";
    EXPECT_EQ(request.start().outcome, ConvResult::Outcome::field_Rejected) << c.name;
    EXPECT_EQ(request.recorded.messages, std::vector<std::string>{std::string(messages::same_File)})
        << c.name;
    EXPECT_TRUE(input_Snapshot.unchanged()) << c.name;
  }
}

TEST(ConvStart, RelativeNamesOfOneFileAreTheSame) {
  Request request;
  testing::WorkingFolder working(request.dir.path());
  request.fields.Input = "in.dxf";
  request.fields.Oname = "./in.dxf";
  request.start();
  EXPECT_EQ(request.recorded.messages, std::vector<std::string>{std::string(messages::same_File)});
}

// Every file error: one message naming the file and the reason, the button
// enabled again when it was disabled, an existing output untouched and no
// stray file left.
TEST(ConvStart, FileErrorsLeaveEverythingAsItWas) {
  struct Case {
    const char* name;
    const char* input;   // relative to the folder
    const char* output;  // relative to the folder
    const char* message;
  } cases[] = {
      {"missing input", "missing.dxf", "out.dxf", "入力ファイルを開けません。"},
      {"input of blanks", "   ", "out.dxf", "入力ファイルを開けません。"},
      {"input is a folder", "sub", "out.dxf", "入力ファイルを開けません。"},
      {"output folder missing", "in.dxf", "nowhere/out.dxf", "出力ファイルを作成できません。"},
      {"output is a folder", "in.dxf", "sub", "出力ファイルを作成できません。"},
  };
  for (const Case& c : cases) {
    Request request;
    fs::create_directory(request.dir / "sub");
    write_File(request.dir / "out.dxf", "previous output");
    FileSnapshot input(request.dir / "in.dxf");
    FileSnapshot previous(request.dir / "out.dxf");
    request.fields.Input = (request.dir / c.input).string();
    request.fields.Oname = (request.dir / c.output).string();
    EXPECT_EQ(request.start().outcome, ConvResult::Outcome::run_Failed) << c.name;
    ASSERT_EQ(request.recorded.messages.size(), 1u) << c.name;
    const std::string& message = request.recorded.messages[0];
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
    bool input_Error = std::string_view(c.message).starts_with("入力");
    EXPECT_NE(message.find(input_Error ? request.fields.Input : request.fields.Oname),
              std::string::npos)
        << c.name;
    EXPECT_TRUE(request.recorded.start_States.empty()) << c.name;
    EXPECT_TRUE(previous.unchanged()) << c.name;
    EXPECT_TRUE(input.unchanged()) << c.name;
    auto others = request.others();
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, (std::vector<std::string>{"out.dxf", "sub"})) << c.name;
  }
}

// A name of blanks alone: one message, the same on every system, for the
// input before the output, and nothing opened or made.
TEST(ConvStart, RefusesANameOfBlanks) {
  struct Case {
    const char* input;  // "IN" and "OUT" stand for real paths
    const char* output;
    std::string_view message;
  } cases[] = {
      {"   ", "OUT", messages::blank_Input_Name},
      {"\t", "OUT", messages::blank_Input_Name},
      {"IN", " \t ", messages::blank_Output_Name},
  };
  for (const Case& c : cases) {
    Request request;
    if (std::string_view(c.input) != "IN") request.fields.Input = c.input;
    if (std::string_view(c.output) != "OUT") request.fields.Oname = c.output;
    ConvResult result = request.start();
    EXPECT_EQ(result.outcome, ConvResult::Outcome::run_Failed) << c.message;
    EXPECT_EQ(request.recorded.messages, std::vector<std::string>{std::string(c.message)});
    EXPECT_TRUE(request.recorded.start_States.empty());
    EXPECT_TRUE(request.others().empty());
  }
  EXPECT_EQ(list_Tags("  ").error.kind, RunError::Kind::blank_Input_Name);
}

TEST(ConvStart, ReasonsAreGivenInJapanese) {
  Request missing;
  missing.fields.Input = (missing.dir / "missing.dxf").string();
  missing.start();
  EXPECT_NE(missing.recorded.messages.at(0).find("ファイルが見つかりません"), std::string::npos);

  Request no_Folder;
  no_Folder.fields.Oname = (no_Folder.dir / "nowhere" / "out.dxf").string();
  no_Folder.start();
  EXPECT_NE(no_Folder.recorded.messages.at(0).find("フォルダーが見つかりません"),
            std::string::npos);
}

// Through a symbolic link its target is written, as writing to the link
// would: an existing one keeps its permissions, a missing one is made.
TEST(ConvStart, WritesThroughALink) {
#if defined(_WIN32)
  GTEST_SKIP() << "std::filesystem makes no symbolic links on Windows";
#endif
  for (bool existing : {true, false}) {
    Request request;
    if (existing) {
      write_File(request.dir / "target.dxf", "previous output");
      fs::permissions(request.dir / "target.dxf", fs::perms(0640));
    }
    fs::create_symlink("target.dxf", request.dir / "out.dxf");
    request.fields.X = "1";
    EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted) << existing;
    EXPECT_TRUE(fs::is_symlink(request.dir / "out.dxf")) << existing;
    EXPECT_EQ(read_File(request.dir / "target.dxf"),
              dxf({"  0", "ATTRIB", " 10", "2", "  2", "T", " 70", "     0", "  0", "EOF"}))
        << existing;
    if (existing) {
      EXPECT_EQ(fs::status(request.dir / "target.dxf").permissions(), fs::perms(0640));
    }
  }
}

// Replacing a file of another user keeps it theirs, where the process may
// give it to them.
TEST(ConvStart, AReplacedOutputKeepsItsOwner) {
#if defined(_WIN32)
  GTEST_SKIP() << "files on Windows have no owning user and group to keep";
#else
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  Request request;
  write_File(request.dir / "out.dxf", "previous output");
  ASSERT_EQ(::chown((request.dir / "out.dxf").c_str(), 65534, 65534), 0);
  EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted);
  struct stat info;
  ASSERT_EQ(::stat((request.dir / "out.dxf").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 65534u);
  EXPECT_EQ(info.st_gid, 65534u);
#endif
}

// Replacing an output that has other names would leave them the old
// drawing; it is refused and both names keep it.
TEST(ConvStart, RefusesAnOutputWithOtherNames) {
  Request request;
  write_File(request.dir / "out.dxf", "previous output");
  fs::create_hard_link(request.dir / "out.dxf", request.dir / "other.dxf");
  FileSnapshot previous(request.dir / "out.dxf");
  EXPECT_EQ(request.start().outcome, ConvResult::Outcome::run_Failed);
  EXPECT_EQ(request.recorded.messages,
            std::vector<std::string>{"出力ファイルを作成できません。\n" + request.fields.Oname +
                                     "\nほかの名前（ハードリンク）でも使われているファイルのため、"
                                     "置き換えられません"});
  EXPECT_TRUE(previous.unchanged());
  EXPECT_EQ(read_File(request.dir / "other.dxf"), "previous output");
}

// A binary DXF file, or a DWG file chosen by mistake, is no text: copied
// line by line it would be corrupted. Nor is any other file that is no DXF
// file converted.
TEST(ConvStart, RefusesWhatIsNoAsciiDrawing) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 30),
       "バイナリ形式のDXFファイルは変換できません。"},
      {"DWG of AutoCAD 2018", std::string("AC1032\0\0\0\0\0\x1f\x01\x02\x80\0\0", 17),
       "DWG形式のファイルは変換できません。"},
      {"DWG of R12", std::string("AC1009\x01\0\r\n\0\0\x03", 13),
       "DWG形式のファイルは変換できません。"},
      {"a Windows program", std::string("MZ\x90\0\x03\0\0\0", 8),
       "DXF形式のファイルではないため変換できません。"},
  };
  for (const Case& c : cases) {
    Request request;
    write_File(request.dir / "in.dxf", c.bytes);
    write_File(request.dir / "out.dxf", "previous output");
    EXPECT_EQ(request.start().outcome, ConvResult::Outcome::run_Failed) << c.name;
    ASSERT_EQ(request.recorded.messages.size(), 1u) << c.name;
    const std::string& message = request.recorded.messages[0];
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.name << ": " << message;
    EXPECT_NE(message.find(request.fields.Input), std::string::npos) << c.name;
    EXPECT_EQ(read_File(request.dir / "out.dxf"), "previous output") << c.name;
    EXPECT_EQ(request.others(), std::vector<std::string>{"out.dxf"}) << c.name;
  }
}

// An input that another program cuts short during the run ends in a failed
// read that names it, not in a cut drawing that counts as converted.
TEST(ConvStart, AnInputCutShortDuringTheRunFails) {
  Request request;
  std::string drawing;
  while (drawing.size() < (4u << 20)) drawing += kDrawing;
  write_File(request.dir / "in.dxf", drawing);
  write_File(request.dir / "out.dxf", "previous output");
  ConvServices services = request.recorded.services();
  bool cut = false;
  services.show_Progress = [&](std::uint64_t, std::uint64_t) {
    if (!cut) fs::resize_file(request.dir / "in.dxf", drawing.size() / 2);
    cut = true;
  };
  ConvResult result = conv_Start(request.fields, services);
  EXPECT_EQ(result.outcome, ConvResult::Outcome::run_Failed);
  EXPECT_EQ(result.error.kind, RunError::Kind::read_Input);
  EXPECT_EQ(request.recorded.messages,
            std::vector<std::string>{"入力ファイルを読み込めません。\n" + request.fields.Input +
                                     "\n読み込み中にファイルが短くなりました（ほかのプログラムが変"
                                     "更しています）"});
  EXPECT_EQ(read_File(request.dir / "out.dxf"), "previous output");
  EXPECT_EQ(request.others(), std::vector<std::string>{"out.dxf"});
}

// Whatever stops a run once the button is off, the button comes back and
// no file stays behind: memory that runs out ends the run with a message,
// anything else a service throws goes on to the caller.
TEST(ConvStart, GivesTheButtonBackWhateverStopsTheRun) {
  struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  for (bool out_Of_Memory : {true, false}) {
    Request request;
    ConvServices services = request.recorded.services();
    services.show_Progress = [&](std::uint64_t, std::uint64_t) {
      if (out_Of_Memory) throw std::bad_alloc();
      throw Failure("the window went away");
    };
    if (out_Of_Memory) {
      ConvResult result = conv_Start(request.fields, services);
      EXPECT_EQ(result.outcome, ConvResult::Outcome::run_Failed);
      EXPECT_EQ(result.error.kind, RunError::Kind::out_Of_Memory);
      EXPECT_EQ(request.recorded.messages,
                std::vector<std::string>{"メモリが不足しているため変換できません。"});
    } else {
      EXPECT_THROW(conv_Start(request.fields, services), Failure);
    }
    EXPECT_EQ(request.recorded.start_States, (std::vector<bool>{false, true})) << out_Of_Memory;
    EXPECT_TRUE(request.others().empty()) << out_Of_Memory;
  }
}

// A device or a pipe cannot be replaced by a file: the output goes into it.
TEST(ConvStart, WritesIntoADeviceOrAPipe) {
  Request request;
#if defined(_WIN32)
  request.fields.Oname = "NUL";
  EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted);
  EXPECT_TRUE(request.recorded.messages.empty());
#else
  fs::path pipe = request.dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = read_File(pipe); });
  request.fields.Oname = pipe.string();
  request.fields.X = "1";
  EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted);
  reader.join();
  EXPECT_TRUE(request.recorded.messages.empty());
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(received,
            dxf({"  0", "ATTRIB", " 10", "2", "  2", "T", " 70", "     0", "  0", "EOF"}));
#endif
}

// A pipe's drawing is gone once read: a run that moved nothing names its
// tags all the same, counted as it was read.
TEST(ConvStart, NamesTheTagsOfADrawingFromAPipe) {
#if defined(_WIN32)
  GTEST_SKIP() << "a named pipe's writer is tested through zorve-cli on Windows";
#else
  Request request;
  fs::path pipe = request.dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::thread writer([&] { write_File(pipe, kDrawing); });
  request.fields.Input = pipe.string();
  request.fields.Attname = "U";
  EXPECT_EQ(request.start().outcome, ConvResult::Outcome::converted);
  writer.join();
  EXPECT_EQ(request.recorded.messages, std::vector<std::string>{no_Match("U")});
#endif
}

}  // namespace
}  // namespace zorve
