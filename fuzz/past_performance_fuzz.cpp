// Arbitrary bytes as a past-performance file: the reader never crashes; it refuses the file,
// naming a line where the fault is in one, or gives a day whose every horse every rule answers
// without a crash, each answer a line without a line end.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pastperf/answer_rules.h"
#include "pastperf/file_reader.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "past-performance reader broke: %s\n", what);
  std::abort();
}

void askEverything(const DayRecord& day, const RaceRecord& race, const HorseRecord& horse) {
  for (const AnswerRule& rule : answerRules()) {
    for (FormPass pass : {FormPass::first, FormPass::dirtRecheck}) {
      for (int16_t number : {rule.number, int16_t{1}, int16_t{3}, int16_t{11}}) {
        QuestionId question{rule.kind, number, pass, rule.step, 1};
        if (rule.kind == QuestionKind::form || rule.kind == QuestionKind::earlySpeed) {
          question.number = rule.number;
        }
        std::optional<ComputedAnswer> answer =
            answerFromFile({&day, &race, &horse, question, nullptr});
        if (!answer) continue;
        require(answer->line.find_first_of("\r\n") == std::string::npos, "one line an answer");
        for (const std::string& comment : answer->comments) {
          require(comment.find_first_of("\r\n") == std::string::npos, "one line a comment");
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadDay read = readPastPerformances(bytes);
  if (!read.refusal.empty()) {
    require(read.refusal.starts_with("line ") || read.refusal.starts_with("the file is "),
            "a refusal names its line");
    require(read.day.races.empty(), "a refused file gives no day");
    return 0;
  }
  require(!read.day.races.empty(), "a day read has a race");
  for (const RaceRecord& race : read.day.races) {
    require(!race.horses.empty(), "a race read has a horse");
    for (const HorseRecord& horse : race.horses) askEverything(read.day, race, horse);
  }
  return 0;
}
