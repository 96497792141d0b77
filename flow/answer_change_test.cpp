// One answer of a card typed again: the later answers are replayed while the same questions ask
// them, and the replay stops at a question asked differently or at the end of the journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/card_answers.h"
#include "flow/run_start.h"
#include "testing/program/journal_session.h"

namespace {

// Race 1 over 8 furlongs, one unconfirmed horse and its past race, stopped at the question of
// another horse: 13 answers.
const std::vector<std::string> cardLines = {"Aqueduct", "Jan 5", "1",    "8", "Dobbin", "n", "n",
                                            "4",        "46.2",  "70.1", "3", "1",      "n"};

void typeTheCard(ScriptedTerminal& terminal) {
  terminal.pressLater(charKey(' '));
  terminal.answersLater(cardLines);
  terminal.pressLater(charKey(' '));
}

// The row the cursor stands on, up to the cursor.
std::string cursorRow(const ScriptedTerminal& terminal) {
  return screenRow(terminal.presented, terminal.cursor.row).substr(0, terminal.cursor.column - 1);
}

struct ChangeCase {
  const char* name;
  int answer;
  const char* typed;
  std::size_t answersTaken;  // by the run that changed it, when its keys ran out
  const char* lastPrompt;    // on the cursor's row then, its line empty
};

const ChangeCase changeCases[] = {
    {"the same questions replay to the end", 10, "69.1", 13,
     "Do you want to rate another horse in today's race (y/n)? "},
    {"a question asked differently stops the replay", 6, "y", 6,
     "Is the surface for today's race (1) dirt or (2) turf? "},
    {"the last answer changed ends where the journal ended", 13, "n", 13,
     "Do you want to rate another horse in today's race (y/n)? "},
};

TEST(AnswerChange, ReplaysTheLaterAnswersWhileTheirQuestionsFit) {
  for (const ChangeCase& test : changeCases) {
    SCOPED_TRACE(test.name);
    MemoryJournalFolder folder;
    JournalRun first(folder);
    typeTheCard(first.terminal);
    first.run();

    JournalRun changed(folder);
    ASSERT_EQ(changed.resume(), "");
    ASSERT_EQ(replayHeadless(changed.replay).answers.size(), cardLines.size());
    ASSERT_EQ(prepareChange(changed.replay, test.answer), "");
    changed.terminal.answerLater(test.typed);
    changed.run();

    const std::vector<CardAnswer>& answers = changed.program->answers();
    ASSERT_EQ(answers.size(), test.answersTaken);
    for (std::size_t i = 0; i < answers.size(); ++i) {
      bool isChanged = static_cast<int>(i) + 1 == test.answer;
      EXPECT_EQ(answers[i].line, isChanged ? test.typed : cardLines[i]) << "answer " << i + 1;
    }
    std::string rest = screenRow(changed.terminal.presented, changed.terminal.cursor.row)
                           .substr(changed.terminal.cursor.column - 1);
    EXPECT_EQ(rest.find_first_not_of(' '), std::string::npos) << "the line is not empty: " << rest;
    EXPECT_NE(cursorRow(changed.terminal).find(test.lastPrompt), std::string::npos)
        << cursorRow(changed.terminal);
    // The journal kept is the changed card, and the one taken up is gone.
    ASSERT_EQ(folder.journalFiles().size(), 1u);
    JournalContents kept = readJournal(folder.find(folder.journalFiles()[0])->bytes);
    EXPECT_EQ(Replay({}, kept.records, {}).answerCount(), static_cast<int>(answers.size()));
  }
}

}  // namespace

namespace {

// A report while the changed answer is typed leaves the card taken up as it was, and only it.
TEST(AnswerChange, AReportWhileTheAnswerIsTypedKeepsTheCardAsItWas) {
  MemoryJournalFolder folder;
  JournalRun first(folder);
  typeTheCard(first.terminal);
  first.run();
  ASSERT_EQ(folder.journalFiles().size(), 1u);
  const std::string bytes = folder.find(folder.journalFiles()[0])->bytes;

  JournalRun changed(folder);
  ASSERT_EQ(changed.resume(), "");
  ASSERT_EQ(prepareChange(changed.replay, 10), "");
  changed.terminal.type("69");
  changed.terminal.pressLater(charKey(keycode::ctrlC));
  changed.terminal.pressLater(charKey(' '));
  std::optional<ProgramEnded> end = changed.run();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->report, "*Break*");
  ASSERT_EQ(folder.journalFiles().size(), 1u);
  EXPECT_EQ(folder.find(folder.journalFiles()[0])->bytes, bytes);
}

}  // namespace

namespace {

// The card above with no further horse, the results table and its hard copy printed, stopped at
// the question of another race: 15 answers.
void typeThePrintedCard(ScriptedTerminal& terminal) {
  typeTheCard(terminal);
  terminal.answersLater({"n", "y"});
}

struct StaleCopyCase {
  const char* name;
  int answer;
  const char* typed;
  const char* notice;  // at the end of the changed run
};

const StaleCopyCase staleCopyCases[] = {
    {"a race whose results changed", 11, "9",
     "gallopometer: the hard copy \"Gallopometer race 1, Jan 5, Aqueduct\" printed before no "
     "longer matches the race's results, from the answers changed"},
    {"a track typed again in another way", 1, "Belmont",
     "gallopometer: the hard copy \"Gallopometer race 1, Jan 5, Aqueduct\" printed before no "
     "longer matches the race's results, from the answers changed"},
    {"an answer typed again as it was", 11, "3", ""},
    {"the hard copy no longer wanted", 15, "n", ""},
};

// After --change, the end notice names the races whose printed copies the change made wrong.
TEST(AnswerChange, NamesTheHardCopiesPrintedThatNoLongerMatch) {
  for (const StaleCopyCase& test : staleCopyCases) {
    SCOPED_TRACE(test.name);
    MemoryJournalFolder folder;
    JournalRun first(folder);
    typeThePrintedCard(first.terminal);
    first.run();
    ASSERT_EQ(first.spooler.jobs.size(), 1u);

    JournalRun changed(folder);
    ASSERT_EQ(changed.resume(), "");
    CardReplayed before = replayHeadless(changed.replay);
    ASSERT_EQ(before.answers.size(), 15u);
    std::vector<SourcedAnswer> answers;
    for (const CardAnswer& answer : before.answers)
      answers.push_back({answer.question, answer.line, {}});
    changed.replay.changeAnswer(test.answer, answers, before.tables, before.printed);
    changed.terminal.answersLater({test.typed, "n"});  // no further race
    std::optional<ProgramEnded> end = changed.run();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(end->notice, test.notice);
    EXPECT_TRUE(changed.spooler.jobs.empty());
  }
}

}  // namespace
