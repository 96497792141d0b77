/*
 * Plays questions and refusals into an AnswerSource and checks the line given at each step and the
 * notice left where the source stops. The list form runs from a table, with a fresh source for
 * each case and its steps in order, since a step depends on how far the earlier ones got. The
 * computing form has its own test, whose function records the questions it is called for.
 */
#include "console/answer_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list cases tell questions apart by their text alone, so one id serves every step.
constexpr QuestionId anyId = raceQuestion(QuestionKind::track);

// What happens at each question: the question asked (or "!why" for the line given last being
// refused), and the line given ("" for none).
struct Step {
  std::string asked;
  std::string given;
};

// An empty stoppedAt also says that the source must not count as stopped. spent is checked apart
// from it, for a source can be both stopped and spent, as in the last case.
struct SourceCase {
  const char* behaviour;
  std::vector<SourcedAnswer> answers;
  std::vector<Step> steps;
  std::string stoppedAt;
  bool spent;
};

// The two answers to "Time?" stand for a line and its retry: the second is given whether the first
// was taken or refused.
const std::vector<SourcedAnswer> card = {
    {"Track?", "AQU", "line 3"}, {"Date?", "Jan 5", "line 4"}, {"Time?", "1:10.4", "line 5"},
    {"Time?", "70.1", "line 6"}, {"Lengths?", "3", "line 7"},
};

const SourceCase cases[] = {
    {"each answer where its question is asked, to the end",
     card,
     {{"Track?", "AQU"},
      {"Date?", "Jan 5"},
      {"Time?", "1:10.4"},
      {"Time?", "70.1"},
      {"Lengths?", "3"},
      {"More?", ""}},
     "",
     true},
    {"the first answer asked by another question stops it, and every one after",
     card,
     {{"Track?", "AQU"}, {"Weight?", ""}, {"Date?", ""}},
     "line 4: the program asks \"Weight?\", the file holds \"Date?\"",
     false},
    {"a refused line followed by its retry goes on",
     card,
     {{"Track?", "AQU"},
      {"Date?", "Jan 5"},
      {"Time?", "1:10.4"},
      {"!not a number", ""},
      {"Time?", "70.1"},
      {"Lengths?", "3"}},
     "",
     true},
    {"a refused line with no retry is named, with its answer and why",
     {card[0], card[1], card[2], card[4]},
     {{"Track?", "AQU"},
      {"Date?", "Jan 5"},
      {"Time?", "1:10.4"},
      {"!not a number", ""},
      {"Time?", ""}},
     "line 5: \"1:10.4\" was refused (not a number) where the program asks \"Time?\"",
     false},
    {"a refused last line is named too",
     {card[0], card[1], card[2]},
     {{"Track?", "AQU"},
      {"Date?", "Jan 5"},
      {"Time?", "1:10.4"},
      {"!not a number", ""},
      {"Time?", ""}},
     "line 5: \"1:10.4\" was refused (not a number) where the program asks \"Time?\"",
     true},
};

TEST(AnswerSource, GivesEachAnswerWhereItsQuestionIsAskedAndStopsAtTheFirstThatIsNot) {
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.behaviour);
    AnswerSource source(c.answers);
    for (const Step& step : c.steps) {
      if (step.asked.starts_with('!')) {
        source.refused(step.asked.substr(1));
        continue;
      }
      EXPECT_EQ(source.answerFor(anyId, step.asked).value_or(""), step.given) << step.asked;
    }
    EXPECT_EQ(source.stoppedAt(), c.stoppedAt);
    EXPECT_EQ(source.stopped(), !c.stoppedAt.empty());
    EXPECT_EQ(source.spent(), c.spent);
  }
}

// Computed answers are never spent: each question is answered by which it is, until one is
// refused, which would be computed the same again.
TEST(AnswerSource, ComputedAnswersGoOnUntilOneIsRefused) {
  std::vector<QuestionId> asked;
  AnswerSource source([&](const QuestionId& id, std::string_view) -> std::optional<std::string> {
    asked.push_back(id);
    if (id.kind == QuestionKind::anotherRace) return std::nullopt;
    return std::to_string(id.number);
  });
  EXPECT_EQ(source.answerFor(formQuestion(7, FormPass::first, 2), "Q7?"), "7");
  EXPECT_EQ(source.answerFor(earlySpeedQuestion(2, 2), "E2?"), "2");
  EXPECT_FALSE(source.spent());
  source.refused("not a number");
  // The repeat must not reach the function, so the ids recorded stay at two.
  EXPECT_EQ(source.answerFor(earlySpeedQuestion(2, 2), "E2?"), std::nullopt);
  EXPECT_EQ(source.stoppedAt(),
            "the answer \"2\" was refused (not a number) where the program "
            "asks \"E2?\"");
  EXPECT_EQ(asked.size(), 2U);

  AnswerSource unanswered([](const QuestionId& id, std::string_view) -> std::optional<std::string> {
    if (id.kind == QuestionKind::anotherRace) return std::nullopt;
    return "y";
  });
  // Here the source stops with no refusal before it: the function has no answer, and the notice
  // says so without a place.
  EXPECT_EQ(unanswered.answerFor(raceQuestion(QuestionKind::anotherRace), "More?"), std::nullopt);
  EXPECT_EQ(unanswered.stoppedAt(), "the program asks \"More?\", which has no answer here");
}

}  // namespace
