#include "flow/program.h"

#include <cstdlib>
#include <utility>

#include "flow/keeping_notice.h"
#include "flow/main_flow.h"
#include "flow/stale_copies.h"

namespace {

// The exit status of a card finished without everything kept.
constexpr int notAllKept = 3;

}  // namespace

Program::Program(Terminal& terminal, Clock& clock, Spooler& spooler, Journals& folder,
                 ResultsTarget results, Replay replay, const std::string& started)
    : terminal_(terminal),
      replay_(std::move(replay)),
      journal_(folder),
      keys_(terminal, replay_, [this] { replayOver(); }),
      paper_(spooler, replay_,
             [this](std::string_view title, bool replayed) { hardCopyBegun(title, replayed); }),
      console_(keys_, clock, *this),
      printer_(console_, paper_),
      results_(results.file, std::move(results.path), *this),
      started_(started) {}

void Program::takeAnswersFrom(CardFeed& feed) {
  feed_ = &feed;
  // The answers given are put on the disk in one write once they are spent, as a replay is.
  feed.whenFed([this] {
    if (journal_.keeping() && !journal_.flush()) journalStopped();
  });
  // A run with no keyboard ends where the file gives no key.
  feed.whenWanting([this] { programEnds(1, {}); });
}

void Program::run() {
  runProgram(console_, printer_, results_, raceRated_);
  std::abort();  // the program ends inside
}

// The journal is made with the first key taken, so that the first screen is not kept waiting
// for the disk, and a run closed before any key leaves no journal.
void Program::keepJournal() {
  if (journalMade_) return;
  journalMade_ = true;
  // A card taken up keeps the start of the run that began it.
  const std::string& started =
      replay_.source().started.empty() ? started_ : replay_.source().started;
  JournalHeader header{journalFormat, GALLO_VERSION, started, replay_.source().name,
                       results_.path()};
  if (journal_.start(header)) {
    setExitNotice(ExitNotice::journal, keptNotice(), false);
    terminal_.setCardKept(CardKept::kept);
  } else {
    journalStopped();
  }
}

// Stopped part-way, the user is told at once: what is typed from now on a stop would lose.
void Program::journalStopped() {
  setExitNotice(ExitNotice::journal, journal_.notKeptNotice(), true);
  if (journal_.made()) showKeepingStopped(console_, journal_.failure());
  terminal_.setCardKept(CardKept::lost);
}

// Rows held while the replay ran go to the file once its journal is on the disk and named.
void Program::replayOver() {
  if (!journal_.replaceTaken()) journalStopped();
  results_.writeHeld();
}

void Program::keyTaken(TakenKey taken) {
  if (!replay_.fits(taken.use)) refuseReplay();
  if (feed_ != nullptr) feed_->keyTaken(taken.use);
  keepJournal();
  bool durable = replay_.over() && (feed_ == nullptr || !feed_->feeding());
  if (journal_.keeping() && !journal_.noteKey(taken, durable)) journalStopped();
}

void Program::questionAsked(std::string_view question) {
  question_ = question;
  replay_.questionAsked(question);
  if (feed_ != nullptr) feed_->questionAsked(question);
}

void Program::answerTaken(std::string_view line) {
  answers_.push_back({question_, std::string(line)});
}

void Program::answerDropped() {
  if (feed_ != nullptr) feed_->reportStarts();
  keepJournal();
  if (journal_.keeping() && !journal_.dropLastAnswer()) journalStopped();
}

void Program::programEnds(int status, std::string_view report) {
  if (replay_.keysUntaken()) refuseReplay();
  // A changed answer may end the card before the replay is over: the card taken up is done
  // with at a normal end, and kept as it was after a report while the answer is typed.
  if (status == 0 && !replay_.over()) {
    journal_.replaceTaken();
    results_.writeHeld();
  }
  bool cardEnded = status == 0;
  if (cardEnded) status = normalEndStatus();
  if (cardEnded || !replay_.over()) journal_.end(cardEnded);
  printer_.close();
  setExitNotice(ExitNotice::staleCopies,
                staleCopiesNotice(replay_, tables_, tablesPrinted_, cardEnded), true);
  if (feed_ != nullptr) status = cardEnds(status, cardEnded);
  terminal_.endProgram(status, report);
  std::abort();  // a terminal's endProgram never returns
}

// A card finished with rows not written or a journal not kept ends as a failure, its message on
// standard error; the journal goes as at every normal end.
int Program::normalEndStatus() {
  // A batch run keeps no journal, by design.
  bool journalKept = journal_.keeping() || (feed_ != nullptr && feed_->batch());
  if (results_.allWritten() && journalKept) return 0;
  if (journal_.keeping()) setExitNotice(ExitNotice::journal, {}, false);
  return notAllKept;
}

int Program::cardEnds(int status, bool normalEnd) {
  if (feed_->batch() && normalEnd && !feed_->allTaken()) status = 1;
  // A batch run says nothing of a file that ran the card to its end.
  if (!feed_->batch() || status != 0) {
    setExitNotice(ExitNotice::card, feed_->notice(normalEnd), true);
  }
  return status;
}

void Program::hardCopyBegun(std::string_view title, bool replayed) {
  int table = static_cast<int>(tables_.size());
  if (replayed) {
    copiesReplayed_.push_back({table, std::string(title)});
  } else {
    tablesPrinted_.push_back(table);
  }
}

void Program::refuseReplay() {
  journal_.end(false);
  setExitNotice(ExitNotice::journal, {}, false);
  terminal_.endProgram(2, replay_.refusedMessage());
  std::abort();
}

EarlierWrite Program::earlierWrite(int table, std::string_view rows) {
  tables_.emplace_back(rows);
  return replay_.earlierWrite(table, rows);
}

bool Program::mayWrite() { return replay_.over(); }

void Program::writing(int table, uint64_t fileSize, RowsWrite how) {
  if (journal_.keeping() && !journal_.noteResultsBegun(table, fileSize, how, replay_.over())) {
    journalStopped();
  }
}

void Program::written(int table) {
  if (journal_.keeping() && !journal_.noteResultsWritten(table, replay_.over())) journalStopped();
}

void Program::setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo) {
  notices_.set(which, line, atNormalEndToo);
  terminal_.setExitLines(notices_.atNormalEnd(), notices_.atOtherEnds());
}

void Program::notice(std::string_view lines) { setExitNotice(ExitNotice::results, lines, true); }
