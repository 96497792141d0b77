/*
 * Checks the console through what it leaves behind: the rows of its screen, the cursor, the end of
 * the run, and what the fake terminal, clock and listener recorded. The fixture gives each test a
 * new console on those fakes, whose clock is moved by the waits and so measures pauses without
 * real time passing. The tests go from writing and scrolling to the viewport's limits, the stop
 * reports, the pauses and keys, and last the run that has ended. A report needs a key that comes
 * after it shows, so tests that let it finish arrange a later key before the call.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/line_editor.h"
#include "console/prompted_input.h"
#include "testing/console_on_fakes.h"
#include "testing/recording_listener.h"
#include "testing/scripted_terminal.h"

namespace {

constexpr QuestionId anyQuestion = raceQuestion(QuestionKind::track);

struct ConsoleTest : ::testing::Test, ConsoleOnFakes {
  // Trailing blanks are cut but leading ones kept: a printed 25 reads " 25".
  std::string row(int r) const { return trimmedRow(console.screen(), r); }
  void at(int r, int c) { console.moveCursor(r, c); }
};

// The cursor stays at column 81 after a full row, so the line end moves down one row only.
TEST_F(ConsoleTest, EightyCharactersThenNewLineUseOneRow) {
  printText(console, std::string(80, 'x'));
  EXPECT_EQ(console.column(), 81);
  console.newLine();
  printText(console, "next");
  EXPECT_EQ(row(1), std::string(80, 'x'));
  EXPECT_EQ(row(2), "next");
}

TEST_F(ConsoleTest, EightyFirstCharacterGoesToTheNextRow) {
  printText(console, std::string(81, 'x'));
  EXPECT_EQ(row(2), "x");
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(console.column(), 2);
}

struct PlacementCase {
  int startColumn;
  std::string text;
  int endRow;
  int endColumn;
};

// An item goes to the next row whole when it would pass column 80: 15 characters from column 70
// would reach 84, while 11 end at 80. 100 characters from column 1 fill row 1 and put 20 in row 2,
// so the cursor ends at column 21.
TEST_F(ConsoleTest, PlacementRuleMovesItemsThatDoNotFit) {
  const PlacementCase cases[] = {
      {70, std::string(15, 'a'), 2, 16},  // does not fit: starts on the next row
      {70, std::string(11, 'a'), 1, 81},  // fits exactly
      {1, std::string(100, 'a'), 2, 21},  // longer than a row: continues
      {81, std::string(1, 'a'), 2, 2},    // a full row
      {40, std::string(), 1, 40},         // empty text does not move the cursor
  };
  for (const PlacementCase& c : cases) {
    clearScreen(console);
    at(1, c.startColumn);
    printText(console, c.text);
    EXPECT_EQ(console.row(), c.endRow) << c.startColumn << " " << c.text.size();
    EXPECT_EQ(console.column(), c.endColumn) << c.startColumn << " " << c.text.size();
  }
}

TEST_F(ConsoleTest, IntegersHaveASignPlaceAndATrailingBlank) {
  const std::pair<int16_t, std::string> cases[] = {
      {25, " 25 "}, {0, " 0 "}, {-3, "-3 "}, {-7, "-7 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  for (const auto& [value, text] : cases) {
    clearScreen(console);
    printInteger(console, value);
    EXPECT_EQ(screenRow(console.screen(), 1).substr(0, text.size()), text);
    EXPECT_EQ(console.column(), text.size() + 1);
  }
}

// With its sign place and trailing blank 25 takes four cells, columns 78 to 81, and moves down
// whole; 5 takes three and ends exactly at column 80.
TEST_F(ConsoleTest, IntegerAtColumn78FollowsThePlacementRule) {
  at(1, 78);
  printInteger(console, 25);
  EXPECT_EQ(console.row(), 2);
  EXPECT_EQ(row(2), " 25");
  clearScreen(console);
  at(1, 78);
  printInteger(console, 5);
  EXPECT_EQ(console.row(), 1);
  EXPECT_EQ(console.column(), 81);
}

struct TabCase {
  int startColumn;
  int16_t argument;
  int endRow;
  int endColumn;
};

// A column already passed is reached on the next row: from 30 to 18 ends in row 2. 90 is counted
// on past the 80 columns and gives 10, and the arguments below 1 give column 1.
TEST_F(ConsoleTest, TabToWritesBlanksUpToTheColumn) {
  const TabCase cases[] = {
      {30, 18, 2, 18}, {18, 18, 1, 18}, {1, 90, 1, 10},
      {1, 0, 1, 1},    {5, -4, 2, 1},   {81, 80, 2, 80},
  };
  for (const TabCase& c : cases) {
    clearScreen(console);
    at(1, c.startColumn);
    tabTo(console, c.argument);
    EXPECT_EQ(console.row(), c.endRow) << c.startColumn << "->" << c.argument;
    EXPECT_EQ(console.column(), c.endColumn) << c.startColumn << "->" << c.argument;
  }
}

TEST_F(ConsoleTest, NewLineScrollsOnlyTheViewport) {
  printText(console, "frame");
  setViewport(console, 5, 19);
  at(21, 1);
  printText(console, "bottom frame");
  at(5, 1);
  for (int i = 1; i <= 20; ++i) {
    printText(console, "line " + std::to_string(i));
    console.newLine();
  }
  EXPECT_EQ(row(1), "frame");
  EXPECT_EQ(row(21), "bottom frame");
  EXPECT_EQ(row(5), "line 7");
  EXPECT_EQ(row(18), "line 20");
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(console.row(), 19);
}

TEST_F(ConsoleTest, NewLineWalksIntoTheViewportAndBelowItToRow25) {
  setViewport(console, 5, 19);
  at(2, 10);
  console.newLine();
  // Outside the viewport a line end only steps down and nothing scrolls, until row 25.
  EXPECT_EQ(console.row(), 3);
  at(22, 10);
  console.newLine();
  console.newLine();
  console.newLine();
  EXPECT_EQ(console.row(), 25);
  printText(console, "x");
  console.newLine();  // from row 25 the cursor goes back to the viewport's bottom and scrolls
  EXPECT_EQ(console.row(), 19);
}

TEST_F(ConsoleTest, ClearViewportBlanksOnlyTheViewport) {
  for (int r = 1; r <= 25; ++r) {
    at(r, 1);
    printText(console, "row");
  }
  setViewport(console, 5, 19);
  setColour(console, 14);
  clearViewport(console);
  EXPECT_EQ(row(4), "row");
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(19), "");
  EXPECT_EQ(row(20), "row");
  // The cells count from 0, so this is row 10, column 1: the blanks carry the colour set before
  // the clear.
  EXPECT_EQ(console.screen().cells[9][0].attribute, 14);
  EXPECT_EQ(console.row(), 5);
  EXPECT_EQ(console.column(), 1);
}

// The viewport a console starts with ends at row 24, so row 25 is emptied only because clearScreen
// blanks it separately.
TEST_F(ConsoleTest, ClearScreenAlsoBlanksRow25) {
  at(25, 1);
  printText(console, "status");
  at(24, 1);
  printText(console, "last");
  clearScreen(console);
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(row(25), "");
  EXPECT_EQ(console.row(), 1);
}

TEST_F(ConsoleTest, SetViewportLeavesTheScreenAndHomesTheCursor) {
  printText(console, "kept");
  setViewport(console, 5, 19);
  EXPECT_EQ(row(1), "kept");
  EXPECT_EQ(console.row(), 5);
  EXPECT_EQ(console.column(), 1);
  resetViewport(console);
  // The whole screen, one row more than the 24 the console starts with.
  EXPECT_EQ(console.viewportBottom(), 25);
  EXPECT_EQ(console.row(), 1);
}

TEST_F(ConsoleTest, SetColourSetsForegroundOnBlackAndBlinkAbove15) {
  setColour(console, 11);
  EXPECT_EQ(console.attribute(), 11);
  // 18 is 16 + 2: colour 2 with the blink bit, 0x80 | 2 = 0x82.
  setColour(console, 18);
  EXPECT_EQ(console.attribute(), 0x82);
}

struct IllegalCall {
  const char* what;
  void (*call)(Console&);
};

TEST_F(ConsoleTest, BadArgumentsStopWithIllegalFunctionCall) {
  const IllegalCall cases[] = {
      {"setViewport 0,10", [](Console& c) { setViewport(c, 0, 10); }},
      {"setViewport 20,19", [](Console& c) { setViewport(c, 20, 19); }},
      {"setViewport 5,26", [](Console& c) { setViewport(c, 5, 26); }},
      {"locate row 0", [](Console& c) { locate(c, 0, 1); }},
      {"locate above viewport", [](Console& c) { locate(c, 4, 1); }},
      {"locate below viewport", [](Console& c) { locate(c, 20, 1); }},
      {"locate column 81", [](Console& c) { locate(c, 10, 81); }},
      {"setColour 32", [](Console& c) { setColour(c, 32); }},
  };
  // Each call gets its own console, since the first stop ends a run for good. The viewport of 5 to
  // 19 makes rows 4 and 20 illegal for locate, though both are on the screen.
  for (const IllegalCall& c : cases) {
    VirtualClock localClock;
    ScriptedTerminal local(localClock);
    RecordingListener listener;
    Console fresh(local, localClock, listener);
    setViewport(fresh, 5, 19);
    // finishReport throws away keys typed before the report shows, so the key that ends it has to
    // come later.
    local.pressLater(charKey('k'));
    c.call(fresh);
    ASSERT_TRUE(fresh.ended()) << c.what << " did not stop";
    EXPECT_EQ(fresh.end()->status, 1) << c.what;
    EXPECT_EQ(fresh.end()->report.rfind("Illegal function call in module ", 0), 0u)
        << fresh.end()->report;
  }
}

TEST_F(ConsoleTest, LocateAcceptsRow25OutsideTheViewport) {
  setViewport(console, 5, 19);
  // Row 25 is legal with any viewport; column 80 is the last that locate takes, although the
  // cursor itself can stand at 81.
  locate(console, 25, 80);
  EXPECT_EQ(console.row(), 25);
  EXPECT_EQ(console.column(), 80);
}

TEST_F(ConsoleTest, ErrorReportIsWrittenFromTheCursorAndWaitsForOneNewKey) {
  setViewport(console, 5, 19);
  at(10, 20);
  printText(console, "results");
  terminal.type("ab");  // typed ahead: discarded after the short pause
  int64_t before = clock.now;
  // With "ab" thrown away the script has no key left, so the wait throws; endRun is not reached,
  // and the run has not ended.
  EXPECT_THROW(stopWithError(console, "Out of paper", 0x0042), ScriptExhausted)
      << "the report must wait for a new key";
  EXPECT_FALSE(console.ended());
  EXPECT_GE(clock.now - before, 300);
  // The report's first line end leaves row 10 for 11; the two before the key prompt leave row 12
  // empty.
  EXPECT_EQ(row(11), "Out of paper in module GALLOP   at address 1000:0042");
  EXPECT_EQ(row(12), "");
  EXPECT_EQ(row(13), "Hit any key to return to system");
}

TEST_F(ConsoleTest, ErrorReportScrollsTheWholeScreenAtTheBottom) {
  printText(console, "top row");
  setViewport(console, 5, 19);
  at(24, 1);
  terminal.pressLater(charKey('k'));
  stopWithError(console, "Device fault");
  ASSERT_TRUE(console.ended());
  EXPECT_EQ(console.end()->status, 1);
  // From row 24 the report's line ends scroll rows 1 to 25 three times in all.
  EXPECT_EQ(row(1), "");
  // The first line end only steps from row 24 to 25, where the message is written. The two line
  // ends after it and the one after the key each scroll, which lifts the message from row 25 to
  // 22.
  EXPECT_EQ(row(22), "Device fault in module GALLOP   at address 1000:0000");
  EXPECT_EQ(row(24), "Hit any key to return to system");
}

// Both sides of the upper limit are here: 131071 gives 18 * 131071 + 131073 / 5 = 2359278 + 26214
// = 2385492, and 131072 gives 0.
TEST(PauseTicks, CountsEighteenPointTwoTicksASecond) {
  const std::pair<int32_t, int64_t> cases[] = {{2, 36}, {1, 18}, {3, 55},           {5, 91},
                                               {0, 0},  {-1, 0}, {131071, 2385492}, {131072, 0}};
  for (const auto& [seconds, ticks] : cases) EXPECT_EQ(pauseTicks(seconds), ticks) << seconds;
}

TEST_F(ConsoleTest, PauseOfTwoSecondsLastsThirtySixTicks) {
  pauseSeconds(console, 2);
  // 36 ticks are 36 * 65536 / 1193182 s, or 1977.3 ms, and the fake clock starts at 0.
  EXPECT_EQ(clock.now, 1977);
}

// A tick is 65536 / 1193182 s; a pause lasts its ticks to the nearest millisecond.
TEST_F(ConsoleTest, PausesLastTheirTicksToTheNearestMillisecond) {
  const std::pair<int32_t, int64_t> cases[] = {
      {1, 989}, {3, 3021}, {5, 4998}, {131071, 131024105}};  // 18, 55, 91, 2385492 ticks
  for (const auto& [seconds, ms] : cases) {
    int64_t before = clock.now;
    pauseSeconds(console, seconds);
    EXPECT_EQ(clock.now - before, ms) << seconds;
  }
}

TEST_F(ConsoleTest, KeyEndsAPauseAndStaysQueued) {
  terminal.type("y");
  pauseSeconds(console, 2);
  EXPECT_EQ(clock.now, 0);
  EXPECT_EQ(pollKey(console), "y");
}

TEST_F(ConsoleTest, PauseOfZeroWaitsForAKeyOnly) {
  terminal.type("k");
  pauseSeconds(console, 0);
  // -1 is the wait with no time limit.
  EXPECT_EQ(terminal.waits.back(), -1);
}

TEST_F(ConsoleTest, PollKeyGivesCharactersAndScanCodes) {
  EXPECT_EQ(pollKey(console), "");
  // Ctrl+C polled this way is a plain character and does not stop the run.
  terminal.press(charKey(keycode::ctrlC));
  terminal.press(specialKey(scan::f1));
  terminal.press(ctrlBreakKey);
  EXPECT_EQ(pollKey(console), "\x03");
  EXPECT_EQ(pollKey(console), std::string({'\0', static_cast<char>(scan::f1)}));
  EXPECT_EQ(pollKey(console), "");  // Ctrl+Break is dropped
  EXPECT_TRUE(terminal.waits.empty());
}

TEST_F(ConsoleTest, ScreenIsPresentedBeforeEveryWait) {
  printText(console, "shown");
  terminal.type("k");
  waitForKeyPress(console);
  EXPECT_EQ(trimmedRow(terminal.presented, 1), "shown");
  EXPECT_EQ(terminal.cursor.column, 6);
}

// What the console tells its listener: every key it takes, in the use it took it in, the answer
// a report drops, and the end with its status and report.
TEST_F(ConsoleTest, TellsItsListenerEachKeyTakenTheAnswerDroppedAndTheEnd) {
  terminal.type("a");
  pollKey(console);
  terminal.type("xy\r");
  readLine(console);
  ASSERT_EQ(listener.keys.size(), 4u);
  EXPECT_EQ(listener.keys[0], (TakenKey{charKey('a'), KeyUse::wait}));
  EXPECT_EQ(listener.keys[1], (TakenKey{charKey('x'), KeyUse::typed}));
  EXPECT_EQ(listener.keys[2], (TakenKey{charKey('y'), KeyUse::typed}));
  EXPECT_EQ(listener.keys[3], (TakenKey{charKey('\r'), KeyUse::answered}));
  EXPECT_EQ(listener.answersDropped, 0);

  terminal.pressLater(charKey(' '));
  stopWithError(console, "Device timeout");
  EXPECT_EQ(listener.answersDropped, 1);
  ASSERT_TRUE(console.ended());
  EXPECT_EQ(console.end()->status, 1);
  EXPECT_EQ(console.end()->report, "Device timeout in module GALLOP   at address 1000:0000");
  EXPECT_FALSE(console.end()->byTerminal);
  // The key that ends the report is the report's own: not an answer's, not a wait's.
  EXPECT_EQ(listener.keys.size(), 4u);
}

TEST_F(ConsoleTest, TheNormalEndIsToldWithStatusZero) {
  // No key is queued or needed: the normal end does not wait for one.
  returnToSystem(console);
  ASSERT_TRUE(console.ended());
  EXPECT_EQ(console.end()->status, 0);
  EXPECT_EQ(console.end()->report, "");
  EXPECT_TRUE(listener.keys.empty());
}

// Once the run has ended, by the terminal at a wait or by a report, every wait and question
// returns at once: nothing more is presented, rung or taken, and the listener hears nothing.
TEST(ConsoleEnded, EveryWaitAndQuestionReturnsAtOnceAndNothingMoreIsDone) {
  struct Step {
    const char* what;
    void (*call)(Console&);
  };
  const Step steps[] = {
      {"a key wait", [](Console& c) { waitForKeyPress(c); }},
      {"a timed pause", [](Console& c) { pauseSeconds(c, 2); }},
      {"a pause for a key", [](Console& c) { pauseSeconds(c, 0); }},
      {"a poll", [](Console& c) { EXPECT_EQ(pollKey(c), ""); }},
      {"a text question", [](Console& c) { EXPECT_EQ(askText(c, anyQuestion, "Name"), ""); }},
      {"a number question", [](Console& c) { EXPECT_EQ(askInteger(c, anyQuestion, "Race"), 0); }},
      {"a line", [](Console& c) { EXPECT_EQ(readLine(c), ""); }},
      {"a report", [](Console& c) { stopWithError(c, "Device fault"); }},
      {"a break", [](Console& c) { stopAfterBreak(c); }},
      {"the normal end", [](Console& c) { returnToSystem(c); }},
      {"a bell", [](Console& c) { bell(c); }},
  };
  struct Ending {
    const char* how;
    int status;
    bool byTerminal;
  };
  const Ending endings[] = {{"by the terminal in a question", 1, true}, {"by a report", 1, false}};
  for (const Ending& ending : endings) {
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string(ending.how) + ", then " + step.what);
      ConsoleOnFakes fakes;
      setViewport(fakes.console, 5, 19);
      if (ending.byTerminal) {
        // The first question is answered by "ab"; the terminal ends the run in the second, which
        // then gives an empty answer.
        fakes.terminal.answerLater("ab");
        fakes.terminal.endRunLater();
      } else {
        // Ctrl+C in the answer brings the break report, and the later key ends it.
        fakes.terminal.type("ab");
        fakes.terminal.pressLater(charKey(keycode::ctrlC));
        fakes.terminal.anyKeyLater();
      }
      EXPECT_EQ(askText(fakes.console, anyQuestion, "Track"), ending.byTerminal ? "ab" : "");
      if (ending.byTerminal) {
        EXPECT_EQ(askText(fakes.console, anyQuestion, "Date"), "");
      }
      ASSERT_TRUE(fakes.console.ended());
      EXPECT_EQ(fakes.console.end()->status, ending.status);
      EXPECT_EQ(fakes.console.end()->byTerminal, ending.byTerminal);
      fakes.terminal.answerLater("later");  // typed after the end: never taken
      // The counts are taken after the end, so that the checks below see only what the step itself
      // does.
      int presented = fakes.terminal.presentCount;
      std::size_t keys = fakes.listener.keys.size();
      std::size_t questions = fakes.listener.questions.size();
      int64_t now = fakes.clock.now;
      step.call(fakes.console);
      EXPECT_EQ(fakes.terminal.presentCount, presented);
      EXPECT_EQ(fakes.terminal.bells, 0);
      // These six were queued by answerLater, and no step may take one.
      EXPECT_EQ(fakes.terminal.keys.size(), 6u);
      EXPECT_EQ(fakes.listener.keys.size(), keys);
      EXPECT_EQ(fakes.listener.questions.size(), questions);
      // Holds for the break report that ended the run as well, since stopAfterBreak tells of no
      // dropped answer.
      EXPECT_EQ(fakes.listener.answersDropped, 0);
      EXPECT_EQ(fakes.clock.now, now);
      EXPECT_EQ(fakes.console.end()->status, ending.status) << "the first end stands";
    }
  }
}

}  // namespace
