/*
 * Puts each question through a fixed order of tests: the race counter moves first, then the loop
 * questions and the length question of a horse without a rated race are settled here, and the rest
 * goes to answerFromFile. State carries over between calls: raceAt_ picks the race, so the
 * questions must come in the interview's order, and given() stores the comments beside the line it
 * returns.
 */
#include "pastperf/card_answerer.h"

#include <algorithm>
#include <utility>

#include "pastperf/answer_rules.h"
#include "pastperf/rated_past_races.h"

namespace {

// The distance menu's code the method refuses: a pass with it rates nothing and asks no more.
constexpr const char* refusedLength = "1";

bool hasRatedRace(const std::vector<PastRaceVerdict>& verdicts) {
  return std::ranges::any_of(
      verdicts, [](const PastRaceVerdict& verdict) { return verdict.figures.has_value(); });
}

}  // namespace

// Each horse's past races are judged once: every question of its ability passes reads them.
const std::vector<PastRaceVerdict>& CardAnswerer::judged(const HorseRecord& horse) {
  // The map is keyed by the record's address, so the plan's horses must stay where they are while
  // this object lives. Adding to a std::map moves none of its elements, so a reference given out
  // earlier stays good.
  auto found = judged_.find(&horse);
  if (found == judged_.end()) found = judged_.emplace(&horse, judgePastRaces(horse)).first;
  return found->second;
}

const PlannedRace* CardAnswerer::race() const {
  return raceAt_ >= 1 && raceAt_ <= plan_.races.size() ? &plan_.races[raceAt_ - 1] : nullptr;
}

const HorseRecord* CardAnswerer::horse(const QuestionId& question) const {
  const PlannedRace* planned = race();
  if (planned == nullptr || question.horse < 1) return nullptr;
  auto at = static_cast<std::size_t>(question.horse - 1);
  return at < planned->horses.size() ? planned->horses[at] : nullptr;
}

std::optional<std::string> CardAnswerer::given(std::string line,
                                               std::vector<std::string> comments) {
  comments_.push_back(std::move(comments));
  return line;
}

std::optional<std::string> CardAnswerer::answer(const QuestionId& question) {
  using enum QuestionKind;
  if (question.kind == raceNumber) ++raceAt_;
  const PlannedRace* planned = race();
  const HorseRecord* asked = horse(question);
  if (question.kind == anotherHorse && planned != nullptr) {
    // The question's horse counts from 1: in a race of three, horse 2 gives "y" and horse 3 gives
    // "n".
    bool more = static_cast<std::size_t>(question.horse) < planned->horses.size();
    return given(more ? "y" : "n", {more ? "another horse of the race" : "the race's last horse"});
  }
  if (question.kind == anotherRace) {
    bool more = raceAt_ < plan_.races.size();
    return given(more ? "y" : "n", {more ? "another race of the card" : "the card's last race"});
  }
  if (question.kind == ability && question.step == AbilityStep::length && asked != nullptr &&
      !hasRatedRace(judged(*asked))) {
    if (question.number == 1) unrated_.push_back(asked);
    return given(refusedLength, {"no past race the method can rate"});
  }
  // Track and date belong to the day, so they go on to the rules even with no race or horse.
  bool dayQuestion = question.kind == track || question.kind == date;
  bool raceOwn =
      question.kind == raceNumber || question.kind == raceLength || question.kind == hardCopy;
  if (planned == nullptr && !dayQuestion) return std::nullopt;
  if (asked == nullptr && !dayQuestion && !raceOwn) return std::nullopt;
  std::optional<ComputedAnswer> computed =
      answerFromFile({plan_.day, planned != nullptr ? planned->race : nullptr, asked, question,
                      asked != nullptr ? &judged(*asked) : nullptr});
  if (!computed) return std::nullopt;
  return given(std::move(computed->line), std::move(computed->comments));
}
