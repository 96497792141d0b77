// The key journal through whole runs: what every kind of end leaves, what a later run takes
// up, and the journals it refuses.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "testing/program/journal_session.h"

namespace {

// Queues the title's key and four answers, which leaves the run at the first question about a
// horse. The keys are only scripted here and read once run() is called, so the helpers have to be
// called in the order of the program's questions.
void upToTheFirstHorse(ScriptedTerminal& terminal) {
  terminal.pressLater(charKey(' '));
  for (const char* line : {"Aqueduct", "Jan 5", "3", "3"}) terminal.answerLater(line);
}

// One horse dismissed on form, then the results table.
void oneDismissedHorse(ScriptedTerminal& terminal) {
  // "y" says the horse raced within the past 28 days and the first "1" picks dirt; the list has to
  // hold one answer for each question on this road, or the later answers go to the wrong
  // questions.
  for (const char* line : {"Dobbin", "y", "1", "1", "n", "n", "n", "n", "n", "n", "n"}) {
    terminal.answerLater(line);
  }
  // This key ends a wait, and the "n" after it says there is no other horse, which leads on to the
  // question of the hard copy.
  terminal.pressLater(charKey(' '));
  terminal.answerLater("n");
}

// A day of one race of one dismissed horse, to its normal end: no hard copy, no other race.
void aWholeDay(ScriptedTerminal& terminal) {
  upToTheFirstHorse(terminal);
  oneDismissedHorse(terminal);
  terminal.answerLater("n");
  terminal.answerLater("n");
}

// The first row from the top, counted from 1, that holds the text, or 0 when no row does; so 0 can
// stand for "not shown" in the checks below.
int row(const Screen& screen, std::string_view text) {
  for (int r = 1; r <= screenRows; ++r) {
    if (trimmedRow(screen, r).find(text) != std::string::npos) return r;
  }
  return 0;
}

// Worked out from the fakes' journal folder, so that the tests keep no second copy of the path.
const std::string finished = finishedCardsPath(MemoryJournalFolder::journals);

TEST(JournalRun, TheNormalEndFinishesTheJournalAndOtherEndsKeepIt) {
  MemoryJournalFolder folder;
  JournalRun run(folder);
  aWholeDay(run.terminal);
  std::optional<ProgramEnded> end = run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(end->notice, "");
  EXPECT_TRUE(folder.journalFiles().empty());
  EXPECT_EQ(folder.filesIn(finished).size(), 1u);

  // The second run uses the folder in which the first left no journal, so the one journal counted
  // at the end can only be its own.
  JournalRun broken(folder);
  upToTheFirstHorse(broken.terminal);
  broken.terminal.type("Dob");
  broken.terminal.press(charKey(keycode::ctrlC));
  // Ctrl+C brings the *Break* report, which waits for a key; without this one the run would not
  // come to its end.
  broken.terminal.pressLater(charKey(' '));
  end = broken.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->report, "*Break*");
  EXPECT_EQ(end->notice, keptNotice());
  EXPECT_EQ(folder.journalFiles().size(), 1u);
}

// The keys replayed are in the journal taken up: the resumed run writes them to its own in one
// go after its header, not one write each.
TEST(JournalRun, TheKeysReplayedAreWrittenInOneGo) {
  MemoryJournalFolder folder;
  JournalRun first(folder);
  upToTheFirstHorse(first.terminal);
  oneDismissedHorse(first.terminal);
  // The script runs out at the question of the hard copy, so the run stops there unfinished and
  // its journal stays where a resume finds it.
  first.run();
  ASSERT_EQ(folder.journalFiles().size(), 1u);
  // Read out now, because the resumed run puts a journal of its own in place of this one.
  const std::vector<JournalRecord> records =
      readJournal(folder.find(folder.journalFiles()[0])->bytes).records;
  // The folder counts the appends of both runs together, so the resumed run's share is the
  // difference from here.
  int writesBefore = folder.calls(MemoryJournalFolder::Call::append);

  JournalRun resumed(folder);
  ASSERT_EQ(resumed.resume(), "");
  resumed.run();
  // One append for the header and one for all the replayed keys together; the resumed run gets no
  // new keys that would add more.
  EXPECT_EQ(folder.calls(MemoryJournalFolder::Call::append) - writesBefore, 2);
  ASSERT_EQ(folder.journalFiles().size(), 1u);
  // The same records in the same order: the replay has neither lost a key nor written one twice.
  EXPECT_EQ(readJournal(folder.find(folder.journalFiles()[0])->bytes).records, records);
}

