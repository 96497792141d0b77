/*
 * Calls the award screens directly, without an interview before them. Leaving the script empty
 * stops the screen at its pause for a look at the text, while supplying one key lets it run
 * through to the cleared viewport.
 */
#include "form/form_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"
#include "testing/viewport_rows.h"

namespace {

// Matches the rows and colour of the interview, so the row numbers agree with those seen there.
struct AwardScreen : ConsoleOnFakes {
  AwardScreen() {
    setViewport(console, 5, 19);
    setColour(console, 14);
  }
};

TEST(FormPoints, ImprovingHorseScreenClearsAndShowsThePoints) {
  AwardScreen screen;
  // Left over from the question before, which this screen clears itself.
  tabTo(screen.console, 10);
  // Without this leftover text the test would pass even if the screen did not clear the viewport
  // first.
  printText(screen.console, "Did Dancer turn in a STRONGER performance in its last");
  EXPECT_THROW(showFormPointsScreen(screen.console, FormAward::improvingHorse, "Dancer",
                                    improvingHorsePoints),
               ScriptExhausted);
  expectViewport(screen.console.screen(),
                 {at(10, "Based upon the notable improvement shown in its last race"),
                  at(10, "compared to its previous outing, this horse is classified"),
                  at(10, "as an 'Improving Horse', and given bonus Form Points."), "", "",
                  at(18, "Form Points for Dancer =  2"), "", "",
                  at(18, "Press any key when you are ready to continue...")});
}

TEST(FormPoints, KeyAtThePauseIsTakenAndTheViewportCleared) {
  AwardScreen screen;
  // A single key is enough: one more read would throw, and a key not taken would fail the check
  // below.
  screen.terminal.type("z");
  showFormPointsScreen(screen.console, FormAward::bigWin, "Dancer", bigWinPoints);
  EXPECT_TRUE(screen.terminal.keys.empty());
  for (int row = 5; row <= 19; ++row) EXPECT_EQ(trimmedRow(screen.console.screen(), row), "");
  EXPECT_EQ(screen.console.row(), 5);
  EXPECT_EQ(screen.console.column(), 1);
}

TEST(FormPoints, LongNamePushesOnlyTheEqualsSignToTheNextLine) {
  AwardScreen screen;
  const std::string name(45, 'W');  // columns 34 to 78, leaving two for " = "
  EXPECT_THROW(showFormPointsScreen(screen.console, FormAward::bigWin, name, bigWinPoints),
               ScriptExhausted);
  // Row 11 follows two blank rows, two text rows and two more blank ones from row 5 on. The three
  // characters of " = " do not fit in the two columns left, so they move down and the number
  // follows them.
  EXPECT_EQ(trimmedRow(screen.console.screen(), 11), at(18, "Form Points for " + name));
  EXPECT_EQ(trimmedRow(screen.console.screen(), 12), " =  4");
}

}  // namespace
