// The plan of a batch, made before anything is written: which file waits
// for another of the same output, and which would write over an input.

#include "batch/batch_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace zorve::batch {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_File;

// Each field is the index of another input, or nullopt for none. overwrites is the input that this
// file's output would write over. after is the file that this one must wait for because both share
// an output.
struct Expected {
  std::optional<std::size_t> overwrites;
  std::optional<std::size_t> after;
};

TEST(BatchPlan, OutputsThatMeetAreFoundBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;  // in/ and out/ are there
    std::vector<std::string> inputs;                   // under dir
    // Holds one entry per input, in input order; {} means that file neither overwrites nor waits.
    std::vector<Expected> plan;
  } cases[] = {
    {"inputs of one name share an output",
     [](const fs::path&) {},
     {"in/a.dxf", "in/x/a.dxf", "in/b.dxf"},
     {{}, {std::nullopt, 0}, {}}},
    {"an output that is another input",
     [](const fs::path& dir) { write_File(dir / "out" / "b.dxf", "input"); },
     {"in/b.dxf", "out/b.dxf"},
     {{1, std::nullopt}, {}}},
#if defined(_WIN32)
    {"names in another letter case",
     [](const fs::path&) {},
     {"in/Name.dxf", "in/x/NAME.DXF"},
     {{}, {std::nullopt, 0}}},
#else
    {"outputs that link to one missing file",
     [](const fs::path& dir) {
       // t.dxf is never made, so both links dangle. The plan must still see that they name one
       // file.
       fs::create_symlink("../t.dxf", dir / "out" / "a.dxf");
       fs::create_symlink("../t.dxf", dir / "out" / "b.dxf");
     },
     {"in/a.dxf", "in/b.dxf"},
     {{}, {std::nullopt, 0}}},
    {"a link that climbs out of a linked folder",
     [](const fs::path& dir) {
       fs::create_directories(dir / "out" / "deep" / "er");
       // x leads to out/deep/er, so "x/../t.dxf" resolved through the link is out/deep/t.dxf, the
       // target of a.dxf. Read by its spelling alone, it would be out/t.dxf.
       fs::create_directory_symlink("deep/er", dir / "out" / "x");
       fs::create_symlink("deep/t.dxf", dir / "out" / "a.dxf");
       fs::create_symlink("x/../t.dxf", dir / "out" / "b.dxf");
     },
     {"in/a.dxf", "in/b.dxf"},
     {{}, {std::nullopt, 0}}},
#endif
  };
  for (const Case& c : cases) {
    TempDir dir;
    // in/x holds the second a.dxf of the first case.
    fs::create_directories(dir / "in" / "x");
    fs::create_directory(dir / "out");
    c.prepare(dir.path());
    Batch batch;
    batch.out_Dir = (dir / "out").string();
    for (const std::string& input : c.inputs) {
      fs::path path = dir / input;
      // Files that prepare already made, like out/b.dxf, keep their content.
      if (!fs::exists(path)) write_File(path, "drawing");
      batch.inputs.push_back(path.string());
    }
    std::vector<PlannedFile> plan = plan_Files(batch);
    // ASSERT ends this test on a size mismatch, so the indexing below stays in range.
    ASSERT_EQ(plan.size(), c.plan.size()) << c.name;
    for (std::size_t i = 0; i < plan.size(); ++i) {
      EXPECT_EQ(plan[i].overwrites, c.plan[i].overwrites) << c.name << ", file " << i;
      EXPECT_EQ(plan[i].after, c.plan[i].after) << c.name << ", file " << i;
    }
  }
}

}  // namespace
}  // namespace zorve::batch
