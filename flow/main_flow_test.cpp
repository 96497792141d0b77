/*
 * Plays scripted keys through the whole program and checks the screens it leaves. Each test queues
 * its input first and then calls run(), which returns the program's end or throws ScriptExhausted
 * when a key is wanted and none is left. Tests use that exception on purpose, to stop at a certain
 * question and examine the screen there. Screens that are overwritten later can be examined only
 * if keepHistory was set before the run.
 */
#include <string>
#include <vector>

#include "testing/program/program_session.h"
#include "testing/viewport_rows.h"

namespace {

struct Session : ProgramSession {
  // How many times the program waited for an answer on a row showing the text.
  int timesAsked(const std::string& text) const {
    // Counts over the recorded screens, so keepHistory must be set before run(); otherwise there
    // is nothing to count. Screens and cursors are paired by index, and waits with a hidden cursor
    // are left out.
    int count = 0;
    for (size_t i = 0; i < terminal.history.size(); ++i) {
      const CursorView& cursor = terminal.cursorHistory[i];
      if (cursor.visible &&
          trimmedRow(terminal.history[i], cursor.row).find(text) != std::string::npos) {
        ++count;
      }
    }
    return count;
  }

  // A horse that stays in with " U" after two answers, rated on one 6-furlong race (22 points).
  void unconfirmedHorse(const std::string& name) {
    // The pause after the rating is left to the caller, who must queue a key before any further
    // answers.
    answers({name, "n", "n"});
    answers({"4", "46.2", "70.1", "3", "1", "n"});
  }
};

const std::string pressAnyKey = "Press any key when you are ready to continue...";
const std::string cardFull = "The race card holds 15 horses; no more can be entered in this race.";

// Two corners and 78 bars make a row of 80 cells.
const std::string frameTop = "\xC9" + std::string(78, '\xCD') + "\xBB";
const std::string frameBottom = "\xC8" + std::string(78, '\xCD') + "\xBC";

TEST_F(Session, FirstTitleScreenIsLaidOutAndWaitsWithTheCursorParked) {
  terminal.keepHistory = true;
  anyKey();
  answers({"Aqueduct", "Jan 5", "1", "8", "Dobbin"});
  EXPECT_THROW(run(), ScriptExhausted);
  // The first recorded screen is used because by the end of the script the title has long been
  // replaced by the questions.
  const Screen& first = terminal.history.front();
  const std::string indent(20, ' ');
  EXPECT_EQ(trimmedRow(first, 1), indent + "\xC9" + std::string(35, '\xCD') + "\xBB");
  EXPECT_EQ(trimmedRow(first, 2), indent + "\xBA" + std::string(35, ' ') + "\xBA");
  EXPECT_EQ(trimmedRow(first, 3), indent + "\xBA  GALLOPOMETER WAGERWISER NOVALEX  \xBA");
  EXPECT_EQ(trimmedRow(first, 5), indent + "\xC8" + std::string(35, '\xCD') + "\xBC");
  EXPECT_EQ(trimmedRow(first, 8), "                         Handicapping System Software");
  EXPECT_EQ(trimmedRow(first, 9), "                                 (Version 1.3)");
  EXPECT_EQ(trimmedRow(first, 23),
            std::string(17, ' ') + "Press any key when you are ready to continue...");
  // Cells count from 0 and rows in trimmedRow from 1, so cells[2] is row 3. The G is at 23, behind
  // 20 blanks, the frame and two more blanks; 13 cells on, at 36, stands the W, and 11 further, at
  // 47, the N.
  EXPECT_EQ(first.cells[2][23].attribute, 15);  // G
  EXPECT_EQ(first.cells[2][24].attribute, 14);
  EXPECT_EQ(first.cells[2][36].attribute, 15);  // W
  EXPECT_EQ(first.cells[2][47].attribute, 15);  // N
  EXPECT_EQ(first.cells[2][20].attribute, 11);
  EXPECT_EQ(first.cells[2][21].attribute, 14);  // the title's blanks are in the letters' colour
  EXPECT_EQ(first.cells[7][30].attribute, 11);
  EXPECT_EQ(first.cells[22][20].attribute, 11);
  EXPECT_EQ(terminal.cursorHistory.front(), (CursorView{20, 65, false, false}));
}

TEST_F(Session, SecondTitleScreenLeavesTheFramesAndTheViewport) {
  anyKey();
  // Only the track is answered, so the run stops at the date with both title bars still on the
  // screen.
  answers({"Aqueduct"});
  EXPECT_THROW(run(), ScriptExhausted);
  const Screen& screen = console.screen();
  EXPECT_EQ(screenRow(screen, 1), frameTop);
  EXPECT_EQ(screenRow(screen, 2), "\xBA" + std::string(21, '\xB0') +
                                      "  Gallopometer Wagerwiser Novalex  " +
                                      std::string(22, '\xB0') + "\xBA");
  EXPECT_EQ(screenRow(screen, 3), frameBottom);
  EXPECT_EQ(trimmedRow(screen, 4), "");
  EXPECT_EQ(screenRow(screen, 21), frameTop);
  EXPECT_EQ(screenRow(screen, 22), "\xBA" + std::string(32, '\xB0') + "  Version 1.3  " +
                                       std::string(31, '\xB0') + "\xBA");
  EXPECT_EQ(screenRow(screen, 23), frameBottom);
  EXPECT_EQ(trimmedRow(screen, 5),
            std::string(19, ' ') + "Track where today's race is being run? Aqueduct");
  EXPECT_EQ(trimmedRow(screen, 7), std::string(29, ' ') + "Today's date?");
  // The G is at 24: one cell of frame, 21 of shading and two blanks come before it. The blank at
  // 36 parts the first two words of the title.
  EXPECT_EQ(screen.cells[1][24].attribute, 15);  // G
  EXPECT_EQ(screen.cells[1][25].attribute, 14);
  EXPECT_EQ(screen.cells[1][0].attribute, 11);
  EXPECT_EQ(screen.cells[1][22].attribute, 11);  // the title's blanks keep the frame's colour
  EXPECT_EQ(screen.cells[1][36].attribute, 11);
  // Rows 5 to 19 lie between the two bars, so clearing the viewport for a new question leaves the
  // bars standing.
  EXPECT_EQ(console.viewportTop(), 5);
  EXPECT_EQ(console.viewportBottom(), 19);
  EXPECT_EQ(console.attribute(), 14);
}

TEST_F(Session, TheKeyEndingTheFirstTitleScreenIsDiscarded) {
  // Were this key kept for the next question, the track would read "xBelmont".
  terminal.type("x");
  answers({"Belmont"});
  EXPECT_THROW(run(), ScriptExhausted);
  EXPECT_EQ(trimmedRow(console.screen(), 5),
            std::string(19, ' ') + "Track where today's race is being run? Belmont");
}

TEST_F(Session, RaceStartShowsTheDistanceMenu) {
  anyKey();
  answers({"Aqueduct", "Jan 5", "3"});
  EXPECT_THROW(run(), ScriptExhausted);
  const std::vector<std::string> expected = {
      std::string(23, ' ') + "Race number being handicapped? 3",
      "",
      "",
      std::string(19, ' ') + "1>  4 1/2 furlongs        7>  1 mile",
      std::string(19, ' ') + "2>  5 furlongs            8>  1 mile 70 yds.",
      std::string(19, ' ') + "3>  5 1/2 furlongs        9>  1 1/16 miles",
      std::string(19, ' ') + "4>  6 furlongs           10>  1 1/8 miles",
      std::string(19, ' ') + "5>  6 1/2 furlongs       11>  1 1/4 miles",
      std::string(19, ' ') + "6>  7 furlongs           12>  1 1/2 miles",
      "",
      "",
      std::string(21, ' ') + "Length of the race being Handicapped?",
  };
  // The first expected line stands on row 5, the top of the viewport, and the twelfth on row 16.
  // The empty strings check that the rows between are blank.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(trimmedRow(console.screen(), 5 + static_cast<int>(i)), expected[i]) << i;
  }
}

