/*
 * Asks questions through askText, askInteger and askReal on a scripted terminal, then checks the
 * rows shown, the cursor and what the listener was told. A question does not return until an
 * answer is accepted or the run has ended, so the keys for it, refused answers included, are
 * queued before the call. The fixture gives each test its own console and terminal; the loops
 * inside a test share them and clear the viewport between cases. Expected rows are written without
 * trailing blanks, so a prompt with nothing typed after it shows as "?" rather than "? ".
 */
#include "console/prompted_input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

// For tests that do not look at the question's identity. It is handed on to the listener; how the
// answer is read depends on the function called, so a track question can be asked with askInteger
// too.
constexpr QuestionId anyQuestion = raceQuestion(QuestionKind::track);

// Questions asked in the interview's viewport, rows 5 to 19.
struct PromptedInputScreen : ::testing::Test, ConsoleOnFakes {
  void SetUp() override { setViewport(console, 5, 19); }
  std::string row(int r) const { return trimmedRow(console.screen(), r); }
  // The rows from `first` on, without trailing blanks.
  std::vector<std::string> rows(int first, int count) const {
    std::vector<std::string> texts;
    for (int r = first; r < first + count; ++r) texts.push_back(row(r));
    return texts;
  }
};

struct RejectionCase {
  std::string typed;
  std::function<void(Console&)> ask;
  std::vector<std::string> screen;  // rows 5 on
};

// The expected value is checked in here so that three functions with different result types fit
// the one void signature of RejectionCase::ask. Each expects the second answer, 7, after the first
// was refused.
void askAge(Console& console) { EXPECT_EQ(askInteger(console, anyQuestion, "Age"), 7); }
void askTime(Console& console) { EXPECT_EQ(askReal(console, anyQuestion, "Age"), 7.0f); }
void askName(Console& console) { EXPECT_EQ(askText(console, anyQuestion, "Age"), "7"); }

TEST_F(PromptedInputScreen, RejectedAnswerIsAskedAgainAtColumnOneBelowTheMessage) {
  const std::string first = "         Age? ";  // the caller's indentation is not repeated
  // The empty row under each refused answer comes from two line ends in a row: askLine ends the
  // answer's line, then redoFromStart ends another before its first words. 40000 overflows because
  // an int16_t stops at 32767; "x" and the stray commas have no message of their own, so "Redo
  // from start" follows the empty row directly.
  const RejectionCase cases[] = {
      {"40000", askAge, {first + "40000", "", "Overflow", "Redo from start", "Age? 7", ""}},
      {"1.5%", askAge, {first + "1.5%", "", "Type mismatch", "Redo from start", "Age? 7", ""}},
      {"x", askAge, {first + "x", "", "Redo from start", "Age? 7", ""}},
      {"46,2", askTime, {first + "46,2", "", "Redo from start", "Age? 7", ""}},
      {"a, b", askName, {first + "a, b", "", "Redo from start", "Age? 7", ""}},
  };
  for (const RejectionCase& c : cases) {
    // Brings the cursor back to row 5, from which the expected rows of the next case are counted.
    clearViewport(console);
    tabTo(console, 10);
    terminal.answer(c.typed);
    terminal.answer("7");
    c.ask(console);
    EXPECT_EQ(rows(5, static_cast<int>(c.screen.size())), c.screen) << c.typed;
    // The last expected row is the empty one where the cursor ends: six rows from row 5 on give 4
    // + 6 = row 10.
    EXPECT_EQ(console.row(), 4 + static_cast<int>(c.screen.size())) << c.typed;
    EXPECT_EQ(console.column(), 1) << c.typed;
  }
}

// Four line ends follow the first answer on row 19: after the answer, before "Redo from start",
// after it, and after the second answer. Each scrolls the viewport by one, so "N? x" moves from
// row 19 to row 15, while row 25 outside the viewport keeps its text.
TEST_F(PromptedInputScreen, RejectionAtTheBottomScrollsTheViewportOnly) {
  locate(console, 25, 1);
  printText(console, "below");
  setViewport(console, 5, 19);
  locate(console, 19, 1);
  terminal.answer("x");
  terminal.answer("1");
  EXPECT_EQ(askInteger(console, anyQuestion, "N"), 1);
  EXPECT_EQ(rows(15, 5), (std::vector<std::string>{"N? x", "", "Redo from start", "N? 1", ""}));
  EXPECT_EQ(row(25), "below");
  EXPECT_EQ(console.row(), 19);
}

