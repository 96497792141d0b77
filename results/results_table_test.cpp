/*
 * Drives showResults, printHardCopy and resultRow on a fake terminal, clock and spooler, and
 * compares the screen rows and the printed bytes with texts written out here. A test fills the
 * fixture's card, scripts the keys and answers before the call, since showResults returns only
 * once its question is answered or the console has ended, and then reads the screen or the
 * spooler's jobs. Screen and paper are held against the same header lines and rows, so a change of
 * the row layout must be matched in these texts.
 */
#include "results/results_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "printer/printer.h"
#include "testing/console_on_fakes.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

namespace {

// Twelve blanks put the question at column 13. The blank at its end separates it from the answer
// typed; trimmedRow drops it from an unanswered question, so such tests add it back before they
// compare.
constexpr std::string_view question =
    "            Do you want to print a hard copy of these results (y/n)? ";

// Each element is two literals joined: 14 blanks, because the table starts at column 15, and the
// line itself. A comma between the two would split them into separate elements.
const std::string headerLines[] = {
    "              "
    "                     Ability   Early   Form    Form",
    "              "
    "Horse                 Points   Speed  Points  Rating",
    "              "
    "----------------------------------------------------",
};

// The race of the examples below, in the order the horses were entered.
const std::string raceRows[] = {
    "              Alydar                22  18     6       4       Q",
    "              Dismissed Dancer       0   0     0       0      NQ",
    "              One Race Wonder       15   0     3       0       U",
    "              Extraordinarily Long  12  11     0       2       Q",
};

struct ResultsFixture : PrinterOnFakes {
  ResultsFixture() {
    // Rows 5 to 19 make a viewport of 15 lines. The four horses of enterRace leave the question on
    // row 16; eight horses fill all 15 lines before it and scroll the screen once.
    setViewport(console, 5, 19);
    setColour(console, 14);
    card.track = "Belmont Park";
    card.date = "6/12/88";
    card.raceNumber = 7;
  }

  HorseEntry& enter(std::string name, std::vector<int16_t> ratings, int16_t earlySpeed,
                    int16_t formPoints, FormRating rating) {
    startHorse(card);
    HorseEntry& horse = currentEntry(card);
    horse.name = std::move(name);
    // The ratings overwrite the first places of `ability` with no check on their number, so a list
    // must not be longer than the array. Places not given keep what startHorse left, which the
    // expected rows show as 0.
    std::copy(ratings.begin(), ratings.end(), horse.ability.begin());
    horse.earlySpeedPoints = earlySpeed;
    horse.formPoints = formPoints;
    horse.formRating = std::move(rating);
    return horse;
  }

  void enterRace() {
    // The third rating, 9, must not appear anywhere: a row prints ability[0] and ability[1] only.
    // The other horses cover no rating at all, a single one, and a name longer than its field of
    // 20 characters.
    enter("Alydar", {22, 18, 9}, 6, 4, " Q");
    enter("Dismissed Dancer", {}, 0, 0, "NQ");
    enter("One Race Wonder", {15}, 3, 0, " U");
    enter("Extraordinarily Long Name Here", {12, 11}, 0, 2, " Q");
  }

  std::string row(int number) { return trimmedRow(console.screen(), number); }

  RaceCard card;
};

std::string lines(std::initializer_list<std::string_view> texts) {
  std::string bytes;
  for (std::string_view text : texts) (bytes += text) += "\r\n";
  return bytes;
}

// The race number is passed with its blanks, as in " 7 ", because it is printed with a place for
// the sign before it and a blank after it.
std::string expectedHardCopy(std::string_view raceNumber) {
  std::string blanks(14, ' ');
  return lines({"", blanks + "*********  Gallopometer Wagerwiser Novalex  ********", "",
                blanks + "Track:     Belmont Park", blanks + "Date:      6/12/88",
                blanks + "Race No.:  " + std::string(raceNumber), "", headerLines[0],
                headerLines[1], headerLines[2], "", raceRows[0], raceRows[1], raceRows[2],
                raceRows[3], "", blanks + "****************************************************",
                "", ""});
}

// `bytes` must hold at least `count` line ends: a failed find gives npos, and adding 2 to that
// wraps round to 1, which would restart the search near the beginning.
std::string firstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  for (int line = 0; line < count; ++line) end = bytes.find("\r\n", end) + 2;
  return bytes.substr(0, end);
}

}  // namespace

