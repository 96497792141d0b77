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
  keepJournal(started);
}

void Program::run() {
  runProgram(console_, printer_, results_);
  std::abort();  // the program ends inside
}

void Program::keepJournal(const std::string& started) {
  if (journal_.start(JournalHeader{journalFormat, GALLO_VERSION, started})) {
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

bool Program::writtenBefore(int table) { return replay_.resultsWrittenBefore(table); }

void Program::written(int table) {
  static_cast<void>(table);
  if (journal_.keeping() && !journal_.noteResultsWritten(replay_.over())) journalStopped();
}

void Program::notWritten(std::string_view notice) {
  terminal_.setExitNotice(ExitNotice::results, notice, true);
}
