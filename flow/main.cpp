#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cups/cups_spooler.h"
#include "console/curses/curses_terminal.h"
#include "console/key_journal.h"
#include "console/posix/posix_journal_folder.h"
#include "console/printer.h"
#include "console/replay.h"
#include "flow/command_line.h"
#include "flow/main_flow.h"
#include "flow/resume.h"

namespace {

// The refusals come before the terminal is touched, so they read as any command's would.
int refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

std::string startedNow() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return stamp;
}

}  // namespace

// Without options the program runs as it always has; the key journal is kept all the same.
int main(int argc, char** argv) {
  CommandLine line = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    return refuse("gallopometer: " + line.error + "\nTry 'gallopometer --help'");
  }
  if (line.help || line.version) {
    std::fputs((line.help ? usageText() : versionText()).c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  std::unique_ptr<JournalFolder> folder =
      openJournalFolder(journalFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  KeyJournal journal;
  if (line.resume) {
    std::string why = takeUpJournal(journal, *folder, GALLO_VERSION, line.back);
    if (!why.empty()) return refuse(why);
  }

  SystemClock clock;
  std::unique_ptr<Terminal> terminal = openTerminal(clock);
  std::unique_ptr<Spooler> spooler = makeCupsSpooler();
  ReplayTerminal keys(*terminal, journal);
  ReplaySpooler paper(*spooler, journal);
  if (startJournal(journal, *folder, JournalHeader{journalFormat, GALLO_VERSION, startedNow()})) {
    keys.setExitNotice(keptNotice(), false);
  } else {
    keys.setExitNotice(notKeptNotice(journal), true);
  }
  Console console(keys, clock);
  Printer printer(console, paper);
  console.printer = &printer;
  console.journal = &journal;
  runProgram(console, printer);
}
