// The way out of a run ended deep inside it: once the end has come, every step returns to where
// the run began and nothing more happens on the way: no screen drawn, no row written, no journal
// mark, no hard copy, no key taken.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "testing/program/results_session.h"

namespace {

// What the run had done when it last drew the screen.
struct Done {
  int presents = 0;
  std::string journalName;
  std::string journal;
  std::string file;
  std::size_t jobs = 0;
  int spoolerWrites = 0;
};

struct WayOut {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  ResultsRun run{folder, file};
  Done atLastScreen;

  WayOut() {
    run.terminal.onPresent = [this](const Screen& /*screen*/, CursorView /*cursor*/) {
      std::vector<std::string> journals = folder.journalFiles();
      std::string name = journals.empty() ? std::string() : journals.back();
      const MemoryJournalFolder::File* own = name.empty() ? nullptr : folder.find(name);
      atLastScreen = {run.terminal.presentCount,
                      name,
                      own != nullptr ? own->bytes : std::string(),
                      file.bytes,
                      run.spooler.jobs.size(),
                      run.spooler.writes};
    };
  }

  // Nothing was done since the last screen: the end left everything where it stood.
  void expectNothingSinceTheLastScreen() {
    const MemoryJournalFolder::File* own = folder.find(atLastScreen.journalName);
    EXPECT_EQ(run.terminal.presentCount, atLastScreen.presents) << "a screen drawn";
    EXPECT_EQ(own != nullptr ? own->bytes : std::string(), atLastScreen.journal)
        << "a journal mark";
    EXPECT_EQ(file.bytes, atLastScreen.file) << "a row written";
    EXPECT_EQ(run.spooler.jobs.size(), atLastScreen.jobs) << "a hard copy";
    EXPECT_EQ(run.spooler.writes, atLastScreen.spoolerWrites) << "a line printed";
  }
};

// Ctrl+C on the notice of a terminal too small, while the hard-copy question waits: the run ends
// there with status 1, the card kept as it stands for --resume.
TEST(WayOut, CtrlCWhileTheTerminalIsTooSmallLeavesEverythingWhereItStands) {
  WayOut way;
  way.run.firstRace(std::nullopt);
  way.run.terminal.endRunLater();
  way.run.terminal.answersLater({"y", "n", "n"});  // never typed: the run is over
  std::optional<ProgramEnded> end = way.run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(end->report, "");
  EXPECT_EQ(end->notice, keptNotice());
  way.expectNothingSinceTheLastScreen();
  EXPECT_EQ(way.file.bytes, header + firstRaceRows);
  EXPECT_TRUE(way.run.spooler.jobs.empty());
  EXPECT_EQ(way.run.terminal.keys.size(), 6u);

  // The card is taken up where it stood: at the hard-copy question.
  ResultsRun resumed(way.folder, way.file);
  ASSERT_EQ(resumed.resume(), "");
  resumed.terminal.answersLater({"n", "n"});
  end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(way.file.bytes, header + firstRaceRows);
}

// The printer fails in the middle of the hard copy: the report waits for its key, and after it
// not a line more is printed, and nothing of the keys typed after it is taken.
TEST(WayOut, APrinterReportInTheMiddleOfTheResultsIsTheLastThingTheRunDoes) {
  WayOut way;
  way.run.spooler.failAtWrite(5, PrinterCondition::outOfPaper);
  way.run.firstRace("y");
  way.run.terminal.anyKeyLater();                  // the report's key
  way.run.terminal.answersLater({"y", "4", "8"});  // never taken
  std::optional<ProgramEnded> end = way.run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(end->report.rfind("Out of paper in module ", 0), 0u) << end->report;
  way.expectNothingSinceTheLastScreen();
  EXPECT_EQ(way.run.spooler.jobs.size(), 1u);
  EXPECT_EQ(way.run.spooler.finishedJobs, 1);
  EXPECT_EQ(way.file.bytes, header + firstRaceRows);
  EXPECT_EQ(way.run.terminal.keys.size(), 6u);
}

// A replay that leaves the program's road past a results table: refused before anything is
// drawn, the rows it held never written, no hard copy, the journal taken up as it was.
TEST(WayOut, AReplayRefusedWritesNoneOfTheRowsItHeld) {
  WayOut way;
  way.run.firstRace("n");
  ASSERT_FALSE(way.run.run()) << "stopped at the question of another race";
  ASSERT_EQ(way.folder.journalFiles().size(), 1u);
  const std::string name = way.folder.journalFiles()[0];
  // A key wait where the program asks a question: not the program's road.
  MemoryJournalFolder::File& taken = *way.folder.find(name);
  taken.bytes += encodeKey({charKey(' '), KeyUse::wait});
  taken.synced = taken.bytes;  // as the stopped run left it on the disk
  const std::string journal = taken.bytes;
  way.file.bytes.clear();  // the rows the replay would write again

  ResultsRun refused(way.folder, way.file);
  ASSERT_EQ(refused.resume(), "");
  refused.terminal.answersLater({"n"});
  std::optional<ProgramEnded> end = refused.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 2);
  EXPECT_NE(end->report.find("does not fit this program's questions"), std::string::npos)
      << end->report;
  EXPECT_EQ(refused.terminal.presentCount, 0);
  EXPECT_EQ(way.file.bytes, "");
  EXPECT_TRUE(refused.spooler.jobs.empty());
  ASSERT_EQ(way.folder.journalFiles(), std::vector<std::string>{name});
  EXPECT_EQ(way.folder.find(name)->bytes, journal);
  EXPECT_EQ(refused.terminal.keys.size(), 2u);
}

}  // namespace