TEST_F(Session, TwoRacesAskTheTrackOnceAndEndWithStatusZero) {
  terminal.keepHistory = true;
  anyKey();
  answers({"Aqueduct", "Jan 5", "1", "8"});
  unconfirmedHorse("Dobbin");
  anyKey();
  answers({"n", "n", "y"});  // another horse, hard copy, another race
  answers({"2", "8"});
  unconfirmedHorse("Trigger");
  anyKey();
  answers({"n", "n", "n"});
  ProgramEnded end = run();
  EXPECT_EQ(end.status, 0);
  // Track and date lie outside the race loop, so a second race asks just for its number and
  // distance again.
  EXPECT_EQ(timesAsked("Track where today's race is being run?"), 1);
  EXPECT_EQ(timesAsked("Today's date?"), 1);
  EXPECT_EQ(timesAsked("Race number being handicapped?"), 2);
  EXPECT_TRUE(spooler.jobs.empty());
  // All 25 rows must be empty, title bars included, which needs the viewport reset before the
  // screen is cleared.
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(trimmedRow(console.screen(), r), "") << r;
  EXPECT_EQ(console.viewportBottom(), 25);
}

TEST_F(Session, OnlyLowerOrCapitalYContinues) {
  anyKey();
  answers({"Aqueduct", "Jan 5", "1", "8"});
  unconfirmedHorse("Dobbin");
  anyKey();
  // The other two lines decline the hard copy and another race, the empty one counting as no. Were
  // "yes" accepted, "n" would become the name of a second horse and the script would not reach the
  // normal end.
  answers({"yes", "n", ""});  // "yes" is no: straight to the results
  EXPECT_EQ(run().status, 0);
}

