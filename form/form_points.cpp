/*
 * Shows the fixed text of an award and then a tail common to both awards, which prints the points,
 * waits for a key and clears the viewport.
 */
#include "form/form_points.h"

#include <vector>

#include "card/continue_prompt.h"
#include "console/console.h"
#include "form/screen_script.h"

namespace {

constexpr int16_t pointsColumn = 18;

// By FormAward.
const std::vector<ScreenStep> awardScreens[] = {
    {step::blank, step::blank,
     step::line("That kind of dominant victory is called a 'Big Win', and it"),
     step::line("indicates that the horse is in exceptionally good form.")},
    {step::clear, step::line("Based upon the notable improvement shown in its last race"),
     step::line("compared to its previous outing, this horse is classified"),
     step::line("as an 'Improving Horse', and given bonus Form Points.")},
};

void showPointsTail(Console& console, std::string_view name, int16_t points) {
  console.newLine();
  console.newLine();
  tabTo(console, pointsColumn);
  // The text ends in a blank and the number brings one of its own, which gives the two blanks in
  // "=  4".
  printWithName(console, "Form Points for {name} = ", name);
  printInteger(console, points);
  console.newLine();
  console.newLine();
  console.newLine();
  waitToContinue(console);
  clearViewport(console);
}

}  // namespace

void showFormPointsScreen(Console& console, FormAward award, std::string_view name,
                          int16_t points) {
  // The enum value is the index, so the screens must stay in the order of the enumerators: bigWin
  // is 0 and improvingHorse 1.
  showSteps(console, awardScreens[static_cast<int>(award)], name);
  showPointsTail(console, name, points);
}
