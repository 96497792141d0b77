// The results file and the journal of a run taken up: nothing goes to the file while a replay's
// journal is not on the disk under its name, a run killed (or its power cut) at any step leaves
// the card and the file agreeing, and the file is judged by what it holds.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_format.h"
#include "testing/program/results_session.h"
#include "testing/viewport_rows.h"

namespace {

const std::string earlierRace = "Belmont,Jan 4,1,4,Old,1,2,3,4,Q\r\n";
// Race 3 with the lengths behind at the first call of Sm\x82, Jr's past race (answer 23) typed
// again as 0.
constexpr int changedAnswer = 23;
const std::string changedRaceRows =
    "'=Aqueduct,\"Jan 5, 2027\",3,3,Dobbin,0,0,0,0,NQ\r\n"
    "'=Aqueduct,\"Jan 5, 2027\",3,3,\"Sm\xC3\xA9, Jr\",20,0,6,0,U\r\n";

// The journal and the file of a first run, ready for the run under test.
struct Day {
  MemoryJournalFolder folder;
  MemoryAppendFile file;
};

// The first race written whole, stopped at the question of another race.
void raceWritten(Day& day) {
  day.file.bytes = header + earlierRace;
  ResultsRun first(day.folder, day.file);
  first.firstRace("n");
  first.run();
}

// The first race's table shown, the run stopped at the hard-copy question with the last
// `records` of its journal cut off.
void stoppedWithRecordsCut(Day& day, std::size_t records) {
  day.file.bytes = header + earlierRace;
  ResultsRun first(day.folder, day.file);
  first.firstRace(std::nullopt);
  first.run();
  MemoryJournalFolder::File& journal = *day.folder.find(day.folder.journalFiles().back());
  journal.bytes.resize(journal.bytes.size() - records * journalRecordSize);
  journal.synced = journal.bytes;  // as the stopped run left it on the disk
}

// The journal ends right after the answer that shows the first race's table: the run stopped
// between that answer's sync and the note of the race's write.
void stoppedBeforeTheWrite(Day& day) {
  stoppedWithRecordsCut(day, 6);  // the write's note and its mark
  day.file.bytes = header + earlierRace;
}

// The first race's rows synced, the run stopped before their mark.
void stoppedBeforeTheMark(Day& day) { stoppedWithRecordsCut(day, 1); }

// A run under test: how it is started, and the answers that finish the card from where a
// resume of whatever it left stands (at the question it stopped at).
struct Step {
  const char* name;
  std::function<void(Day&)> before;
  std::function<std::string(ResultsRun&)> start;
  std::vector<std::string> finish;  // after a kill, from the question the card stands at
};

const Step steps[] = {
    {"a resume whose journal ends at the answer that shows a table",
     stoppedBeforeTheWrite,
     [](ResultsRun& run) { return run.resume(); },
     {"n", "n"}},
    {"a change of an answer of a race written",
     raceWritten,
     [](ResultsRun& run) {
       std::string refusal = run.resumeToChange(changedAnswer);
       run.terminal.answerLater("0");
       return refusal;
     },
     {"n"}},
};

TEST(ResultsReplay, NothingIsWrittenUntilTheRunsJournalWithEverythingReplayedIsOnTheDisk) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Day day;
    step.before(day);
    ResultsRun run(day.folder, day.file);
    ASSERT_EQ(step.start(run), "");
    int writes = 0;
    day.file.onWrite = [&](std::string_view) {
      ++writes;
      const std::string path = run.journals.ownPath();
      const MemoryJournalFolder::File* own = day.folder.find(path);
      ASSERT_NE(own, nullptr);
      EXPECT_TRUE(path.ends_with(".journal")) << "the run's journal has its name: " << path;
      EXPECT_EQ(own->synced, own->bytes) << "and is on the disk";
      JournalContents journal = readJournal(own->bytes);
      std::vector<BegunWrite> begun = resultsMarksIn(journal.records).begun;
      EXPECT_FALSE(begun.empty()) << "with the write noted";
    };
    run.run();
    EXPECT_EQ(writes, 1);
  }
}

// Where the card stands after a run stopped at `killAt`: finished by the answers of `step`.
struct Finished {
  std::string file;
  std::string table;  // the first race's rows as the finished card shows them
  int status = -1;
};

Finished killedAndFinished(const Step& step, int killAt, bool powerCut) {
  Day day;
  step.before(day);
  {
    ResultsRun run(day.folder, day.file);
    EXPECT_EQ(step.start(run), "");
    int steps = 0;
    auto kill = [&](std::string_view) {
      if (++steps == killAt) throw Killed{};
    };
    day.folder.afterEach = kill;
    day.file.afterEach = kill;
    run.run();
    day.folder.afterEach = nullptr;
    day.file.afterEach = nullptr;
  }
  if (powerCut) day.folder.powerCut();
  ResultsRun finishing(day.folder, day.file);
  EXPECT_EQ(finishing.resume(), "");
  finishing.terminal.answersLater(step.finish);
  std::optional<ProgramEnded> end = finishing.run();
  Finished finished{day.file.bytes, {}, end ? end->status : -1};
  if (!finishing.program->tables().empty()) finished.table = finishing.program->tables().front();
  return finished;
}

