// The reports of a batch's files: handed on in the order of the inputs,
// whatever order the files finish in, and, when the process is ending,
// those finished so far, past the ones still running.

#include "batch/ordered_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace zorve::batch {
namespace {

FileReport named(std::string output) {
  FileReport report;
  report.output = std::move(output);
  return report;
}

struct Recorded {
  std::vector<std::string> reports;  // each handed on, by its output
  std::vector<std::pair<std::uint64_t, std::size_t>> progress;

  OrderedReports make(std::vector<std::uint64_t> sizes) {
    return OrderedReports(
        std::move(sizes),
        [this](std::size_t, const FileReport& report) { reports.push_back(report.output); },
        [this](std::uint64_t bytes, std::size_t files) { progress.emplace_back(bytes, files); });
  }
};

TEST(OrderedReports, HandsOnInTheOrderOfTheInputs) {
  struct Case {
    const char* name;
    std::vector<std::size_t> finish_Order;
    std::vector<std::vector<std::string>> handed_On;  // after each finish
  } cases[] = {
      {"in order", {0, 1, 2}, {{"a"}, {"a", "b"}, {"a", "b", "c"}}},
      {"the last first waits for the others", {2, 1, 0}, {{}, {}, {"a", "b", "c"}}},
      {"a gap holds back what follows it", {1, 0, 2}, {{}, {"a", "b"}, {"a", "b", "c"}}},
  };
  const std::string outputs[] = {"a", "b", "c"};
  for (const Case& c : cases) {
    Recorded recorded;
    OrderedReports reports = recorded.make({10, 20, 30});
    for (std::size_t i = 0; i < c.finish_Order.size(); ++i) {
      reports.finish(c.finish_Order[i], named(outputs[c.finish_Order[i]]));
      EXPECT_EQ(recorded.reports, c.handed_On[i]) << c.name << ", after " << i;
    }
  }
}

TEST(OrderedReports, CountsEachFilesBytesOnce) {
  Recorded recorded;
  OrderedReports reports = recorded.make({100, 50});
  reports.progress(0, 40);
  reports.progress(0, 30);        // news that came late counts nothing
  reports.progress(1, 80);        // a file that grew counts as its size
  reports.finish(0, named("a"));  // the rest of it at once
  using Shown = std::pair<std::uint64_t, std::size_t>;
  EXPECT_EQ(recorded.progress, (std::vector<Shown>{{40, 0}, {40, 0}, {90, 0}, {150, 1}}));
}

// When the process is ending: what has finished is said, in order, though
// an earlier file is still running; what finishes after is not.
TEST(OrderedReports, ClosingSaysWhatHasFinishedPastWhatHasNot) {
  Recorded recorded;
  OrderedReports reports = recorded.make({1, 1, 1, 1});
  reports.finish(3, named("d"));
  reports.finish(1, named("b"));
  EXPECT_TRUE(recorded.reports.empty());
  reports.close();
  EXPECT_EQ(recorded.reports, (std::vector<std::string>{"b", "d"}));
  reports.finish(0, named("a"));
  reports.progress(2, 1);
  EXPECT_EQ(recorded.reports, (std::vector<std::string>{"b", "d"}));
  reports.close();
  EXPECT_EQ(recorded.reports, (std::vector<std::string>{"b", "d"}));
}

TEST(OrderedReports, WaitsForTheFilesItIsAskedFor) {
  Recorded recorded;
  OrderedReports reports = recorded.make({1, 1, 1});
  reports.finish(0, named("a"));
  std::jthread finisher([&] { reports.finish(2, named("c")); });
  reports.wait_For({0, 2});
  reports.close();
  EXPECT_EQ(recorded.reports, (std::vector<std::string>{"a", "c"}));
}

}  // namespace
}  // namespace zorve::batch
