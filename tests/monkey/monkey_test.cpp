// The whole program driven by a monkey: long seeded runs of random keys, read off the screen and
// answered plausibly, with invariants checked throughout and the reached parts counted.
//
// GALLO_MONKEY_SEED sets the seed and GALLO_MONKEY_KEYS the number of keys of the long run; a
// failing run saves its keys to a file, which GALLO_MONKEY_REPLAY=<file> plays again.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "tests/monkey/key_log.h"
#include "tests/monkey/monkey_run.h"
#include "tests/monkey/screen_reading.h"
#include "tests/monkey/spot.h"

namespace {

constexpr uint64_t defaultSeed = 1964;
// For the long test as a whole, not for one run.
constexpr int64_t defaultKeys = 200000;

// An unset or empty variable gives the fallback. The text is read as decimal up to the first
// character that does not fit, so "12x" gives 12 and "abc" gives 0 rather than an error.
uint64_t fromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// The other seeded tests add 1, 2 or 3 to this, so each has its own runs while GALLO_MONKEY_SEED
// still moves them all.
uint64_t monkeySeed() { return fromEnvironment("GALLO_MONKEY_SEED", defaultSeed); }

// Each run's own seed, spread from the monkey's seed and the run's number.
uint64_t runSeed(uint64_t seed, uint64_t run) {
  // Unsigned arithmetic wraps here and may do so. Adding 1 keeps run 0 from starting at the bare
  // seed. Multiplying by an odd number and xoring with a right shift can both be undone, so two
  // runs under one seed never get the same value.
  uint64_t z = seed + (run + 1) * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Both ends can be drawn. Each call moves the generator on, so adding or reordering calls changes
// the later plans of the same seed. The distribution's algorithm is left to the standard library,
// so a seed may give other plans with another one; a saved key file does not depend on that.
int64_t keysBetween(std::mt19937_64& random, int64_t low, int64_t high) {
  return std::uniform_int_distribution<int64_t>(low, high)(random);
}

// The run's seed in the name keeps the failing runs of one test from overwriting each other.
std::string saveKeys(const RunPlan& plan, const RunReport& report) {
  std::string path = ::testing::TempDir() + "gallo-monkey-" + std::to_string(plan.seed) + ".keys";
  std::ofstream out(path);
  writeKeyLog(out, KeyLog{plan, report.keyLog});
  return path;
}

// A run without an end fails even when no problem was noted, as happens if the program returns
// instead of throwing ProgramEnded. The failure is not fatal, so the test goes on with its next
// run.
void expectNoProblems(const RunPlan& plan, const RunReport& report) {
  if (report.problems.empty() && report.end) return;
  std::string problems;
  for (const std::string& problem : report.problems) problems += "\n  " + problem;
  // The keys are saved while this message is built, so a good run leaves no file.
  ADD_FAILURE() << "monkey seed " << monkeySeed() << " (GALLO_MONKEY_SEED), run seed " << plan.seed
                << ", " << report.keys << " keys:" << problems
                << "\n  keys saved; replay with GALLO_MONKEY_REPLAY=" << saveKeys(plan, report);
}

// One branch of the program's road: the monkey waited at `from`, and next at `to`.
struct Road {
  Spot from;
  Spot to;
};

// Both ways out of every question of the form tree, and the roads of the rest of the program.
constexpr Road roads[] = {
    {Spot::titleScreen, Spot::track},
    {Spot::track, Spot::date},
    {Spot::date, Spot::raceNumber},
    {Spot::raceNumber, Spot::raceLength},
    {Spot::raceLength, Spot::horseName},
    {Spot::horseName, Spot::form1},
    {Spot::form1, Spot::form2},
    {Spot::form1, Spot::form4},
    {Spot::form2, Spot::pastRaceLength},
    {Spot::form2, Spot::form3},
    {Spot::form3, Spot::form4},
    {Spot::form3, Spot::pastRaceLength},
    {Spot::form4, Spot::form5},
    {Spot::form5, Spot::form6},
    {Spot::form5, Spot::form8},
    {Spot::form6, Spot::pastRaceLength},
    {Spot::form6, Spot::form7},
    {Spot::form7, Spot::pastRaceLength},
    {Spot::form7, Spot::form8},
    {Spot::form8, Spot::form9},
    {Spot::form8, Spot::form11},
    {Spot::form9, Spot::form10},
    {Spot::form9, Spot::form21},
    {Spot::form10, Spot::bigWinScreen},
    {Spot::form10, Spot::form21},
    {Spot::form11, Spot::form21},
    {Spot::form11, Spot::form12},
    {Spot::form12, Spot::form20},
    {Spot::form12, Spot::form13},
    {Spot::form13, Spot::form20},
    {Spot::form13, Spot::form14},
    {Spot::form14, Spot::form20},
    {Spot::form14, Spot::form15},
    {Spot::form15, Spot::form16},
    {Spot::form15, Spot::form17},
    {Spot::form16, Spot::form20},
    {Spot::form16, Spot::form17},
    {Spot::form17, Spot::form18},
    {Spot::form17, Spot::form19},
    {Spot::form17, Spot::noFormDismissal},
    {Spot::form18, Spot::form20},
    {Spot::form18, Spot::form19},
    {Spot::form18, Spot::noFormDismissal},
    {Spot::form19, Spot::dirtRecheck},
    {Spot::form19, Spot::pastRaceLength},
    {Spot::dirtRecheck, Spot::form8},
    {Spot::form20, Spot::classDropDismissal},
    {Spot::form20, Spot::form21},
    {Spot::form21, Spot::pastRaceLength},
    {Spot::form21, Spot::form22},
    {Spot::form21, Spot::form23},
    {Spot::form22, Spot::decliningDismissal},
    {Spot::form22, Spot::form21},
    {Spot::form22, Spot::form23},
    {Spot::form23, Spot::improvingScreen},
    {Spot::form23, Spot::pastRaceLength},
    {Spot::bigWinScreen, Spot::pastRaceLength},
    {Spot::improvingScreen, Spot::pastRaceLength},
    {Spot::noFormDismissal, Spot::anotherHorse},
    {Spot::classDropDismissal, Spot::anotherHorse},
    {Spot::decliningDismissal, Spot::anotherHorse},
    {Spot::pastRaceLength, Spot::pastRaceLength},  // a code off the menu is asked again
    {Spot::pastRaceLength, Spot::shortRaceRefused},
    {Spot::pastRaceLength, Spot::longRaceRefused},
    {Spot::pastRaceLength, Spot::fourFurlongTime},
    {Spot::shortRaceRefused, Spot::pastRaceLength},
    {Spot::longRaceRefused, Spot::pastRaceLength},
    {Spot::fourFurlongTime, Spot::secondCallTime},
    {Spot::secondCallTime, Spot::fourFurlongLengths},
    {Spot::fourFurlongLengths, Spot::secondCallLengths},
    {Spot::secondCallLengths, Spot::abilityPointsShown},
    {Spot::abilityPointsShown, Spot::anotherPastRace},
    {Spot::abilityPointsShown, Spot::noMoreRaces},
    {Spot::anotherPastRace, Spot::pastRaceLength},
    {Spot::anotherPastRace, Spot::withinTwoLengths},
    {Spot::anotherPastRace, Spot::horseRecordedWithoutEarlySpeed},
    {Spot::withinTwoLengths, Spot::withinFiveLengths},
    {Spot::withinTwoLengths, Spot::horseRecorded},
    {Spot::withinFiveLengths, Spot::horseRecorded},
    {Spot::horseRecorded, Spot::anotherHorse},
    {Spot::horseRecordedWithoutEarlySpeed, Spot::anotherHorse},
    {Spot::anotherHorse, Spot::horseName},
    {Spot::anotherHorse, Spot::resultsShown},
    {Spot::cardFull, Spot::resultsShown},
    {Spot::resultsShown, Spot::hardCopy},
    {Spot::hardCopy, Spot::anotherRaceOnCard},
    {Spot::anotherRaceOnCard, Spot::raceNumber},
};

// These have to match, letter for letter, the names that monkey_run.cpp gives to countEvent. The
// two break events are left out because the long test's runs are all planned to end normally.
constexpr std::string_view events[] = {
    "answer asked again",
    "answer asked again: Overflow",
    "answer asked again: Type mismatch",
    "dismissed after the dirt re-check",
    "key typed during a pause",
};

struct Totals {
  int runs = 0;
  int64_t keys = 0;
  int horses = 0;
  int races = 0;
  int hardCopies = 0;
};

void add(Totals& totals, const RunReport& report) {
  ++totals.runs;
  totals.keys += report.keys;
  totals.horses += report.horses;
  totals.races += report.races;
  totals.hardCopies += report.hardCopies;
}

// Moves only to a strictly smaller count, so a tie keeps the earlier road: counts of 5, 2 and 2
// give the second. A road never taken has count 0, so a gap shows up in the figures.
const Road& rarestRoad(const Coverage& coverage) {
  const Road* rarest = std::begin(roads);
  for (const Road& road : roads) {
    if (stepsBetween(coverage, road.from, road.to) <
        stepsBetween(coverage, rarest->from, rarest->to)) {
      rarest = &road;
    }
  }
  return *rarest;
}

// Called before the long test's expectations, so the figures are there when those fail. The spot
// names are put into std::string because %s needs a terminating null; the temporaries live until
// printf has returned.
void printFigures(const Totals& totals, const Coverage& coverage, double seconds) {
  const Road& rarest = rarestRoad(coverage);
  std::printf(
      "monkey seed %llu: %d runs, %lld keys, %d races, %d horses, %d hard copies in %.2f s "
      "(%.0f keys/s)\n"
      "  most horses in a race %d, most past races for a horse %d, longest name %zu, "
      "longest track or date %zu\n"
      "  rarest road: %s to %s, %lld times\n",
      static_cast<unsigned long long>(monkeySeed()), totals.runs,
      static_cast<long long>(totals.keys), totals.races, totals.horses, totals.hardCopies, seconds,
      static_cast<double>(totals.keys) / seconds, coverage.mostHorsesInARace,
      coverage.mostPassesForAHorse, coverage.longestName, coverage.longestTrack,
      std::string(spotName(rarest.from)).c_str(), std::string(spotName(rarest.to)).c_str(),
      static_cast<long long>(stepsBetween(coverage, rarest.from, rarest.to)));
  std::fflush(stdout);
}

// The monkey's check of the 255-character limit rests on reading names back off the screen.
TEST(MonkeyScreenReading, NameLengthIsReadBackWhereverThePiecesWrapped) {
  // The lengths sit around the wrapping points. On an 80-column screen the name follows 14 blanks
  // and a 19-character text, which leaves 47 cells: 47 x's stay on the row and 48 start a new one.
  // There, 64 leaves just the 16 cells that the closing text needs, and 70 does not. 300 is tried
  // because a name over the limit has to be measured too, or the monkey could not report it.
  for (std::size_t length : {0, 1, 30, 47, 48, 63, 64, 70, 79, 80, 81, 200, 240, 255, 300}) {
    ConsoleOnFakes fakes;
    Console& console = fakes.console;
    setViewport(console, 5, 19);
    clearViewport(console);
    tabTo(console, 15);
    printText(console, "Ability Points for ");
    // Printed as a piece of its own, because shownNameLength works out the wrapping piece by
    // piece. The x's also leave no blank at the end, where the reading could not tell it from an
    // empty cell.
    printText(console, std::string(length, 'x'));
    printText(console, " for that race =");
    EXPECT_EQ(shownNameLength(console), length) << "a name of " << length << " characters";
  }
}

TEST(Monkey, RandomKeysReachEveryPartOfTheProgramAndBreakNoPromise) {
  const uint64_t seed = monkeySeed();
  const auto keys = static_cast<int64_t>(fromEnvironment("GALLO_MONKEY_KEYS", defaultKeys));
  std::mt19937_64 schedule(seed);
  // Shared by all the runs, since a single run cannot be expected to take every road.
  Coverage coverage;
  Totals totals;
  auto start = std::chrono::steady_clock::now();
  // Makes whole runs only: with 200000 keys wanted and 199000 reached, one more run is started and
  // played to its end.
  while (totals.keys < keys) {
    // The fields left out keep their defaults, so these runs end normally. The count of finished
    // runs serves as the number of the next one.
    RunPlan plan{runSeed(seed, static_cast<uint64_t>(totals.runs)),
                 keysBetween(schedule, 1500, 8000)};
    RunReport report = runMonkey(plan, coverage);
    expectNoProblems(plan, report);
    add(totals, report);
  }
  std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  printFigures(totals, coverage, elapsed.count());

  // Needs enough keys: a small GALLO_MONKEY_KEYS can leave roads untaken, and 0 makes no run at
  // all. EXPECT rather than ASSERT lists all the gaps at once.
  for (const Road& road : roads) {
    EXPECT_GT(stepsBetween(coverage, road.from, road.to), 0)
        << "never from " << spotName(road.from) << " to " << spotName(road.to);
  }
  for (std::string_view event : events) {
    EXPECT_GT(eventCount(coverage, event), 0) << "never: " << event;
  }
  // Exact values, so these fail when a limit is passed and also when no run gets as far as the
  // limit, which would leave it untested.
  EXPECT_EQ(coverage.mostHorsesInARace, 15);
  EXPECT_EQ(coverage.mostPassesForAHorse, 15);
  EXPECT_EQ(coverage.longestName, 255u);
  EXPECT_GT(totals.hardCopies, 0);
}

TEST(Monkey, BreakingIntoAnAnswerEndsTheProgramWithTheBreakReport) {
  const uint64_t seed = monkeySeed() + 1;
  std::mt19937_64 schedule(seed);
  Coverage coverage;
  // Runs 0 and 2 use Ctrl+C, runs 1 and 3 Ctrl+Break. The driver sends at most one break a run, so
  // the exact counts below show that each run sent its own.
  for (int run = 0; run < 4; ++run) {
    RunPlan plan{runSeed(seed, static_cast<uint64_t>(run)), keysBetween(schedule, 0, 3000),
                 run % 2 == 0 ? Ending::ctrlC : Ending::ctrlBreak};
    expectNoProblems(plan, runMonkey(plan, coverage));
  }
  EXPECT_EQ(eventCount(coverage, "Ctrl+C in an answer"), 2);
  EXPECT_EQ(eventCount(coverage, "Ctrl+Break in an answer"), 2);
}

TEST(Monkey, EveryPrinterFailureEndsTheProgramWithItsMessage) {
  const uint64_t seed = monkeySeed() + 2;
  std::mt19937_64 schedule(seed);
  Coverage coverage;
  uint64_t run = 0;
  for (PrinterCondition condition :
       {PrinterCondition::unavailable, PrinterCondition::timeout, PrinterCondition::outOfPaper,
        PrinterCondition::fault, PrinterCondition::ioError}) {
    for (FailurePoint point :
         {FailurePoint::atBegin, FailurePoint::atWrite, FailurePoint::atFinish}) {
      // A braced list is evaluated from left to right, so the key count is drawn before the
      // failing write and the plans stay repeatable. The write number is drawn for all three
      // points, though only atWrite uses it.
      RunPlan plan{runSeed(seed, run++),
                   keysBetween(schedule, 0, 2500),
                   Ending::printerFailure,
                   condition,
                   point,
                   static_cast<int>(keysBetween(schedule, 1, 40))};
      expectNoProblems(plan, runMonkey(plan, coverage));
    }
  }
}

TEST(Monkey, ARecordedRunPlaysAgainToTheSameEnd) {
  const uint64_t seed = monkeySeed() + 3;
  // One plan for each kind of ending: normal, a break and a printer failure.
  const RunPlan plans[] = {
      {runSeed(seed, 0), 3000},
      {runSeed(seed, 1), 1000, Ending::ctrlC},
      {runSeed(seed, 2), 1500, Ending::printerFailure, PrinterCondition::outOfPaper,
       FailurePoint::atWrite, 30},
  };
  for (const RunPlan& plan : plans) {
    Coverage coverage;
    RunReport recorded = runMonkey(plan, coverage);
    // Fatal, because `end` is dereferenced further down.
    ASSERT_TRUE(recorded.end);
    std::stringstream file;
    writeKeyLog(file, KeyLog{plan, recorded.keyLog});
    std::optional<KeyLog> log = readKeyLog(file);
    ASSERT_TRUE(log);
    // Uses the plan read back from the text, not the one above, so an ending or failure setting
    // lost on the way would show as a different end.
    RunReport replayed = replayRun(log->plan, log->keys);
    ASSERT_TRUE(replayed.end);
    EXPECT_EQ(replayed.end->status, recorded.end->status);
    EXPECT_EQ(replayed.end->report, recorded.end->report);
    EXPECT_EQ(replayed.finalScreen, recorded.finalScreen);
    EXPECT_EQ(replayed.printed, recorded.printed);
    EXPECT_TRUE(replayed.problems.empty());
  }
}

TEST(Monkey, ReplaysARecordedRun) {
  const char* path = std::getenv("GALLO_MONKEY_REPLAY");
  // Played only on request; without a file the test counts as skipped, not as passed.
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "GALLO_MONKEY_REPLAY names no key file";
  std::ifstream in(path);
  std::optional<KeyLog> log = readKeyLog(in);
  ASSERT_TRUE(log) << path << " is not a monkey key file";
  RunReport report = replayRun(log->plan, log->keys);
  for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
  // A replay whose keys run out has no end. That is already among the problems above, so there is
  // nothing more to print.
  if (report.end) {
    std::printf("replayed %zu keys: status %d, report \"%s\"\n", log->keys.size(),
                report.end->status, report.end->report.c_str());
  }
}

}  // namespace
