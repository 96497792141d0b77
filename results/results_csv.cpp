#include "results/results_csv.h"

#include <array>

#include "console/cp437.h"
#include "console/utf8.h"

namespace {

constexpr std::string_view lineEnd = "\r\n";
// What a spreadsheet takes as the start of a formula.
constexpr std::array<char32_t, 6> formulaStarts = {U'=', U'+', U'-', U'@', U'\t', U'\r'};

bool startsFormula(char32_t first) {
  for (char32_t start : formulaStarts) {
    if (first == start) return true;
  }
  return false;
}

std::string number(int value) { return std::to_string(value); }

// The form rating without the blank that lines it up on the screen.
std::string_view ratingCode(std::string_view rating) {
  while (!rating.empty() && rating.front() == ' ') rating.remove_prefix(1);
  return rating;
}

std::string horseRow(const RaceCard& card, const HorseEntry& horse) {
  std::string row = csvTextField(card.track) + "," + csvTextField(card.date) + "," +
                    number(card.raceNumber) + "," + number(card.distance) + "," +
                    csvTextField(horse.name) + "," + number(horse.ability[0]) + "," +
                    number(horse.ability[1]) + "," + number(horse.earlySpeedPoints) + "," +
                    number(horse.formPoints) + "," + csvTextField(ratingCode(horse.formRating));
  return row + std::string(lineEnd);
}

}  // namespace

std::string resultsCsvHeader() {
  return "track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,form_rating" +
         std::string(lineEnd);
}

std::string resultsCsvRows(const RaceCard& card) {
  std::string rows;
  for (int horse = 0; horse < card.horseCount && horse < maxHorses; ++horse) {
    rows += horseRow(card, card.horses[horse]);
  }
  return rows;
}

std::string csvTextField(std::string_view cp437Text) {
  std::string text;
  if (!cp437Text.empty() && startsFormula(cp437ToUnicode(static_cast<uint8_t>(cp437Text[0])))) {
    text.push_back('\'');
  }
  bool quoted = false;
  for (char byte : cp437Text) {
    char32_t c = cp437ToUnicode(static_cast<uint8_t>(byte));
    quoted = quoted || c == U',' || c == U'"' || c == U'\r' || c == U'\n';
    text += utf8Of(c);
    if (c == U'"') text.push_back('"');
  }
  return quoted ? "\"" + text + "\"" : text;
}
