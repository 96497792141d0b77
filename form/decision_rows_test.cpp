// The form interview's tree, row by row: for each question and each of its two outcomes, the
// shortest way of answers to it and what the method says follows. A case reads as the route
// of the horse: the questions before the row with their answers, the row's answer, then the
// questions the row leads to, answered to the nearest end.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "form/form_interview_state.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"

namespace {

// Stands for a "Press any key" pause on a route: it is not a question.
constexpr int16_t pauseStep = 0;

// One step of a route: a question's number and the answer given to it. A pause has pauseStep for
// its number and an empty answer, as the test types a single key for it.
struct Step {
  int16_t question;
  std::string answer;
};
using Route = std::vector<Step>;

// Puts routes end to end in the order given, copying the parts, so that one shared piece can serve
// many cases. For example, recentDirt joined with {{8, "y"}} asks questions 1, 4, 5 and 8.
Route joined(std::initializer_list<Route> parts) {
  Route all;
  for (const Route& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Raced lately, dirt today and last time: the turf questions are skipped.
const Route recentDirt = {{1, "y"}, {4, "1"}, {5, "1"}};
// Dirt today after a turf race: a horse without form in its last race may be checked again.
const Route recentDirtAfterTurf = {{1, "y"}, {4, "1"}, {5, "2"}};
// No qualifying answer about the last race before its gain of 3.
const Route neverClose = {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}, {14, "n"}, {15, "n"}};
// After recentDirt these answers dismiss the horse at once; after recentDirtAfterTurf they lead to
// question 19 instead. It is built from neverClose, which has to stay defined above it, as
// constants like these are initialised in the order they stand in the file.
const Route lastRaceFails = joined({neverClose, {{17, "n"}}});
// Qualified through the class check: no steep drop, last two races far apart.
const Route classCheckPassed = {{20, "n"}, {21, "n"}};

// Each message is the whole text of one screen row, not just a part of it, because viewportShows
// compares complete rows. The name in them is the one the test gives to interviewHorse, so the two
// have to change together.
constexpr const char* noFormMessage = "It appears that Dancer just isn't qualified on form, and";
constexpr const char* classDropMessage = "Dancer is dropping too much in class, indicating";
constexpr const char* decliningMessage = "Dancer is a 'Declining Horse', headed downhill, and";

// What the interview must come to at the end of a route. The rating is compared as text, blank
// included, so "Q" would not match " Q". With an empty message none of the three dismissals may be
// on the screen.
struct End {
  std::string rating;
  int16_t formPoints;
  const char* message = "";  // the dismissal shown, if any
};
const End unconfirmed{" U", 0};
const End qualified{" Q", 0};
// The 4 points come from a win (8 yes) by more than 3 lengths (9 yes) without an early lead (10
// no). After its pause the interview is over: questions 21 and 23 are not asked.
const End bigWin{" Q", 4};
// The 2 points come from two last races close together (21 yes) with the horse stronger in the
// later steps of the route (23 yes), again followed by a pause.
const End improvingHorse{" Q", 2};
// The three ends rated NQ differ only in their message, which is what tells a dismissal on form
// from one on class or on decline.
const End noForm{"NQ", 0, noFormMessage};
const End classDrop{"NQ", 0, classDropMessage};
const End declining{"NQ", 0, decliningMessage};

// One outcome of one question. The route played is `reach`, then `row` with `answer`, then `then`:
// for question 9 answered "n" that is 1, 4, 5, 8, then 9, then 21. A question has more than two
// cases where earlier answers decide what follows: question 5 has six, and question 21 has four,
// by whether it is asked in the declining check or in the points step.
struct RowCase {
  int16_t row;
  // Only names the case in a failure's message; nothing compares it with what happened, so it has
  // to be kept true by hand.
  const char* outcome;
  Route reach;  // the shortest way to the row
  // Some yes and no answers are capitals, such as the "N" of question 2 and the "Y" of question 9,
  // so the interview has to take those too.
  std::string answer;
  Route then;  // from the row on: its first question is the one the row leads to
  End end;
};

// clang-format off
const RowCase rowCases[] = {
    {1, "no race in 28 days: question 2", {}, "n", {{2, "n"}}, unconfirmed},
    {1, "raced lately: question 4", {}, "y", {{4, "2"}, {5, "1"}, {6, "n"}}, unconfirmed},
    {2, "no stakes horse: U, end", {{1, "n"}}, "N", {}, unconfirmed},
    {2, "stakes horse: question 3", {{1, "n"}}, "y", {{3, "y"}}, qualified},
    // The U of a stakes horse without the workouts is replaced on every way on; only the way
    // on shows here.
    {3, "without the workouts: question 4", {{1, "n"}, {2, "y"}}, "n",
     {{4, "2"}, {5, "1"}, {6, "n"}}, unconfirmed},
    {3, "with the workouts: Q, end", {{1, "n"}, {2, "y"}}, "Y", {}, qualified},
    {4, "any number: question 5", {{1, "y"}}, "7", {{5, "1"}, {8, "y"}, {9, "n"}, {21, "n"}},
     qualified},
    {5, "turf today after dirt: question 6", {{1, "y"}, {4, "2"}}, "1", {{6, "N"}}, unconfirmed},
    {5, "turf both times: question 8", {{1, "y"}, {4, "2"}}, "2", {{8, "y"}, {9, "n"}, {21, "n"}},
     qualified},
    {5, "dirt both times: question 8", {{1, "y"}, {4, "1"}}, "1", {{8, "y"}, {9, "n"}, {21, "n"}},
     qualified},
    {5, "dirt today after turf: question 8", {{1, "y"}, {4, "1"}}, "2",
     {{8, "y"}, {9, "n"}, {21, "n"}}, qualified},
    {5, "neither surface today: question 8", {{1, "y"}, {4, "3"}}, "1",
     {{8, "y"}, {9, "n"}, {21, "n"}}, qualified},
    {5, "neither surface last time: question 8", {{1, "y"}, {4, "2"}}, "0",
     {{8, "y"}, {9, "n"}, {21, "n"}}, qualified},
    {6, "never on turf: U, end", {{1, "y"}, {4, "2"}, {5, "1"}}, "n", {}, unconfirmed},
    {6, "ran on turf: question 7", {{1, "y"}, {4, "2"}, {5, "1"}}, "y", {{7, "n"}}, unconfirmed},
    {7, "no good turf form: U, end", {{1, "y"}, {4, "2"}, {5, "1"}, {6, "y"}}, "N", {},
     unconfirmed},
    {7, "good turf form: question 8", {{1, "y"}, {4, "2"}, {5, "1"}, {6, "y"}}, "y",
     {{8, "y"}, {9, "n"}, {21, "n"}}, qualified},
    {8, "won: Q, question 9", recentDirt, "y", {{9, "n"}, {21, "n"}}, qualified},
    {8, "did not win: question 11", recentDirt, "n", {{11, "y"}, {21, "n"}}, qualified},
    {9, "by more than 3 lengths: question 10", joined({recentDirt, {{8, "y"}}}), "Y",
     {{10, "y"}, {21, "n"}}, qualified},
    {9, "by less: points step", joined({recentDirt, {{8, "y"}}}), "n", {{21, "n"}}, qualified},
    {10, "no early lead: Big Win, points step", joined({recentDirt, {{8, "y"}, {9, "y"}}}), "n",
     {{pauseStep, ""}}, bigWin},
    {10, "early lead: points step", joined({recentDirt, {{8, "y"}, {9, "y"}}}), "y", {{21, "n"}},
     qualified},
    {11, "gain of 5: Q, points step", joined({recentDirt, {{8, "n"}}}), "y", {{21, "n"}},
     qualified},
    {11, "no gain of 5: question 12", joined({recentDirt, {{8, "n"}}}), "n",
     joined({{{12, "y"}}, classCheckPassed}), qualified},
    {12, "second: Q, class check", joined({recentDirt, {{8, "n"}, {11, "n"}}}), "y",
     classCheckPassed, qualified},
    {12, "not second: question 13", joined({recentDirt, {{8, "n"}, {11, "n"}}}), "n",
     joined({{{13, "y"}}, classCheckPassed}), qualified},
    {13, "close at two calls: Q, class check",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}}}), "Y", classCheckPassed, qualified},
    {13, "not close: question 14", joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}}}), "n",
     joined({{{14, "y"}}, classCheckPassed}), qualified},
    {14, "in contention: Q, class check",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}}}), "y", classCheckPassed,
     qualified},
    {14, "not in contention: question 15",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}}}), "n",
     joined({{{15, "y"}, {16, "y"}}, classCheckPassed}), qualified},
    {15, "close at some point: question 16",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}, {14, "n"}}}), "y",
     joined({{{16, "y"}}, classCheckPassed}), qualified},
    {15, "never close: question 17",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}, {14, "n"}}}), "n",
     joined({{{17, "y"}, {18, "y"}}, classCheckPassed}), qualified},
    {16, "moderate class drop: Q, class check",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}, {14, "n"}, {15, "y"}}}), "y",
     classCheckPassed, qualified},
    {16, "no moderate drop: question 17",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "n"}, {13, "n"}, {14, "n"}, {15, "y"}}}), "n",
     joined({{{17, "y"}, {18, "y"}}, classCheckPassed}), qualified},
    {17, "gain of 3: question 18",
     joined({recentDirt, neverClose}), "Y",
     joined({{{18, "y"}}, classCheckPassed}), qualified},
    {17, "no gain of 3: no-form node, dismissed", joined({recentDirt, neverClose}), "n", {},
     noForm},
    {18, "class drop: Q, class check", joined({recentDirt, neverClose, {{17, "y"}}}), "y",
     classCheckPassed, qualified},
    {18, "no class drop: no-form node, dismissed", joined({recentDirt, neverClose, {{17, "y"}}}),
     "n", {}, noForm},
    {19, "dirt race: dirt re-check from question 8", joined({recentDirtAfterTurf, lastRaceFails}),
     "y", {{pauseStep, ""}, {8, "y"}, {9, "n"}, {21, "n"}}, qualified},
    {19, "no dirt race: U, end", joined({recentDirtAfterTurf, lastRaceFails}), "n", {},
     unconfirmed},
    {20, "steep drop: class-drop dismissal", joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "y"}}}),
     "y", {}, classDrop},
    {20, "no steep drop: declining check", joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "y"}}}),
     "n", {{21, "n"}}, qualified},
    {21, "declining check, far apart: end",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "y"}, {20, "n"}}}), "n", {}, qualified},
    {21, "declining check, close together: question 22",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "y"}, {20, "n"}}}), "y",
     {{22, "n"}, {23, "n"}}, qualified},
    {21, "points step, far apart: end", joined({recentDirt, {{8, "y"}, {9, "n"}}}), "N", {},
     qualified},
    {21, "points step, close together: question 23", joined({recentDirt, {{8, "y"}, {9, "n"}}}),
     "y", {{23, "n"}}, qualified},
    {22, "worse: Declining Horse dismissal",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "y"}, {20, "n"}, {21, "y"}}}), "y", {},
     declining},
    {22, "not worse: points step, question 23",
     joined({recentDirt, {{8, "n"}, {11, "n"}, {12, "y"}, {20, "n"}, {21, "y"}}}), "n",
     {{23, "n"}}, qualified},
    {23, "stronger: Improving Horse, end", joined({recentDirt, {{8, "y"}, {9, "n"}, {21, "y"}}}),
     "y", {{pauseStep, ""}}, improvingHorse},
    {23, "not stronger: end", joined({recentDirt, {{8, "y"}, {9, "n"}, {21, "y"}}}), "n", {},
     qualified},
};
// clang-format on

