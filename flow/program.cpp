#include "flow/program.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "card/race_card.h"
#include "flow/keeping_notice.h"
#include "flow/main_flow.h"
#include "flow/stale_copies.h"

namespace {

// The exit status of a card finished without everything kept.
constexpr int notAllKept = 3;

// How a card kept in its journal goes on after a printer's failure.
constexpr std::string_view afterPrinterFailure =
    "; gallopometer --resume comes back to the hard-copy question, where n skips it";

}  // namespace

Program::Program(RunParts parts)
    : terminal_(parts.feed != nullptr ? *parts.feed : parts.terminal),
      clock_(parts.clock),
      spooler_(parts.spooler),
      replay_(std::move(parts.replay)),
      journal_(parts.journals != nullptr ? *parts.journals : noJournal_),
      keys_(terminal_, replay_, [this] { replayOver(); }),
      paper_(parts.spooler, replay_,
             [this](std::string_view title, bool replayed) { hardCopyBegun(title, replayed); }),
      console_(keys_, parts.clock, *this),
      printer_(console_, paper_),
      results_(parts.results.file, std::move(parts.results.path), *this),
      started_(std::move(parts.started)),
      keepsJournal_(parts.journals != nullptr),
      journalMade_(!keepsJournal_),
      feed_(parts.feed),
      raceRated_(std::move(parts.raceRated)),
      heldFile_(parts.heldFile) {
  spooler_.tellNoticesTo({
      // A run that keeps no journal, by design, has its spooler say how to go on.
      [this](std::string_view line) {
        setExitNotice(ExitNotice::printer,
                      keepsJournal_ ? std::string(line) + std::string(afterPrinterFailure) : line,
                      false);
      },
      [this](std::string_view lines) { setExitNotice(ExitNotice::waitingJobs, lines, true); },
      [this](const std::vector<WaitingCopy>& copies) { copiesWaiting(copies); },
  });
  if (feed_ == nullptr) return;
  // The answers given are put on the disk in one write once they are spent, as a replay is.
  feed_->whenFed([this] {
    if (journal_.keeping() && !journal_.flush()) journalStopped();
  });
  // A run with no keyboard ends where the file gives no key, as after a report.
  feed_->whenWanting([this] { console_.endRun({1, {}, false}); });
}

// The spooler outlives the program: it says nothing more to it.
Program::~Program() { spooler_.tellNoticesTo({}); }

int Program::run() {
  runProgram(console_, printer_, results_, [this](Console& console, const RaceCard& card) {
    raceShown_ = card.raceNumber;
    if (raceRated_) raceRated_(console, card);
  });
  RunEnd end = close(console_.end().value_or(RunEnd{}));
  // At every end that returns, the terminal's own included: nothing is left of the file the
  // start made where no row went into it.
  results_.runEnds();
  closed_ = true;
  report_ = std::move(end.report);
  return end.status;
}

std::string Program::notices(int status) const {
  return status == 0 ? notices_.atNormalEnd() : notices_.atOtherEnds();
}

void Program::sayEnd(int status) const {
  std::string text = report_.empty() ? "" : report_ + '\n';
  if (std::string lines = notices(status); !lines.empty()) text += lines + '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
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
    terminal_.setCtrlCLeaves(cardKeptText);
  } else {
    journalStopped();
  }
}

// Stopped part-way, the user is told at once: what is typed from now on a stop would lose.
void Program::journalStopped() {
  setExitNotice(ExitNotice::journal, journal_.notKeptNotice(), true);
  if (journal_.made())
    setStatusNotice(StatusNotice::keeping, keepingStoppedLine(journal_.failure()));
  terminal_.setCtrlCLeaves(cardLostText);
}

// Rows held while the replay ran go to the file once its journal is on the disk and named.
void Program::replayOver() {
  if (!journal_.replaceTaken()) journalStopped();
  results_.writeHeld();
}

void Program::keyTaken(TakenKey taken) {
  if (!replay_.fits(taken.use)) return refuseReplay();
  if (feed_ != nullptr) feed_->keyTaken(taken.use);
  keepJournal();
  bool durable = replay_.over() && (feed_ == nullptr || !feed_->feeding());
  if (journal_.keeping() && !journal_.noteKey(taken, durable)) journalStopped();
}

void Program::questionAsked(const QuestionId& id, std::string_view question) {
  question_ = question;
  replay_.questionAsked(id, question);
  if (feed_ != nullptr) feed_->questionAsked(id, question);
  spooler_.runGoesOn();
}

