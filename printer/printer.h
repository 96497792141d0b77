#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/output_channel.h"

class Console;

// What the print spooler reports about a hard copy.
enum class PrinterCondition { ok, unavailable, timeout, outOfPaper, fault, ioError };

// The message of the error report for a failed condition ("Device timeout", ...).
std::string_view printerMessage(PrinterCondition condition);

// A hard copy whose job the spooler still holds once its watch is over: its title as the job was
// begun, where it waits, and what the printer last said of it (UTF-8).
struct WaitingCopy {
  std::string title;
  std::string queue;
  std::string message;
};

// What a spooler has the user told at the end: the reason of its last failure (one line), and the
// jobs still waiting to print (one a line, all of them each time); and, for the screen while the
// run goes on, the copies waiting now, oldest first, each time that changes (none: none waits).
struct SpoolerNotices {
  std::function<void(std::string_view)> failure;
  std::function<void(std::string_view)> waiting;
  std::function<void(const std::vector<WaitingCopy>&)> waitingNow;
};

// The seam to the system's print spooler: one job per hard copy.
class Spooler {
 public:
  virtual ~Spooler() = default;
  // Where its notices go from now on: the program printing through it, while it runs (empty:
  // nowhere).
  // NOLINTNEXTLINE(performance-unnecessary-value-param): a spooler that tells keeps them, moved
  virtual void tellNoticesTo(SpoolerNotices /*notices*/) {}
  // Called at the first character of a hard copy; `title` names it (code page 437 text) in the
  // spooler's list of jobs.
  virtual PrinterCondition beginJob(std::string_view title) = 0;
  virtual PrinterCondition write(std::string_view bytes) = 0;
  // Called at the end of a hard copy, and after a failure so that the lines sent still print.
  virtual PrinterCondition finishJob() = 0;
  // Called once as the program ends, after the last job: a last look at jobs still waiting.
  virtual void runEnds() {}
  // Called now and then while the run goes on (as each question is asked): the jobs still
  // waiting may be looked at again, and those printed since are no longer told.
  virtual void runGoesOn() {}
};

// The line printer as an output channel: code page 437 bytes, CR LF line ends, an automatic
// line end after 80 printable characters, never a form feed.
class Printer final : public OutputChannel {
 public:
  // A failure of the spooler ends the run through the console's report; once the run has ended
  // nothing more is printed.
  Printer(Console& console, Spooler& spooler) : console_(console), spooler_(spooler) {}

  void writeChar(uint8_t character) override;
  void newLine() override;
  int currentColumn() const override { return column_ + 1; }

  // Names the hard copy about to be printed, for the spooler's list of jobs.
  void nameHardCopy(std::string_view title) { title_ = title; }
  // Ends the current hard copy: the job is finished so the paper comes out.
  void endHardCopy();
  // Called at the end of the program: a hard copy still open comes out.
  void close();

 private:
  void fail(PrinterCondition condition, uint16_t place);
  bool ended() const;
  void openJob();
  void send(uint8_t byte);
  void flush();
  void lineEnd();
  void countColumn(uint8_t character);

  Console& console_;
  Spooler& spooler_;
  bool open_ = false;
  uint8_t column_ = 0;
  std::string pending_;  // bytes not yet handed to the spooler
  std::string title_;    // of the hard copy being printed
};
