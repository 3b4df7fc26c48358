// The queue of a batch's files, driven step by step: files of one output
// take it in turn, in the order of the inputs, whatever order the others
// finish in.

#include "batch/file_queue.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zorve::batch {
namespace {

// One step of a row: take the next file (and expect which, and whether its
// output is taken), or finish one (having written its output or not).
struct Step {
  enum Kind { take, finish, none_Left } kind;
  std::size_t file = 0;
  bool flag = false;  // take: the output is taken; finish: it wrote its output
};

Step take(std::size_t file, bool output_Taken = false) { return {Step::take, file, output_Taken}; }
Step wrote(std::size_t file) { return {Step::finish, file, true}; }
Step failed(std::size_t file) { return {Step::finish, file, false}; }
const Step kNoneLeft{Step::none_Left};

PlannedFile first() { return {}; }
PlannedFile after(std::size_t earlier) { return {"", std::nullopt, earlier}; }

TEST(FileQueue, FilesOfOneOutputTakeItInTurn) {
  struct Case {
    const char* name;
    std::vector<PlannedFile> plan;
    std::vector<Step> steps;
  } cases[] = {
      {"a failed file leaves the output to the next",
       {first(), after(0)},
       {take(0), failed(0), take(1), wrote(1), kNoneLeft}},
      {"a converted file takes it from the next",
       {first(), after(0)},
       {take(0), wrote(0), take(1, true), failed(1), kNoneLeft}},
      {"a taken output stays taken down the line",
       {first(), after(0), after(1)},
       {take(0), wrote(0), take(1, true), failed(1), take(2, true), kNoneLeft}},
      {"failures pass it on down the line",
       {first(), after(0), after(1)},
       {take(0), failed(0), take(1), failed(1), take(2), kNoneLeft}},
      {"other outputs go on while one waits, and finish in any order",
       {first(), after(0), first(), first()},
       {take(0), take(2), take(3), wrote(3), failed(2), failed(0), take(1), kNoneLeft}},
      {"a released file goes before later ones",
       {first(), after(0), first()},
       {take(0), failed(0), take(1), take(2), kNoneLeft}},
  };
  for (const Case& c : cases) {
    FileQueue queue(c.plan);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.kind == Step::finish) {
        queue.finish(step.file, step.flag);
        continue;
      }
      std::optional<FileQueue::Turn> turn = queue.next();
      if (step.kind == Step::none_Left) {
        EXPECT_FALSE(turn) << c.name << ", step " << i;
        continue;
      }
      ASSERT_TRUE(turn) << c.name << ", step " << i;
      EXPECT_EQ(turn->file, step.file) << c.name << ", step " << i;
      EXPECT_EQ(turn->output_Taken, step.flag) << c.name << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace zorve::batch