TEST(ResultsTable, ShowsEveryHorseInTheOrderOfEntryUnderTheHeader) {
  ResultsFixture f;
  f.enterRace();
  f.terminal.answer("n");
  showResults(f.console, f.printer, f.card);
  const std::string expected[] = {
      headerLines[0],
      headerLines[1],
      headerLines[2],
      "",
      raceRows[0],
      raceRows[1],
      raceRows[2],
      raceRows[3],
      "",
      "",
      "",
      std::string(question) + "n",
  };
  // Three header lines, a blank, four horses and three blanks take rows 5 to 15, so the question
  // stands on row 16 and the Enter after its answer leaves the cursor on row 17.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.row(5 + i), expected[i]) << "row " << 5 + i;
  EXPECT_EQ(f.console.row(), 17);
  EXPECT_EQ(f.console.column(), 1);
  EXPECT_TRUE(f.spooler.jobs.empty());
  // Only the display cuts the name to 20 characters; the card keeps it whole.
  EXPECT_EQ(f.card.horses[3].name, "Extraordinarily Long Name Here");
}

TEST(ResultsTable, HardCopyHoldsHeadingTableAndClosingLine) {
  ResultsFixture f;
  f.enterRace();
  f.terminal.answer("y");
  showResults(f.console, f.printer, f.card);
  ASSERT_EQ(f.spooler.jobs.size(), 1u);
  EXPECT_EQ(f.spooler.jobs[0], expectedHardCopy(" 7 "));
  EXPECT_EQ(f.spooler.finishedJobs, 1);
  EXPECT_FALSE(f.spooler.misused);
  EXPECT_EQ(f.row(16), std::string(question) + "y");
}

TEST(ResultsTable, OnlyNSkipsTheHardCopy) {
  const struct {
    std::string_view answer;
    bool printed;
  } cases[] = {{"y", true}, {"Y", true}, {"yes", true}, {"no", true},
               {"x", true}, {"", true},  {"N", false},  {"n", false}};
  // Only the single letter N, in either case, refuses. Even "no" and an empty answer print, so a
  // wider test for refusal would break these cases.
  for (const auto& c : cases) {
    ResultsFixture f;
    f.enterRace();
    f.terminal.answer(c.answer);
    showResults(f.console, f.printer, f.card);
    EXPECT_EQ(f.spooler.jobs.size(), c.printed ? 1u : 0u) << '"' << c.answer << '"';
  }
}

TEST(ResultsTable, SecondRaceIsASecondJobWithItsOwnNumberAndNoPageEject) {
  ResultsFixture f;
  f.enterRace();
  printHardCopy(f.printer, f.card);
  // Nothing but the number changes between the copies, so the second job must be a full copy with
  // its own heading, and the first must stay as it was.
  f.card.raceNumber = 8;
  printHardCopy(f.printer, f.card);
  ASSERT_EQ(f.spooler.jobs.size(), 2u);
  EXPECT_EQ(f.spooler.finishedJobs, 2);
  EXPECT_EQ(f.spooler.jobs[0], expectedHardCopy(" 7 "));
  EXPECT_EQ(f.spooler.jobs[1], expectedHardCopy(" 8 "));
  EXPECT_EQ(allPrinted(f.spooler).find('\f'), std::string::npos);
}