// The prompt with "? " takes 15 columns, leaving 65 for the digits; the other 5 wrap to row 6. The
// empty row is then row 7, which shows that the line end is counted from the answer's last row and
// not from its first.
TEST_F(PromptedInputScreen, LongAnswerContinuesOnTheNextRow) {
  const std::string digits(70, '1');
  terminal.answer(digits);
  terminal.answer("3");
  EXPECT_EQ(askInteger(console, anyQuestion, "Name of Horse"), 3);
  EXPECT_EQ(rows(5, 7),
            (std::vector<std::string>{"Name of Horse? " + digits.substr(0, 65), digits.substr(65),
                                      "", "Overflow", "Redo from start", "Name of Horse? 3", ""}));
  EXPECT_EQ(console.row(), 11);
}

struct RowEndCase {
  std::size_t promptLength;
  std::string answer;
  std::vector<std::string> screen;  // rows 5 on
  int endRow;
};

// After 78 characters and "? " the row is full and the column reads 81, past screenColumns, so
// askLine begins a new line before editing starts. With 79 the blank has already wrapped to column
// 1 of the next row, the column reads 2, and no further line end is added.
TEST_F(PromptedInputScreen, LineStartsOnTheNextRowWhenThePromptFillsIt) {
  const std::string p78(78, 'p'), p79(79, 'p');
  const std::string a77(77, 'a');
  const RowEndCase cases[] = {
      {78, "abc", {p78 + "?", "abc", ""}, 7},   // "? " ends in column 80
      {79, "abc", {p79 + "?", " abc", ""}, 7},  // the blank wraps, the line follows it
      {1, a77, {"p? " + a77, ""}, 6},           // an answer ending in column 80 uses one row
      {0, "", {"?", ""}, 6},                    // "? " also without a prompt
  };
  for (const RowEndCase& c : cases) {
    clearViewport(console);
    terminal.answer(c.answer);
    EXPECT_EQ(askText(console, anyQuestion, std::string(c.promptLength, 'p')), c.answer);
    EXPECT_EQ(rows(5, static_cast<int>(c.screen.size())), c.screen) << c.promptLength;
    EXPECT_EQ(console.row(), c.endRow) << c.promptLength;
    EXPECT_EQ(console.column(), 1) << c.promptLength;
  }
}

// The key that cuts the pause short is not used up by it: the clock still reads 0, and the '4'
// becomes the first digit of the answer, with '2' after it.
TEST_F(PromptedInputScreen, KeyThatEndedAPauseStartsTheAnswer) {
  terminal.pressLater(charKey('4'));
  terminal.answer("2");
  pauseSeconds(console, 2);
  EXPECT_EQ(clock.now, 0);
  EXPECT_EQ(askInteger(console, anyQuestion, "Weight"), 42);
  EXPECT_EQ(row(5), "Weight? 42");
}

// A new line starts with insertMode off, so after Home the "x" replaces the "a" and gives "xb",
// not "xab". Enter takes the whole line although the cursor stands in its middle. The second
// answer is queued as well and must wait for its own question.
TEST_F(PromptedInputScreen, KeysTypedAheadAreEditedAsTheFirstKeysOfTheLine) {
  terminal.type("ab");
  terminal.press(specialKey(scan::home));
  terminal.answer("x");
  terminal.answer("second");
  EXPECT_EQ(askText(console, anyQuestion, "Track"), "xb");
  EXPECT_EQ(askText(console, anyQuestion, "Date"), "second");
  EXPECT_EQ(rows(5, 2), (std::vector<std::string>{"Track? xb", "Date? second"}));
}

struct BreakCase {
  Key stop;
  std::string prompt;
  std::vector<std::string> screen;  // rows 10 on
  int endRow;
};

