#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pastperf/answer_rules.h"
#include "pastperf/file_reader.h"
#include "testing/past_performance_line.h"

// A horse of a one-race day built from named fields, and the answer the file gives it.

namespace rules_fixture {

// Past race k + 1: 6 furlongs of dirt on `date`, a claiming race for 25000 (purse 30000), the
// leader's times 45.60 and 70.20, and the horse 4th and 4 lengths behind at every call.
inline std::vector<LineField> pastRace(int k, std::string_view date) {
  std::vector<LineField> fields = {
      bare(field::pastDate + k, date),
      bare(field::pastYards + k, "1320"),
      quoted(field::pastSurface + k, "D"),
      quoted(field::pastRaceType + k, "C"),
      bare(field::pastClaimingPrice + k, "25000"),
      bare(field::pastPurse + k, "30000"),
      bare(field::pastFourFurlongTime + k, "45.60"),
      bare(field::pastFinalTime + k, "70.20"),
  };
  const int positions[] = {field::pastFirstCallPosition, field::pastSecondCallPosition,
                           field::pastStretchPosition, field::pastFinishPosition};
  const int either[] = {field::pastFirstCallLeadOrBehind, field::pastSecondCallLeadOrBehind,
                        field::pastStretchLeadOrBehind, field::pastFinishLeadOrBehind};
  const int behind[] = {field::pastFirstCallBehind, field::pastSecondCallBehind,
                        field::pastStretchBehind, field::pastFinishBehind};
  for (int call = 0; call < 4; ++call) {
    fields.push_back(bare(positions[call] + k, "4"));
    fields.push_back(bare(either[call] + k, "4"));
    fields.push_back(bare(behind[call] + k, "4"));
  }
  return fields;
}

inline int positionField(CallIndex call) {
  const int fields[] = {field::pastFirstCallPosition, field::pastSecondCallPosition,
                        field::pastStretchPosition, field::pastFinishPosition};
  return fields[call];
}
inline int eitherField(CallIndex call) {
  const int fields[] = {field::pastFirstCallLeadOrBehind, field::pastSecondCallLeadOrBehind,
                        field::pastStretchLeadOrBehind, field::pastFinishLeadOrBehind};
  return fields[call];
}
inline int behindField(CallIndex call) {
  const int fields[] = {field::pastFirstCallBehind, field::pastSecondCallBehind,
                        field::pastStretchBehind, field::pastFinishBehind};
  return fields[call];
}

// Past race k + 1's call: the horse's place and lengths behind.
inline std::vector<LineField> at(int k, CallIndex call, int place, std::string_view behind) {
  return {bare(positionField(call) + k, std::to_string(place)), bare(eitherField(call) + k, behind),
          bare(behindField(call) + k, behind)};
}
// The horse led by `lead` (its lengths behind blank, as the file has them).
inline std::vector<LineField> led(int k, CallIndex call, std::string_view lead) {
  return {bare(positionField(call) + k, "1"), bare(eitherField(call) + k, lead),
          bare(behindField(call) + k, "")};
}

inline std::vector<LineField> join(std::initializer_list<std::vector<LineField>> parts) {
  std::vector<LineField> fields;
  for (const auto& part : parts) fields.insert(fields.end(), part.begin(), part.end());
  return fields;
}

// Today: a 25000 claiming race (purse 30000) for a horse entered for 25000.
inline PastPerformanceLine horseLine(const std::vector<LineField>& fields) {
  PastPerformanceLine line = entryLine(1, "DOBBIN");
  line.set({quoted(field::raceType, "C"), bare(field::purse, "30000"),
            bare(field::raceClaimingPrice, "25000"), bare(field::horseClaimingPrice, "25000")});
  line.set(fields);
  return line;
}

// The answer to `question` of the horse with `fields`; nothing where the file cannot answer.
inline std::optional<ComputedAnswer> answer(const std::vector<LineField>& fields,
                                            QuestionId question) {
  ReadDay read = readPastPerformances(pastPerformanceFile({horseLine(fields)}));
  EXPECT_EQ(read.refusal, "");
  if (!read.refusal.empty()) return std::nullopt;
  const RaceRecord& race = read.day.races[0];
  return answerFromFile({&read.day, &race, &race.horses[0], question, nullptr});
}

inline std::string line(const std::vector<LineField>& fields, QuestionId question) {
  std::optional<ComputedAnswer> computed = answer(fields, question);
  return computed ? computed->line : "(none)";
}

}  // namespace rules_fixture
