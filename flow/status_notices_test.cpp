// What the screen's last row says while the run goes on, and which notice has it where several
// want it.

#include "flow/status_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The journal's keeping stopped wins the row over the file held, which wins it over a hard copy
// waiting; each taken away gives the row to the next.
TEST(StatusNotices, TheKeepingNoticeWinsThenTheFileHeldThenTheWaitingCopy) {
  StatusNotices notices;
  EXPECT_EQ(notices.shown().text, "");
  struct Step {
    StatusNotice which;
    std::string text;
    std::string shown;
  } steps[] = {
      {StatusNotice::waitingCopy, "copy", "copy"},   {StatusNotice::heldFile, "held", "held"},
      {StatusNotice::waitingCopy, "copy 2", "held"}, {StatusNotice::keeping, "kept", "kept"},
      {StatusNotice::heldFile, "", "kept"},          {StatusNotice::keeping, "", "copy 2"},
      {StatusNotice::waitingCopy, "", ""},
  };
  for (const Step& step : steps) {
    notices.set(step.which, {step.text, 0x1E});
    EXPECT_EQ(notices.shown().text, step.shown) << step.text;
  }
}

TEST(StatusNotices, AHardCopyWaitingIsNamedByItsRaceQueueAndWhatThePrinterSays) {
  struct Case {
    std::vector<int> races;
    std::string message;
    std::string line;
  } cases[] = {
      {{}, "", ""},
      {{3}, "", "The hard copy of race 3 waits at Dead"},
      {{3},
       "Printer not responding",
       "The hard copy of race 3 waits at Dead: Printer not responding"},
      {{1, 3}, "", "The hard copies of races 1 and 3 wait at Dead"},
      {{1, 2, 5}, "", "The hard copies of races 1, 2 and 5 wait at Dead"},
      {{0}, "", "A hard copy waits at Dead"},
      {{0, 4}, "", "2 hard copies wait at Dead"},
      {{3}, "caf\xC3\xA9 \xE2\x98\x83", "The hard copy of race 3 waits at Dead: caf\x82 ?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(waitingCopyLine(c.races, "Dead", c.message), c.line) << c.line;
  }
}

}  // namespace
