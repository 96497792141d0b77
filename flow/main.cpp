#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/curses/curses_terminal.h"
#include "console/curses/system_clock.h"
#include "flow/answer_places.h"
#include "flow/card_answers.h"
#include "flow/card_batch.h"
#include "flow/card_feed.h"
#include "flow/card_file.h"
#include "flow/command_line.h"
#include "flow/headless_parts.h"
#include "flow/program.h"
#include "journal/posix/posix_journal_folder.h"
#include "journal/take_up.h"
#include "journal/utc_time.h"
#include "printer/cups/cups_spooler.h"
#include "results/posix/posix_append_file.h"
#include "results/results_csv.h"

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

// What a run starts from: the journal taken up and the results file.
struct Start {
  Replay replay;
  std::unique_ptr<AppendFile> csv;
  std::string csvPath;
  std::string refusal;  // empty: the run can start
};

// The journal keeps the results file's path for a run that takes it up, perhaps elsewhere.
std::string absolutePath(const std::string& path) {
  if (path.starts_with('/')) return path;
  std::unique_ptr<char, decltype(&std::free)> here(getcwd(nullptr, 0), &std::free);
  return here ? std::string(here.get()) + "/" + path : path;
}

// The card replayed headless as far as answer `answer`, where the keyboard takes over.
std::string prepareChange(Replay& replay, int answer) {
  int answers = replay.answerCount();
  if (answer < 1 || answer > answers) {
    return "gallopometer: there is no answer " + std::to_string(answer) +
           " to change: the card of " + replay.source().path + " has " + std::to_string(answers) +
           " answers";
  }
  CardReplayed card = replayHeadless(replay);
  if (!card.refusal.empty()) return card.refusal;
  std::vector<std::string> questions;
  questions.reserve(card.answers.size());
  for (CardAnswer& taken : card.answers) questions.push_back(std::move(taken.question));
  replay.changeAnswer(answer, std::move(questions), std::move(card.tables));
  return {};
}

Start prepare(const CommandLine& line, JournalFolder& folder) {
  Start start;
  if (line.resume) {
    TakenUp taken = takeUpJournal(folder, GALLO_VERSION, line.back);
    if (!taken.refusal.empty()) return {Replay(), nullptr, {}, taken.refusal};
    for (const std::string& passed : taken.passedOver) std::fprintf(stderr, "%s\n", passed.c_str());
    start.replay = std::move(taken.replay);
    // A journal that does not fit is refused before the terminal is touched.
    start.refusal = line.changeGiven ? prepareChange(start.replay, line.change)
                                     : replayHeadless(start.replay).refusal;
    if (!start.refusal.empty()) return start;
  }
  // A card taken up goes on writing to its run's results file, unless another is named.
  start.csvPath = line.csv.empty() ? start.replay.source().resultsPath : absolutePath(line.csv);
  if (start.csvPath.empty()) return start;
  std::string why;
  start.csv = openAppendFile(start.csvPath, resultsCsvHeader(), why);
  if (!start.csv) start.refusal = "gallopometer: " + why;
  return start;
}

// The card --resume would take up, or else the newest finished card, listed on standard output;
// the folders are only read.
int listAnswers(const std::string& folderPath) {
  std::unique_ptr<JournalFolder> folder = openJournalFolder(folderPath, true);
  TakenUp taken = takeUpJournal(*folder, GALLO_VERSION, 0);
  std::string_view which = "the card --resume takes up";
  if (!taken.refusal.empty() && !folderPath.empty()) {
    std::unique_ptr<JournalFolder> finished =
        openJournalFolder(finishedCardsPath(folderPath), true);
    TakenUp newest = takeUpJournal(*finished, GALLO_VERSION, 0);
    if (!newest.refusal.empty()) return refuse(taken.refusal);
    for (const std::string& passed : taken.passedOver) std::fprintf(stderr, "%s\n", passed.c_str());
    taken = std::move(newest);
    which = "the newest finished card";
  }
  for (const std::string& passed : taken.passedOver) std::fprintf(stderr, "%s\n", passed.c_str());
  Replay::Source source = taken.replay.source();
  CardReplayed card = replayHeadless(std::move(taken.replay));
  if (!card.refusal.empty()) return refuse(card.refusal);
  std::string about = "gallopometer card started " + source.started + "; " + std::string(which) +
                      ", in the journal " + source.path;
  std::string listing = writeListing(about, listedAnswers(card.answers));
  std::fwrite(listing.data(), 1, listing.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// The card file's answers with no terminal: each race's table to standard output as its hard
// copy's text, a blank line between races.
[[noreturn]] void runBatch(Start& start, CardFile& card) {
  BatchTerminal batch;
  CardFeed feed(batch, card.name, std::move(card.answers), true);
  StoppedClock noWaits;
  SystemClock clock;
  std::unique_ptr<Spooler> spooler = makeCupsSpooler(clock, [&batch](std::string_view line) {
    batch.setExitNotice(ExitNotice::printer, line, false);
  });
  NoJournalFolder noJournal;
  Program program(feed, noWaits, *spooler, noJournal, ResultsTarget{start.csv.get(), start.csvPath},
                  Replay(), startedNow());
  program.takeAnswersFrom(feed);
  program.tellRaces([first = true](Console& console, const RaceCard& race) mutable {
    std::string text = (first ? "" : "\n") + hardCopyText(console, race);
    first = false;
    std::fwrite(text.data(), 1, text.size(), stdout);
  });
  program.run();
}

}  // namespace

// Without options the program runs as it always has; the key journal is kept all the same.
int main(int argc, char** argv) {
  CommandLine line = parseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  if (std::optional<int> status = answerAtOnce(line)) return *status;
  std::string folderPath = journalFolderPath(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  // A listing only reads: the tidying of the folder is left to the run that takes a card up.
  if (line.answers) return listAnswers(folderPath);
  CardFile card;
  if (line.cardGiven) card = readCardFile(line.card);
  if (!card.refusal.empty()) return refuse(card.refusal);
  std::unique_ptr<JournalFolder> folder = openJournalFolder(folderPath);
  Start start = prepare(line, *folder);
  if (!start.refusal.empty()) return refuse(start.refusal);
  if (line.batch) runBatch(start, card);

  SystemClock clock;
  std::unique_ptr<Terminal> terminal = openTerminal(clock);
  Terminal& screen = *terminal;
  std::unique_ptr<Spooler> spooler = makeCupsSpooler(clock, [&screen](std::string_view line) {
    screen.setExitNotice(ExitNotice::printer, line, false);
  });
  // A card file's answers come before the keyboard's keys.
  std::optional<CardFeed> feed;
  if (line.cardGiven) feed.emplace(*terminal, card.name, std::move(card.answers), false);
  Program program(feed ? static_cast<Terminal&>(*feed) : *terminal, clock, *spooler, *folder,
                  ResultsTarget{start.csv.get(), start.csvPath}, std::move(start.replay),
                  startedNow());
  if (feed) program.takeAnswersFrom(*feed);
  program.run();
}
