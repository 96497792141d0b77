#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "card/race_card.h"
#include "console/console.h"
#include "console/terminal.h"
#include "files/file_error.h"
#include "flow/main_flow.h"
#include "printer/printer.h"

// The terminal of a run with no terminal: nothing is drawn, and no key is ever typed but the one
// a report waits for.
class BatchTerminal final : public Terminal {
 public:
  void present(const Screen& /*screen*/, CursorView /*cursor*/) override {}
  bool waitForKey(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void bell() override {}

 private:
  bool keyDue_ = false;
};

// The hard copies of a batch run: sent to `printer` only where one is given (--print), else
// counted and not printed. A batch keeps no journal, so a printer's failure says which race's
// hard copy was not printed and how to print it, instead of coming back to the question.
class BatchPrinting final : public Spooler {
 public:
  BatchPrinting(Spooler* printer, bool csvGiven) : printer_(printer), csvGiven_(csvGiven) {}

  // The race whose hard copy may be asked for next.
  void raceRated(int16_t race) { race_ = race; }
  // The hard copies answered y that were not printed, as no printer was given.
  int notPrinted() const { return notPrinted_; }
  // How the same card run again prints `copies` hard copies, the rows of --csv not doubled.
  std::string reprinting(int copies) const;

  void tellNoticesTo(SpoolerNotices notices) override;
  PrinterCondition beginJob(std::string_view title) override;
  PrinterCondition write(std::string_view bytes) override;
  PrinterCondition finishJob() override;
  void runGoesOn() override {
    if (printer_ != nullptr) printer_->runGoesOn();
  }
  void runEnds() override;

 private:
  Spooler* printer_;
  bool csvGiven_;
  int16_t race_ = 0;
  int notPrinted_ = 0;
};

// What a batch run puts out besides the rows: each race's results table on `out` as its hard
// copy's text, a blank line between races, and its hard copies through `spooler()`. What the end
// has to say of them goes to `said`, one line each.
class BatchOutput {
 public:
  // `printer`: where the hard copies answered y go (--print); null: nowhere.
  BatchOutput(std::FILE* out, std::FILE* said, Spooler* printer, bool csvGiven)
      : out_(out), said_(said), printing_(printer, csvGiven) {}

  // Told of each race as its results table is shown.
  RaceRated tables();
  Spooler& spooler() { return printing_; }
  // The exit status of the run that ended with `status`, once `out` is flushed: tables not all
  // out are a failure, said with the reason; so are the hard copies not printed.
  int ends(int status);

 private:
  std::FILE* out_;
  std::FILE* said_;
  BatchPrinting printing_;
  bool first_ = true;
  FileError failure_;  // the first write to `out` that failed
};

// The race's results table as the hard copy's text, the printer's lines in UTF-8, each ended by
// a line feed.
std::string hardCopyText(Console& console, const RaceCard& card);
