#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/console.h"
#include "console/key_listener.h"
#include "console/terminal.h"
#include "flow/card_feed.h"
#include "flow/exit_notices.h"
#include "flow/headless_parts.h"
#include "flow/main_flow.h"
#include "flow/status_notices.h"
#include "journal/journal_writer.h"
#include "journal/journals.h"
#include "journal/replay.h"
#include "journal/replay_spooler.h"
#include "journal/replay_terminal.h"
#include "printer/printer.h"
#include "results/append_file.h"
#include "results/results_file.h"

// One answer of the card: the question that asked it and the line typed.
struct CardAnswer {
  std::string question;
  std::string line;
};

// Where a run's races go as spreadsheet rows: no file, or the file and the path it was named by.
struct ResultsTarget {
  AppendFile* file = nullptr;
  std::string path;
};

// How a results file that another program holds is waited for. Without a clock, at the
// terminal: until it is free or the user ends the run with Ctrl+C, the screen's last row saying
// so. With one (a run with no terminal): standard error told once after `tellAfterMs`, and the
// race given up after `giveUpAfterMs`.
struct HeldFileWait {
  Clock* clock = nullptr;
  int64_t tellAfterMs = 0;
  int64_t giveUpAfterMs = 0;
};

// The parts a run is made of, chosen by its kind: typed at the terminal, a card file's answers
// first, a batch run with no terminal, a headless replay.
struct RunParts {
  Terminal& terminal;  // the screen and the keyboard
  Clock& clock;
  Spooler& spooler;    // the print spooler; its notices are the program's while it runs
  Journals* journals;  // where the journal is kept; none: no journal, nothing said of one
  ResultsTarget results = {};
  Replay replay = Replay();  // a journal taken up: its keys come before the keyboard's
  std::string started = {};  // when the run started
  CardFeed* feed = nullptr;  // a card file's answers, given over `terminal` before its keys
  RaceRated raceRated = {};  // told of each race as its results table is shown
  HeldFileWait heldFile = {};
};

// The whole program wired once on the parts it is given. It replays the journal taken up before
// the keyboard's keys, keeps this run's journal, and is the one place the run is closed: the
// journal and the printer closed, the notices set, the exit status returned to whoever made it,
// who gives the terminal back and has the end said. The real program and the tests build it the
// same way.
class Program final : KeyListener, ResultsListener {
 public:
  explicit Program(RunParts parts);
  ~Program() override;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs to the end of the run; returns the exit status.
  int run();
  // The report of the end, and the notices of an end with `status` (the status run returned),
  // one a line; both empty when there is nothing to say.
  const std::string& report() const { return report_; }
  std::string notices(int status) const;
  // Writes the report and the notices to standard error, once the terminal is given back.
  void sayEnd(int status) const;

  const Console& console() const { return console_; }
  // The card's answers so far, in the order taken.
  const std::vector<CardAnswer>& answers() const { return answers_; }
  // The rows of each results table shown so far.
  const std::vector<std::string>& tables() const { return tables_; }
  // The hard copies of the replay: printed by the run that made the journal.
  const std::vector<PrintedCopy>& copiesReplayed() const { return copiesReplayed_; }
  // Sets one of the lines said once the terminal is given back at the end.
  void setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo);

 private:
  void keyTaken(TakenKey taken) override;
  void questionAsked(const QuestionId& id, std::string_view question) override;
  void answerTaken(std::string_view line) override;
  void answerRefused(std::string_view why) override;
  void answerDropped() override;
  EarlierWrite earlierWrite(int table, std::string_view rows) override;
  bool mayWrite() override;
  void writing(int table, uint64_t fileSize, RowsWrite how) override;
  void written(int table) override;
  void notice(std::string_view lines) override;
  bool waitForFile(int16_t race) override;
  void fileWaited() override;
  void copiesWaiting(const std::vector<WaitingCopy>& copies);
  // Shows the notice's line on the screen's last row, unless one before it holds the row.
  void setStatusNotice(StatusNotice which, std::string_view text);

  // Closes the run as it ended: the status and report of the end.
  RunEnd close(RunEnd end);
  void keepJournal();
  // The exit status of the normal end.
  int normalEndStatus();
  void hardCopyBegun(std::string_view title, bool replayed);
  void replayOver();
  // The status of an end of a run fed a card file, with the line that says how far it went.
  int cardEnds(int status, bool normalEnd);
  // The journal's keeping stopped: the user is told at the end.
  void journalStopped();
  // A replay that went where the program did not, or that the program left before its last key,
  // is refused: nothing of it is kept and the journal taken up stays as it was.
  void refuseReplay();
  RunEnd refused();

  Terminal& terminal_;
  Clock& clock_;
  Spooler& spooler_;
  ExitNotices notices_;
  NoJournalFolder noDisk_;
  Journals noJournal_{noDisk_, {}};
  Replay replay_;
  JournalWriter journal_;
  ReplayTerminal keys_;
  ReplaySpooler paper_;
  Console console_;
  Printer printer_;
  ResultsFile results_;
  std::string question_;  // the question being answered
  std::vector<CardAnswer> answers_;
  std::vector<std::string> tables_;
  std::vector<PrintedCopy> copiesReplayed_;
  std::vector<int> tablesPrinted_;  // the tables whose hard copy this run printed (from 1)
  std::string started_;
  bool keepsJournal_;
  bool journalMade_;
  bool refused_ = false;
  bool closed_ = false;  // the run is over: the terminal may be given back
  std::string report_;
  CardFeed* feed_ = nullptr;
  RaceRated raceRated_;
  StatusNotices status_;
  HeldFileWait heldFile_;
  std::optional<int64_t> heldSince_;  // when the results file was found held by another program
  bool heldTold_ = false;
  int raceShown_ = 0;  // the race whose results table is shown
  struct CopyBegun {
    std::string title;
    int race;
  };
  std::vector<CopyBegun> copiesBegun_;  // this run's hard copies, in order
};
