/*
 * Drives a Printer with a spooler held in memory and compares the bytes that reach it. The first
 * tests cover the column count and the automatic line end, the next ones when jobs open, take
 * lines and finish. The last runs the same four-line hard copy through a failure at each step.
 * Each test or table row builds a new fixture, because the column and the open job carry over
 * within one printer.
 */
#include "printer/printer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "testing/console_on_fakes.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

namespace {

struct PrinterFixture : PrinterOnFakes {
  // Goes byte by byte through writeChar, so a "\r" or "\n" in the text is an ordinary control
  // character here and does not hand the line over as newLine does.
  void send(std::string_view bytes) {
    for (char c : bytes) printer.writeChar(static_cast<uint8_t>(c));
  }
  // Finishes the hard copy and gives what reached the paper.
  std::string printed() {
    // Must come before the paper is read: an unfinished line stays in the printer until
    // endHardCopy flushes it.
    printer.endHardCopy();
    EXPECT_FALSE(spooler.misused);
    return allPrinted(spooler);
  }
};

std::string xs(int count) { return std::string(count, 'x'); }

struct CharacterCase {
  std::string name;
  std::string sent;
  std::string printed;
};

}  // namespace

TEST(Printer, EndsALineBeforeThePrintableCharacterAfterEighty) {
  // The line end comes before the next printable character, not after the eightieth. After 80 x's
  // the column is 80; a tab is below 32, so it is sent and the column stays, and the x after it
  // brings CR LF first. A backspace instead takes the column to 79, and the x still fits.
  const CharacterCase cases[] = {
      {"85 printable", xs(85), xs(80) + "\r\n" + xs(5)},
      {"carriage return starts the count again", xs(80) + "\r" + xs(5), xs(80) + "\r" + xs(5)},
      {"backspace takes one back", xs(80) + "\b" + "x", xs(80) + "\b" + "x"},
      {"backspace at the line start counts nothing", "\b" + xs(81), "\b" + xs(80) + "\r\n" + "x"},
      {"a control character is sent without a line end", xs(80) + "\t" + "x", xs(80) + "\t\r\nx"},
      {"line feed alone keeps the count", xs(80) + "\n" + "x", xs(80) + "\n\r\nx"},
      {"code page 437 characters count as printable", std::string(81, '\xcd'),
       std::string(80, '\xcd') + "\r\n\xcd"},
  };
  for (const CharacterCase& c : cases) {
    PrinterFixture f;
    f.send(c.sent);
    EXPECT_EQ(f.printed(), c.printed) << c.name;
  }
}

TEST(Printer, LineEndIsCarriageReturnAndLineFeed) {
  PrinterFixture f;
  f.send("abc");
  f.printer.newLine();
  f.printer.newLine();
  EXPECT_EQ(f.printer.currentColumn(), 1);
  EXPECT_EQ(f.printed(), "abc\r\n\r\n");
}

// The tab to 15 writes 14 spaces. After 70 x's, 15 letters would reach column 85, so the whole
// item moves to the next line. That leaves the printer at position 16, past 5, so the last tab
// ends the line and writes 4 spaces.
TEST(Printer, ItemsNumbersAndTabsCountThePrintersOwnColumn) {
  PrinterFixture f;
  printInteger(f.printer, 5);
  f.printer.newLine();
  tabTo(f.printer, 15);
  printText(f.printer, "tab");
  f.printer.newLine();
  f.send(xs(70));
  printText(f.printer, "fifteen letters");
  tabTo(f.printer, 5);
  EXPECT_EQ(f.printed(),
            " 5 \r\n" + std::string(14, ' ') + "tab\r\n" + xs(70) + "\r\nfifteen letters\r\n    ");
}

TEST(Printer, ScreenAndPrinterKeepTheirOwnColumns) {
  PrinterFixture f;
  tabTo(f.console, 30);
  printText(f.printer, "abc");
  EXPECT_EQ(f.console.column(), 30);
  EXPECT_EQ(f.printer.currentColumn(), 4);
}

TEST(Printer, OpensAJobAtTheFirstCharacterAndHandsOverEachLine) {
  PrinterFixture f;
  EXPECT_TRUE(f.spooler.jobs.empty());
  f.send("ab");
  ASSERT_EQ(f.spooler.jobs.size(), 1u);
  f.printer.newLine();
  f.send("cd");
  // "cd" has no line end yet, so it is still pending and missing from the job until printed()
  // flushes it.
  EXPECT_EQ(f.spooler.jobs[0], "ab\r\n");
  EXPECT_EQ(f.spooler.finishedJobs, 0);
  EXPECT_EQ(f.printed(), "ab\r\ncd");
  EXPECT_EQ(f.spooler.finishedJobs, 1);
}

