#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/question_id.h"
#include "pastperf/file_records.h"
#include "pastperf/rated_past_races.h"

// The card made from a day's past performances: which of the file's races, and which of each
// race's horses, in the file's order.
struct PlannedRace {
  const RaceRecord* race = nullptr;
  std::vector<const HorseRecord*> horses;
};

struct CardPlan {
  const DayRecord* day = nullptr;
  std::vector<PlannedRace> races;
};

// Answers the interview's questions of a planned card as the program asks them, each by its rule
// (pastperf/answer_rules.h), and keeps what of the file gave each answer. The race is the next
// of the plan at each race number, the horse the plan's by the number the question carries; the
// loops' questions go on while the plan has another horse, another race.
//
// A horse with no past race the method can rate is answered a length the method refuses (4 1/2
// furlongs) at every pass, so that a card made to learn which horses the interview keeps in
// runs to its end; each such horse is kept in `unrated`.
class CardAnswerer {
 public:
  explicit CardAnswerer(CardPlan plan) : plan_(std::move(plan)) {}

  // The line for the question, or nothing where the file cannot answer it.
  std::optional<std::string> answer(const QuestionId& question);
  // What of the file gave each answer given, in the order given.
  const std::vector<std::vector<std::string>>& comments() const { return comments_; }
  // The horses asked for a past race to rate that had none, in the order asked.
  const std::vector<const HorseRecord*>& unrated() const { return unrated_; }

 private:
  const PlannedRace* race() const;
  const HorseRecord* horse(const QuestionId& question) const;
  std::optional<std::string> given(std::string line, std::vector<std::string> comments);
  const std::vector<PastRaceVerdict>& judged(const HorseRecord& horse);

  CardPlan plan_;
  std::size_t raceAt_ = 0;  // the race being asked, from 1; 0: none yet
  std::vector<std::vector<std::string>> comments_;
  std::vector<const HorseRecord*> unrated_;
  std::map<const HorseRecord*, std::vector<PastRaceVerdict>> judged_;
};
