/*
 * Carries a card through without a terminal: a report's wait is answered with a space, hard copies
 * go to a printer or are counted, and each race's table is written to a stream as text. The race
 * is noted before its table is written, so that a printer failure afterwards can name it. A failed
 * write does not stop the run but is kept for ends(), which has to come after the last table,
 * since it flushes the stream, says what went wrong and settles the exit status.
 */
#include "flow/card_batch.h"

#include <cerrno>
#include <cstdio>
#include <utility>

#include "printer/printer.h"
#include "results/results_table.h"
#include "text/utf8.h"

// A report's key wait is the only one: the key comes once it is waited for, so that the keys
// typed ahead, which a report throws away, are none.
bool BatchTerminal::waitForKey(int64_t /*timeoutMs*/) {
  keyDue_ = true;
  return true;
}

std::optional<Key> BatchTerminal::readKey() {
  // One wait yields one key. Without the flag, a caller reading until no key is left would never
  // finish.
  if (!keyDue_) return std::nullopt;
  keyDue_ = false;
  return charKey(' ');
}

std::string BatchPrinting::reprinting(int copies) const {
  std::string them = copies == 1 ? "it" : "them";
  if (!csvGiven_) return "the same run with --print prints " + them;
  return "the same run with --print and without --csv prints " + them +
         " (with the same --csv the rows would be added again)";
}

void BatchPrinting::tellNoticesTo(SpoolerNotices notices) {
  if (printer_ == nullptr) return;
  // An empty handler stays empty: once wrapped it would look set, and calling it would throw
  // std::bad_function_call.
  if (notices.failure) {
    // `race_` is read when the failure is told, not here, so the line names the race rated last.
    // The handler holds `this`, so this object must outlive the printer's use of it.
    notices.failure = [this, told = std::move(notices.failure)](std::string_view line) {
      told(std::string(line) + "; the hard copy of race " + std::to_string(race_) +
           " was not printed: " + reprinting(1));
    };
  }
  printer_->tellNoticesTo(std::move(notices));
}

PrinterCondition BatchPrinting::beginJob(std::string_view title) {
  if (printer_ != nullptr) return printer_->beginJob(title);
  // Counted once per job, at its beginning; the ok lets the caller go on as if it had been
  // printed.
  ++notPrinted_;
  return PrinterCondition::ok;
}

PrinterCondition BatchPrinting::write(std::string_view bytes) {
  return printer_ != nullptr ? printer_->write(bytes) : PrinterCondition::ok;
}

PrinterCondition BatchPrinting::finishJob() {
  return printer_ != nullptr ? printer_->finishJob() : PrinterCondition::ok;
}

void BatchPrinting::runEnds() {
  if (printer_ != nullptr) printer_->runEnds();
}

RaceRated BatchOutput::tables() {
  // The function holds `this` and must not outlive the BatchOutput. `first_` is kept in the
  // object, so functions from separate calls still agree on which race came first.
  return [this](Console& console, const RaceCard& race) {
    printing_.raceRated(race.raceNumber);
    std::string text = (first_ ? "" : "\n") + hardCopyText(console, race);
    first_ = false;
    if (std::fwrite(text.data(), 1, text.size(), out_) != text.size() && !failure_) {
      failure_ = FileError::fromErrno("", errno);
    }
  };
}

int BatchOutput::ends(int status) {
  // Text still in the stream's buffer meets a full disk only here, so a run whose writes all
  // succeeded can still fail.
  if (std::fflush(out_) != 0 && !failure_) failure_ = FileError::fromErrno("", errno);
  std::string lines;
  if (failure_) {
    lines += "gallopometer: the results tables could not be written to standard output: " +
             failure_.reason() + "\n";
  }
  if (int copies = printing_.notPrinted(); copies > 0) {
    lines += "gallopometer: " + std::to_string(copies) +
             (copies == 1 ? " hard copy answered y was" : " hard copies answered y were") +
             " not printed; " + printing_.reprinting(copies) + "\n";
  }
  std::fputs(lines.c_str(), said_);
  // A status that is already a failure is kept: 3 stays 3, and 0 becomes 1 when the tables failed.
  // Hard copies not printed leave it alone.
  return failure_ && status == 0 ? 1 : status;
}

namespace {

// Keeps what the printer would be sent.
class PaperCopy final : public Spooler {
 public:
  PrinterCondition beginJob(std::string_view /*title*/) override { return PrinterCondition::ok; }
  PrinterCondition write(std::string_view bytes) override {
    text += bytes;
    return PrinterCondition::ok;
  }
  PrinterCondition finishJob() override { return PrinterCondition::ok; }
  std::string text;
};

}  // namespace

// The card goes through the same Printer code as a real hard copy, into memory, so the two texts
// cannot drift apart.
std::string hardCopyText(Console& console, const RaceCard& card) {
  PaperCopy paper;
  Printer printer(console, paper);
  printHardCopy(printer, card);
  std::string text;
  std::string_view bytes = paper.text;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    // A last line without CR LF gets no line feed. For "A\r\nB" the first end is 1 and the next
    // start 3; the second end is 4, the size, and the start of 6 ends the loop.
    if (end == std::string_view::npos) end = bytes.size();
    text += utf8OfCp437(bytes.substr(at, end - at));
    if (end < bytes.size()) text += '\n';
    at = end + 2;
  }
  return text;
}
