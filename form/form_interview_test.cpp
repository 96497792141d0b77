/*
 * Runs scripted interviews against a fake terminal and checks the path taken, the result and the
 * screen left behind. A test queues its answers first, then calls the interview, which consumes
 * them in order as it walks the tree. A script that covers the whole path lets the interview
 * return its final state, from which the questions asked and the form result are compared. A
 * script that stops short makes the next read throw ScriptExhausted, and the screen tests use this
 * to freeze the display at a chosen question or pause. Tables hold the cases, and every case gets
 * its own screen so that no keys, text or cursor position carry over.
 */
#include "form/form_interview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "form/form_interview_state.h"
#include "testing/console_on_fakes.h"
#include "testing/scripted_terminal.h"
#include "testing/viewport_rows.h"

namespace {

// The interview runs in the viewport and colour the main flow leaves set.
struct InterviewScreen : ConsoleOnFakes {
  InterviewScreen() {
    // The 5 and the 14 recur in the checks below: a cleared viewport has its cursor at row 5,
    // column 1, and ordinary question text has attribute 14. Changing either here means changing
    // those checks too.
    setViewport(console, 5, 19);
    setColour(console, 14);
  }
};

// Stands for the key that ends a "Press any key" pause in a script of answers.
const std::string pauseKey = "<any key>";

using Keys = std::vector<std::string>;
using Questions = std::vector<int16_t>;

// Concatenates the parts in order. The two overloads differ only in element type, so a braced list
// of strings can only pick this one and a braced list of numbers only the other.
Keys joined(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Questions joined(std::initializer_list<Questions> parts) {
  Questions all;
  for (const Questions& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

void queue(ScriptedTerminal& terminal, const Keys& keys) {
  for (const std::string& key : keys) {
    // The marker itself is never sent: a pause gets one typed key, while everything else, the
    // empty string included, goes in as an answer to a question.
    if (key == pauseKey) {
      terminal.type("x");
    } else {
      terminal.answer(key);
    }
  }
}

// Every last-race question answered without a qualifying answer.
const Keys failsLastRace = {"n", "n", "n", "n", "n", "n", "n"};
// One number for each of the seven answers in failsLastRace, so the two lists must change
// together. Questions 9, 10, 16 and 18 are absent because they follow only from other answers,
// such as 16 after a y to 15.
const Questions lastRaceQuestions = {8, 11, 12, 13, 14, 15, 17};

// What resultOf should give. The points are written as plain numbers, not taken from the constants
// the interview uses, so a changed award shows up as a failure.
struct Outcome {
  bool dismissed;
  std::string rating;
  int16_t formPoints;
};

// Inside this namespace the name hides the rating text of the same name from the state header,
// which is why the rating is spelled out as a literal.
const Outcome unconfirmed{false, " U", 0};
const Outcome qualifiedNoPoints{false, " Q", 0};
const Outcome improvingHorse{false, " Q", 2};
const Outcome bigWin{false, " Q", 4};
// The rating and the flag go together, since resultOf derives dismissed from the rating being NQ;
// a dismissal also sets the points to 0.
const Outcome dismissed{true, "NQ", 0};

// One complete walk through the tree. The keys need one entry per question in asked plus one
// pauseKey per pause: with too few the interview throws, with too many the leftover check fails.
struct AnswerPath {
  const char* behaviour;
  Keys keys;
  Questions asked;
  Outcome outcome;
  bool endsCleared;  // after an award screen, or qualifying on the workouts
};

// Words such as "yes" and "no" and empty answers appear on purpose, to pin that only the single
// letters match. In the kept spacing case, 21 is answered x, which is not n, so 22 follows; its N
// leads to the points step, which finds x stored, goes straight to 23 and awards 2 on y. With an
// empty answer to 21 nothing is stored, so the points step asks 21 again and the number appears
// twice in asked.
const AnswerPath answerPaths[] = {
    {"no race in 28 days and not a stakes horse stays in unconfirmed",
     {"n", "N"},
     {1, 2},
     unconfirmed,
     false},
    {"stakes horse with the workouts qualifies at once",
     {"N", "y", "y"},
     {1, 2, 3},
     qualifiedNoPoints,
     true},
    {"stakes horse without the workouts carries U on and a win replaces it",
     {"n", "yes", "n", "1", "1", "y", "n", "N"},
     {1, 2, 3, 4, 5, 8, 9, 21},
     qualifiedNoPoints,
     false},
    {"turf today after dirt, never on turf, stays in unconfirmed",
     {"y", "2", "1", "n"},
     {1, 4, 5, 6},
     unconfirmed,
     false},
    {"turf today after dirt without good turf form stays in unconfirmed",
     {"y", "2", "1", "Y", "N"},
     {1, 4, 5, 6, 7},
     unconfirmed,
     false},
    {"the word no has raced; good turf form leads on to a Big Win",
     {"no", "2", "1", "", "y", "y", "Y", "n", pauseKey},
     {1, 4, 5, 6, 7, 8, 9, 10},
     bigWin,
     true},
    {"turf both times skips the turf questions",
     {"y", "2", "2", "y", "n", "n"},
     {1, 4, 5, 8, 9, 21},
     qualifiedNoPoints,
     false},
    {"dirt today after turf declining the dirt race question stays in unconfirmed",
     joined({{"y", "1", "2"}, failsLastRace, {"n"}}), joined({{1, 4, 5}, lastRaceQuestions, {19}}),
     unconfirmed, false},
    {"Big Win after y, y, n earns 4 and skips the spacing and improvement questions",
     {"y", "1", "1", "y", "y", "n", pauseKey},
     {1, 4, 5, 8, 9, 10},
     bigWin,
     true},
    {"early leader after a big win gets no Big Win but can be Improving",
     {"y", "1", "1", "y", "Y", "y", "", "y", pauseKey},
     {1, 4, 5, 8, 9, 10, 21, 23},
     improvingHorse,
     true},
    {"empty answer about the early lead gives no Big Win",
     {"y", "1", "1", "y", "y", "", "n"},
     {1, 4, 5, 8, 9, 10, 21},
     qualifiedNoPoints,
     false},
    {"small win not stronger than before earns nothing",
     {"y", "1", "1", "Y", "n", "y", "yes"},
     {1, 4, 5, 8, 9, 21, 23},
     qualifiedNoPoints,
     false},
    {"gain of 5 and a stronger race make an Improving Horse",
     {"y", "1", "1", "n", "y", "y", "Y", pauseKey},
     {1, 4, 5, 8, 11, 21, 23},
     improvingHorse,
     true},
    {"the word yes is not a win",
     {"y", "1", "1", "yes", "Y", "n"},
     {1, 4, 5, 8, 11, 21},
     qualifiedNoPoints,
     false},
    {"second place with races far apart qualifies without points",
     {"y", "1", "1", "n", "n", "y", "n", "n"},
     {1, 4, 5, 8, 11, 12, 20, 21},
     qualifiedNoPoints,
     false},
    {"no qualifying last race is dismissed", joined({{"y", "1", "1"}, failsLastRace}),
     joined({{1, 4, 5}, lastRaceQuestions}), dismissed, false},
    {"surfaces 3 and 1 are neither and go straight to the no-form dismissal",
     joined({{"y", "3", "1"}, failsLastRace}), joined({{1, 4, 5}, lastRaceQuestions}), dismissed,
     false},
    {"failing the dirt race too is dismissed without a second dirt race question",
     joined({{"y", "1", "2"}, failsLastRace, {"y", pauseKey}, failsLastRace}),
     joined({{1, 4, 5}, lastRaceQuestions, {19}, lastRaceQuestions}), dismissed, false},
    {"a win in the dirt race qualifies",
     joined({{"y", "1", "2"}, failsLastRace, {"Y", pauseKey, "y", "n", "n"}}),
     joined({{1, 4, 5}, lastRaceQuestions, {19, 8, 9, 21}}), qualifiedNoPoints, false},
    {"a steep class drop is dismissed",
     {"y", "1", "1", "n", "n", "n", "y", "y"},
     {1, 4, 5, 8, 11, 12, 13, 20},
     dismissed,
     false},
    {"a worse race than before is a Declining Horse",
     {"y", "1", "1", "n", "n", "n", "n", "Y", "n", "y", "Y"},
     {1, 4, 5, 8, 11, 12, 13, 14, 20, 21, 22},
     dismissed,
     false},
    {"empty spacing answer is asked again at the points step",
     {"y", "1", "1", "n", "n", "n", "n", "n", "y", "y", "n", "", "n", "n"},
     {1, 4, 5, 8, 11, 12, 13, 14, 15, 16, 20, 21, 22, 21},
     qualifiedNoPoints,
     false},
    {"a kept spacing answer is not asked again and a stronger race earns 2",
     {"y", "1", "1", "n", "n", "n", "n", "n", "n", "y", "y", "n", "x", "N", "y", pauseKey},
     {1, 4, 5, 8, 11, 12, 13, 14, 15, 17, 18, 20, 21, 22, 23},
     improvingHorse,
     true},
    {"no moderate drop and no class drop after a gain of 3 is dismissed",
     {"y", "1", "1", "n", "n", "n", "n", "n", "y", "n", "y", "n"},
     {1, 4, 5, 8, 11, 12, 13, 14, 15, 16, 17, 18},
     dismissed,
     false},
};

TEST(FormInterview, AnswerPathsEndAsTheTreeSays) {
  for (const AnswerPath& path : answerPaths) {
    // Names the table row in any failure message, since all rows share one test.
    SCOPED_TRACE(path.behaviour);
    InterviewScreen screen;
    queue(screen.terminal, path.keys);
    FormInterview horse = interviewHorse(screen.console, "Dancer", 1);
    EXPECT_EQ(horse.questionsAsked, path.asked);
    FormResult result = resultOf(horse);
    EXPECT_EQ(result.dismissed, path.outcome.dismissed);
    EXPECT_EQ(result.rating, path.outcome.rating);
    EXPECT_EQ(result.formPoints, path.outcome.formPoints);
    // questionsAsked records questions but not pauses, so a pause that did not take its key is
    // noticed here.
    EXPECT_TRUE(screen.terminal.keys.empty()) << "keys left over";
    // An empty top row is not proof enough. The Declining Horse message starts with a blank row,
    // so row 5 is empty there too, but its cursor ends on row 9; the cursor position tells the two
    // apart.
    const bool cleared = trimmedRow(screen.console.screen(), 5).empty() &&
                         screen.console.row() == 5 && screen.console.column() == 1;
    EXPECT_EQ(cleared, path.endsCleared);
  }
}

// The limit of one dirt re-check belongs to a single interview. If the flag outlived the first
// horse, the second would skip question 19 and end NQ instead of reaching it and ending U on the
// n.
TEST(FormInterview, EveryHorseIsOfferedTheDirtRaceAgain) {
  InterviewScreen screen;
  const Keys recheckEndsWell =
      joined({{"y", "1", "2"}, failsLastRace, {"y", pauseKey, "y", "n", "n"}});
  queue(screen.terminal, recheckEndsWell);
  interviewHorse(screen.console, "First", 1);
  queue(screen.terminal, joined({{"y", "1", "2"}, failsLastRace, {"n"}}));
  FormInterview second = interviewHorse(screen.console, "Second", 1);
  EXPECT_EQ(second.questionsAsked, joined({{1, 4, 5}, lastRaceQuestions, {19}}));
  EXPECT_EQ(resultOf(second).rating, " U");
}

// Each question tells the console which it is, for which horse and in which pass: from the
// dirt re-check on, the last-race questions are about the dirt race question 19 found.
TEST(FormInterview, EachQuestionSaysWhichItIsHorseAndPass) {
  InterviewScreen screen;
  queue(screen.terminal, joined({{"y", "1", "2"}, failsLastRace, {"Y", pauseKey, "y", "n", "n"}}));
  interviewHorse(screen.console, "Third", 3);
  std::vector<QuestionId> told;
  // Question 19 still belongs to the first pass, because the flag is set only after it has been
  // answered y.
  for (int16_t number : joined({{1, 4, 5}, lastRaceQuestions, {19}})) {
    told.push_back(formQuestion(number, FormPass::first, 3));
  }
  // The same numbers 8, 9 and 21 now carry the other pass. Neither the note nor its pause adds an
  // id of its own.
  for (int16_t number : {8, 9, 21}) told.push_back(formQuestion(number, FormPass::dirtRecheck, 3));
  EXPECT_EQ(screen.listener.ids, told);
}

// Goes in through runFormInterview, so it also covers taking the name from the card's current
// entry. No key is queued, so the interview stops at question 1 with the opening still displayed.
TEST(FormInterviewScreens, OpeningAsksWhetherTheHorseRacedRecently) {
  InterviewScreen screen;
  RaceCard card;
  startHorse(card);
  currentEntry(card).name = "Dancer";
  EXPECT_THROW(runFormInterview(screen.console, card), ScriptExhausted);
  expectViewport(screen.console.screen(),
                 {at(10, "The first step is to determine whether Dancer is"),
                  at(10, "currently in good form or not."), "",
                  at(10, "Has this horse raced within the past 28 days (y/n)?")});
}

TEST(FormInterviewScreens, LongNameMovesOnlyThePieceThatNoLongerFits) {
  InterviewScreen screen;
  // The text before the name takes 39 characters from column 10, so 30 more end at column 78. The
  // following " is" would reach column 81, so it moves as a whole to the next row, starting at
  // column 1 with its space.
  const std::string name(30, 'W');
  EXPECT_THROW(interviewHorse(screen.console, name, 1), ScriptExhausted);
  expectViewport(screen.console.screen(),
                 {at(10, "The first step is to determine whether " + name), " is",
                  at(10, "currently in good form or not."), "",
                  at(10, "Has this horse raced within the past 28 days (y/n)?")});
}

TEST(FormInterviewScreens, WorsePerformanceQuestionShowsItsNoteInGreen) {
  InterviewScreen screen;
  // Answers 1, 4, 5, 8, 11, 12, 20 and 21, so the script runs out at question 22, the one under
  // test.
  queue(screen.terminal, {"y", "1", "1", "n", "n", "y", "n", "y"});
  EXPECT_THROW(interviewHorse(screen.console, "Dancer", 1), ScriptExhausted);
  const Screen& shown = screen.console.screen();
  expectViewport(shown, {at(10, "Did Dancer turn in a WORSE performance in its last"),
                         at(10, "race than it did in the race before?  [Note: If the horse"),
                         at(10, "moved up in class for its last race, a poor showing against"),
                         at(10, "stronger competition can be excused, and you should answer"),
                         at(10, "this question 'n']."), "",
                         at(10, "Specifically, was this horse as far or farther behind the"),
                         at(10, "leader at the first call of its last race than it was at the"),
                         at(10, "first call in the race before that, AND did it also finish"),
                         at(10, "its last race more than one length farther behind than in"),
                         at(10, "the race before that (y/n)?")});
  // Takes rows and columns counted from 1, as the console does, while the cell arrays count from
  // 0.
  auto attribute = [&](int row, int column) { return shown.cells[row - 1][column - 1].attribute; };
  // The search gives an offset from 0, hence the added 1. Here the bracket is at offset 47, so the
  // note starts in column 48, and its 19 characters on this row run to column 66.
  const int noteStart = static_cast<int>(screenRow(shown, 6).find("[Note")) + 1;
  EXPECT_EQ(attribute(6, noteStart - 1), 14);
  for (int column = noteStart; column < noteStart + 19; ++column) {
    EXPECT_EQ(attribute(6, column), 2) << "column " << column;
  }
  EXPECT_EQ(attribute(7, 10), 2);
  // Column 28 holds the full stop that closes the note, so the green must reach the very end of
  // it.
  EXPECT_EQ(attribute(9, 28), 2);
  EXPECT_EQ(attribute(11, 10), 14);
  EXPECT_EQ(attribute(15, 10), 14);
  // The colour in force must be back to 14 as well, or whatever is written next would come out
  // green.
  EXPECT_EQ(screen.console.attribute(), 14);
}

// The keys lead up to a question without answering it, and rows is the viewport from its top at
// that moment.
struct EarlyScreen {
  const char* behaviour;
  Keys keys;
  std::vector<std::string> rows;
};

// The first two cases reach question 4 by different branches, and both must have wiped the earlier
// text. The third shows that question 5 does not clear: question 4 stays above it with its echoed
// answer.
const EarlyScreen surfaceScreens[] = {
    {"after a recent race",
     {"y"},
     {at(10, "Is the surface for today's race (1) dirt or (2) turf?")}},
    {"after a stakes horse without the workouts",
     {"n", "y", "n"},
     {at(10, "Is the surface for today's race (1) dirt or (2) turf?")}},
    {"the last race's surface below",
     {"y", "2"},
     {at(10, "Is the surface for today's race (1) dirt or (2) turf? 2"), "",
      at(10, "Was the surface for this horse's last race (1) dirt or (2) turf?")}},
};

TEST(FormInterviewScreens, SurfaceQuestionsStartOnAClearedViewport) {
  for (const EarlyScreen& early : surfaceScreens) {
    SCOPED_TRACE(early.behaviour);
    InterviewScreen screen;
    queue(screen.terminal, early.keys);
    EXPECT_THROW(interviewHorse(screen.console, "Dancer", 1), ScriptExhausted);
    expectViewport(screen.console.screen(), early.rows);
  }
}

TEST(FormInterviewScreens, DirtRaceNotePausesBelowTheDirtRaceQuestion) {
  InterviewScreen screen;
  // The final y answers question 19 and no pauseKey follows, so the script ends at the pause. The
  // viewport is cleared for question 8 only after that pause, so question and note are still there
  // together.
  queue(screen.terminal, joined({{"y", "1", "2"}, failsLastRace, {"y"}}));
  EXPECT_THROW(interviewHorse(screen.console, "Dancer", 1), ScriptExhausted);  // at the pause
  expectViewport(screen.console.screen(),
                 {at(10, "Did Dancer have a race on dirt within 28 days"),
                  at(10, "prior to its last turf race (y/n)? y"), "",
                  at(10, "Let's check the form in that dirt race..."), "", "",
                  at(18, "Press any key when you are ready to continue...")});
}

struct DismissalScreen {
  const char* dismissal;
  Keys keys;
  std::vector<std::string> rows;
};

// The expected rows differ in what precedes the message: the no-form text starts at the top of a
// cleared viewport, the class drop text stands below question 20 and its answer, and the declining
// text follows a blank row.
const DismissalScreen dismissalScreens[] = {
    {"no form",
     joined({{"y", "1", "1"}, failsLastRace}),
     {at(10, "It appears that Dancer just isn't qualified on form, and"),
      at(10, "therefore should be dismissed from further consideration.")}},
    {"class drop",
     {"y", "1", "1", "n", "n", "y", "y"},
     {at(10, "Is Dancer dropping in class from its last race by 40%"), at(10, "or more (y/n)? y"),
      "", at(10, "Dancer is dropping too much in class, indicating"),
      at(10, "that its trainer is trying to dump it.  Therefore it must"),
      at(10, "be considered Not Qualified on form.")}},
    {"declining horse",
     {"y", "1", "1", "n", "n", "y", "n", "y", "y"},
     {"", at(10, "Dancer is a 'Declining Horse', headed downhill, and"),
      at(10, "thus is Not Qualified on form.  Therefore it should"),
      at(10, "be eliminated from further consideration.")}},
};

TEST(FormInterviewScreens, DismissalMessagesStayOnTheScreen) {
  for (const DismissalScreen& dismissal : dismissalScreens) {
    SCOPED_TRACE(dismissal.dismissal);
    InterviewScreen screen;
    queue(screen.terminal, dismissal.keys);
    // The scripts contain no pauseKey, so a dismissal that waited for a key would throw here
    // instead of returning.
    FormInterview horse = interviewHorse(screen.console, "Dancer", 1);
    EXPECT_EQ(horse.rating, "NQ");
    expectViewport(screen.console.screen(), dismissal.rows);
    // The cursor is left at the start of the row below the message: the two rows of the no-form
    // text put it on row 7, the six of the class drop on row 11.
    EXPECT_EQ(screen.console.row(), 5 + dismissal.rows.size());
    EXPECT_EQ(screen.console.column(), 1);
  }
}

TEST(FormInterviewScreens, BigWinScreenEndsWithTheFormPoints) {
  InterviewScreen screen;
  // Leaves out the pauseKey that the same path has in answerPaths, because once the pause ends the
  // award screen is cleared.
  queue(screen.terminal, {"y", "1", "1", "y", "y", "n"});
  EXPECT_THROW(interviewHorse(screen.console, "Dancer", 1), ScriptExhausted);
  expectViewport(screen.console.screen(),
                 {"", "", at(10, "That kind of dominant victory is called a 'Big Win', and it"),
                  at(10, "indicates that the horse is in exceptionally good form."), "", "",
                  at(18, "Form Points for Dancer =  4"), "", "",
                  at(18, "Press any key when you are ready to continue...")});
}

}  // namespace