int stepsOf(const Step& step) {
  Day day;
  step.before(day);
  ResultsRun run(day.folder, day.file);
  EXPECT_EQ(step.start(run), "");
  int steps = 0;
  day.folder.afterEach = [&](std::string_view) { ++steps; };
  day.file.afterEach = [&](std::string_view) { ++steps; };
  run.run();
  return steps;
}

// Killed after each step of the run in turn, with a power cut or without, then taken up and
// finished: the card and the file agree, the change in both or in neither.
TEST(ResultsReplay, AKillOrAPowerCutAtEveryStepLeavesTheCardAndTheFileAgreeing) {
  for (const Step& step : steps) {
    int count = stepsOf(step);
    ASSERT_GT(count, 2) << step.name;
    for (bool powerCut : {false, true}) {
      for (int killAt = 1; killAt <= count; ++killAt) {
        SCOPED_TRACE(std::string(step.name) + (powerCut ? ", power cut" : ", killed") +
                     " after step " + std::to_string(killAt));
        Finished finished = killedAndFinished(step, killAt, powerCut);
        EXPECT_EQ(finished.status, 0);
        bool changed = finished.table == changedRaceRows;
        ASSERT_TRUE(changed || finished.table == firstRaceRows) << finished.table;
        EXPECT_EQ(finished.file,
                  header + earlierRace + (changed ? changedRaceRows : firstRaceRows));
      }
    }
  }
}

