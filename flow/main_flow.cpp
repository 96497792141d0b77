/*
 * Walks the user through a day's card, filling one RaceCard from the console's answers, horse by
 * horse and race by race. runProgram drives it with a horse loop inside a race loop. A finished
 * race goes to the results file first, then to the raceRated callback, then to the results table,
 * which has the printer. Input can end at a question, so the loops ask console.ended() before they
 * go on.
 */
#include "flow/main_flow.h"

#include <string_view>

#include "ability/ability_rating.h"
#include "card/continue_prompt.h"
#include "card/distance_menu.h"
#include "card/race_card.h"
#include "console/answer_rules.h"
#include "console/console.h"
#include "console/prompted_input.h"
#include "flow/title_screens.h"
#include "form/form_interview.h"
#include "printer/printer.h"
#include "results/early_speed.h"
#include "results/results_file.h"
#include "results/results_table.h"

namespace {

void askRaceDetails(Console& console, RaceCard& card) {
  tabTo(console, 20);
  card.track =
      askText(console, raceQuestion(QuestionKind::track), "Track where today's race is being run");
  console.newLine();
  tabTo(console, 30);
  card.date = askText(console, raceQuestion(QuestionKind::date), "Today's date");
  console.newLine();
}

void startRaceDetails(Console& console, RaceCard& card) {
  // One RaceCard serves the whole run, so startRace comes before the new race's number and
  // distance are stored in it.
  startRace(card);
  clearViewport(console);
  tabTo(console, 24);
  card.raceNumber = askInteger(console, raceQuestion(QuestionKind::raceNumber), raceNumberPrompt);
  console.newLine();
  console.newLine();
  showDistanceMenu(console);
  console.newLine();
  console.newLine();
  tabTo(console, 22);
  card.distance = askInteger(console, raceQuestion(QuestionKind::raceLength),
                             "Length of the race being Handicapped");
}

void handicapHorse(Console& console, RaceCard& card) {
  // Comes before the name is asked, since the answer is stored in currentEntry(card).
  startHorse(card);
  clearViewport(console);
  tabTo(console, 25);
  currentEntry(card).name =
      askText(console, raceQuestion(QuestionKind::horseName, card.horseCount), horseNamePrompt);
  FormResult form = runFormInterview(console, card);
  // Input that ends inside the interview leaves the horse unrecorded, neither rated nor marked as
  // not qualified.
  if (console.ended()) return;
  if (form.dismissed) {
    recordNotQualified(card);
    console.newLine();
    console.newLine();
  } else {
    runAbilityRating(console, card);
    int16_t earlySpeedPoints = rateEarlySpeed(console, card);
    recordHorse(card, form, earlySpeedPoints);
  }
  waitToContinue(console);
}

// The card holds maxHorses; past that the user is told so instead of being offered another.
// An empty line parts the notice from the pause below it.
bool wantsAnotherHorse(Console& console, const RaceCard& card) {
  clearViewport(console);
  tabTo(console, 10);
  if (card.horseCount >= maxHorses) {
    printText(console, "The race card holds 15 horses; no more can be entered in this race.");
    console.newLine();
    console.newLine();
    waitToContinue(console);
    return false;
  }
  return isYes(askText(console, raceQuestion(QuestionKind::anotherHorse, card.horseCount),
                       anotherHorsePrompt));
}

bool wantsAnotherRace(Console& console) {
  console.newLine();
  tabTo(console, 12);
  return isYes(askText(console, raceQuestion(QuestionKind::anotherRace),
                       "Do you want to handicap another race on today's card (y/n)"));
}

}  // namespace

void runProgram(Console& console, Printer& printer, ResultsFile& results,
                const RaceRated& raceRated) {
  RaceCard card;
  showTitleScreens(console);
  askRaceDetails(console, card);
  do {
    startRaceDetails(console, card);
    do {
      handicapHorse(console, card);
    } while (!console.ended() && wantsAnotherHorse(console, card));
    // The horse loop also stops when input ends; a race cut short there is not kept, passed on or
    // shown.
    if (console.ended()) return;
    results.keepRace(card);
    // raceRated is empty by default, and calling an empty std::function throws.
    if (raceRated) raceRated(console, card);
    showResults(console, printer, card);
  } while (!console.ended() && wantsAnotherRace(console));
  // The screen is cleared and the system returned to only when the user declined another race.
  if (console.ended()) return;
  resetViewport(console);
  clearScreen(console);
  returnToSystem(console);
}