TEST(Printer, SecondHardCopyIsItsOwnJobAndContinuesAtTheSameColumn) {
  PrinterFixture f;
  f.send("first");
  f.printer.endHardCopy();
  // "first" leaves the printer at position 6, and finishing the job does not reset that, so four
  // spaces reach 10. They are also the characters that open the second job.
  tabTo(f.printer, 10);
  f.send("second");
  f.printed();
  ASSERT_EQ(f.spooler.jobs.size(), 2u);
  EXPECT_EQ(f.spooler.jobs[0], "first");
  EXPECT_EQ(f.spooler.jobs[1], "    second");
  EXPECT_EQ(f.spooler.finishedJobs, 2);
}

TEST(Printer, CloseFinishesAnOpenJob) {
  PrinterFixture f;
  f.send("half a line");
  f.printer.close();
  // The second close finds no open job, so finishedJobs stays at 1.
  f.printer.close();
  ASSERT_EQ(f.spooler.jobs.size(), 1u);
  EXPECT_EQ(f.spooler.jobs[0], "half a line");
  EXPECT_EQ(f.spooler.finishedJobs, 1);
  EXPECT_FALSE(f.spooler.misused);
}

TEST(Printer, ClosingAPrinterNeverOpenedSendsNothing) {
  PrinterFixture f;
  f.printer.close();
  f.printer.endHardCopy();
  EXPECT_TRUE(f.spooler.jobs.empty());
  EXPECT_FALSE(f.spooler.misused);
}

TEST(PrinterMessage, NamesEachCondition) {
  EXPECT_EQ(printerMessage(PrinterCondition::unavailable), "Device unavailable");
  EXPECT_EQ(printerMessage(PrinterCondition::timeout), "Device timeout");
  EXPECT_EQ(printerMessage(PrinterCondition::outOfPaper), "Out of paper");
  EXPECT_EQ(printerMessage(PrinterCondition::fault), "Device fault");
  EXPECT_EQ(printerMessage(PrinterCondition::ioError), "Device I/O error");
}

namespace {

enum class FailurePoint { begin, thirdWrite, finish };

struct FailureCase {
  FailurePoint point;
  std::string printed;  // what reached the paper before the program ended
  int finishedJobs;
};

// At begin no job was opened, so there is none to finish. At the third write "three" is lost, but
// the job is still open and gets finished, hence 1. At finish all four lines were written, and the
// printer marks the job closed before it calls finishJob, so the failure does not finish it a
// second time.
const FailureCase failureCases[] = {
    {FailurePoint::begin, "", 0},
    {FailurePoint::thirdWrite, "one\r\ntwo\r\n", 1},
    {FailurePoint::finish, "one\r\ntwo\r\nthree\r\nfour", 0},
};

const PrinterCondition failingConditions[] = {
    PrinterCondition::unavailable, PrinterCondition::timeout, PrinterCondition::outOfPaper,
    PrinterCondition::fault, PrinterCondition::ioError};

void failAt(MemorySpooler& spooler, FailurePoint point, PrinterCondition condition) {
  switch (point) {
    case FailurePoint::begin:
      spooler.failAtBegin(condition);
      break;
    case FailurePoint::thirdWrite:
      // Each line is one write, made at its line end, so the third write carries "three".
      spooler.failAtWrite(3, condition);
      break;
    case FailurePoint::finish:
      spooler.failAtFinish(condition);
      break;
  }
}

void printFourLines(Printer& printer) {
  for (std::string_view line : {"one", "two", "three"}) {
    printText(printer, line);
    printer.newLine();
  }
  // Without a line end, "four" is handed over only by the flush in endHardCopy.
  printText(printer, "four");
  printer.endHardCopy();
}

}  // namespace

TEST(Printer, FailureEndsTheProgramWithItsMessageAfterTheLinesAlreadySent) {
  for (PrinterCondition condition : failingConditions) {
    for (const FailureCase& c : failureCases) {
      std::string message(printerMessage(condition));
      SCOPED_TRACE(message + " at point " + std::to_string(static_cast<int>(c.point)));
      PrinterFixture f;
      failAt(f.spooler, c.point, condition);
      f.terminal.pressLater(charKey('x'));
      printFourLines(f.printer);  // returns: nothing is printed after the report
      ASSERT_TRUE(f.console.ended());
      EXPECT_EQ(f.console.end()->status, 1);
      EXPECT_NE(f.console.end()->report.find(message), std::string::npos);
      EXPECT_EQ(allPrinted(f.spooler), c.printed);
      EXPECT_EQ(f.spooler.finishedJobs, c.finishedJobs);
      EXPECT_FALSE(f.spooler.inJob);
      EXPECT_FALSE(f.spooler.misused);
    }
  }
}
