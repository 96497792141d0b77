#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/card_batch.h"
#include "flow/card_feed.h"
#include "flow/card_file.h"
#include "flow/command_line.h"
#include "flow/headless_parts.h"
#include "flow/program.h"
#include "flow/run_start.h"
#include "journal/posix/posix_journal_folder.h"
#include "journal/utc_time.h"
#include "printer/cups/cups_spooler.h"
#include "results/posix/posix_append_file.h"
#include "results/results_csv.h"
#include "terminal/system_clock.h"
#include "terminal/tty_terminal.h"

namespace {

// The refusals come before the terminal is touched, so they read as any command's would.
int refuse(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  return 2;
}

std::string startedNow() {
  UtcTime utc = utcTime(std::time(nullptr));
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year, utc.month, utc.day,
                utc.hour, utc.minute, utc.second);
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

// The newer journals passed over come first, then a refusal if there is one.
void sayPassedOver(const std::vector<std::string>& passedOver) {
  for (const std::string& passed : passedOver) std::fprintf(stderr, "%s\n", passed.c_str());
}

// The card --resume would take up, or else the newest finished card, listed on standard output;
// the folders are only read: their tidying is left to the run that takes a card up.
int listAnswers(const std::string& folderPath) {
  std::unique_ptr<JournalFolder> folder = openJournalFolder(folderPath, true);
  std::unique_ptr<JournalFolder> finished;
  if (!folderPath.empty()) finished = openJournalFolder(finishedCardsPath(folderPath), true);
  CardListing card = listCard(*folder, finished.get());
  sayPassedOver(card.passedOver);
  if (!card.refusal.empty()) return refuse(card.refusal);
  std::fwrite(card.listing.data(), 1, card.listing.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The system's print spooler; its notices come only once the program runs.
std::unique_ptr<Spooler> printerSpooler(Clock& clock, Program*& running) {
  return makeCupsSpooler(
      clock,
      [&running](std::string_view line) {
        running->setExitNotice(ExitNotice::printer, line, false);
      },
      [&running](std::string_view lines) {
        running->setExitNotice(ExitNotice::waitingJobs, lines, true);
      });
}

// The card file's answers with no terminal: each race's table to standard output as its hard
// copy's text, a blank line between races.
int runBatch(RunStart& start, AppendFile* csv, CardFile& card) {
  BatchTerminal batch;
  CardFeed feed(batch, card.name, std::move(card.answers), true);
  StoppedClock noWaits;
  SystemClock clock;
  Program* running = nullptr;
  std::unique_ptr<Spooler> spooler = printerSpooler(clock, running);
  NoJournalFolder noJournal;
  Program program(feed, noWaits, *spooler, noJournal, ResultsTarget{csv, start.csvPath}, Replay(),
                  startedNow());
  running = &program;
  program.keepNoJournal();
  program.takeAnswersFrom(feed);
  program.tellRaces([first = true](Console& console, const RaceCard& race) mutable {
    std::string text = (first ? "" : "\n") + hardCopyText(console, race);
    first = false;
    std::fwrite(text.data(), 1, text.size(), stdout);
  });
  int status = program.run();
  // The tables not all out on standard output are a failure.
  if (std::fflush(stdout) != 0 && status == 0) status = 1;
  program.sayEnd(status);
  return status;
}

}  // namespace

// Without options the program runs as it always has; the key journal is kept all the same.
int main(int argc, char** argv) {
  CommandLine line = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (std::optional<int> status = answerAtOnce(line)) return *status;
  std::string folderPath = journalFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (line.answers) return listAnswers(folderPath);
  CardFile card;
  if (line.cardGiven) card = readCardFile(line.card);
  if (!card.refusal.empty()) return refuse(card.refusal);
  std::unique_ptr<JournalFolder> folder = openJournalFolder(folderPath);
  RunStart start = prepareRun(line, *folder);
  sayPassedOver(start.passedOver);
  // The journal made ready for a run taking one up goes with a refusal.
  if (!start.refusal.empty()) {
    folder->removeOwn();
    return refuse(start.refusal);
  }
  std::unique_ptr<AppendFile> csv;
  if (!start.csvPath.empty()) {
    std::string why;
    csv = openAppendFile(start.csvPath, resultsCsvHeader(), why);
    if (!csv) {
      folder->removeOwn();
      return refuse("gallopometer: " + why);
    }
  }
  if (line.batch) return runBatch(start, csv.get(), card);

  SystemClock clock;
  OpenedTerminal opened = openTerminal(clock);
  if (!opened.terminal) return refuse(opened.refusal);
  std::unique_ptr<Terminal>& terminal = opened.terminal;
  // The spooler's notices come only once the program runs.
  Program* running = nullptr;
  std::unique_ptr<Spooler> spooler = printerSpooler(clock, running);
  // A card file's answers come before the keyboard's keys.
  std::optional<CardFeed> feed;
  if (line.cardGiven) feed.emplace(*terminal, card.name, std::move(card.answers), false);
  Program program(feed ? static_cast<Terminal&>(*feed) : *terminal, clock, *spooler, *folder,
                  ResultsTarget{csv.get(), start.csvPath}, std::move(start.replay), startedNow());
  running = &program;
  if (feed) program.takeAnswersFrom(*feed);
  int status = program.run();
  terminal.reset();  // given back before the end is said
  program.sayEnd(status);
  return status;
}
