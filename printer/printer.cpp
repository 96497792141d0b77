// The line printer channel. Bytes are gathered per line and handed to the spooler at each
// line end, so a failure part-way through a hard copy loses at most the line being built.
// Each hard copy is one spooler job; the column carries over from one to the next, and no
// form feed is ever sent.

#include "printer/printer.h"

#include <array>
#include <utility>

#include "console/console.h"

namespace {

constexpr uint8_t backspace = 8;
constexpr uint8_t lineFeed = 10;
constexpr uint8_t carriageReturn = 13;
constexpr uint8_t firstPrintable = 32;

// The places the error report names for the printer's steps.
constexpr uint16_t placeBeginJob = 0x0201;
constexpr uint16_t placeWrite = 0x0202;
constexpr uint16_t placeFinishJob = 0x0203;

constexpr std::array<std::pair<PrinterCondition, std::string_view>, 5> messages{{
    {PrinterCondition::unavailable, "Device unavailable"},
    {PrinterCondition::timeout, "Device timeout"},
    {PrinterCondition::outOfPaper, "Out of paper"},
    {PrinterCondition::fault, "Device fault"},
    {PrinterCondition::ioError, "Device I/O error"},
}};

}  // namespace

std::string_view printerMessage(PrinterCondition condition) {
  for (const auto& [known, message] : messages) {
    if (known == condition) return message;
  }
  return {};
}

bool Printer::ended() const { return console_.ended(); }

// A printer failure ends the run. An open job is finished first, where the spooler still
// allows it, so the lines already sent come out of the printer.
void Printer::fail(PrinterCondition condition, uint16_t place) {
  pending_.clear();
  if (open_) {
    open_ = false;
    spooler_.finishJob();
  }
  stopWithError(console_, printerMessage(condition), place);
}

void Printer::openJob() {
  if (open_) return;
  PrinterCondition condition = spooler_.beginJob(title_);
  if (condition != PrinterCondition::ok) return fail(condition, placeBeginJob);
  open_ = true;
}

void Printer::send(uint8_t byte) {
  if (ended()) return;
  openJob();
  if (open_) pending_.push_back(static_cast<char>(byte));
}

void Printer::flush() {
  if (ended() || !open_ || pending_.empty()) return;
  PrinterCondition condition = spooler_.write(pending_);
  pending_.clear();
  if (condition != PrinterCondition::ok) fail(condition, placeWrite);
}

void Printer::lineEnd() {
  send(carriageReturn);
  send(lineFeed);
  column_ = 0;
  flush();
}

void Printer::countColumn(uint8_t character) {
  if (character >= firstPrintable) {
    ++column_;
  } else if (character == carriageReturn) {
    column_ = 0;
  } else if (character == backspace && column_ > 0) {
    --column_;
  }
}

// Once the run has ended the columns are still counted, but nothing is sent.
void Printer::writeChar(uint8_t character) {
  if (character >= firstPrintable && column_ >= channelWidth) lineEnd();
  send(character);
  countColumn(character);
}

void Printer::newLine() { lineEnd(); }

void Printer::endHardCopy() {
  if (ended() || !open_) return;
  flush();
  open_ = false;
  PrinterCondition condition = spooler_.finishJob();
  if (condition != PrinterCondition::ok) fail(condition, placeFinishJob);
}

// The run has ended already, so a failure here has no report of its own.
void Printer::close() {
  if (open_) {
    open_ = false;
    if (!pending_.empty()) spooler_.write(pending_);
    pending_.clear();
    spooler_.finishJob();
  }
  spooler_.runEnds();
}
