#include "ability/ability_rating.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "testing/recording_listener.h"
#include "testing/scripted_terminal.h"

namespace {
// Keeps every screen the program showed when it began a pause with a time limit.
class PauseWatch final : public Terminal {
 public:
  explicit PauseWatch(ScriptedTerminal& keys) : keys(keys) {}
  void present(const Screen& screen, CursorView cursor) override { keys.present(screen, cursor); }
  bool waitForKey(int64_t timeoutMs) override {
    if (timeoutMs >= 0) atPauses.push_back(keys.presented);
    return keys.waitForKey(timeoutMs);
  }
  std::optional<Key> readKey() override { return keys.readKey(); }
  void bell() override { keys.bell(); }

  ScriptedTerminal& keys;
  std::vector<Screen> atPauses;
};

struct Session {
  VirtualClock clock;
  ScriptedTerminal terminal{clock};
  PauseWatch watch{terminal};
  RecordingListener listener;
  Console console{watch, clock, listener};
  RaceCard card;

  Session() {
    setViewport(console, 5, 19);
    startRace(card);
    startHorse(card);
    currentEntry(card).name = "Dobbin";
  }

  // A six-furlong race with the leader 46 seconds at the half and the horse on the lead: the
  // final time alone sets the points (73 earns 5, 72.1 9, 71.3 12, 70.3 17, 69.3 22).
  void typeRace(const char* finalTime) {
    // Menu code, time at the half, final time, then the two lengths behind, as askRatedRace reads
    // them. 72.1 is 72.2 seconds, 26.2 after the half, and (28.0 - 26.2) / 0.2 gives 9.
    for (const char* answer : {"4", "46", finalTime, "0", "0"}) terminal.answer(answer);
  }

  std::array<int16_t, maxRatedRaces> slots() const { return currentEntry(card).ability; }
};

// The first row that reads the text, or 0.
int rowShowing(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= screenRows; ++row) {
    if (trimmedRow(screen, row) == text) return row;
  }
  return 0;
}

bool showsRow(const Screen& screen, const std::string& text) {
  return rowShowing(screen, text) != 0;
}

const std::string atColumn15(14, ' ');
}  // namespace

TEST(AbilityRating, RefusedPassKeepsItsSlotAtZeroBehindTheRatedOne) {
  Session session;
  // Length 1 is refused without a yes/no question, so the next answer is already the second race's
  // length. The slots 0, 9 are then sorted to 9, 0.
  session.terminal.answer("1");
  session.typeRace("72.1");
  session.terminal.answer("n");
  runAbilityRating(session.console, session.card);
  EXPECT_EQ(session.card.racesRated, 2);
  EXPECT_EQ(session.slots(), (std::array<int16_t, maxRatedRaces>{9}));
  EXPECT_TRUE(session.terminal.keys.empty());
}

TEST(AbilityRating, RacesAreLeftBestFirstWithTheViewportCleared) {
  Session session;
  session.typeRace("73");
  session.terminal.answer("y");
  session.typeRace("70.3");
  session.terminal.answer("Y");
  session.typeRace("71.3");
  session.terminal.answer("yes");  // only "y" and "Y" ask for another race
  runAbilityRating(session.console, session.card);
  EXPECT_EQ(session.card.racesRated, 3);
  EXPECT_EQ(session.slots(), (std::array<int16_t, maxRatedRaces>{17, 12, 5}));
  for (int row = 5; row <= 19; ++row) EXPECT_EQ(trimmedRow(session.console.screen(), row), "");
  EXPECT_EQ(session.console.row(), 5);
}

TEST(AbilityRating, PointsFollowTheLineAfterTwoSeconds) {
  Session session;
  session.typeRace("69.3");
  // Nothing typed ahead: the pause runs its full time, and the program then waits for an
  // answer that never comes.
  EXPECT_THROW(runAbilityRating(session.console, session.card), ScriptExhausted);
  // rowShowing compares the whole row, so finding this line at the pause proves that the points
  // were not yet on it.
  const std::string line = atColumn15 + "Ability Points for Dobbin for that race =";
  ASSERT_EQ(session.watch.atPauses.size(), 1u);
  EXPECT_TRUE(showsRow(session.watch.atPauses[0], line));
  EXPECT_NEAR(session.clock.now, 2000, 50);
  EXPECT_TRUE(showsRow(session.terminal.presented, line + " 22"));
  EXPECT_TRUE(showsRow(session.terminal.presented,
                       atColumn15 + "Do you want to rate another race for this horse (y/n)?"));
}

TEST(AbilityRating, KeyTypedDuringThePauseEndsItAndStartsTheAnswer) {
  Session session;
  session.typeRace("69.3");
  // The waiting Y cuts the pause short without being used up: it still answers the question, and
  // the clock does not move.
  session.terminal.answer("Y");
  session.typeRace("73");
  session.terminal.answer("n");
  runAbilityRating(session.console, session.card);
  EXPECT_EQ(session.watch.atPauses.size(), 2u);
  EXPECT_EQ(session.clock.now, 0);
  EXPECT_EQ(session.card.racesRated, 2);
  EXPECT_EQ(session.slots(), (std::array<int16_t, maxRatedRaces>{22, 5}));
}