void Program::answerRefused(std::string_view why) {
  if (feed_ != nullptr) feed_->answerRefused(why);
}

void Program::answerTaken(std::string_view line) {
  answers_.push_back({question_, std::string(line)});
}

void Program::answerDropped() {
  if (feed_ != nullptr) feed_->reportStarts();
  keepJournal();
  if (journal_.keeping() && !journal_.dropLastAnswer()) journalStopped();
}

// The terminal's own end leaves everything where it stands, as a signal would.
RunEnd Program::close(RunEnd end) {
  if (end.byTerminal) return end;
  if (refused_ || replay_.keysUntaken()) return refused();
  int status = end.status;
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
  return {status, std::move(end.report), false};
}

// A card finished with rows not written or a journal not kept ends as a failure, its message on
// standard error; the journal goes as at every normal end.
int Program::normalEndStatus() {
  // A run that keeps no journal, by design, says nothing of one.
  bool journalKept = journal_.keeping() || !keepsJournal_;
  if (results_.allWritten() && journalKept) return 0;
  if (journal_.keeping()) setExitNotice(ExitNotice::journal, {}, false);
  return notAllKept;
}

int Program::cardEnds(int status, bool normalEnd) {
  status = feed_->endStatus(status, normalEnd);
  setExitNotice(ExitNotice::card, feed_->endNotice(status, normalEnd), true);
  return status;
}

void Program::hardCopyBegun(std::string_view title, bool replayed) {
  int table = static_cast<int>(tables_.size());
  if (replayed) {
    copiesReplayed_.push_back({table, std::string(title)});
  } else {
    tablesPrinted_.push_back(table);
    copiesBegun_.push_back({std::string(title), raceShown_});
  }
}

void Program::refuseReplay() {
  refused_ = true;
  console_.endRun({2, {}, false});
}

RunEnd Program::refused() {
  journal_.end(false);
  setExitNotice(ExitNotice::journal, {}, false);
  return {2, replay_.refusedMessage(), false};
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
  // Once the run is over the terminal may be given back: it ends the program no more.
  if (!closed_) terminal_.setOwnEndLines(notices_.atOtherEnds());
}

// Tried again every few tens of milliseconds: soon after the other program lets go, never busy.
bool Program::waitForFile(int16_t race) {
  constexpr int64_t retryMs = 80;
  Clock& clock = heldFile_.clock != nullptr ? *heldFile_.clock : clock_;
  if (!heldSince_) {
    heldSince_ = clock.nowMs();
    setStatusNotice(StatusNotice::heldFile, heldFileLine(results_.path()));
  }
  if (heldFile_.clock == nullptr) return waitAside(console_, retryMs);
  int64_t waited = clock.nowMs() - *heldSince_;
  if (waited >= heldFile_.tellAfterMs && !heldTold_) {
    heldTold_ = true;
    std::string line = "gallopometer: another program holds " + results_.path() +
                       "; the rows of race " + std::to_string(race) + " wait for it, " +
                       std::to_string(heldFile_.giveUpAfterMs / 1000) + " s at most\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  if (waited >= heldFile_.giveUpAfterMs) return false;
  clock.sleepMs(retryMs);
  return true;
}

void Program::fileWaited() {
  heldSince_.reset();
  heldTold_ = false;
  setStatusNotice(StatusNotice::heldFile, {});
}

// The newest copy waiting is named with the races of the others; the last row says it until the
// last of them prints.
void Program::copiesWaiting(const std::vector<WaitingCopy>& copies) {
  std::vector<int> races;
  for (const WaitingCopy& copy : copies) {
    auto begun = std::find_if(copiesBegun_.rbegin(), copiesBegun_.rend(),
                              [&](const CopyBegun& each) { return each.title == copy.title; });
    races.push_back(begun == copiesBegun_.rend() ? 0 : begun->race);
  }
  std::string line = copies.empty()
                         ? std::string()
                         : waitingCopyLine(races, copies.back().queue, copies.back().message);
  if (!closed_) setStatusNotice(StatusNotice::waitingCopy, line);
}

// In the colours the screen is written in now, as the question being asked.
void Program::setStatusNotice(StatusNotice which, std::string_view text) {
  status_.set(which, {std::string(text), console_.attribute()});
  terminal_.setStatusLine(status_.shown());
}

void Program::notice(std::string_view lines) { setExitNotice(ExitNotice::results, lines, true); }