// A power loss keeps what was synced: every answer taken and every key wait ended, never less.
TEST(JournalRun, WhatIsSyncedHoldsEveryAnswerTakenAndEveryKeyWait) {
  MemoryJournalFolder folder;
  JournalRun run(folder);
  upToTheFirstHorse(run.terminal);
  run.terminal.answerLater("Dobbin");
  run.terminal.answerLater("y");
  // Two keys typed with no Enter after them. They are written to the journal but not yet synced,
  // and are the 2 records by which the whole file is longer than its synced part.
  run.terminal.pressLater(charKey('1'));
  run.terminal.press(charKey('2'));
  run.run();
  const MemoryJournalFolder::File& file = *folder.find(folder.journalFiles().at(0));
  JournalContents synced = readJournal(file.synced);
  JournalContents all = readJournal(file.bytes);
  ASSERT_EQ(all.verdict, JournalVerdict::whole);
  // The synced part has to read as a whole journal by itself, so a sync may not end in the middle
  // of a record.
  ASSERT_EQ(synced.verdict, JournalVerdict::whole);
  EXPECT_EQ(all.records.size(), synced.records.size() + 2)
      << "only the answer being typed is unsynced";
  // The last synced record is the Enter of the "y", the last answer taken.
  EXPECT_EQ(synced.records.back().kind, RecordKind::answered);
  // The title's key and six answers, each synced once.
  EXPECT_EQ(folder.calls(MemoryJournalFolder::Call::sync), 1 + 6);
}

// Ctrl+C comes while "ye" is typed but not answered. The resumed run has to come back to that same
// answer, with the text in it and the cursor at it, and not to the report that followed.
TEST(JournalRun, AfterTheBreakReportTheResumedRunIsBackInThatAnswer) {
  MemoryJournalFolder folder;
  JournalRun broken(folder);
  upToTheFirstHorse(broken.terminal);
  broken.terminal.answerLater("Dobbin");
  broken.terminal.type("ye");
  broken.terminal.press(charKey(keycode::ctrlC));
  broken.terminal.pressLater(charKey(' '));
  broken.run();

  JournalRun resumed(folder);
  ASSERT_EQ(resumed.resume(), "");
  resumed.run();
  ASSERT_FALSE(resumed.terminal.history.empty());
  // The replay itself presents nothing, so the first screen in the history is already the one the
  // user goes on from.
  const Screen& first = resumed.terminal.history[0];
  int question = row(first, "Has this horse raced within the past 28 days (y/n)? ye");
  ASSERT_NE(question, 0) << "the typed text is back, the Ctrl+C is not";
  EXPECT_EQ(row(first, "*Break*"), 0);
  EXPECT_EQ(resumed.terminal.cursorHistory[0].row, question);
  EXPECT_TRUE(resumed.terminal.cursorHistory[0].visible);
}

