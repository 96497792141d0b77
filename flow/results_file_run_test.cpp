// Each race's results added to the spreadsheet file through whole runs: the file byte for byte,
// a file with earlier races, a file that cannot be written, and runs taken up from a journal.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "journal/journal_writer.h"
#include "results/results_file.h"
#include "testing/program/results_session.h"

namespace {

TEST(ResultsFile, EachRaceIsAddedAsItsTableIsShownWithTheHeaderInAnEmptyFile) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  ResultsRun run(folder, file);
  run.wholeDay();
  std::optional<ProgramEnded> end = run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(end->notice, "");
  EXPECT_EQ(file.bytes, wholeDay);
  EXPECT_EQ(file.writes, 2) << "one write a race";
}

TEST(ResultsFile, AFileWithEarlierRacesGetsNoSecondHeader) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  file.bytes = header + "Belmont,Jan 4,1,4,Old,1,2,3,4,Q\r\n";
  const std::string before = file.bytes;
  ResultsRun run(folder, file);
  run.firstRace();
  run.terminal.answersLater({"n"});
  run.run();
  EXPECT_EQ(file.bytes, before + firstRaceRows);
}

TEST(ResultsFile, FifteenHorsesEachHaveTheirRow) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  ResultsRun run(folder, file);
  run.terminal.anyKeyLater();
  run.terminal.answersLater({"Aqueduct", "Jan 5", "1", "8"});
  std::string expected = header;
  for (int horse = 1; horse <= 15; ++horse) {
    std::string name = "Horse " + std::to_string(horse);
    run.terminal.answersLater({name, "n", "n", "4", "46.2", "70.1", "3", "1", "n"});
    run.terminal.anyKeyLater();
    if (horse < 15) run.terminal.answersLater({"y"});
    expected += "Aqueduct,Jan 5,1,8," + name + ",22,0,0,0,U\r\n";
  }
  run.terminal.anyKeyLater();
  run.terminal.answersLater({"n", "n"});
  ASSERT_TRUE(run.run());
  EXPECT_EQ(file.bytes, expected);
}

TEST(ResultsFile, AFailedWriteLetsTheRunGoOnAndNamesTheRacesAtTheEnd) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  file.refusal = FileError::fromErrno("", ENOSPC);
  ResultsRun run(folder, file);
  run.wholeDay();
  std::optional<ProgramEnded> end = run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 3) << "a card with races not written ends as a failure";
  EXPECT_EQ(end->notice,
            "gallopometer: the results of races 3 and 4 could not be written to day.csv (No space "
            "left on device)");
}

// The file's size or its first bytes that cannot be read fail the race's write as a full disk
// does: nothing is written, the end names the races with the reason, and the card fails.
TEST(ResultsFile, AFileThatCannotBeReadFailsTheWriteWithItsReason) {
  struct Case {
    const char* what;
    FileError MemoryAppendFile::*call;
  };
  const Case cases[] = {
      {"its size", &MemoryAppendFile::sizeFailure},
      {"whether it is empty", &MemoryAppendFile::readFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryJournalFolder folder;
    MemoryAppendFile file;
    file.*c.call = FileError::fromErrno("", EIO);
    ResultsRun run(folder, file);
    run.wholeDay();
    std::optional<ProgramEnded> end = run.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 3);
    EXPECT_EQ(end->notice,
              "gallopometer: the results of races 3 and 4 could not be written to day.csv (it "
              "cannot be read: Input/output error)");
    EXPECT_EQ(file.writes, 0);
  }
}

// The run stopped between the first race's write and its mark: the journal, as the stop left
// it on the disk, ends before the mark. False where the journal did not end with it.
bool dropFirstRaceMark(MemoryJournalFolder& folder) {
  MemoryJournalFolder::File& journal = *folder.find(folder.journalFiles().back());
  const std::string mark = encodeRecord(resultsMark(1));
  if (!journal.bytes.ends_with(mark)) return false;
  journal.bytes.resize(journal.bytes.size() - mark.size());
  journal.synced = journal.bytes;
  return true;
}

