/*
 * Plays the whole program on fakes, either with a seeded random typist or with a recorded list of
 * keys, and collects every broken promise as text in the run's report. The terminal's two
 * callbacks drive it: `onPresent` checks the screen being shown, and `onIdle`, set for random runs
 * only, reads what the program waits for and presses at most one key. An answer is decided whole,
 * queued in the driver, and drained over the following waits. The harness holds what both kinds of
 * run share. The end state and the hard copies are judged after the program has stopped.
 */
#include "tests/monkey/monkey_run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <string_view>

#include "card/race_card.h"
#include "console/console.h"
#include "testing/memory_spooler.h"
#include "testing/program/program_on_fakes.h"
#include "tests/monkey/key_log.h"
#include "tests/monkey/monkey_answers.h"
#include "tests/monkey/screen_reading.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int64_t keysToTheEnd = 6000;  // the most a run may take to end once it heads there
constexpr int pausesWithoutKey = 1000;  // more pauses in a row than any screen has
constexpr std::size_t maxProblems = 20;
constexpr std::size_t longestAnswer = 255;
constexpr int interviewTop = 5;
constexpr int interviewBottom = 19;
// Indices into `Screen::cells`, which count from 0, whereas the viewport rows above count from 1.
// These are therefore screen rows 1 to 3 and 21 to 23, all outside the viewport's 5 to 19.
constexpr std::array<int, 6> frameRows = {0, 1, 2, 20, 21, 22};
constexpr std::string_view margin = "              ";  // tabTo 15 on the printer

// Thrown from the keyboard when the program keeps pausing with nobody at the keys.
struct MonkeyStuck {};

using Frames = std::array<std::array<Cell, screenColumns>, frameRows.size()>;

// The program with its fakes for one run, and what the run found.
struct Harness : ProgramOnFakes {
  explicit Harness(const RunPlan& plan) : plan(plan) {}

  // Held by reference, so the caller's plan must outlive the harness.
  const RunPlan& plan;
  RunReport report;
  std::optional<Frames> frames;  // the interview's frames, once drawn

  // Keys still queued in the terminal are taken off, because a replay fills the log before the
  // program starts. With 500 keys logged and 120 still queued, a problem is placed after key 380.
  std::size_t keysPressed() const { return report.keyLog.size() - terminal.keys.size(); }
};

// The run being made, for the report a sanitizer gives when it stops the process.
const Harness* runningNow = nullptr;

// Keeps the first `maxProblems` findings and drops later ones, so a promise broken at every screen
// cannot flood the report.
void problem(Harness& harness, const std::string& text) {
  RunReport& report = harness.report;
  if (report.problems.size() >= maxProblems) return;
  report.problems.push_back("after key " + std::to_string(harness.keysPressed()) + ": " + text);
}

// The interview is recognised by its viewport alone; both bounds must match exactly.
bool inInterview(const Console& console) {
  return console.viewportTop() == interviewTop && console.viewportBottom() == interviewBottom;
}

Frames framesOf(const Screen& screen) {
  Frames frames;
  for (std::size_t i = 0; i < frameRows.size(); ++i) frames[i] = screen.cells[frameRows[i]];
  return frames;
}

// What must hold whenever the screen is shown.
void checkPresented(Harness& harness, const Screen& screen, CursorView cursor) {
  const Console& console = harness.console;
  if (cursor.row < 1 || cursor.row > screenRows || cursor.column < 1 ||
      cursor.column > screenColumns) {
    problem(harness, "cursor shown at row " + std::to_string(cursor.row) + ", column " +
                         std::to_string(cursor.column));
  }
  if (console.viewportTop() < 1 || console.viewportTop() > console.viewportBottom() ||
      console.viewportBottom() > screenRows) {
    problem(harness, "viewport rows " + std::to_string(console.viewportTop()) + " to " +
                         std::to_string(console.viewportBottom()));
  }
  // The console's own column may be one past the last, unlike the column of the cursor shown
  // above, which must lie on the screen.
  if (console.row() < 1 || console.row() > screenRows || console.column() < 1 ||
      console.column() > screenColumns + 1) {
    problem(harness, "console cursor at row " + std::to_string(console.row()) + ", column " +
                         std::to_string(console.column()));
  }
  // The frames are recorded once and never reset, so the interviews of later horses and races are
  // held to the picture taken in the first one.
  if (harness.frames && inInterview(console) && framesOf(screen) != *harness.frames) {
    problem(harness, "the frames around the viewport changed");
  }
}

