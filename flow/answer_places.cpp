#include "flow/answer_places.h"

#include <string>

#include "console/answer_rules.h"
#include "flow/main_flow.h"

namespace {

bool asks(const CardAnswer& answer, std::string_view prompt) {
  return answer.question.size() == prompt.size() + 1 && answer.question.starts_with(prompt) &&
         answer.question.back() == '?';
}

}  // namespace

// A race begins at its number and a horse at its name, each as the program takes it (an answer
// it refuses leaves the place as it was); the question after a horse's last belongs to the race.
std::vector<ListedAnswer> listedAnswers(const std::vector<CardAnswer>& answers) {
  std::vector<ListedAnswer> listed;
  listed.reserve(answers.size());
  std::string race;
  std::string horse;
  for (const CardAnswer& answer : answers) {
    if (asks(answer, raceNumberPrompt)) {
      IntegerAnswer number = takeIntegerAnswer(answer.line);
      if (number.rejection == Rejection::none) {
        race = std::to_string(number.value);
        horse.clear();
      }
    } else if (asks(answer, horseNamePrompt)) {
      TextAnswer name = takeTextAnswer(answer.line);
      if (name.rejection == Rejection::none) horse = name.text;
    } else if (asks(answer, anotherHorsePrompt)) {
      horse.clear();
    }
    listed.push_back({race, horse, answer.question, answer.line, {}});
  }
  return listed;
}