// A run taken up whose race may be in the file already (a stop came between its write and its
// mark) looks for its rows there: a file that cannot be read is not taken as one without them,
// and the rows are not written a second time.
TEST(ResultsFile, ARaceTakenUpIsNotWrittenAgainWhereTheFileCannotBeRead) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  ResultsRun stopped(folder, file);
  stopped.firstRace(std::nullopt);
  ASSERT_FALSE(stopped.run());
  ASSERT_TRUE(dropFirstRaceMark(folder));

  file.readFailure = FileError::fromErrno("", EIO);
  ResultsRun resumed(folder, file);
  ASSERT_EQ(resumed.resume(), "");
  resumed.terminal.answersLater({"n", "n"});
  std::optional<ProgramEnded> end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 3);
  EXPECT_EQ(end->notice,
            "gallopometer: the results of race 3 could not be written to day.csv (it cannot be "
            "read: Input/output error)");
  EXPECT_EQ(file.bytes, header + firstRaceRows);
}

// A race whose write failed has no mark: taken up, its table writes it, and a race written
// after it is not written again.
TEST(ResultsFile, ARaceThatFailedIsWrittenWhenTakenUpAndTheRaceAfterItIsNot) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  file.failingWrite = 1;
  ResultsRun stopped(folder, file);
  stopped.firstRace();
  stopped.secondRace();
  ASSERT_FALSE(stopped.run());
  EXPECT_EQ(file.bytes, header + secondRaceRows);

  ResultsRun resumed(folder, file);
  ASSERT_EQ(resumed.resume(), "");
  resumed.terminal.answersLater({"n"});
  std::optional<ProgramEnded> end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(file.bytes, header + secondRaceRows + firstRaceRows);
}

// A stop between the race's write and its mark (the journal notes the write first, with the
// file's size): taken up, the race is in the file once, whether its write had reached the file
// or not.
TEST(ResultsFile, AStopBetweenTheWriteAndItsMarkLeavesTheRaceInTheFileOnce) {
  for (bool reachedTheFile : {true, false}) {
    SCOPED_TRACE(reachedTheFile ? "the rows in the file" : "the rows not yet in the file");
    MemoryJournalFolder folder;
    MemoryAppendFile file;
    ResultsRun stopped(folder, file);
    stopped.firstRace(std::nullopt);
    ASSERT_FALSE(stopped.run());
    ASSERT_TRUE(dropFirstRaceMark(folder));
    if (!reachedTheFile) file.bytes.clear();

    ResultsRun resumed(folder, file);
    ASSERT_EQ(resumed.resume(), "");
    resumed.terminal.answersLater({"n", "n"});
    std::optional<ProgramEnded> end = resumed.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(file.bytes, header + firstRaceRows);
  }
}