// Each hard copy's job is named after its race, date and track, so that copies kept as files (a PDF
// printer names each file after its job) can be told apart.
TEST(ResultsTable, EachHardCopyIsNamedAfterTheTrackTheDateAndTheRace) {
  const struct {
    std::string track;
    std::string date;
    int16_t race;
    std::string title;
  } cases[] = {
      {"Belmont Park", "6/12/88", 7, "Gallopometer race 7, 6/12/88, Belmont Park"},
      {"Belmont Park", "6/12/88", 8, "Gallopometer race 8, 6/12/88, Belmont Park"},
      {"Saratoga \x82", "", 1, "Gallopometer race 1, Saratoga \x82"},
      {"", "", -3, "Gallopometer race -3"},
  };
  ResultsFixture f;
  f.enterRace();
  for (const auto& c : cases) {
    f.card.track = c.track;
    f.card.date = c.date;
    f.card.raceNumber = c.race;
    printHardCopy(f.printer, f.card);
  }
  // One fixture serves all the cases, so the titles pile up in the order of the cases. An empty
  // date or track leaves no stray comma behind, and -3 shows that the number is written without
  // the blanks the printed heading gives it.
  ASSERT_EQ(f.spooler.titles.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(f.spooler.titles[i], cases[i].title);
}

TEST(ResultsTable, LongTrackStartsOnItsOwnLineAndWrapsAtEighty) {
  ResultsFixture f;
  f.card.track = std::string(200, 'T');
  printHardCopy(f.printer, f.card);
  ASSERT_EQ(f.spooler.jobs.size(), 1u);
  std::string_view bytes = f.spooler.jobs[0];
  // The label ends at column 25, and 200 letters do not fit in what is left of the line, so the
  // track begins on a fresh line and breaks into 80, 80 and 40. The date then starts on a line of
  // its own.
  std::string trackLines = lines({std::string(14, ' ') + "Track:     ", std::string(80, 'T'),
                                  std::string(80, 'T'), std::string(40, 'T')}) +
                           std::string(14, ' ') + "Date:";
  EXPECT_NE(bytes.find(trackLines), std::string::npos) << bytes;
}

TEST(ResultsTable, RowsOverflowingTheirFieldsGrowTheLine) {
  ResultsFixture f;
  HorseEntry& horse = f.enter("Twenty Letters Exact", {123, 7}, 12, -3, "");
  resultRow(f.console, horse);
  // A number too wide for its field is printed whole behind a percent sign and pushes the rest to
  // the right. A row normally ends at column 64; 123, 12 and -3 each take two places more than
  // their fields, which makes 70. The empty rating still fills its two places.
  std::string expected = std::string(14, ' ') + "Twenty Letters Exact" + "  %123" + "   7" +
                         "     %12" + "       %-3      " + "  ";
  EXPECT_EQ(screenRow(f.console.screen(), 5), expected + std::string(80 - 70, ' '));
  EXPECT_EQ(f.console.row(), 6);
  EXPECT_EQ(f.console.column(), 1);
}

TEST(ResultsTable, EightHorsesScrollTheFirstHeaderLineOutOfTheViewport) {
  ResultsFixture f;
  for (int i = 1; i <= 8; ++i) f.enter("Horse " + std::to_string(i), {int16_t(i)}, 0, 0, " U");
  // No answer: the screen stays as it stood when the question was asked.
  EXPECT_THROW(showResults(f.console, f.printer, f.card), ScriptExhausted);
  // Header, blank line, eight rows and three blanks are 15 lines, and the last line end scrolls
  // the viewport by one. The question therefore lands on row 19, and each line above it stands one
  // row higher than in a shorter race.
  const Screen& asked = f.terminal.presented;
  EXPECT_EQ(trimmedRow(asked, 19) + " ", question);
  EXPECT_EQ(trimmedRow(asked, 5), headerLines[1]);
  EXPECT_EQ(trimmedRow(asked, 7), "");
  EXPECT_EQ(trimmedRow(asked, 8),
            "              Horse 1                1   0     0       0       U");
  EXPECT_EQ(trimmedRow(asked, 15),
            "              Horse 8                8   0     0       0       U");
  EXPECT_EQ(trimmedRow(asked, 20), "");
}

TEST(ResultsTable, PausesTwiceForTwoSecondsWhenNoKeyIsPressed) {
  ResultsFixture f;
  f.enterRace();
  EXPECT_THROW(showResults(f.console, f.printer, f.card), ScriptExhausted);
  // Two pauses of 36 ticks of the 18.2 Hz clock.
  EXPECT_NEAR(f.clock.now, 2 * 36 * 1000 / 18.2, 5);
  EXPECT_EQ(trimmedRow(f.terminal.presented, 16) + " ", question);
  EXPECT_EQ(trimmedRow(f.terminal.presented, 9), raceRows[0]);
}

TEST(ResultsTable, KeyPressedDuringAPauseStartsTheHardCopyAnswer) {
  ResultsFixture f;
  f.enterRace();
  f.terminal.pressLater(charKey('N'));
  f.terminal.pressLater(charKey(keycode::enter));
  showResults(f.console, f.printer, f.card);
  // One key cuts both pauses short: the N is not used up by the first, so it ends the second as
  // well and is still there to be read as the answer. The clock has not moved at all.
  EXPECT_EQ(f.clock.now, 0);
  EXPECT_EQ(f.row(16), std::string(question) + "N");
  EXPECT_TRUE(f.spooler.jobs.empty());
}

TEST(ResultsTable, PrinterFailureReportsBelowTheResultsScreen) {
  ResultsFixture f;
  f.enterRace();
  // The fifth line of the hard copy is the date, after a blank, the title, another blank and the
  // track.
  f.spooler.failAtWrite(5, PrinterCondition::outOfPaper);
  f.terminal.answer("y");
  f.terminal.pressLater(charKey('x'));
  showResults(f.console, f.printer, f.card);
  ASSERT_TRUE(f.console.ended());
  EXPECT_EQ(f.console.end()->status, 1);
  EXPECT_NE(f.console.end()->report.find("Out of paper"), std::string::npos)
      << f.console.end()->report;
  EXPECT_EQ(f.spooler.jobs.size(), 1u) << "no hard copy after the report";
  // The fifth line failed; the four before it were finished as a job.
  EXPECT_EQ(f.spooler.finishedJobs, 1);
  EXPECT_EQ(allPrinted(f.spooler), firstLines(expectedHardCopy(" 7 "), 4));
  EXPECT_EQ(f.row(16), std::string(question) + "y");
  bool reported = false;
  // The report's exact row is left open; it has only to stand below the question on row 16, so the
  // rows down to 25 are searched, past the viewport's bottom at 19.
  for (int row = 17; row <= 25; ++row) {
    reported = reported || f.row(row).find("Out of paper") != std::string::npos;
  }
  EXPECT_TRUE(reported);
}