// The "y" that asked for the failed copy must not count as answered on resume: a replay that took
// it would go past the question, and the user could not choose again.
TEST(JournalRun, AfterAPrinterFailureTheResumedRunAsksForTheHardCopyAgain) {
  MemoryJournalFolder folder;
  JournalRun failing(folder);
  failing.spooler.failAtBegin(PrinterCondition::outOfPaper);
  upToTheFirstHorse(failing.terminal);
  oneDismissedHorse(failing.terminal);
  failing.terminal.answerLater("y");
  // Ends the wait that follows the printer's failure, after which the run ends with status 1 and
  // the card kept.
  failing.terminal.pressLater(charKey(' '));
  std::optional<ProgramEnded> end = failing.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(end->notice, keptNotice());

  JournalRun resumed(folder);
  ASSERT_EQ(resumed.resume(), "");
  // An empty result means the run has not ended: the replay is through, and the program wants an
  // answer that the script does not hold.
  EXPECT_FALSE(resumed.run()) << "the run waits at the question";
  const Screen& shown = resumed.terminal.presented;
  int question = row(shown, "Do you want to print a hard copy of these results (y/n)?");
  ASSERT_NE(question, 0);
  // The row ends with the question mark, so nothing of the earlier "y" stands after it.
  EXPECT_EQ(trimmedRow(shown, question).back(), '?') << "its answer empty";
  EXPECT_EQ(resumed.terminal.cursor.row, question);
  EXPECT_TRUE(resumed.spooler.jobs.empty());
}

// Each run adds one answer to the card: the first "Dobbin", the second "y". The third can only
// come to the surface question if the second run's journal holds the replayed keys as well as its
// own.
TEST(JournalRun, AResumedRunCanBeResumedAgainAndOneCardHasOneJournal) {
  MemoryJournalFolder folder;
  JournalRun first(folder);
  upToTheFirstHorse(first.terminal);
  first.terminal.answerLater("Dobbin");
  first.run();
  JournalRun second(folder);
  ASSERT_EQ(second.resume(), "");
  second.terminal.answerLater("y");
  second.run();
  // The first run's journal is gone once the second has taken it up; if both stayed, the same card
  // could be resumed twice from different places.
  EXPECT_EQ(folder.journalFiles(), std::vector<std::string>{second.journals.ownPath()});
  JournalRun third(folder);
  ASSERT_EQ(third.resume(), "");
  third.run();
  // The question after the second run's answer.
  EXPECT_NE(row(third.terminal.presented, "Is the surface for today's race (1) dirt or (2) turf?"),
            0);
}

// Two ways to fail: a folder that cannot be made, so that nothing is kept, and a disk that fills
// during the run, so that only the start is. Each has its own notice, and neither stops the
// questions.
TEST(JournalRun, AFolderThatKeepsNothingLetsTheRunGoOnAndSaysSoOnceAtTheEnd) {
  MemoryJournalFolder folder;
  folder.failFrom(MemoryJournalFolder::Call::makeFolder, 1, EACCES);
  JournalRun run(folder);
  aWholeDay(run.terminal);
  std::optional<ProgramEnded> end = run.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 3) << "a card not kept ends as a failure";
  EXPECT_EQ(end->notice,
            "gallopometer: nothing of this card could be kept (/state: Permission denied)");

  MemoryJournalFolder filling;
  // The first 11 appends succeed, so the journal has its header and some keys when the twelfth
  // fails; that is why the notice speaks of the rest of the card.
  filling.failFrom(MemoryJournalFolder::Call::append, 12, ENOSPC);
  JournalRun full(filling);
  upToTheFirstHorse(full.terminal);
  full.terminal.answerLater("Dobbin");
  full.terminal.pressLater(charKey(keycode::ctrlC));
  full.terminal.pressLater(charKey(' '));
  end = full.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->notice,
            "gallopometer: the rest of this card could not be kept (No space left on device)");
  // More keys are taken after the failure, yet the count stays at 12. A later write that went
  // through would leave a gap in the keys, and the replay would answer the wrong questions.
  EXPECT_EQ(filling.calls(MemoryJournalFolder::Call::append), 12)
      << "no write is tried after the first that failed";
}