// Stopped after the first race's table (the hard-copy question, the next race, or inside the
// second race), then taken up: every race is in the file once.
TEST(ResultsFile, ARunTakenUpDoesNotWriteARaceTwice) {
  struct Case {
    const char* where;
    int stopAfterAnswers;  // answers after the first race's table
    int back;
  };
  const Case cases[] = {
      {"at the hard-copy question", 0, 0},
      {"at the another-race question", 1, 0},
      {"at the next race's number", 2, 0},
      {"in the second race", 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    MemoryJournalFolder folder;
    MemoryAppendFile file;
    ResultsRun stopped(folder, file);
    stopped.firstRace(std::nullopt);
    const std::vector<std::string> second = {"n", "y",    "4",    "8", "Silver", "n", "n",
                                             "4", "46.2", "70.1", "3", "1",      "n"};
    for (int answer = 0; answer < c.stopAfterAnswers; ++answer) {
      stopped.terminal.answersLater({second[static_cast<std::size_t>(answer)]});
    }
    ASSERT_FALSE(stopped.run());
    EXPECT_EQ(file.bytes, header + firstRaceRows);

    ResultsRun resumed(folder, file);
    ASSERT_EQ(resumed.resume(c.back), "");
    int from = c.stopAfterAnswers - c.back;
    if (from < 0) {
      // Back into the first race: its last answers again.
      resumed.terminal.answersLater({"y"});
      resumed.terminal.anyKeyLater();
      resumed.terminal.answersLater({"n"});
      from = 0;
    }
    for (std::size_t answer = static_cast<std::size_t>(from); answer < second.size(); ++answer) {
      resumed.terminal.answersLater({second[answer]});
    }
    resumed.terminal.anyKeyLater();
    resumed.terminal.answersLater({"n", "n", "n"});
    std::optional<ProgramEnded> end = resumed.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(file.bytes, wholeDay);
  }
}

// Answers dropped with --back take the race's mark with them: its table, shown again from the
// answers typed again, is written again, in place of the earlier rows where they stand as the
// program wrote them, else below them; the end says which.
TEST(ResultsFile, ARaceShownAgainAfterBackIsWrittenAgainInPlaceOfItsEarlierRows) {
  const std::string silverInRace3 = "'=Aqueduct,\"Jan 5, 2027\",3,3,Silver,22,0,6,0,U\r\n";
  const std::string edited = "'=Aqueduct,\"Jan 5, 2027\",3,3,Dobbin,9,0,0,0,NQ\r\n";
  struct Case {
    const char* name;
    bool editRows;
    bool otherLinks;
    FileError noRoom;
    std::string after;
    const char* how;
  };
  const Case cases[] = {
      {"the earlier rows as written",
       false,
       false,
       {},
       header + firstRaceRows + silverInRace3,
       ", in place of their earlier rows"},
      {"the earlier rows edited",
       true,
       false,
       {},
       header + edited + firstRaceRows.substr(firstRaceRows.find('\n') + 1) + firstRaceRows +
           silverInRace3,
       "; the earlier rows stand above them"},
      {"the file with other hard links",
       false,
       true,
       {},
       header + firstRaceRows + firstRaceRows + silverInRace3,
       "; the earlier rows stand above them"},
      {"no new file to be made beside it", false, false, FileError::fromErrno("", EACCES),
       header + firstRaceRows + firstRaceRows + silverInRace3,
       "; the earlier rows stand above them (no new file could be made beside it: Permission "
       "denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryJournalFolder folder;
    MemoryAppendFile file;
    ResultsRun stopped(folder, file);
    stopped.firstRace(std::nullopt);
    stopped.terminal.answersLater({"n"});
    ASSERT_FALSE(stopped.run());
    if (c.editRows) file.bytes.replace(header.size(), edited.size(), edited);
    file.otherLinks = c.otherLinks;
    file.noRoomBeside = c.noRoom;

    ResultsRun resumed(folder, file);
    ASSERT_EQ(resumed.resume(3), "");
    // The second horse's last answer typed again, then one more horse.
    resumed.terminal.answersLater({"y"});
    resumed.terminal.anyKeyLater();
    resumed.terminal.answersLater(
        {"y", "Silver", "n", "n", "4", "46.2", "70.1", "3", "1", "n", "y"});
    resumed.terminal.anyKeyLater();
    resumed.terminal.answersLater({"n", "n", "n"});
    std::optional<ProgramEnded> end = resumed.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(file.bytes, c.after);
    EXPECT_EQ(end->notice, std::string("gallopometer: the results of race 3 were written to "
                                       "day.csv again, from the answers changed") +
                               c.how);
  }
}

// The folder's sync after the rename fails: the new rows are in the file, so the race is marked
// written (a run taken up after a stop writes nothing again) and the end says that the disk did
// not confirm them; the card fails.
TEST(ResultsFile, RowsWrittenAnewWhoseFolderSyncFailsAreMarkedWrittenAndSaidUnconfirmed) {
  const std::string written =
      header + firstRaceRows + "'=Aqueduct,\"Jan 5, 2027\",3,3,Silver,22,0,6,0,U\r\n";
  for (bool stopBeforeTheEnd : {false, true}) {
    SCOPED_TRACE(stopBeforeTheEnd ? "stopped, then taken up" : "to the end");
    MemoryJournalFolder folder;
    MemoryAppendFile file;
    ResultsRun stopped(folder, file);
    stopped.firstRace(std::nullopt);
    stopped.terminal.answersLater({"n"});
    ASSERT_FALSE(stopped.run());
    file.folderSyncFailure = FileError::fromErrno("", EIO);

    // Race 3 shown again with one more horse, as after --back.
    ResultsRun again(folder, file);
    ASSERT_EQ(again.resume(3), "");
    again.terminal.answersLater({"y"});
    again.terminal.anyKeyLater();
    again.terminal.answersLater({"y", "Silver", "n", "n", "4", "46.2", "70.1", "3", "1", "n", "y"});
    again.terminal.anyKeyLater();
    again.terminal.answersLater({"n", "n"});
    if (!stopBeforeTheEnd) again.terminal.answersLater({"n"});
    std::optional<ProgramEnded> end = again.run();
    EXPECT_EQ(file.bytes, written);
    const int writes = file.writes;
    if (!stopBeforeTheEnd) {
      ASSERT_TRUE(end);
      EXPECT_EQ(end->status, 3);
      EXPECT_EQ(end->notice,
                "gallopometer: the results of race 3 were written to day.csv, but the disk did "
                "not confirm them (Input/output error)\n"
                "gallopometer: the results of race 3 were written to day.csv again, from the "
                "answers changed, in place of their earlier rows");
      continue;
    }
    ASSERT_FALSE(end);
    file.folderSyncFailure = {};
    ResultsRun resumed(folder, file);
    ASSERT_EQ(resumed.resume(), "");
    resumed.terminal.answersLater({"n"});
    end = resumed.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(file.writes, writes) << "the race marked written is not written again";
    EXPECT_EQ(file.bytes, written);
  }
}

TEST(ResultsFile, RowsWrittenBeforeAPrinterFailureAreNotWrittenAgainWhenTakenUp) {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
  ResultsRun failing(folder, file);
  failing.spooler.failAtBegin(PrinterCondition::outOfPaper);
  failing.firstRace("y");
  failing.terminal.anyKeyLater();
  std::optional<ProgramEnded> end = failing.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(file.bytes, header + firstRaceRows) << "written as the table was shown";

  ResultsRun resumed(folder, file);
  ASSERT_EQ(resumed.resume(), "");
  resumed.terminal.answersLater({"n", "n"});
  end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(file.bytes, header + firstRaceRows);
}

// A run that wrote no rows leaves no file its start made, at every end that returns (Ctrl+C
// before the first table here), and says why where it cannot; a run that wrote rows, and a file
// there before the run, keep the file.
TEST(ResultsFile, ARunThatWroteNoRowsLeavesNoFileItMade) {
  struct Case {
    const char* name;
    bool wholeDay;
    bool madeAtStart;
    FileError failure;
    bool removed;
    std::string notice;
  };
  const Case cases[] = {
      {"no rows", false, true, {}, true, ""},
      {"there before", false, false, {}, false, ""},
      {"rows written", true, true, {}, false, ""},
      {"no rows, not removable", false, true, FileError::fromErrno("", EACCES), false,
       "gallopometer: the empty file day.csv this run made was left (Permission denied)"},
  };
  for (const Case& c : cases) {
    MemoryJournalFolder folder;
    MemoryAppendFile file;
    file.madeAtStart = c.madeAtStart;
    file.removalFailure = c.failure;
    ResultsRun run(folder, file);
    if (c.wholeDay) {
      run.wholeDay();
    } else {
      run.terminal.anyKeyLater();
      run.terminal.type("Aque");
      run.terminal.press(charKey(keycode::ctrlC));
      run.terminal.pressLater(charKey(' '));
    }
    std::optional<ProgramEnded> end = run.run();
    ASSERT_TRUE(end) << c.name;
    EXPECT_EQ(file.removed, c.removed) << c.name;
    std::string notices = c.wholeDay ? "" : keptNotice() + (c.notice.empty() ? "" : "\n");
    EXPECT_EQ(end->notice, notices + c.notice) << c.name;
  }
}

}  // namespace
