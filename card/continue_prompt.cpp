/*
 * Polls for a key before each wait, and gives up once the console has ended.
 */
#include "card/continue_prompt.h"

#include "console/console.h"

void waitToContinue(Console& console) {
  tabTo(console, 18);
  printText(console, "Press any key when you are ready to continue...");
  console.newLine();
  while (!console.ended() && pollKey(console).empty()) waitForKeyPress(console);
}
