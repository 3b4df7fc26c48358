// Faults of real files, met by a conversion in a process of its own: a user
// who may not write where the output goes, a disk that fills during the
// run, and links that never end. Nothing ever writes to the input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "conv/io/file_error.h"
#include "support/child_conversion.h"
#include "support/conversion.h"
#include "support/file_snapshot.h"

namespace zorve {
namespace {

namespace fs = std::filesystem;
using testing::ChildLimits;
using testing::convert_In_Child;
using testing::dxf;
using testing::entries;
using testing::FileSnapshot;
using testing::kDrawing;
using testing::kMoved;
using testing::read_File;
using testing::TempDir;
using testing::write_File;

// Where the user may read but not write the input, nor write into `locked`,
// nor write to `open/protected.dxf`; the folder `open` is writable by all.
TEST(FileFaults, AnUnprivilegedUserWritesOnlyWhereItMay) {
  struct Case {
    const char* name;
    const char* output;  // relative to the temporary folder
    bool refused;
  } cases[] = {
      {"a write-protected input is read", "open/out.dxf", false},
      {"a folder without write permission", "locked/out.dxf", true},
      {"a write-protected output", "open/protected.dxf", true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    write_File(dir / "in.dxf", kDrawing);
    fs::permissions(dir / "in.dxf", fs::perms(0444));
    fs::create_directory(dir / "locked");
    fs::permissions(dir / "locked", fs::perms(0555));
    fs::create_directory(dir / "open");
    fs::permissions(dir / "open", fs::perms(0777));
    write_File(dir / "open/protected.dxf", "previous output");
    fs::permissions(dir / "open/protected.dxf", fs::perms(0444));
    FileSnapshot input(dir / "in.dxf");
    FileSnapshot protected_Output(dir / "open/protected.dxf");

    std::string output = (dir / c.output).string();
    ConvFields fields{(dir / "in.dxf").string(), output, "T", "2", "0", ""};
    auto done = convert_In_Child(fields, ChildLimits{.unprivileged = true});
    if (!done.skipped.empty()) GTEST_SKIP() << done.skipped;

    if (c.refused) {
      EXPECT_EQ(done.outcome, ConvResult::Outcome::run_Failed) << c.name;
      EXPECT_EQ(done.messages, std::vector<std::string>{"出力ファイルを作成できません。\n" +
                                                        output + "\nアクセスが拒否されました"})
          << c.name;
    } else {
      EXPECT_EQ(done.outcome, ConvResult::Outcome::converted) << c.name;
      EXPECT_TRUE(done.messages.empty()) << c.name;
    }
    EXPECT_TRUE(input.unchanged()) << c.name;
    EXPECT_TRUE(protected_Output.unchanged()) << c.name;
    EXPECT_EQ(fs::status(dir / "open/protected.dxf").permissions(), fs::perms(0444)) << c.name;
    EXPECT_TRUE(fs::is_empty(dir / "locked")) << c.name;
    std::vector<std::string> in_Open{"protected.dxf"};
    if (!c.refused) {
      EXPECT_EQ(read_File(dir / "open/out.dxf"), kMoved) << c.name;
      in_Open.insert(in_Open.begin(), "out.dxf");
    }
    EXPECT_EQ(entries(dir / "open"), in_Open) << c.name;
  }
}

// The output stops growing at the file size limit, as on a full disk, while
// the run goes on: it fails, an existing output keeps its bytes and no
// temporary file stays.
TEST(FileFaults, AFullDiskLeavesTheOutputAsItWas) {
  std::string drawing = dxf({"  0", "ATTRIB", " 10", "1", "  2", "T", " 70", "     0"});
  while (drawing.size() < (3u << 20)) drawing += dxf({"999", std::string(100, 'c')});
  drawing += dxf({"  0", "EOF"});

  for (bool existing : {true, false}) {
    TempDir dir;
    write_File(dir / "in.dxf", drawing);
    FileSnapshot input(dir / "in.dxf");
    std::optional<FileSnapshot> previous;
    if (existing) {
      write_File(dir / "out.dxf", "previous output");
      previous.emplace(dir / "out.dxf");
    }

    ConvFields fields{(dir / "in.dxf").string(), (dir / "out.dxf").string(), "T", "2", "0", ""};
    auto done = convert_In_Child(fields, ChildLimits{.file_Size = 64u << 10});
    ASSERT_EQ(done.skipped, "");

    EXPECT_EQ(done.outcome, ConvResult::Outcome::run_Failed) << existing;
    EXPECT_EQ(done.messages,
              std::vector<std::string>{"出力ファイルに書き込めません。\n" + fields.Oname +
                                       "\nディスクの空き容量が不足しています"})
        << existing;
    EXPECT_TRUE(input.unchanged());
    std::vector<std::string> left{"in.dxf"};
    if (existing) {
      EXPECT_TRUE(previous->unchanged());
      left.push_back("out.dxf");
    }
    EXPECT_EQ(entries(dir.path()), left) << existing;
  }
}

// A process that may open no more files is told so in words, not by the
// system's number for it.
TEST(FileFaults, TooManyOpenFilesIsSaidInWords) {
  TempDir dir;
  write_File(dir / "in.dxf", kDrawing);
  ConvFields fields{(dir / "in.dxf").string(), (dir / "out.dxf").string(), "T", "2", "0", ""};
  auto done = convert_In_Child(fields, ChildLimits{.no_Files_Left = true});
  ASSERT_EQ(done.skipped, "");
  EXPECT_EQ(done.outcome, ConvResult::Outcome::run_Failed);
  EXPECT_EQ(done.messages, std::vector<std::string>{"入力ファイルを開けません。\n" + fields.Input +
                                                    "\n開いているファイルが多すぎます"});
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"in.dxf"});
}

// An output whose links lead on further than the system follows them, in
// a loop or a chain, is refused as opening it would refuse it, every link
// left as it was; a chain the system follows is written through.
TEST(FileFaults, OutputLinksAreFollowedAsFarAsTheSystemFollowsThem) {
  struct Case {
    const char* name;
    int links;  // out.dxf -> l1 -> ... -> l<links - 1> -> the last
    bool loop;  // the last leads back to out.dxf, else to target.dxf
    bool refused;
  } cases[] = {
      {"a loop of two", 2, true, true},
      {"a chain as long as the system follows", 40, false, false},
      {"a chain one longer", 41, false, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_File(dir / "in.dxf", kDrawing);
    auto link = [&](int i) { return i == 0 ? std::string("out.dxf") : "l" + std::to_string(i); };
    for (int i = 0; i + 1 < c.links; ++i) fs::create_symlink(link(i + 1), dir / link(i));
    fs::create_symlink(c.loop ? link(0) : "target.dxf", dir / link(c.links - 1));
    ConvFields fields{(dir / "in.dxf").string(), (dir / "out.dxf").string(), "T", "2", "0", ""};
    auto done = convert_In_Child(fields, ChildLimits{});
    ASSERT_EQ(done.skipped, "");

    if (c.refused) {
      EXPECT_EQ(done.outcome, ConvResult::Outcome::run_Failed) << c.name;
      EXPECT_EQ(done.messages,
                std::vector<std::string>{"出力ファイルを作成できません。\n" + fields.Oname + "\n" +
                                         system_Error_Text(ELOOP)})
          << c.name;
    } else {
      EXPECT_EQ(done.outcome, ConvResult::Outcome::converted) << c.name;
      EXPECT_EQ(read_File(dir / "target.dxf"), kMoved) << c.name;
    }
    for (int i = 0; i < c.links; ++i)
      EXPECT_TRUE(fs::is_symlink(dir / link(i))) << c.name << ": " << link(i);
    // No temporary file stays, nor is a file made in a link's place.
    std::size_t files = static_cast<std::size_t>(c.links) + (c.refused ? 1 : 2);
    EXPECT_EQ(entries(dir.path()).size(), files) << c.name;
  }
}

}  // namespace
}  // namespace zorve