// The cursor is moved two places left, onto the "b", before the break, so "*Break*" after the "c"
// shows that the report goes behind the whole text and not to the cursor. In the last case 75 + 2
// + 3 = 80 characters fill the row, and the report starts on the next one.
TEST(PromptedInputBreak, CtrlCStopsTheProgramAfterTheTypedText) {
  const std::string p75(75, 'p');
  const std::string hit = "Hit any key to return to system";
  const BreakCase cases[] = {
      {charKey(keycode::ctrlC), "Track", {"Track? abc*Break*", hit, ""}, 12},
      {ctrlBreakKey, "Track", {"Track? abc*Break*", hit, ""}, 12},
      {charKey(keycode::ctrlC), p75, {p75 + "? abc", "*Break*", hit, ""}, 13},
  };
  for (const BreakCase& c : cases) {
    ConsoleOnFakes fakes;  // a run ended stays ended: each case on its own
    Console& console = fakes.console;
    ScriptedTerminal& terminal = fakes.terminal;
    setViewport(console, 5, 19);
    auto rows = [&](int first, int count) {
      std::vector<std::string> texts;
      for (int r = first; r < first + count; ++r) texts.push_back(trimmedRow(console.screen(), r));
      return texts;
    };
    locate(console, 10, 1);
    terminal.type("abc");
    terminal.press(specialKey(scan::left));
    terminal.press(specialKey(scan::left));
    terminal.press(c.stop);
    terminal.type("zz");  // typed ahead: discarded
    // Meant for the wait announced by "Hit any key", which the keys typed ahead must not satisfy.
    terminal.pressLater(charKey('q'));
    EXPECT_EQ(askText(console, anyQuestion, c.prompt), "") << "the answer of a run ended";
    // An assertion that stops the test, because the lines below dereference end(), which needs a
    // run that has ended.
    ASSERT_TRUE(console.ended());
    EXPECT_EQ(console.end()->status, 1);
    EXPECT_EQ(console.end()->report, "*Break*");
    EXPECT_EQ(rows(10, static_cast<int>(c.screen.size())), c.screen) << c.prompt;
    EXPECT_EQ(console.row(), c.endRow) << c.prompt;
    EXPECT_EQ(console.column(), 1) << c.prompt;
    EXPECT_TRUE(terminal.keys.empty()) << c.prompt;
  }
}

}  // namespace

namespace {

// Each answer line is told with its question as the screen shows it: the prompt, after the line
// before it where that was written since the last key taken; not an earlier answer's line, nor
// the "Redo from start" of a rejected answer.
TEST_F(PromptedInputScreen, TellsEachQuestionAsTheScreenShowsIt) {
  // The question begins on this row and goes on in the prompt. The listener gets both joined by
  // one blank, without the indentation made by tabTo.
  writeChars(console, "Is Dobbin a stakes horse or a high-priced");
  console.newLine();
  tabTo(console, 5);
  terminal.answer("n");
  askText(console, formQuestion(2, FormPass::first, 3), "allowance horse (y/n)");
  tabTo(console, 5);
  terminal.answer("46.2");
  askReal(console, abilityQuestion(2, AbilityStep::fourFurlongTime, 3), "Time after 4 furlongs");
  terminal.answer("x");
  terminal.answer("70.1");
  askReal(console, abilityQuestion(2, AbilityStep::secondTime, 3), "Time at end of race");
  const std::vector<std::string> questions = {
      "Is Dobbin a stakes horse or a high-priced allowance horse (y/n)?", "Time after 4 furlongs?",
      "Time at end of race?", "Time at end of race?"};
  EXPECT_EQ(listener.questions, questions);
  // Which question it is goes with its text, asked again after a refused answer too.
  const std::vector<QuestionId> ids = {formQuestion(2, FormPass::first, 3),
                                       abilityQuestion(2, AbilityStep::fourFurlongTime, 3),
                                       abilityQuestion(2, AbilityStep::secondTime, 3),
                                       abilityQuestion(2, AbilityStep::secondTime, 3)};
  EXPECT_EQ(listener.ids, ids);
  // The refused "x" is told too, as askLine reports the line before it is judged. Three calls
  // therefore give four questions, ids and answers.
  EXPECT_EQ(listener.answers, (std::vector<std::string>{"n", "46.2", "x", "70.1"}));
}

}  // namespace
