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

// A printer failure ends the program. An open job is finished first, where the spooler still
// allows it, so the lines already sent come out of the printer.
[[noreturn]] void fail(Printer& printer, PrinterCondition condition, uint16_t place) {
  printer.pending.clear();
  if (printer.open) {
    printer.open = false;
    printer.spooler.finishJob();
  }
  stopWithError(printer.console, printerMessage(condition), place);
}

void openJob(Printer& printer) {
  if (printer.open) return;
  PrinterCondition condition = printer.spooler.beginJob(printer.jobTitle);
  if (condition != PrinterCondition::ok) fail(printer, condition, placeBeginJob);
  printer.open = true;
}

void send(Printer& printer, uint8_t byte) {
  openJob(printer);
  printer.pending.push_back(static_cast<char>(byte));
}

void flush(Printer& printer) {
  if (!printer.open || printer.pending.empty()) return;
  PrinterCondition condition = printer.spooler.write(printer.pending);
  printer.pending.clear();
  if (condition != PrinterCondition::ok) fail(printer, condition, placeWrite);
}

void lineEnd(Printer& printer) {
  send(printer, carriageReturn);
  send(printer, lineFeed);
  printer.printerColumn = 0;
  flush(printer);
}

void countColumn(Printer& printer, uint8_t character) {
  if (character >= firstPrintable) {
    ++printer.printerColumn;
  } else if (character == carriageReturn) {
    printer.printerColumn = 0;
  } else if (character == backspace && printer.printerColumn > 0) {
    --printer.printerColumn;
  }
}

}  // namespace

std::string_view printerMessage(PrinterCondition condition) {
  for (const auto& [known, message] : messages) {
    if (known == condition) return message;
  }
  return {};
}

void Printer::writeChar(uint8_t character) {
  if (character >= firstPrintable && printerColumn >= channelWidth) lineEnd(*this);
  send(*this, character);
  countColumn(*this, character);
}

void Printer::newLine() { lineEnd(*this); }

void Printer::endHardCopy() {
  if (!open) return;
  flush(*this);
  open = false;
  PrinterCondition condition = spooler.finishJob();
  if (condition != PrinterCondition::ok) fail(*this, condition, placeFinishJob);
}

// The program is ending already, so a failure here has no report of its own.
void Printer::close() {
  if (open) {
    open = false;
    if (!pending.empty()) spooler.write(pending);
    pending.clear();
    spooler.finishJob();
  }
  spooler.runEnds();
}
