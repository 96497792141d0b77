// A day's card stopped anywhere and taken up again: the screen after the replay is the one the
// run stopped at, and the rest of the day goes as it would have gone without the stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/program/journal_session.h"

namespace {

using Press = ScriptedTerminal::Press;

// The keys of a script: each answer's first key pressed once the program waits for it.
struct Script {
  std::vector<Press> presses;
  std::vector<std::size_t> answerEnds;  // the number of keys up to each answer's Enter

  void anyKey() { presses.push_back({charKey(' '), true}); }
  void answers(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      presses.push_back({charKey(line.empty() ? keycode::enter : uint8_t(line[0])), true});
      for (std::size_t i = 1; i < line.size(); ++i) {
        presses.push_back({charKey(static_cast<uint8_t>(line[i])), false});
      }
      if (!line.empty()) presses.push_back({charKey(keycode::enter), false});
      answerEnds.push_back(presses.size());
    }
  }
};

// Two races: a dismissed and a rated horse with a hard copy, then one rated horse, a hard copy
// again and the end.
Script dayOfTwoRaces() {
  Script script;
  script.anyKey();
  script.answers({"Aqueduct", "Jan 5", "3", "3"});
  script.answers({"Dobbin", "y", "1", "1", "n", "n", "n", "n", "n", "n", "n"});
  script.anyKey();
  script.answers({"y"});
  script.answers({"Trigger", "n", "n", "4", "46.2", "70.1", "3", "1", "n", "y"});
  script.anyKey();
  script.answers({"n", "y", "y"});
  script.answers({"4", "3", "Silver", "n", "n", "4", "44.0", "66.0", "0", "0", "y"});
  script.answers({"4", "46.0", "70.0", "1", "1", "n", "y"});
  script.anyKey();
  script.answers({"n", "y", ""});
  return script;
}

void pressAll(ScriptedTerminal& terminal, const std::vector<Press>& presses) {
  for (const Press& press : presses) terminal.keys.push_back(press);
}

struct Shown {
  Screen screen;
  CursorView cursor;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// The rest of the keys are pressed from the resumed run's first wait on, as they were in the
// uninterrupted run from that wait on.
void pressRestWhenWaiting(JournalRun& run, const std::vector<Press>& rest) {
  run.terminal.onIdle = [&run, rest, pressed = false](int64_t) mutable {
    if (pressed) return;
    pressed = true;
    pressAll(run.terminal, rest);
    if (!run.terminal.keys.empty()) run.terminal.keys.front().held = false;
  };
}

// The first screen shown once every key of the run has been taken.
void keepFirstAfterTheKeys(JournalRun& run, std::optional<Shown>& first) {
  run.terminal.onPresent = [&run, &first](const Screen& screen, CursorView cursor) {
    if (!first && run.terminal.keys.empty()) first = Shown{screen, cursor};
  };
}

std::string printed(const MemorySpooler& spooler) { return allPrinted(spooler); }

struct Uninterrupted {
  std::vector<Screen> screens;
  std::string paper;
  ProgramEnded end;
};

Uninterrupted runWhole(const Script& script) {
  MemoryJournalFolder folder;
  JournalRun run(folder);
  pressAll(run.terminal, script.presses);
  std::optional<ProgramEnded> end = run.run();
  EXPECT_TRUE(end && end->status == 0);
  EXPECT_TRUE(folder.journalFiles().empty()) << "the normal end leaves no journal to take up";
  return {run.terminal.history, printed(run.spooler), end.value_or(ProgramEnded{})};
}

bool endsLike(const std::vector<Screen>& tail, const std::vector<Screen>& whole) {
  return tail.size() <= whole.size() && std::equal(tail.rbegin(), tail.rend(), whole.rbegin());
}

// Stops a run after `cut` keys, takes it up less `back` answers with `rest` typed after it, and
// checks it against the uninterrupted run.
void stopAndResume(const Script& script, std::size_t cut, int back, const std::vector<Press>& rest,
                   const Uninterrupted& whole) {
  SCOPED_TRACE("cut after key " + std::to_string(cut) + ", back " + std::to_string(back));
  MemoryJournalFolder folder;
  JournalRun stopped(folder);
  pressAll(stopped.terminal, {script.presses.begin(), script.presses.begin() + long(cut)});
  std::optional<Shown> stoppedAt;
  keepFirstAfterTheKeys(stopped, stoppedAt);
  ASSERT_FALSE(stopped.run()) << "the run stops at a wait for a key";
  ASSERT_EQ(folder.journalFiles().size(), 1u);

  JournalRun resumed(folder);
  ASSERT_EQ(resumed.resume(back), "");
  pressRestWhenWaiting(resumed, rest);
  std::optional<ProgramEnded> end = resumed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0);
  ASSERT_FALSE(resumed.terminal.history.empty());
  if (back == 0) {
    ASSERT_TRUE(stoppedAt);
    EXPECT_EQ((Shown{resumed.terminal.history[0], resumed.terminal.cursorHistory[0]}), *stoppedAt)
        << "the screen after the replay is the one the run stopped at";
  }
  // Inside an answer the uninterrupted run never showed the half-typed line: it went on typing.
  bool insideAnswer = std::find(script.answerEnds.begin(), script.answerEnds.end(), cut) ==
                          script.answerEnds.end() &&
                      script.presses[cut].held == false;
  std::vector<Screen> after(resumed.terminal.history.begin() + (insideAnswer ? 1 : 0),
                            resumed.terminal.history.end());
  EXPECT_TRUE(endsLike(after, whole.screens))
      << "the resumed run shows what the uninterrupted run showed";
  EXPECT_EQ(printed(stopped.spooler) + printed(resumed.spooler), whole.paper)
      << "every hard copy once, as without the stop";
  EXPECT_TRUE(folder.journalFiles().empty())
      << "one card has one journal, gone to the finished cards at the normal end";
  EXPECT_EQ(folder.filesIn(finishedCardsPath(MemoryJournalFolder::journals)).size(), 1u);
}