// Every key the monkey types goes through here. The log's size is also the count that decides when
// the run heads for its end, so a key pressed past it would shift both the limits and the replay.
void press(Harness& harness, Key key) {
  harness.terminal.press(key);
  harness.report.keyLog.push_back(key);
}

// The monkey at the keyboard: it reads each wait off the screen, counts what it reached, and
// types its answer one key per wait.
struct Driver {
  Driver(Harness& harness, Coverage& coverage) : harness(harness), coverage(coverage) {}

  Harness& harness;
  Coverage& coverage;
  Monkey monkey;
  // What is left of the answer being typed. While it is not empty the screen is not read again.
  std::deque<Key> pending;
  Spot last = Spot::unknown;
  // Keys pressed during pauses since the last prompt was read. They show up after that prompt's "?
  // " and must not be taken for part of the question.
  std::size_t typedAhead = 0;
  bool breakSent = false;
  int pausesInARow = 0;
  int horsesInRace = 0;
  int passesForHorse = 0;
  bool dirtRechecked = false;

  bool headingForTheEnd() const {
    return static_cast<int64_t>(harness.report.keyLog.size()) >= harness.plan.keys;
  }
};

// Runs after the counts are updated. An offer is already wrong when the count equals the maximum,
// since accepting it would go over; the count itself is wrong only above the maximum.
void checkLimits(Driver& driver, Spot spot) {
  if (spot == Spot::anotherHorse && driver.horsesInRace >= maxHorses) {
    problem(driver.harness, "another horse offered with the card full");
  }
  if (spot == Spot::anotherPastRace && driver.passesForHorse >= maxRatedRaces) {
    problem(driver.harness, "another past race offered with every slot used");
  }
  if (driver.horsesInRace > maxHorses) problem(driver.harness, "a 16th horse entered");
  if (driver.passesForHorse > maxRatedRaces) problem(driver.harness, "a 16th past race rated");
}

void countPass(Driver& driver) {
  ++driver.passesForHorse;
  driver.coverage.mostPassesForAHorse =
      std::max(driver.coverage.mostPassesForAHorse, driver.passesForHorse);
}

// Keeps the counts that follow one spot; a pause shown twice in a row counts once.
void reach(Driver& driver, Spot spot) {
  // A question is counted even when it equals the last spot: a rejected answer does not come
  // through here, so a repeated question was really asked anew.
  if (spot == driver.last && !isQuestion(spot)) return;
  // Needs the old `last`, so it must come before the assignment below.
  countStep(driver.coverage, driver.last, spot);
  driver.last = spot;
  switch (spot) {
    case Spot::raceNumber:
      ++driver.harness.report.races;
      driver.horsesInRace = 0;
      planRace(driver.monkey);
      break;
    case Spot::horseName:
      ++driver.harness.report.horses;
      // The increment happens inside the call, so the maximum already includes this horse. The
      // per-horse state below starts afresh with each name.
      driver.coverage.mostHorsesInARace =
          std::max(driver.coverage.mostHorsesInARace, ++driver.horsesInRace);
      driver.passesForHorse = 0;
      driver.dirtRechecked = false;
      planHorse(driver.monkey);
      break;
    case Spot::dirtRecheck:
      if (driver.dirtRechecked) problem(driver.harness, "a second dirt re-check for one horse");
      driver.dirtRechecked = true;
      break;
    case Spot::noFormDismissal:
      if (driver.dirtRechecked) countEvent(driver.coverage, "dismissed after the dirt re-check");
      break;
    // A past race refused for its length uses up a pass just as a rated one does.
    case Spot::abilityPointsShown:
    case Spot::shortRaceRefused:
    case Spot::longRaceRefused:
      countPass(driver);
      break;
    default:
      break;
  }
  checkLimits(driver, spot);
}

// Overflow and type mismatch are counted twice, once in the general event and once under their own
// name.
void countRedo(Driver& driver, Rejection message) {
  countEvent(driver.coverage, "answer asked again");
  if (message == Rejection::overflow) countEvent(driver.coverage, "answer asked again: Overflow");
  if (message == Rejection::typeMismatch) {
    countEvent(driver.coverage, "answer asked again: Type mismatch");
  }
}

