// A results file another program holds (a lock): the rows wait for it, tried again on the clock
// every 80 ms, never busily; at the terminal until it is free or Ctrl+C, the screen's last row
// saying so, with no terminal given up after 30 s.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "testing/program/results_session.h"

namespace {

constexpr std::string_view heldLine = "Another program holds day.csv: the rows wait for it";

TEST(HeldFile, TheRowsWaitAtTheTerminalUntilTheFileIsFreeTheScreenSayingSo) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  file.heldFor = 4;
  ResultsRun run(folder, file);
  run.wholeDay();
  // What the last row said, and whether the rows were written, at every screen presented.
  std::vector<std::string> lastRows;
  run.terminal.onPresent = [&](const Screen& screen, CursorView) {
    std::string row = trimmedRow(screen, screenRows);
    row.erase(0, row.find_first_not_of(' '));
    if (row == heldLine) {
      EXPECT_EQ(file.bytes, "") << "written before the wait was over";
    }
    if (lastRows.empty() || lastRows.back() != row) lastRows.push_back(row);
  };
  std::optional<ProgramEnded> end = run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(end->notice, "");
  EXPECT_EQ(file.bytes, wholeDay);
  EXPECT_EQ(file.heldCalls, 4);
  EXPECT_EQ(run.terminal.asideWaits, (std::vector<int64_t>{80, 80, 80, 80}));
  EXPECT_EQ(lastRows, (std::vector<std::string>{"", std::string(heldLine), ""}));
}

// Ctrl+C while the rows wait ends the run where it stands, as at the notice of a terminal too
// small: the card is kept, and taken up once the file is free its rows go in once.
TEST(HeldFile, CtrlCWhileTheRowsWaitEndsTheRunAndTheCardIsKept) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  file.heldFor = -1;
  ResultsRun stopped(folder, file);
  stopped.firstRace(std::nullopt);
  int waits = 0;
  stopped.terminal.onIdle = [&](int64_t) {
    if (!stopped.terminal.asideWaits.empty() && ++waits == 3) {
      stopped.terminal.press(charKey(keycode::ctrlC));
    }
  };
  std::optional<ProgramEnded> end = stopped.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(stopped.terminal.asideWaits.size(), 3U);
  EXPECT_EQ(file.bytes, "");
  EXPECT_NE(end->notice.find("gallopometer --resume"), std::string::npos) << end->notice;

  file.heldFor = 0;
  ResultsRun resumed(folder, file);
  ASSERT_EQ(resumed.resume(), "");
  resumed.terminal.answersLater({"n", "n"});
  end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(file.bytes, header + firstRaceRows);
}

// With no terminal the wait is on the clock given: the race is given up after 30 s, named at
// the end, and the run ends with status 3; the next race is written.
TEST(HeldFile, WithNoTerminalTheRaceIsGivenUpAfterThirtySeconds) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  file.heldFor = 30000 / 80 + 1;
  VirtualClock waits;
  waits.now = 1000;
  ResultsRun run(folder, file);
  run.heldFile = {&waits, 1000, 30000};
  run.wholeDay();
  std::optional<ProgramEnded> end = run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 3);
  EXPECT_EQ(end->notice,
            "gallopometer: the results of race 3 could not be written to day.csv (another program "
            "holds it)");
  EXPECT_EQ(waits.now, 1000 + 30000);
  EXPECT_EQ(run.terminal.asideWaits, std::vector<int64_t>{});
  EXPECT_EQ(file.bytes, header + secondRaceRows);
}

}  // namespace