TEST(RaceResume, AfterEveryAnswerTheReplayStandsAtTheNextQuestion) {
  const Script script = dayOfTwoRaces();
  const Uninterrupted whole = runWhole(script);
  for (std::size_t cut : script.answerEnds) {
    if (cut == script.presses.size()) continue;
    stopAndResume(script, cut, 0, {script.presses.begin() + long(cut), script.presses.end()},
                  whole);
  }
}

TEST(RaceResume, InsideAnAnswerTheReplayKeepsWhatWasTyped) {
  const Script script = dayOfTwoRaces();
  const Uninterrupted whole = runWhole(script);
  // Into the track, the first horse's name, a time and the second race's name.
  for (std::size_t cut : {3u, 20u, 57u, 107u, 1u}) {
    stopAndResume(script, cut, 0, {script.presses.begin() + long(cut), script.presses.end()},
                  whole);
  }
}

// Back N answers from the answer ending at `at`: the keys from the first dropped answer on are
// typed again.
TEST(RaceResume, BackDropsTheLastAnswersAndTheirLinesStartEmpty) {
  const Script script = dayOfTwoRaces();
  const Uninterrupted whole = runWhole(script);
  for (int back : {1, 3}) {
    for (std::size_t answer : {5u, 16u, 30u, 40u}) {
      std::size_t cut = script.answerEnds[answer];
      std::size_t from = script.answerEnds[answer - static_cast<std::size_t>(back)];
      // The keys after the kept answers: the key waits between, then the dropped answers again.
      std::vector<Press> rest(script.presses.begin() + long(from), script.presses.end());
      stopAndResume(script, cut, back, rest, whole);
    }
  }
}

TEST(RaceResume, BackBeyondTheAnswersStartsAtTheFirstQuestion) {
  const Script script = dayOfTwoRaces();
  MemoryJournalFolder folder;
  JournalRun stopped(folder);
  pressAll(stopped.terminal, {script.presses.begin(), script.presses.begin() + 12});
  stopped.run();
  JournalRun resumed(folder);
  ASSERT_EQ(resumed.resume(99), "");
  resumed.run();
  std::optional<Shown> first =
      Shown{resumed.terminal.history.at(0), resumed.terminal.cursorHistory.at(0)};
  EXPECT_EQ(trimmedRow(first->screen, 5),
            std::string(19, ' ') + "Track where today's race is being run?");
  EXPECT_EQ(first->cursor.row, 5);
  EXPECT_EQ(first->cursor.column, 59);
}

}  // namespace
