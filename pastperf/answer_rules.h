#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/question_id.h"
#include "pastperf/file_records.h"
#include "pastperf/rated_past_races.h"

// The interview's answers read off a day's past performances, each by a rule of one table.

// A question asked of the file: the day, and for a race's and a horse's questions the race and
// the horse (nullptr for the day's own questions).
struct Asked {
  const DayRecord* day = nullptr;
  const RaceRecord* race = nullptr;
  const HorseRecord* horse = nullptr;
  QuestionId question;
  // The horse's past races judged, where the asker keeps them for all its questions; none:
  // judged for this question.
  const std::vector<PastRaceVerdict>* verdicts = nullptr;
};

// The line typed for the question, and what of the file gave it, one comment a line.
struct ComputedAnswer {
  std::string line;
  std::vector<std::string> comments;

  bool operator==(const ComputedAnswer&) const = default;
};

// Nothing where the file cannot answer: a rated past race beyond the horse's last.
using AnswerFunction = std::optional<ComputedAnswer> (*)(const Asked&);

// One rule: the questions it answers (every pass of the form interview and of the ability
// rating alike), what it does and which fields it reads, in words, and the rule itself.
struct AnswerRule {
  QuestionKind kind;
  int16_t number;    // the form question, the early speed question; 0 for the others
  AbilityStep step;  // for the ability rating's questions
  std::string_view question;
  std::string_view rule;
  std::string_view fields;
  AnswerFunction answer;
};

std::span<const AnswerRule> answerRules();

// The rule of the question, or nullptr where the file does not answer it.
const AnswerRule* findAnswerRule(const QuestionId& question);

// The answer the file gives, or nothing.
std::optional<ComputedAnswer> answerFromFile(const Asked& asked);