// Makes an answer of zero to five random keys with the break key last, so the break can land at
// the start of an answer or in the middle. Three letters give four keys, pressed over four waits.
std::vector<Key> breakInto(Driver& driver) {
  driver.breakSent = true;
  bool ctrlC = driver.harness.plan.ending == Ending::ctrlC;
  countEvent(driver.coverage, ctrlC ? "Ctrl+C in an answer" : "Ctrl+Break in an answer");
  std::vector<Key> keys;
  int letters = std::uniform_int_distribution<int>(0, 5)(driver.monkey.random);
  keys.reserve(letters + 1);
  for (int i = 0; i < letters; ++i) keys.push_back(typedAheadKey(driver.monkey));
  keys.push_back(ctrlC ? charKey(keycode::ctrlC) : ctrlBreakKey);
  return keys;
}

// The order of the tests matters. The question about another race comes first, whether or not the
// random keys are spent, and the break is sent once. Should the program carry on after the break,
// it gets plain ending answers, and `checkEnd` compares how it ended with the plan.
std::vector<Key> answerFor(Driver& driver, Spot spot) {
  Ending ending = driver.harness.plan.ending;
  // A run meant to end another way goes on to the next race until it does.
  if (ending != Ending::normal && spot == Spot::anotherRaceOnCard) return endingAnswer(spot, true);
  if (!driver.headingForTheEnd()) return typedAnswer(driver.monkey, spot);
  if ((ending == Ending::ctrlC || ending == Ending::ctrlBreak) && !driver.breakSent) {
    return breakInto(driver);
  }
  return endingAnswer(spot, ending == Ending::printerFailure);
}

void atPrompt(Driver& driver) {
  Harness& harness = driver.harness;
  // Taken at the first prompt inside the interview's viewport, from which point `checkPresented`
  // starts to compare.
  if (!harness.frames && inInterview(harness.console)) {
    harness.frames = framesOf(harness.console.screen());
  }
  PromptReading reading = readPrompt(harness.console, driver.last, driver.typedAhead);
  // Reset only after `readPrompt` has used it: the keys typed ahead belong to this prompt and not
  // to the next.
  driver.typedAhead = 0;
  // A question asked again skips `reach`, or a mistyped horse name would count as a second horse.
  // Its spot is that of the previous question, so the new answer still fits.
  if (reading.redo) {
    countRedo(driver, reading.message);
  } else {
    if (reading.spot == Spot::unknown) {
      problem(harness, "a question the monkey does not know: \"" +
                           textUpToCursor(harness.console).substr(0, 400) + "\"");
    }
    reach(driver, reading.spot);
  }
  std::vector<Key> keys = answerFor(driver, reading.spot);
  driver.pending.assign(keys.begin(), keys.end());
}

// Queues a single key, which `onIdle` presses before it returns. An unrecognised screen is
// reported but still gets its key, so the run goes on.
void atKeyWait(Driver& driver) {
  Spot spot = readWait(driver.harness.console, false);
  if (spot == Spot::unknown) problem(driver.harness, "a screen waits for a key without a text");
  reach(driver, spot);
  driver.pending.push_back(driver.headingForTheEnd() ? charKey(' ') : anyKey(driver.monkey));
}

void checkNameShown(Driver& driver) {
  std::optional<std::size_t> length = shownNameLength(driver.harness.console);
  if (!length) return;
  if (*length > longestAnswer) {
    problem(driver.harness, "a name of " + std::to_string(*length) + " characters");
  }
  driver.coverage.longestName = std::max(driver.coverage.longestName, *length);
}

// Unlike a key wait, a pause without a known text is no problem and leaves `last` as it was.
// Usually no key is pressed and the pause simply runs out. On the results, one time in four, a key
// is typed ahead for the next prompt to find; it bypasses `pending` because it answers nothing.
void atPause(Driver& driver) {
  Spot spot = readWait(driver.harness.console, true);
  if (spot != Spot::unknown) reach(driver, spot);
  if (spot == Spot::abilityPointsShown) checkNameShown(driver);
  if (spot == Spot::resultsShown && !driver.headingForTheEnd() &&
      std::bernoulli_distribution(0.25)(driver.monkey.random)) {
    press(driver.harness, typedAheadKey(driver.monkey));
    ++driver.typedAhead;
    countEvent(driver.coverage, "key typed during a pause");
    return;
  }
  if (++driver.pausesInARow > pausesWithoutKey) throw MonkeyStuck{};
}