// After the fifteenth pass, rated or refused, no race is offered: the user is told so, below
// what the pass showed, with an empty line before the pause, and the rating ends as if he had
// declined.
TEST(AbilityRating, FifteenthPassIsTheLast) {
  struct Case {
    bool lastRefused;
    int16_t lastSlot;
    std::vector<std::string> rowsAbove;  // from the top down, ending right above the notice
  };
  // The first fourteen passes earn 17 each and are answered with y. The fifteenth gets no such
  // answer because no question follows it.
  auto typeFifteenPasses = [](Session& session, bool lastRefused) {
    for (int pass = 1; pass < maxRatedRaces; ++pass) {
      session.typeRace("70.3");
      session.terminal.answer("y");
    }
    if (lastRefused) {
      session.terminal.answer("12");
    } else {
      session.typeRace("73");
    }
  };
  // showPoints ends with three line ends, which leaves two empty rows above the notice;
  // showRefusal ends with one, so its message is directly above.
  const Case cases[] = {
      {false, 5, {atColumn15 + "Ability Points for Dobbin for that race = 5", "", ""}},
      {true, 0, {"", atColumn15 + "Don't use such a long race -- choose another..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastRefused ? "refused" : "rated");
    // No key is queued for the final wait, so the call throws there, before the viewport is
    // cleared and the slots are sorted. The last slot therefore holds the fifteenth pass's own
    // points.
    Session waiting;
    typeFifteenPasses(waiting, c.lastRefused);
    EXPECT_THROW(runAbilityRating(waiting.console, waiting.card), ScriptExhausted);
    const Screen& shown = waiting.terminal.presented;
    int notice = rowShowing(shown, atColumn15 + "No more races can be rated for this horse.");
    ASSERT_GT(notice, static_cast<int>(c.rowsAbove.size()));
    for (size_t above = 0; above < c.rowsAbove.size(); ++above) {
      int row = notice - static_cast<int>(c.rowsAbove.size() - above);
      EXPECT_EQ(trimmedRow(shown, row), c.rowsAbove[above]) << "row " << row;
    }
    EXPECT_EQ(trimmedRow(shown, notice + 1), "");
    EXPECT_EQ(trimmedRow(shown, notice + 2),
              std::string(17, ' ') + "Press any key when you are ready to continue...");
    EXPECT_EQ(waiting.card.racesRated, maxRatedRaces);
    EXPECT_EQ(waiting.slots()[maxRatedRaces - 1], c.lastSlot);

    // The same session with a key for the wait runs to its end. The lowest score was already last,
    // so sorting leaves it there.
    Session continued;
    typeFifteenPasses(continued, c.lastRefused);
    continued.terminal.type("x");
    runAbilityRating(continued.console, continued.card);
    EXPECT_TRUE(continued.terminal.keys.empty());
    EXPECT_EQ(continued.card.racesRated, maxRatedRaces);
    EXPECT_EQ(continued.slots()[0], 17);
    EXPECT_EQ(continued.slots()[maxRatedRaces - 1], c.lastSlot);
  }
}

TEST(AbilityRating, SortPutsTheFirstSlotsBestFirstAndLeavesTheRest) {
  struct Case {
    int count;
    std::array<int16_t, maxRatedRaces> before, after;
  };
  // Covers equal scores, the lowest 16-bit value, and counts that leave later slots untouched,
  // such as the 26 in the fifth slot when four are sorted.
  const Case cases[] = {
      {1, {3, 9}, {3, 9}},
      {2, {3, 9}, {9, 3}},
      {3, {5, 17, 12}, {17, 12, 5}},
      {4, {0, 9, 0, 9, 26}, {9, 9, 0, 0, 26}},
      {6, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}},
      {5, {-3, 0, 26, -32768, 26}, {26, 26, 0, -3, -32768}},
      {0, {1, 2}, {1, 2}},
      {maxRatedRaces,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
       {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  for (const Case& c : cases) {
    HorseEntry horse;
    horse.ability = c.before;
    sortAbilityBestFirst(horse, c.count);
    EXPECT_EQ(horse.ability, c.after) << "count " << c.count;
  }
}

namespace {

// Each question of a pass says its pass, its step and the horse; a length the method refuses
// ends its pass with no other question, and the next pass is the next slot's.
TEST(AbilityRating, EachQuestionSaysItsPassStepAndHorse) {
  Session session;
  startHorse(session.card);
  currentEntry(session.card).name = "Second";
  session.typeRace("72.1");
  session.terminal.answer("y");
  session.terminal.answer("1");  // 4 1/2 furlongs: refused
  session.typeRace("73");
  session.terminal.answer("n");
  runAbilityRating(session.console, session.card);
  using enum AbilityStep;
  std::vector<QuestionId> told;
  for (int16_t pass : {1, 3}) {
    for (AbilityStep step :
         {length, fourFurlongTime, secondTime, fourFurlongLengths, secondCallLengths}) {
      told.push_back(abilityQuestion(pass, step, 2));
    }
    told.push_back(abilityQuestion(pass, anotherPastRace, 2));
    if (pass == 1) told.push_back(abilityQuestion(2, length, 2));
  }
  EXPECT_EQ(session.listener.ids, told);
}

}  // namespace
