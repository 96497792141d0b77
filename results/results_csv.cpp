/*
 * Turns a race card into CSV text, one line per horse, and builds the matching header line. Both
 * come from the single table `columns`, whose entries pair a name with a function that renders the
 * field, so names and values stay in step. Text passes through csvTextField, which converts,
 * guards and quotes it; numbers go in as plain decimals. The functions keep no state, so the same
 * card gives the same bytes, which ResultsFile relies on when it searches a file for rows written
 * earlier.
 */
#include "results/results_csv.h"

#include <array>

#include "text/cp437.h"
#include "text/utf8.h"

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

// The spreadsheet's columns, in order: the header's name and the field of a horse's row.
struct CsvColumn {
  std::string_view name;
  std::string (*field)(const RaceCard& card, const HorseEntry& horse);
};

constexpr std::array<CsvColumn, 10> columns{{
    {"track", [](const RaceCard& card, const HorseEntry&) { return csvTextField(card.track); }},
    {"date", [](const RaceCard& card, const HorseEntry&) { return csvTextField(card.date); }},
    {"race", [](const RaceCard& card, const HorseEntry&) { return number(card.raceNumber); }},
    {"distance", [](const RaceCard& card, const HorseEntry&) { return number(card.distance); }},
    {"horse", [](const RaceCard&, const HorseEntry& horse) { return csvTextField(horse.name); }},
    {"ability_1",
     [](const RaceCard&, const HorseEntry& horse) { return number(horse.ability[0]); }},
    {"ability_2",
     [](const RaceCard&, const HorseEntry& horse) { return number(horse.ability[1]); }},
    {"early_speed",
     [](const RaceCard&, const HorseEntry& horse) { return number(horse.earlySpeedPoints); }},
    {"form_points",
     [](const RaceCard&, const HorseEntry& horse) { return number(horse.formPoints); }},
    {"form_rating",
     [](const RaceCard&, const HorseEntry& horse) {
       return csvTextField(ratingCode(horse.formRating));
     }},
}};

std::string horseRow(const RaceCard& card, const HorseEntry& horse) {
  std::string row;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The index decides on the comma, not whether `row` is empty: an empty track must still leave
    // its separator.
    if (i > 0) row += ',';
    row += columns[i].field(card, horse);
  }
  return row + std::string(lineEnd);
}

}  // namespace

std::vector<std::string_view> resultsCsvColumnNames() {
  std::vector<std::string_view> names;
  names.reserve(columns.size());
  // The views point at string literals, so they outlive the returned vector.
  for (const CsvColumn& column : columns) names.push_back(column.name);
  return names;
}

std::string resultsCsvHeader() {
  std::string header;
  for (std::string_view name : resultsCsvColumnNames()) {
    if (!header.empty()) header += ',';
    header += name;
  }
  return header + std::string(lineEnd);
}

std::string resultsCsvRows(const RaceCard& card) {
  std::string rows;
  // Stops at maxHorses even if horseCount is larger; a count of zero gives an empty string.
  for (int horse = 0; horse < card.horseCount && horse < maxHorses; ++horse) {
    rows += horseRow(card, card.horses[horse]);
  }
  return rows;
}

std::string csvTextField(std::string_view cp437Text) {
  std::string text;
  // Judged on the first character before any quoting, so the "'" lands inside the quotes: =A,1
  // becomes "'=A,1".
  if (!cp437Text.empty() && startsFormula(cp437ToUnicode(static_cast<uint8_t>(cp437Text[0])))) {
    text.push_back('\'');
  }
  bool quoted = false;
  for (char byte : cp437Text) {
    // The cast keeps bytes from 128 up positive where char is signed.
    char32_t c = cp437ToUnicode(static_cast<uint8_t>(byte));
    quoted = quoted || c == U',' || c == U'"' || c == U'\r' || c == U'\n';
    text += utf8Of(c);
    // A double quote inside the text is doubled: a"b becomes "a""b".
    if (c == U'"') text.push_back('"');
  }
  return quoted ? "\"" + text + "\"" : text;
}
