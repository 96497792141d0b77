// The results table of a race: one row per horse in the order of entry, on the screen and,
// on request, on the printer under a heading. Both copies share the row layout.

#include "results/results_table.h"

#include <array>
#include <string>
#include <string_view>

#include "console/answer_rules.h"
#include "console/console.h"
#include "console/print_using.h"
#include "console/prompted_input.h"
#include "printer/printer.h"

namespace {

// Columns count from 1, so the table's lines begin after 14 blanks and the question after 12.
constexpr int16_t tableColumn = 15;
constexpr int16_t questionColumn = 13;
// Both pauses are in seconds.
constexpr int32_t pauseBeforeRows = 2;
constexpr int32_t pauseBeforeQuestion = 2;

constexpr std::array<std::string_view, 3> headerLines{
    "                     Ability   Early   Form    Form",
    "Horse                 Points   Speed  Points  Rating",
    "----------------------------------------------------",
};

// The fields of a row; each number falls under its heading.
constexpr std::string_view nameFormat = "\\                  \\";
// Used twice, once for each ability shown. A number too wide for its field is printed in full
// after a "%", as in "  %123", and pushes the rest of the row to the right.
constexpr std::string_view abilityFormat = "  ##";
constexpr std::string_view earlySpeedFormat = "     #";
// The trailing blanks belong to the format: they carry the line on to the rating's column.
constexpr std::string_view formPointsFormat = "       #      ";
// Two characters wide, so " Q" and "NQ" line up on their last letter.
constexpr std::string_view ratingFormat = "\\\\";

constexpr std::string_view titleLine = "*********  Gallopometer Wagerwiser Novalex  ********";
constexpr std::string_view closingLine = "****************************************************";

// Relies on the cursor standing at or before the table's column, as it does after the newLine that
// ends the line before.
void tableLine(OutputChannel& channel, std::string_view text) {
  tabTo(channel, tableColumn);
  printText(channel, text);
  channel.newLine();
}

void header(OutputChannel& channel) {
  for (std::string_view line : headerLines) tableLine(channel, line);
  channel.newLine();
}

void allRows(OutputChannel& channel, const RaceCard& card) {
  for (int horse = 0; horse < card.horseCount && horse < maxHorses; ++horse) {
    resultRow(channel, card.horses[horse]);
  }
}

// Label and value are printed separately, so a value too long for the rest of the line starts on
// the next one and leaves the label whole.
void labelledLine(OutputChannel& channel, std::string_view label, std::string_view value) {
  tabTo(channel, tableColumn);
  printText(channel, label);
  printText(channel, value);
  channel.newLine();
}

void heading(Printer& printer, const RaceCard& card) {
  printer.newLine();
  tableLine(printer, titleLine);
  printer.newLine();
  labelledLine(printer, "Track:     ", card.track);
  labelledLine(printer, "Date:      ", card.date);
  tabTo(printer, tableColumn);
  printText(printer, "Race No.:  ");
  // The number brings a blank of its own on both sides, so race 7 reads " 7 " after the label.
  printInteger(printer, card.raceNumber);
  printer.newLine();
  printer.newLine();
}

// The name of the hard copy's job: the race, the date and the track, so that copies kept as
// files (a PDF printer names each file after its job, cut to 64 characters) can be told apart;
// the track, the same all day, comes last. Empty parts are left out.
std::string hardCopyTitle(const RaceCard& card) {
  std::string title = "Gallopometer race " + std::to_string(card.raceNumber);
  for (const std::string& part : {card.date, card.track}) {
    if (!part.empty()) title += ", " + part;
  }
  return title;
}

}  // namespace

// A name longer than 20 characters is cut in the output while the entry keeps it whole. The row
// ends its own line, which leaves the channel ready for the next row.
void resultRow(OutputChannel& channel, const HorseEntry& horse) {
  tabTo(channel, tableColumn);
  printUsing(channel, nameFormat, horse.name);
  printUsing(channel, abilityFormat, horse.ability[0]);
  printUsing(channel, abilityFormat, horse.ability[1]);
  printUsing(channel, earlySpeedFormat, horse.earlySpeedPoints);
  printUsing(channel, formPointsFormat, horse.formPoints);
  printUsing(channel, ratingFormat, horse.formRating);
  channel.newLine();
}

void showResults(Console& console, Printer& printer, const RaceCard& card) {
  clearViewport(console);
  header(console);
  pauseSeconds(console, pauseBeforeRows);
  allRows(console, card);
  for (int line = 0; line < 3; ++line) console.newLine();
  pauseSeconds(console, pauseBeforeQuestion);
  tabTo(console, questionColumn);
  std::string answer = askText(console, raceQuestion(QuestionKind::hardCopy),
                               "Do you want to print a hard copy of these results (y/n)");
  if (console.ended() || isNo(answer)) return;
  printHardCopy(printer, card);
}

void printHardCopy(Printer& printer, const RaceCard& card) {
  printer.nameHardCopy(hardCopyTitle(card));
  heading(printer, card);
  header(printer);
  allRows(printer, card);
  printer.newLine();
  tableLine(printer, closingLine);
  printer.newLine();
  printer.newLine();
  printer.endHardCopy();
}