// A journal whose keeping stopped part-way (a full disk) holds a card all the same: the normal
// end removes it, so no finished card comes back.
TEST(JournalRun, TheNormalEndRemovesAJournalWhoseKeepingStopped) {
  MemoryJournalFolder filling;
  filling.failFrom(MemoryJournalFolder::Call::append, 12, ENOSPC);
  JournalRun full(filling);
  upToTheFirstHorse(full.terminal);
  oneDismissedHorse(full.terminal);
  full.terminal.answersLater({"n", "n"});
  std::optional<ProgramEnded> end = full.run();
  ASSERT_TRUE(end);
  // The card came to its normal end, but the status still tells that it was not kept to the end.
  EXPECT_EQ(end->status, 3);
  EXPECT_TRUE(filling.journalFiles().empty());
  // A part of a card is not moved among the finished ones either, where it would pass for a whole
  // card.
  EXPECT_TRUE(filling.filesIn(finished).empty());
}

// A journal's place in the folder of the runs on the fakes.
std::string path(const std::string& name) { return MemoryJournalFolder::journals + "/" + name; }

// The bytes of a journal in the current format: a header naming the given program version, then
// the keys in order. An empty list of keys gives a header alone.
std::string journalWith(std::string_view program, const std::vector<TakenKey>& keys) {
  std::string bytes = encodeHeader({journalFormat, std::string(program), "then", {}, {}});
  for (TakenKey key : keys) bytes += encodeKey(key);
  return bytes;
}

// Each case plants at most one journal and expects resume() to return the exact message, with
// run() never called.
TEST(JournalRun, ResumeRefusesWhatItCannotTakeUpBeforeTheProgramStarts) {
  struct Case {
    const char* what;
    std::optional<std::string> journal;  // a.journal's bytes, when there is one
    bool held;                           // by a running program
    std::string message;
  };
  // One good key makes this a journal that holds something, so it is not removed as empty; it also
  // makes the bad bytes added in the damaged case key 2.
  const std::vector<TakenKey> keys = {{charKey(' '), KeyUse::wait}};
  const std::string named = "gallopometer: the journal " + path("a.journal");
  const Case cases[] = {
      {"no journal", std::nullopt, false,
       "gallopometer: there is no card to resume: no journal is in /state/gallopometer"},
      {"only one a running program holds", journalWith("1.3", keys), true,
       "gallopometer: there is no card to resume: 1 journal is kept, held by a running program"},
      {"another program version", journalWith("1.2", keys), false,
       named + " was written by gallopometer 1.2 (journal format 2); this is gallopometer 1.3 "
               "(journal format 2)"},
      {"another program version, of the format before",
       "gallopometer key journal\nformat 1\nprogram 1.2\nstarted then\n\n", false,
       named + " was written by gallopometer 1.2 (journal format 1); this is gallopometer 1.3 "
               "(journal format 2)"},
      {"a later format", "gallopometer key journal\nformat 3\n", false,
       named + " was written by gallopometer of another kind (journal format 3); this is "
               "gallopometer 1.3 (journal format 2)"},
      {"damaged", journalWith("1.3", keys) + "w\x01\x02\x03", false,
       named + " is refused: its key 2 is damaged"},
      {"empty, as a power cut leaves one: removed as holding no key", "", false,
       "gallopometer: there is no card to resume: no journal is in /state/gallopometer"},
  };
  // A new folder for each case, so no journal or lock is carried over to the next.
  for (const Case& c : cases) {
    MemoryJournalFolder folder;
    if (c.journal) folder.plant(path("a.journal"), *c.journal);
    if (c.held) folder.holdElsewhere(path("a.journal"));
    JournalRun run(folder);
    EXPECT_EQ(run.resume(), c.message) << c.what;
  }
}

