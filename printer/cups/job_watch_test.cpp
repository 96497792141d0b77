// The watch of a closed job on a virtual clock: when it looks, and when it stops looking.

#include "printer/cups/job_watch.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/scripted_terminal.h"

namespace {

TEST(JobWatch, PausesDoubleFromFiftyMillisecondsToHalfASecond) {
  std::vector<int64_t> pauses;
  for (int64_t pause = 0; pauses.size() < 7;) pauses.push_back(pause = nextPause(pause));
  EXPECT_EQ(pauses, (std::vector<int64_t>{50, 100, 200, 400, 500, 500, 500}));
}

// The times of the looks at a job that stays under way, or ends at the given look.
std::vector<int64_t> looksAt(int endingLook, JobProgress ending, JobProgress* result) {
  VirtualClock clock;
  clock.now = 1000;
  std::vector<int64_t> looks;
  *result = watchJob(clock, [&] {
    looks.push_back(clock.now - 1000);
    return static_cast<int>(looks.size()) == endingLook ? ending : JobProgress::underWay;
  });
  return looks;
}

TEST(JobWatch, AJobStillUnderWayIsFollowedForFourSecondsAndNoLonger) {
  JobProgress result{};
  std::vector<int64_t> looks = looksAt(0, JobProgress::done, &result);
  EXPECT_EQ(looks,
            (std::vector<int64_t>{0, 50, 150, 350, 750, 1250, 1750, 2250, 2750, 3250, 3750, 4000}));
  EXPECT_EQ(result, JobProgress::underWay);
}

TEST(JobWatch, StopsAtTheLookThatFindsTheJobEnded) {
  struct Case {
    int look;
    JobProgress ending;
  };
  for (Case c :
       {Case{1, JobProgress::done}, Case{4, JobProgress::failed}, Case{12, JobProgress::failed}}) {
    JobProgress result{};
    EXPECT_EQ(looksAt(c.look, c.ending, &result).size(), static_cast<std::size_t>(c.look));
    EXPECT_EQ(result, c.ending) << c.look;
  }
}

}  // namespace