bool viewportShows(const Screen& screen, const std::string& line) {
  // These are the rows of the viewport the test sets. A message counts only with exactly nine
  // blanks before it and nothing else in its row.
  for (int row = 5; row <= 19; ++row) {
    if (trimmedRow(screen, row) == std::string(9, ' ') + line) return true;
  }
  return false;
}

}  // namespace

// Plays each case on a console of its own, so no key or screen text passes from one case to the
// next. The route has to fit the interview exactly: one too short runs out of keys, one too long
// leaves some behind.
TEST(FormDecisionRows, EachOutcomeOfEachRowLeadsWhereTheTreeSays) {
  for (const RowCase& c : rowCases) {
    // All cases share the checks below, so without this trace a failure would not tell which case
    // it belongs to.
    SCOPED_TRACE(testing::Message() << "question " << c.row << ", " << c.outcome);
    ConsoleOnFakes fakes;
    // The viewport and colour that showTitleScreens leaves behind, set by hand as no title screen
    // is drawn here.
    setViewport(fakes.console, 5, 19);
    setColour(fakes.console, 14);
    Route route = joined({c.reach, {{c.row, c.answer}}, c.then});
    // The expected questions are taken from the route itself, without its pauses. For question 10
    // answered "n" the list is 1, 4, 5, 8, 9, 10, while the keys also hold one "x" for the pause.
    std::vector<int16_t> expectedQuestions;
    for (const Step& step : route) {
      if (step.question == pauseStep) {
        // If the interview ended without the pause, this key would stay unread and the check for
        // leftover keys would fail.
        fakes.terminal.type("x");
      } else {
        fakes.terminal.answer(step.answer);
        expectedQuestions.push_back(step.question);
      }
    }
    FormInterview horse;
    // An interview that asks for more than the route holds throws from the terminal. Catching it
    // here makes it a failure of this case alone; the rest of its checks are skipped, as there is
    // no finished interview to look at, and the loop goes on.
    try {
      horse = interviewHorse(fakes.console, "Dancer", 1);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << "the route ended before the interview did";
      continue;
    }
    // The order of the questions is what proves the way through the tree. The rating alone could
    // not: question 9 answered "n" and question 11 answered "y" both end in " Q" with 0 points.
    EXPECT_EQ(horse.questionsAsked, expectedQuestions);
    EXPECT_TRUE(fakes.terminal.keys.empty()) << "the interview ended before the route did";
    FormResult result = resultOf(horse);
    EXPECT_EQ(result.rating, c.end.rating);
    EXPECT_EQ(result.formPoints, c.end.formPoints);
    // A horse must count as dismissed exactly when its rating is NQ; one rated U or Q must not.
    EXPECT_EQ(result.dismissed, c.end.rating == "NQ");
    // All three messages are looked for in every case, so a wrong dismissal fails as well as a
    // lacking one, and so does a message shown for a horse that was not dismissed.
    for (const char* message : {noFormMessage, classDropMessage, decliningMessage}) {
      EXPECT_EQ(viewportShows(fakes.console.screen(), message),
                std::string_view(message) == c.end.message)
          << message;
    }
  }
}