// A race whose rows were synced but not marked is a race written: taken into again by --back or
// --change, it is written again in place of those rows and said so, as every race written.
TEST(ResultsReplay, ARaceBegunButNotMarkedIsKnownAsWrittenWhenTakenIntoAgain) {
  struct Case {
    const char* name;
    std::function<std::string(ResultsRun&)> start;
    std::vector<std::string> answers;
    std::string rowsAgain;
  };
  const Case cases[] = {
      {"--back into it",
       [](ResultsRun& run) { return run.resume(1); },
       {"n", "n", "n"},
       firstRaceRows},
      {"--change into it",
       [](ResultsRun& run) { return run.resumeToChange(changedAnswer); },
       {"0", "n", "n"},
       changedRaceRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day;
    stoppedBeforeTheMark(day);
    ResultsRun run(day.folder, day.file);
    ASSERT_EQ(c.start(run), "");
    run.terminal.answersLater(c.answers);
    std::optional<ProgramEnded> end = run.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(day.file.bytes, header + earlierRace + c.rowsAgain);
    EXPECT_EQ(end->notice,
              "gallopometer: the results of race 3 were written to day.csv again, from the "
              "answers changed, in place of their earlier rows");
  }
}

std::string withBareLineFeeds(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Stopped between the rows' sync and their mark, the file then changed or cut by a power loss:
// taken up, the race is in the file once, the file's own rows and other rows kept.
TEST(ResultsReplay, TheRowsOfAnUnmarkedWriteAreLookedForAsTextFromWhereItBegan) {
  const std::string before = header + earlierRace;
  const std::string otherCard = "Belmont,Jan 6,1,4,New,1,2,3,4,Q\r\n";
  struct Case {
    const char* name;
    std::string file;      // as it stands when the card is taken up
    std::string expected;  // once the card is finished
  };
  const Case cases[] = {
      {"as written", before + firstRaceRows, before + firstRaceRows},
      {"saved again with bare line feeds", withBareLineFeeds(before + firstRaceRows),
       withBareLineFeeds(before + firstRaceRows)},
      {"without its last line end", before + firstRaceRows.substr(0, firstRaceRows.size() - 2),
       before + firstRaceRows.substr(0, firstRaceRows.size() - 2)},
      {"another card's rows after them", before + firstRaceRows + otherCard,
       before + firstRaceRows + otherCard},
      {"the write not there", before, before + firstRaceRows},
      {"part of the rows", before + firstRaceRows.substr(0, 5), before + firstRaceRows},
      {"zero bytes in their place", before + std::string(72, '\0'), before + firstRaceRows},
      {"part of the rows, then zero bytes",
       before + firstRaceRows.substr(0, 30) + std::string(20, '\0'), before + firstRaceRows},
      {"another card's rows in their place", before + otherCard,
       before + otherCard + firstRaceRows},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day;
    stoppedBeforeTheMark(day);
    day.file.bytes = c.file;
    ResultsRun run(day.folder, day.file);
    ASSERT_EQ(run.resume(), "");
    run.terminal.answersLater({"n", "n"});
    std::optional<ProgramEnded> end = run.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(day.file.bytes, c.expected);
    EXPECT_EQ(end->notice, "");
  }
}

// The journal's disk full from the write after the horse's name (answer 17): keeping stops there,
// the run goes on and writes the race, then a kill. The screen says at once that the card is no
// longer kept, below the frames, the question as it was; taken up from where the journal stopped,
// the race is not written again.
TEST(ResultsReplay, RacesFinishedAfterTheJournalStoppedAreNotWrittenAgainWhenTakenUp) {
  Day day;
  day.file.bytes = header + earlierRace;
  int failAt = 0;
  {
    Day counting;
    ResultsRun run(counting.folder, counting.file);
    run.firstRace("n");
    counting.folder.afterEach = [&](std::string_view step) {
      if (step != "write" || failAt != 0) return;
      JournalContents journal = readJournal(counting.folder.find(run.journals.ownPath())->bytes);
      if (answerKeys(keysOnly(journal.records)).size() == 17) {
        failAt = counting.folder.calls(MemoryJournalFolder::Call::append) + 1;
      }
    };
    run.run();
  }
  ASSERT_GT(failAt, 0);
  day.folder.failFrom(MemoryJournalFolder::Call::append, failAt, ENOSPC);
  ResultsRun stopped(day.folder, day.file);
  stopped.firstRace("n");
  std::vector<std::pair<Screen, CursorView>> shown;
  stopped.terminal.onPresent = [&](const Screen& screen, CursorView cursor) {
    shown.emplace_back(screen, cursor);
  };
  ASSERT_FALSE(stopped.run());
  EXPECT_EQ(day.file.bytes, header + earlierRace + firstRaceRows);

  // The same keys with nothing failing show the same screens, but for the notice's row.
  Day undisturbed;
  ResultsRun same(undisturbed.folder, undisturbed.file);
  same.firstRace("n");
  std::vector<std::pair<Screen, CursorView>> expected;
  same.terminal.onPresent = [&](const Screen& screen, CursorView cursor) {
    expected.emplace_back(screen, cursor);
  };
  same.run();
  ASSERT_EQ(shown.size(), expected.size());
  bool told = false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (int row = 1; row < screenRows; ++row) {
      ASSERT_EQ(screenRow(shown[i].first, row), screenRow(expected[i].first, row)) << i;
    }
    EXPECT_EQ(shown[i].second, expected[i].second);
    told = told || trimmedRow(shown[i].first, screenRows)
                           .find("The card is no longer kept (No space left on device)") !=
                       std::string::npos;
  }
  EXPECT_TRUE(told) << "the screen said the card is no longer kept";

  day.folder.failNoMore(MemoryJournalFolder::Call::append);  // room again
  ResultsRun resumed(day.folder, day.file);
  ASSERT_EQ(resumed.resume(), "");
  resumed.terminal.answersLater({"n", "n", "4", "46.2", "70.1", "3", "1", "n", "y"});
  resumed.terminal.anyKeyLater();
  resumed.terminal.answersLater({"n", "n", "n"});
  std::optional<ProgramEnded> end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(day.file.bytes, header + earlierRace + firstRaceRows);
}

// A --back run that wrote a race again stopped before the end: the run that finishes the card
// says the race was written again, and how.
TEST(ResultsReplay, TheRunThatFinishesTheCardSaysWhichRacesWereWrittenAgain) {
  struct Case {
    const char* name;
    bool otherLinks;
    const char* how;
  };
  const Case cases[] = {
      {"in place of the earlier rows", false, ", in place of their earlier rows"},
      {"below them, the file having other links", true, "; the earlier rows stand above them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day;
    stoppedBeforeTheMark(day);
    day.file.otherLinks = c.otherLinks;
    {
      ResultsRun back(day.folder, day.file);
      ASSERT_EQ(back.resume(1), "");
      back.terminal.answersLater({"n"});
      ASSERT_FALSE(back.run()) << "stopped at the hard-copy question";
    }
    for (int runs = 0; runs < 2; ++runs) {
      ResultsRun finishing(day.folder, day.file);
      ASSERT_EQ(finishing.resume(), "");
      if (runs == 0) {
        ASSERT_FALSE(finishing.run()) << "stopped again at once";
        continue;
      }
      finishing.terminal.answersLater({"n", "n"});
      std::optional<ProgramEnded> end = finishing.run();
      ASSERT_TRUE(end);
      EXPECT_EQ(end->status, 0);
      EXPECT_EQ(end->notice, std::string("gallopometer: the results of race 3 were written to "
                                         "day.csv again, from the answers changed") +
                                 c.how);
    }
  }
}

}  // namespace

namespace {

// A race never written before is written once, whatever answer was changed before it: only a
// race whose earlier rows are in the file is said to be written again.
TEST(ResultsReplay, ARaceNeverWrittenBeforeIsNotSaidToBeWrittenAgain) {
  struct Case {
    const char* name;
    const char* answer;  // answer 23, the lengths behind at the first call, typed "3" at first
  };
  const Case cases[] = {{"the answer typed as it was", "3"}, {"another answer", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Day day;
    raceWritten(day);
    ResultsRun change(day.folder, day.file);
    ASSERT_EQ(change.resumeToChange(changedAnswer), "");
    change.terminal.answerLater(c.answer);
    change.secondRace();
    change.terminal.answersLater({"n"});
    std::optional<ProgramEnded> end = change.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(end->notice.find("race 4"), std::string::npos) << end->notice;
    EXPECT_EQ(day.file.bytes.find(secondRaceRows), day.file.bytes.rfind(secondRaceRows));
  }
}

}  // namespace
