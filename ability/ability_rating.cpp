/*
 * Runs the rating passes for the current horse: a pass asks for a race, scores it and stores the
 * points, until the user declines, the console ends or the slots run out. card.racesRated ties the
 * steps together: it numbers the pass in the questions, picks the slot to fill and tells the final
 * sort how many slots to order.
 */
#include "ability/ability_rating.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ability/ability_points.h"
#include "ability/rated_race.h"
#include "card/continue_prompt.h"
#include "console/answer_rules.h"
#include "console/console.h"
#include "console/prompted_input.h"

namespace {
constexpr int messageColumn = 15;

void showPoints(Console& console, std::string_view name, int16_t points) {
  tabTo(console, messageColumn);
  printText(console, "Ability Points for ");
  printText(console, name);
  printText(console, " for that race =");
  pauseSeconds(console, 2);
  printInteger(console, points);
  console.newLine();
  console.newLine();
  console.newLine();
}

// One pass: the race, its points into the pass's slot. False when the length was refused.
bool rateOnePass(Console& console, RaceCard& card) {
  std::optional<RatedRace> race =
      askRatedRace(console, abilityQuestion(card.racesRated, AbilityStep::length, card.horseCount));
  if (!race) return false;
  console.newLine();
  HorseEntry& horse = currentEntry(card);
  int16_t points = scoreAbilityPoints(*race);
  horse.ability[card.racesRated - 1] = points;
  showPoints(console, horse.name, points);
  return true;
}

bool wantsAnotherPastRace(Console& console, const RaceCard& card) {
  tabTo(console, messageColumn);
  QuestionId question =
      abilityQuestion(card.racesRated, AbilityStep::anotherPastRace, card.horseCount);
  return isYes(askText(console, question, "Do you want to rate another race for this horse (y/n)"));
}

// An empty line parts the notice from the pause below it.
void showNoMoreRaces(Console& console) {
  tabTo(console, messageColumn);
  printText(console, "No more races can be rated for this horse.");
  console.newLine();
  console.newLine();
  waitToContinue(console);
}
}  // namespace

void runAbilityRating(Console& console, RaceCard& card) {
  while (card.racesRated < maxRatedRaces && !console.ended()) {
    // Counted before the pass, since the question ids and the slot index racesRated - 1 both need
    // the current pass's number. A refused race still uses up its slot, which rateOnePass leaves
    // untouched.
    ++card.racesRated;
    bool rated = rateOnePass(console, card);
    if (card.racesRated == maxRatedRaces) {
      showNoMoreRaces(console);
      break;
    }
    // A refused pass skips this question and goes straight on to the next race.
    if (rated && !wantsAnotherPastRace(console, card)) break;
  }
  clearViewport(console);
  sortAbilityBestFirst(currentEntry(card), card.racesRated);
}

void sortAbilityBestFirst(HorseEntry& horse, int count) {
  auto& slots = horse.ability;
  int bound = std::clamp(count, 0, static_cast<int>(slots.size()));
  // Slots from the last exchange on are already in place, so the next sweep stops short of them; a
  // sweep without exchanges sets bound to 0 and ends the loop. {5, 17, 12} becomes {17, 12, 5} in
  // one sweep with bound 2, and the second sweep changes nothing.
  while (bound > 1) {
    int lastExchange = 0;
    for (int i = 1; i < bound; ++i) {
      if (slots[i - 1] < slots[i]) {
        std::swap(slots[i - 1], slots[i]);
        lastExchange = i;
      }
    }
    bound = lastExchange;
  }
}
