/*
 * Draws a boxed title with credits, waits for a key, then draws the two frames of the run and
 * opens the viewport between them. Most text goes out at the cursor, so the layout rests on the
 * order of the calls and on the widths of the pieces adding up.
 */
#include "flow/title_screens.h"

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace {

constexpr int frameColour = 11;
constexpr int initialColour = 15;
constexpr int letterColour = 14;

// Code page 437 box characters.
constexpr char lightShade = '\xB0';
constexpr char vertical = '\xBA';
constexpr char topRight = '\xBB';
constexpr char bottomRight = '\xBC';
constexpr char bottomLeft = '\xC8';
constexpr char topLeft = '\xC9';
constexpr char horizontal = '\xCD';

// Both titles are 35 characters with their blanks (2 + 12 + 1 + 10 + 1 + 7 + 2), the inner width
// of the first box; a title of another length would push the right-hand side out of line.
constexpr std::string_view shoutedTitle = "  GALLOPOMETER WAGERWISER NOVALEX  ";
constexpr std::string_view title = "  Gallopometer Wagerwiser Novalex  ";

constexpr std::array<std::string_view, 7> creditLines = {
    "",
    "           Rates the horses of a race from their past performances:",
    "             form, ability from race times, and early speed.",
    "",
    "          Every race of the day's card is typed in by hand; the",
    "          results table of each race can be printed as a hard copy.",
    "",
};

// The count must not be negative: the cast would make it a huge length.
std::string repeated(char c, int count) { return std::string(static_cast<size_t>(count), c); }

void line(Console& console, std::string_view text) {
  printText(console, text);
  console.newLine();
}

// The title with the initial of each word in colour 15 and the other letters in colour 14; the
// first screen draws its blanks in 14 too, the second leaves them in the frame's colour.
void writeTitle(Console& console, std::string_view text, int blankColour) {
  // Starting from a blank makes the very first letter count as an initial too.
  char previous = ' ';
  for (char c : text) {
    int colour = c == ' ' ? blankColour : previous == ' ' ? initialColour : letterColour;
    setColour(console, colour);
    printText(console, std::string_view(&c, 1));
    previous = c;
  }
  // The side of the box is printed next and has to come out in the frame's colour.
  setColour(console, frameColour);
}

void showFirstScreen(Console& console) {
  const std::string indent = repeated(' ', 20);
  const std::string bar = repeated(horizontal, 35);
  const std::string inside = indent + vertical + repeated(' ', 35) + vertical;
  line(console, indent + topLeft + bar + topRight);
  line(console, inside);
  printText(console, indent + vertical);
  writeTitle(console, shoutedTitle, letterColour);
  line(console, std::string(1, vertical));
  line(console, inside);
  line(console, indent + bottomLeft + bar + bottomRight);
  console.newLine();
  console.newLine();
  line(console, "                         Handicapping System Software");
  line(console, "                                 (Version 1.3)");
  // Counting the box's top as row 1, the loop names the rows it leaves blank: the box takes 1 to
  // 5, the two lines of text 8 and 9, the credits 13 to 19.
  for (int row = 10; row <= 12; ++row) console.newLine();
  for (std::string_view credit : creditLines) line(console, credit);
  for (int row = 20; row <= 22; ++row) console.newLine();
  tabTo(console, 18);
  printText(console, "Press any key when you are ready to continue...");
}

void waitOnFirstScreen(Console& console) {
  for (;;) {
    locate(console, 20, 65);
    // The end of the console counts as well as a key, or a run ended during this wait would have
    // no way out of the loop.
    if (!pollKey(console).empty() || console.ended()) return;
    waitForKeyPress(console);
  }
}

void showSecondScreen(Console& console) {
  const std::string top = topLeft + repeated(horizontal, 78) + topRight;
  const std::string bottom = bottomLeft + repeated(horizontal, 78) + bottomRight;
  printText(console, top);
  console.newLine();
  printText(console, vertical + repeated(lightShade, 21));
  writeTitle(console, title, frameColour);
  printText(console, repeated(lightShade, 22) + vertical);
  console.newLine();
  printText(console, bottom);
  console.newLine();
  locate(console, 21, 1);
  printText(console, top);
  console.newLine();
  // The inner width is 78 in both frames: 32 + 15 + 31 here, 21 + 35 + 22 around the title above.
  printText(console, vertical + repeated(lightShade, 32) + "  Version 1.3  " +
                         repeated(lightShade, 31) + vertical);
  console.newLine();
  printText(console, bottom);
  console.newLine();
}

}  // namespace

void showTitleScreens(Console& console) {
  clearScreen(console);
  setColour(console, frameColour);
  showFirstScreen(console);
  waitOnFirstScreen(console);
  clearScreen(console);
  showSecondScreen(console);
  // The lower frame starts on row 21, outside these rows, so the viewport is set only once both
  // frames stand.
  setViewport(console, 5, 19);
  setColour(console, letterColour);
  clearViewport(console);
}
