// Outputs of one batch put in place through its landings: a second output
// whose name leads to the file that an earlier one became is refused, its
// new file discarded, however the two names differ; once stopped, nothing
// lands.

#include "batch/output_landings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace zorve::batch {
namespace {

namespace fs = std::filesystem;
using testing::read_File;
using testing::TempDir;
using testing::write_File;

// Writes the bytes as the output `name`, put in place through the landing:
// what went wrong, if anything.
FileError write_Output(const fs::path& name, std::string_view bytes, OutputLanding& landing) {
  OutputFile output(name);
  if (output.error()) return output.error();
  while (!bytes.empty()) {
    Transfer written = write_Some(output.file(), {&bytes, 1});
    if (written.error) return written.error;
    bytes.remove_prefix(written.bytes);
  }
  return output.commit(&landing);
}

std::vector<std::string> entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two names that lead to one file once it exists: `prepare` readies the
// folder, `second` gives the second name once the first has landed.
struct Case {
  const char* name;
  std::function<void(const fs::path& out)> prepare;
  const char* first;
  std::function<fs::path(const fs::path& out)> second;
  std::vector<std::string> left;  // what the folder holds afterwards
};

TEST(OutputLandings, ASecondNameOfALandedFileIsRefused) {
  std::vector<Case> cases = {
    {"the same name",
     [](const fs::path&) {},
     "a.dxf",
     [](const fs::path& out) { return out / "a.dxf"; },
     {"a.dxf"}},
    {"through .. from a folder",
     [](const fs::path& out) { fs::create_directory(out / "sub"); },
     "a.dxf",
     [](const fs::path& out) { return out / "sub" / ".." / "a.dxf"; },
     {"a.dxf", "sub"}},
#if defined(_WIN32)
    {"another letter case",
     [](const fs::path&) {},
     "Name.dxf",
     [](const fs::path& out) { return out / "NAME.DXF"; },
     {"Name.dxf"}},
    {"the short name",
     [](const fs::path&) {},
     "longfilename.dxf",
     [](const fs::path& out) {
       wchar_t short_Name[MAX_PATH];
       DWORD length = GetShortPathNameW((out / "longfilename.dxf").c_str(), short_Name, MAX_PATH);
       EXPECT_GT(length, 0u);
       EXPECT_NE(fs::path(short_Name).filename(), "longfilename.dxf");
       return fs::path(short_Name);
     },
     {"longfilename.dxf"}},
#else
    {"links to one missing file",
     [](const fs::path& out) {
       fs::create_symlink("t.dxf", out / "a.dxf");
       fs::create_symlink("t.dxf", out / "b.dxf");
     },
     "a.dxf",
     [](const fs::path& out) { return out / "b.dxf"; },
     {"a.dxf", "b.dxf", "t.dxf"}},
    {"a link that climbs out of a linked folder",
     [](const fs::path& out) {
       fs::create_directories(out / "deep" / "er");
       fs::create_directory_symlink("deep/er", out / "x");
       fs::create_symlink("deep/t.dxf", out / "a.dxf");
       // out/x/.. is out/deep, not out.
       fs::create_symlink("x/../t.dxf", out / "b.dxf");
     },
     "a.dxf",
     [](const fs::path& out) { return out / "b.dxf"; },
     {"a.dxf", "b.dxf", "deep", "x"}},
#endif
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.prepare(dir.path());
    OutputLandings landings(2);
    ASSERT_FALSE(write_Output(dir / c.first, "first", landings.of(0))) << c.name;
    FileError second = write_Output(c.second(dir.path()), "second", landings.of(1));
    EXPECT_EQ(second.fault, FileFault::output_Taken) << c.name;
    EXPECT_EQ(read_File(dir / c.first), "first") << c.name;
    // The second output's new file is gone.
    EXPECT_EQ(entries(dir.path()), c.left) << c.name;
    EXPECT_EQ(landings.stop(), std::vector<std::size_t>{0}) << c.name;
  }
}

TEST(OutputLandings, OtherFilesLandSideBySide) {
  TempDir dir;
  OutputLandings landings(3);
  write_File(dir / "old.dxf", "old");
  ASSERT_FALSE(write_Output(dir / "a.dxf", "a", landings.of(0)));
  ASSERT_FALSE(write_Output(dir / "old.dxf", "b", landings.of(2)));
  EXPECT_EQ(read_File(dir / "a.dxf"), "a");
  EXPECT_EQ(read_File(dir / "old.dxf"), "b");
  EXPECT_EQ(landings.stop(), (std::vector<std::size_t>{0, 2}));
}

TEST(OutputLandings, NothingLandsOnceStopped) {
  TempDir dir;
  write_File(dir / "b.dxf", "old");
  OutputLandings landings(2);
  ASSERT_FALSE(write_Output(dir / "a.dxf", "a", landings.of(0)));
  EXPECT_EQ(landings.stop(), std::vector<std::size_t>{0});
  EXPECT_EQ(write_Output(dir / "b.dxf", "b", landings.of(1)).fault, FileFault::interrupted);
  EXPECT_EQ(read_File(dir / "b.dxf"), "old");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"a.dxf", "b.dxf"}));
}

#if defined(_WIN32)
// Ends the process while the output waits to land, as Ctrl+C does while
// other outputs are put in place.
class EndingLanding final : public OutputLanding {
 public:
  FileError land(const std::filesystem::path&, const std::function<FileError()>&) override {
    ExitProcess(0);
  }
};

// The system removes a new output that has not taken its name, however the
// process ends: nothing is left behind.
TEST(OutputLandingsDeathTest, AnOutputWaitingToLandGoesWithTheProcess) {
  // The process that ends runs this test again from its start: it finds the
  // folder of the one that started it in the environment.
  std::optional<TempDir> made;
  if (_wgetenv(L"ZORVE_LANDING_FOLDER") == nullptr) {
    made.emplace();
    _wputenv_s(L"ZORVE_LANDING_FOLDER", made->path().c_str());
  }
  fs::path folder = _wgetenv(L"ZORVE_LANDING_FOLDER");
  EXPECT_EXIT(
      {
        EndingLanding ending;
        write_Output(folder / "a.dxf", "a", ending);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(entries(folder), std::vector<std::string>{});
}
#endif

}  // namespace
}  // namespace zorve::batch
