// The monkey's random runs stopped at a random key and taken up from their journal end as the
// uninterrupted runs end.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "testing/program/journal_session.h"
#include "tests/monkey/monkey_run.h"

namespace {

constexpr uint64_t seed = 1571;

// Every key of the run that is still to come is pressed from the first wait on, one per wait.
void pressFromTheFirstWait(JournalRun& run, const std::vector<Key>& rest) {
  run.terminal.onIdle = [&run, &rest, pressed = false](int64_t) mutable {
    if (pressed) return;
    pressed = true;
    for (Key key : rest) run.terminal.pressLater(key);
    if (!run.terminal.keys.empty()) run.terminal.keys.front().held = false;
  };
}

// Where a stop may fall: before the key that breaks into an answer, if the run ends so, since
// a resumed run comes back to that answer.
std::size_t lastCut(const RunPlan& plan, const std::vector<Key>& keys) {
  if (plan.ending == Ending::normal) return keys.size() - 1;
  auto isStop = [](Key key) { return key == charKey(keycode::ctrlC) || key == ctrlBreakKey; };
  auto stop = std::find_if(keys.rbegin(), keys.rend(), isStop);
  return static_cast<std::size_t>(keys.rend() - stop) - 1;
}

TEST(MonkeyResume, RunsStoppedAtRandomKeysAndResumedEndAsUninterruptedRuns) {
  std::mt19937_64 random(seed);
  const RunPlan plans[] = {
      {seed, 1500},
      {seed + 1, 3000},
      {seed + 2, 800, Ending::ctrlC},
      {seed + 3, 2000, Ending::ctrlBreak},
      {seed + 4, 400},
  };
  for (const RunPlan& plan : plans) {
    Coverage coverage;
    RunReport whole = runMonkey(plan, coverage);
    ASSERT_TRUE(whole.end);
    const std::vector<Key>& keys = whole.keyLog;
    for (int stop = 0; stop < 3; ++stop) {
      std::size_t cut = std::uniform_int_distribution<std::size_t>(1, lastCut(plan, keys))(random);
      SCOPED_TRACE("run seed " + std::to_string(plan.seed) + ", stopped after key " +
                   std::to_string(cut) + " of " + std::to_string(keys.size()));
      MemoryJournalFolder folder;
      JournalRun stopped(folder);
      for (std::size_t i = 0; i < cut; ++i) stopped.terminal.pressLater(keys[i]);
      ASSERT_FALSE(stopped.run());

      JournalRun resumed(folder);
      ASSERT_EQ(resumed.resume(), "");
      const std::vector<Key> rest(keys.begin() + static_cast<long>(cut), keys.end());
      pressFromTheFirstWait(resumed, rest);
      std::optional<ProgramEnded> end = resumed.run();
      ASSERT_TRUE(end);
      EXPECT_EQ(end->status, whole.end->status);
      EXPECT_EQ(end->report, whole.end->report);
      EXPECT_EQ(resumed.program->console().screen(), whole.finalScreen);
    }
  }
}

}  // namespace