// A negative timeout means a wait without limit, anything else a pause. In an unlimited wait a
// visible cursor marks a question and a hidden one a screen that takes any key.
void onIdle(Driver& driver, int64_t timeoutMs) {
  Harness& harness = driver.harness;
  if (driver.pending.empty()) {
    // Looked at only between answers, so an answer once begun is typed to its end. With a plan of
    // 2000 keys the run heads for its end from 2000 and gets no new answer from 8000 on.
    if (static_cast<int64_t>(harness.report.keyLog.size()) >= harness.plan.keys + keysToTheEnd) {
      return;  // the program has not ended: it runs out of keys
    }
    if (timeoutMs >= 0) {
      atPause(driver);
      return;
    }
    driver.pausesInARow = 0;
    if (harness.console.cursorVisible()) {
      atPrompt(driver);
    } else {
      atKeyWait(driver);
    }
  }
  // Still empty after a pause was handled above is not possible, but the queue must hold a key
  // before `front` is called.
  if (driver.pending.empty()) return;
  press(harness, driver.pending.front());
  driver.pending.pop_front();
}

void arrangeSpooler(Harness& harness) {
  const RunPlan& plan = harness.plan;
  if (plan.ending != Ending::printerFailure) return;
  switch (plan.point) {
    case FailurePoint::atBegin:
      harness.spooler.failAtBegin(plan.condition);
      break;
    case FailurePoint::atWrite:
      harness.spooler.failAtWrite(plan.failingWrite, plan.condition);
      break;
    case FailurePoint::atFinish:
      harness.spooler.failAtFinish(plan.condition);
      break;
  }
}

// Turns the ways a run can break off into problems. `report.end` then stays empty, which tells
// `checkEnd` that there is no ending to judge.
void run(Harness& harness) {
  runningNow = &harness;
  try {
    harness.report.end = harness.run();
  } catch (const ScriptExhausted&) {
    problem(harness, "the program did not reach its end: it waits for a key");
  } catch (const MonkeyStuck&) {
    problem(harness, "the program did not reach its end: it keeps pausing");
  } catch (const std::exception& failure) {
    problem(harness, std::string("the program threw: ") + failure.what());
  }
  // The harness belongs to the caller and goes away after the run, so the pointer must not outlast
  // it.
  runningNow = nullptr;
}

bool screenIsBlank(const Screen& screen) {
  for (const auto& row : screen.cells) {
    for (const Cell& cell : row) {
      if (cell.character != ' ') return false;
    }
  }
  return true;
}

void checkEnd(Harness& harness) {
  const std::optional<ProgramEnded>& end = harness.report.end;
  // Without an end, `run` has already reported why.
  if (!end) return;
  const RunPlan& plan = harness.plan;
  std::string expected = "status 0";
  bool ok = true;
  if (plan.ending == Ending::normal) {
    ok = end->status == 0 && end->report.empty() && screenIsBlank(harness.console.screen());
    expected = "status 0 and a blank screen";
  } else if (plan.ending == Ending::printerFailure) {
    std::string_view message = printerMessage(plan.condition);
    // Only the start of the report is compared; what follows " in module " is left open.
    ok = end->status == 1 && end->report.starts_with(std::string(message) + " in module ");
    expected = "status 1 and \"" + std::string(message) + "\"";
  } else {
    ok = end->status == 1 && end->report == "*Break*";
    expected = "status 1 and \"*Break*\"";
  }
  if (!ok) {
    problem(harness, "the program ended with status " + std::to_string(end->status) +
                         " and report \"" + end->report + "\", not " + expected);
  }
}

// The length of a text the hard copy prints after `label`, up to the line of `next`; line ends
// the printer added within it are not counted.
std::optional<std::size_t> printedLength(std::string_view job, std::string_view label,
                                         std::string_view next) {
  std::string start = std::string(margin) + std::string(label);
  std::size_t from = job.find(start);
  if (from == std::string_view::npos) return std::nullopt;
  // Nothing is returned when the label or the following line is absent. A 100-character track that
  // the printer broke once spans 102 bytes here, and 102 - 2 * 1 gives 100 back.
  from += start.size();
  std::size_t to = job.find("\r\n" + std::string(margin) + std::string(next), from);
  if (to == std::string_view::npos) return std::nullopt;
  std::string_view text = job.substr(from, to - from);
  std::size_t lineEnds = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2)) {
    ++lineEnds;
  }
  return text.size() - 2 * lineEnds;
}

