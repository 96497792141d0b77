#include "console/console.h"
#include "console/cups/cups_spooler.h"
#include "console/curses/curses_terminal.h"
#include "console/printer.h"
#include "flow/main_flow.h"

// The program reads no command line and no settings of its own.
int main() {
  SystemClock clock;
  std::unique_ptr<Terminal> terminal = openTerminal(clock);
  std::unique_ptr<Spooler> spooler = makeCupsSpooler();
  Console console(*terminal, clock);
  Printer printer(console, *spooler);
  console.printer = &printer;
  runProgram(console, printer);
}