// Newer journals that hold no card, or cannot be taken up, do not hide an older card: the empty
// one is removed, the others are named and kept.
TEST(JournalRun, ResumeTakesUpTheNewestCardThatCanBeTakenUp) {
  // Two good keys, so the bytes added to the damaged copy are reported as key 3.
  const std::vector<TakenKey> card = {{charKey(' '), KeyUse::wait}, {charKey('A'), KeyUse::typed}};
  MemoryJournalFolder folder;
  // Planted from the oldest to the newest: the search begins at other.journal and has to get past
  // three journals to reach this one.
  folder.plant(path("card.journal"), journalWith("1.3", card));
  folder.plant(path("title.journal"), journalWith("1.3", {}));
  folder.plant(path("damaged.journal"), journalWith("1.3", card) + "w\x01\x02\x03");
  folder.plant(path("other.journal"), journalWith("1.2", card));
  Journals journals(folder, MemoryJournalFolder::journals);
  TakenUp taken = takeUpJournal(journals, journalTestVersion, 0);
  EXPECT_EQ(taken.refusal, "");
  // The journals passed over are named in the order they were tried, the newest first. The one
  // without a key is not among them, since it is removed and not refused.
  EXPECT_EQ(taken.passedOver,
            (std::vector<std::string>{
                "gallopometer: the journal " + path("other.journal") +
                    " was written by gallopometer 1.2 (journal format 2); this is gallopometer "
                    "1.3 (journal format 2); passed over",
                "gallopometer: the journal " + path("damaged.journal") +
                    " is refused: its key 3 is damaged; passed over"}));
  EXPECT_EQ(folder.find(path("title.journal")), nullptr);
  EXPECT_NE(folder.find(path("damaged.journal")), nullptr);
  EXPECT_EQ(taken.replay.source().path, path("card.journal"));
}

// Keys that fit no run of the program (another road than its questions, or more keys than it
// takes before its end) are refused before anything is shown, and the journal is left as it was.
TEST(JournalRun, AReplayThatLeavesTheProgramsRoadIsRefusedAndKeptAsItWas) {
  // The title waits for a single key, while this record says the key was typed into an answer; the
  // two uses do not match.
  const std::vector<TakenKey> typedAtTheTitle = {{charKey('a'), KeyUse::typed}};
  std::vector<TakenKey> pastTheEnd = {{charKey(' '), KeyUse::wait}};
  for (const char* line :
       {"A", "B", "1", "1", "D", "y", "1", "1", "n", "n", "n", "n", "n", "n", "n"}) {
    // Each answer here is one character, so its first character is all of it: 15 answers make 15
    // typed keys and 15 Enters.
    pastTheEnd.push_back({charKey(static_cast<uint8_t>(line[0])), KeyUse::typed});
    pastTheEnd.push_back({charKey(keycode::enter), KeyUse::answered});
  }
  pastTheEnd.push_back({charKey(' '), KeyUse::wait});
  // No other horse, a hard copy, no other race: the end; and one key more.
  for (int answer = 0; answer < 4; ++answer) {
    // Three of these Enters bring the program to its end; the fourth is the key left over that
    // makes the journal not fit.
    pastTheEnd.push_back({charKey(keycode::enter), KeyUse::answered});
  }
  for (const auto& keys : {typedAtTheTitle, pastTheEnd}) {
    MemoryJournalFolder folder;
    const std::string bytes = journalWith("1.3", keys);
    folder.plant(path("old.journal"), bytes);
    JournalRun run(folder);
    // Taking the journal up succeeds, as its header and records are in order. Only the replay in
    // run() can find that the keys do not fit the questions.
    ASSERT_EQ(run.resume(), "");
    std::optional<ProgramEnded> end = run.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 2);
    EXPECT_EQ(end->report, "gallopometer: the journal " + path("old.journal") +
                               " does not fit this program's questions; nothing was replayed");
    EXPECT_EQ(end->notice, "");
    EXPECT_EQ(run.terminal.presentCount, 0);
    // The refused run leaves no journal of its own beside the old one, and the old one keeps its
    // bytes, so another program that fits it could still read it.
    EXPECT_EQ(folder.journalFiles(), std::vector<std::string>{path("old.journal")});
    EXPECT_EQ(folder.find(path("old.journal"))->bytes, bytes);
  }
}

}  // namespace
