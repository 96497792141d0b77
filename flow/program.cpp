#include "flow/program.h"

#include <cstdlib>
#include <utility>

#include "flow/main_flow.h"

Program::Program(Terminal& terminal, Clock& clock, Spooler& spooler, JournalFolder& folder,
                 ResultsTarget results, Replay replay, const std::string& started)
    : terminal_(terminal),
      replay_(std::move(replay)),
      journal_(folder),
      keys_(terminal, replay_, [this] { replayOver(); }),
      paper_(spooler, replay_),
      console_(keys_, clock, *this),
      printer_(console_, paper_),
      results_(results.file, std::move(results.path), *this) {
  keepJournal(started, results_.path());
}

void Program::run() {
  runProgram(console_, printer_, results_);
  std::abort();  // the program ends inside
}

void Program::keepJournal(const std::string& started, const std::string& resultsPath) {
  JournalHeader header{journalFormat, GALLO_VERSION, started, replay_.source().name, resultsPath};
  if (journal_.start(header)) {
    terminal_.setExitNotice(ExitNotice::journal, keptNotice(), false);
  } else {
    journalStopped();
  }
}

void Program::journalStopped() {
  terminal_.setExitNotice(ExitNotice::journal, journal_.notKeptNotice(), true);
}

void Program::replayOver() {
  if (!journal_.replaceTaken()) journalStopped();
}

void Program::keyTaken(TakenKey taken) {
  if (!replay_.fits(taken.use)) refuseReplay();
  bool durable = replay_.over();
  if (journal_.keeping() && !journal_.noteKey(taken, durable)) journalStopped();
}

void Program::answerDropped() {
  if (journal_.keeping() && !journal_.dropLastAnswer()) journalStopped();
}

void Program::programEnds(int status, std::string_view report) {
  if (replay_.keysLeft()) refuseReplay();
  if (status == 0) journal_.end();
  printer_.close();
  terminal_.endProgram(status, report);
  std::abort();  // a terminal's endProgram never returns
}

void Program::refuseReplay() {
  journal_.end();
  terminal_.setExitNotice(ExitNotice::journal, {}, false);
  terminal_.endProgram(2, replay_.refusedMessage());
  std::abort();
}

EarlierWrite Program::earlierWrite(int table) {
  if (replay_.resultsWrittenBefore(table)) return {EarlierWrite::written};
  if (replay_.resultsDropped(table)) return {EarlierWrite::dropped};
  std::optional<uint64_t> begun = replay_.resultsBegunAt(table);
  return begun ? EarlierWrite{EarlierWrite::begun, *begun} : EarlierWrite{EarlierWrite::none};
}

void Program::writing(int table, uint64_t fileSize) {
  if (journal_.keeping() && !journal_.noteResultsBegun(table, fileSize, replay_.over())) {
    journalStopped();
  }
}

void Program::written(int table) {
  if (journal_.keeping() && !journal_.noteResultsWritten(table, replay_.over())) journalStopped();
}

void Program::notice(std::string_view lines) {
  terminal_.setExitNotice(ExitNotice::results, lines, true);
}
