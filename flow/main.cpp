#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cups/cups_spooler.h"
#include "console/curses/curses_terminal.h"
#include "console/curses/system_clock.h"
#include "console/key_journal.h"
#include "console/posix/posix_append_file.h"
#include "console/posix/posix_journal_folder.h"
#include "console/printer.h"
#include "console/replay.h"
#include "flow/command_line.h"
#include "flow/main_flow.h"
#include "flow/results_file.h"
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

// Errors, --help and --version are answered at once: the exit status, or nothing to go on.
std::optional<int> answerAtOnce(const CommandLine& line) {
  if (!line.error.empty()) {
    return refuse("gallopometer: " + line.error + "\nTry 'gallopometer --help'");
  }
  if (!line.help && !line.version) return std::nullopt;
  std::fputs((line.help ? usageText() : versionText()).c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The journal to take up and the results file; the empty text, or why the run cannot start.
std::string prepare(const CommandLine& line, JournalFolder& folder, KeyJournal& journal,
                    std::unique_ptr<AppendFile>& csv, ResultsFile& results) {
  if (line.resume) {
    if (std::string why = takeUpJournal(journal, folder, GALLO_VERSION, line.back); !why.empty()) {
      return why;
    }
  }
  if (line.csv.empty()) return {};
  std::string why;
  csv = openAppendFile(line.csv, why);
  if (!csv) return "gallopometer: " + why;
  results = ResultsFile{csv.get(), line.csv, 0, {}};
  return {};
}

void keepJournal(KeyJournal& journal, JournalFolder& folder, Terminal& terminal) {
  if (startJournal(journal, folder, JournalHeader{journalFormat, GALLO_VERSION, startedNow()})) {
    terminal.setExitNotice(ExitNotice::journal, keptNotice(), false);
  } else {
    terminal.setExitNotice(ExitNotice::journal, notKeptNotice(journal), true);
  }
}

}  // namespace

// Without options the program runs as it always has; the key journal is kept all the same.
int main(int argc, char** argv) {
  CommandLine line = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (std::optional<int> status = answerAtOnce(line)) return *status;
  std::unique_ptr<JournalFolder> folder =
      openJournalFolder(journalFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
  KeyJournal journal;
  std::unique_ptr<AppendFile> csv;
  ResultsFile results;
  if (std::string why = prepare(line, *folder, journal, csv, results); !why.empty()) {
    return refuse(why);
  }

  SystemClock clock;
  std::unique_ptr<Terminal> terminal = openTerminal(clock);
  std::unique_ptr<Spooler> spooler = makeCupsSpooler([&terminal](std::string_view line) {
    terminal->setExitNotice(ExitNotice::printer, line, false);
  });
  ReplayTerminal keys(*terminal, journal);
  ReplaySpooler paper(*spooler, journal);
  keepJournal(journal, *folder, keys);
  Console console(keys, clock);
  Printer printer(console, paper);
  console.journal = &journal;
  runProgram(console, printer, &results);
}
