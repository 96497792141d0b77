#include <cstdlib>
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
#include "flow/kept_cards.h"
#include "flow/outside_terminal.h"
#include "flow/past_performance_card.h"
#include "flow/program.h"
#include "flow/run_start.h"
#include "journal/posix/posix_journal_folder.h"
#include "printer/cups/cups_spooler.h"
#include "results/posix/posix_append_file.h"
#include "results/results_csv.h"
#include "results/results_file.h"
#include "terminal/system_clock.h"
#include "terminal/tty_terminal.h"

// Without options the program runs as it always has; the key journal is kept all the same.
// Wires the real parts for the run's kind, runs it, gives the terminal back and has the end
// said: the one place the program exits.
int main(int argc, char** argv) {
  CommandLine line = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (std::optional<int> status = answerAtOnce(line)) return *status;
  std::string folderPath = journalFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  if (line.answersCard > 0) {
    return answerOutside(answersOfCard(posixJournalFolder(), folderPath, line.answersCard));
  }
  if (line.answers) return listAnswers(posixJournalFolder(), folderPath);
  if (line.cards) return answerOutside(cardsKept(posixJournalFolder(), folderPath));
  if (line.discard) return answerOutside(discardCard(posixJournalFolder(), folderPath));
  CardFile card;
  if (line.cardGiven) card = readCardFile(line.card);
  if (line.ppGiven) {
    if (std::optional<int> status = writePastPerformanceCard(line, card)) return *status;
  }
  if (!card.refusal.empty()) return refuse(card.refusal);
  std::unique_ptr<Journals> folder = openJournalFolder(folderPath);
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

  // A batch run has no terminal: no waits, no journal, each table to standard output, and the
  // hard copies printed only when asked.
  SystemClock clock;
  StoppedClock noWaits;
  BatchTerminal noTerminal;
  OpenedTerminal opened;
  if (!line.batch) opened = openTerminal(clock);
  // Refused after its check, the run leaves no file the check made.
  if (!line.batch && !opened.terminal) {
    std::string left = csv ? unusedFileLeft(*csv, start.csvPath) : std::string();
    return refuse(opened.refusal + (left.empty() ? "" : "\n" + left));
  }
  Terminal& terminal = line.batch ? noTerminal : *opened.terminal;
  std::unique_ptr<Spooler> cups = makeCupsSpooler(clock);
  BatchOutput batch(stdout, stderr, line.print ? cups.get() : nullptr, !start.csvPath.empty());
  // A card file's answers come before the keyboard's keys.
  std::optional<CardFeed> feed;
  if (line.cardGiven || line.ppGiven) feed.emplace(terminal, card.name, card.answers, line.batch);
  Program program({.terminal = terminal,
                   .clock = line.batch ? static_cast<Clock&>(noWaits) : clock,
                   .spooler = line.batch ? batch.spooler() : *cups,
                   .journals = line.batch ? nullptr : folder.get(),
                   .results = {csv.get(), start.csvPath},
                   .replay = std::move(start.replay),
                   .started = startedNow(),
                   .feed = feed ? &*feed : nullptr,
                   .raceRated = line.batch ? batch.tables() : RaceRated{},
                   .heldFile = line.batch ? HeldFileWait{&clock, 1000, 30000} : HeldFileWait{}});
  int status = program.run();
  opened.terminal.reset();  // given back before the end is said
  if (line.batch) status = batch.ends(status);
  program.sayEnd(status);
  return status;
}