TEST_F(Session, TheCardTakesNoSixteenthHorse) {
  terminal.keepHistory = true;
  anyKey();
  answers({"Aqueduct", "Jan 5", "1", "8"});
  for (int horse = 1; horse <= 15; ++horse) {
    unconfirmedHorse("Horse " + std::to_string(horse));
    anyKey();
    // The question comes after horses 1 to 14 only, which gives the 14 counted below. An answer
    // queued after the fifteenth would be left over.
    if (horse < 15) answers({"y"});
  }
  anyKey();  // after the message that the card is full
  answers({"n", "n"});
  EXPECT_EQ(run().status, 0);
  EXPECT_EQ(timesAsked("Do you want to rate another horse in today's race (y/n)?"), 14);
  const Screen* full = nullptr;
  for (const Screen& screen : terminal.history) {
    // The message is looked for on row 5, where a freshly cleared viewport begins. The pointer
    // leads into the recorded history, which no longer changes after the run.
    if (trimmedRow(screen, 5) == at(10, cardFull)) full = &screen;
  }
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(trimmedRow(*full, 6), "");
  EXPECT_EQ(trimmedRow(*full, 7), at(18, pressAnyKey));
  for (int r = 8; r <= 19; ++r) EXPECT_EQ(trimmedRow(*full, r), "") << r;
  // No key may be left over: that would mean the program asked for less than was scripted.
  EXPECT_TRUE(terminal.keys.empty());
}

// A dismissed horse: the message stays, two empty rows follow, then the pause.
struct Dismissal {
  // Becomes part of the test's name, so it may hold only characters that GoogleTest accepts there.
  const char* name;
  std::vector<std::string> interview;
  // Only the bottom line of the message is compared, since the empty rows are counted from it.
  std::string lastMessageLine;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Dismissal. Without it a failing case would be printed as raw bytes.
void PrintTo(const Dismissal& dismissal, std::ostream* out) { *out << dismissal.name; }

struct DismissedHorse : Session, ::testing::WithParamInterface<Dismissal> {};

TEST_P(DismissedHorse, PausesTwoEmptyRowsBelowItsMessage) {
  anyKey();
  answers({"Aqueduct", "Jan 5", "1", "8", "Dobbin"});
  answers(GetParam().interview);
  EXPECT_THROW(run(), ScriptExhausted);  // waiting at the pause
  // The cursor stands at the start of the row below the pause. Counting back from there, the pause
  // is one row up, the two empty rows are two and three up, and the message ends four up.
  const int last = console.row() - 4;
  EXPECT_EQ(trimmedRow(console.screen(), last), at(10, GetParam().lastMessageLine));
  EXPECT_EQ(trimmedRow(console.screen(), last + 1), "");
  EXPECT_EQ(trimmedRow(console.screen(), last + 2), "");
  EXPECT_EQ(trimmedRow(console.screen(), last + 3), at(18, pressAnyKey));
  EXPECT_EQ(console.column(), 1);
}

// The three interviews agree in their first five answers. The sixth is no for noForm and yes for
// the other two, which part at the seventh: yes for classDrop, no for decliningHorse. Each list
// must stop exactly where the dismissal comes, or its spare keys would end the pause.
INSTANTIATE_TEST_SUITE_P(
    EveryDismissal, DismissedHorse,
    ::testing::Values(Dismissal{"noForm",
                                {"y", "1", "1", "n", "n", "n", "n", "n", "n", "n"},
                                "therefore should be dismissed from further consideration."},
                      Dismissal{"classDrop",
                                {"y", "1", "1", "n", "n", "y", "y"},
                                "be considered Not Qualified on form."},
                      Dismissal{"decliningHorse",
                                {"y", "1", "1", "n", "n", "y", "n", "y", "y"},
                                "be eliminated from further consideration."}),
    [](const ::testing::TestParamInfo<Dismissal>& info) { return std::string(info.param.name); });

}  // namespace