void checkHardCopies(Harness& harness, Coverage& coverage) {
  const MemorySpooler& spooler = harness.spooler;
  harness.report.hardCopies = static_cast<int>(spooler.jobs.size());
  harness.report.printed = allPrinted(spooler);
  // Holds for printer failures too: even then no job may be left open. Only the comparison of
  // finished with begun jobs below is waived for them.
  if (spooler.misused || spooler.inJob) problem(harness, "the spooler was used out of order");
  if (harness.plan.ending != Ending::printerFailure &&
      spooler.finishedJobs != static_cast<int>(spooler.jobs.size())) {
    problem(harness, "a hard copy was begun and not finished");
  }
  for (const std::string& job : spooler.jobs) {
    // Each text is measured up to the label of the line printed after it, hence the pairs.
    for (auto [label, next] :
         {std::pair{"Track:     ", "Date:      "}, std::pair{"Date:      ", "Race No.:  "}}) {
      std::optional<std::size_t> length = printedLength(job, label, next);
      if (!length) continue;
      if (*length > longestAnswer) {
        problem(harness, "a hard copy prints a " + std::string(label) + " of " +
                             std::to_string(*length) + " characters");
      }
      coverage.longestTrack = std::max(coverage.longestTrack, *length);
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
// Saves the plan and the keys so far, so that a run that killed the process can be pressed again.
// A death outside a run leaves no file.
void reportDeath() {
  if (runningNow == nullptr) return;
  const char* directory = std::getenv("TMPDIR");
  std::string path = std::string(directory ? directory : "/tmp") + "/gallo-monkey-crash.keys";
  std::ofstream out(path);
  writeKeyLog(out, KeyLog{runningNow->plan, runningNow->report.keyLog});
  // The seed is cast because the type behind `uint64_t` differs between platforms, while `%llu`
  // takes exactly `unsigned long long`.
  std::fprintf(stderr, "monkey: the run with seed %llu died after %zu keys; its keys are in %s\n",
               static_cast<unsigned long long>(runningNow->plan.seed),
               runningNow->report.keyLog.size(), path.c_str());
}

void watchForDeath() {
  static bool watching = false;
  if (!watching) __sanitizer_set_death_callback(reportDeath);
  watching = true;
}
#else
void watchForDeath() {}
#endif

}  // namespace

// The spooler's failure, the seed and both callbacks must be in place before `run`. The callbacks
// hold references to these locals, which is sound because the program runs only inside this call.
RunReport runMonkey(const RunPlan& plan, Coverage& coverage) {
  watchForDeath();
  Harness harness(plan);
  arrangeSpooler(harness);
  Driver driver{harness, coverage};
  driver.monkey.random.seed(plan.seed);
  harness.terminal.onPresent = [&harness](const Screen& screen, CursorView cursor) {
    checkPresented(harness, screen, cursor);
  };
  harness.terminal.onIdle = [&driver](int64_t timeoutMs) { onIdle(driver, timeoutMs); };
  run(harness);
  checkEnd(harness);
  checkHardCopies(harness, coverage);
  harness.report.keys = static_cast<int64_t>(harness.report.keyLog.size());
  harness.report.finalScreen = harness.console.screen();
  // A member is not moved out by a plain return, so the move is spelled out to spare copying the
  // log and the screen.
  return std::move(harness.report);
}

// No driver reads the screen here: all keys are queued beforehand and none is added later. The log
// is filled at once, and `keysPressed` works out the position from what is still queued.
RunReport replayRun(const RunPlan& plan, const std::vector<Key>& keys) {
  Harness harness(plan);
  arrangeSpooler(harness);
  for (Key key : keys) harness.terminal.pressLater(key);
  harness.report.keyLog = keys;
  harness.terminal.onPresent = [&harness](const Screen& screen, CursorView cursor) {
    // With no prompt being read, the frames are taken from the first screen shown with the
    // interview's viewport.
    if (!harness.frames && inInterview(harness.console)) harness.frames = framesOf(screen);
    checkPresented(harness, screen, cursor);
  };
  run(harness);
  checkEnd(harness);
  // The hard copy checks need somewhere to count; a replay throws the counts away.
  Coverage unused;
  checkHardCopies(harness, unused);
  harness.report.keys = static_cast<int64_t>(keys.size());
  harness.report.finalScreen = harness.console.screen();
  return std::move(harness.report);
}
