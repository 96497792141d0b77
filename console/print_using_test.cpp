/*
 * Runs printUsing over one table of formats and values twice, through the fake screen and the fake
 * printer, so both channels are held to the same characters. Each table case builds its own
 * fixture, so a field starts at column 1. Two more tests start a field near the end of a line to
 * show that it is split there, not moved down whole.
 */
#include "console/print_using.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "console/console.h"
#include "console/output_channel.h"
#include "printer/printer.h"
#include "testing/console_on_fakes.h"
#include "testing/memory_spooler.h"
#include "testing/scripted_terminal.h"

namespace {

// In the string itself this is a backslash, 18 blanks and a backslash, so the field is 20 wide:
// "Secret" gets 14 blanks and 25 letters are cut to 20.
constexpr std::string_view nameFormat = "\\                  \\";

struct FieldCase {
  std::string_view format;
  std::variant<std::string_view, int16_t> value;
  std::string_view written;
};

// The fields the results table is built from.
constexpr FieldCase fieldCases[] = {
    {nameFormat, "Secret", "Secret              "},
    {nameFormat, "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
    {nameFormat, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
    {"\\\\", " Q", " Q"},
    {"\\\\", "NQ", "NQ"},
    {"\\\\", "", "  "},
    {"  ##", int16_t{26}, "  26"},
    {"  ##", int16_t{5}, "   5"},
    {"  ##", int16_t{0}, "   0"},
    {"  ##", int16_t{-5}, "  -5"},
    {"  ##", int16_t{123}, "  %123"},
    {"     #", int16_t{6}, "     6"},
    {"     #", int16_t{12}, "     %12"},
    {"     #", int16_t{-32768}, "     %-32768"},
    {"       #      ", int16_t{4}, "       4      "},
};

void printField(OutputChannel& channel, const FieldCase& field) {
  // The lambda is compiled once for each alternative, so the type held picks the text or the
  // number overload.
  std::visit([&](auto value) { printUsing(channel, field.format, value); }, field.value);
}

using ConsoleFixture = ConsoleOnFakes;
using PrinterFixture = PrinterOnFakes;

}  // namespace

TEST(PrintUsing, WritesEachFieldAsItsFormatMakesItOnTheScreen) {
  for (const FieldCase& field : fieldCases) {
    ConsoleFixture f;
    printField(f.console, field);
    EXPECT_EQ(screenRow(f.console.screen(), 1).substr(0, field.written.size()), field.written)
        << field.format;
    // The column shows that nothing follows the field: the six characters of "  %123" leave the
    // cursor at 7.
    EXPECT_EQ(int{f.console.column()}, static_cast<int>(field.written.size()) + 1) << field.format;
  }
}

TEST(PrintUsing, WritesEachFieldAsItsFormatMakesItOnThePrinter) {
  for (const FieldCase& field : fieldCases) {
    PrinterFixture f;
    printField(f.printer, field);
    f.printer.endHardCopy();
    ASSERT_EQ(f.spooler.jobs.size(), 1u) << field.format;
    // The whole job is compared, so an added line end would fail too.
    EXPECT_EQ(f.spooler.jobs[0], field.written) << field.format;
  }
}

TEST(PrintUsing, FieldThatDoesNotFitTheRowIsWrittenThereAndContinuesBelow) {
  ConsoleFixture f;
  tabTo(f.console, 75);
  printUsing(f.console, nameFormat, "Secretariat");
  // Columns 75 to 80 take six characters; the other 14 go to row 2 and leave the cursor at 15.
  EXPECT_EQ(screenRow(f.console.screen(), 1).substr(74), "Secret");
  EXPECT_EQ(screenRow(f.console.screen(), 2).substr(0, 15), "ariat          ");
  EXPECT_EQ(f.console.row(), 2);
  EXPECT_EQ(f.console.column(), 15);
}

TEST(PrintUsing, FieldThatDoesNotFitThePrinterLineWrapsAfterEightyCharacters) {
  PrinterFixture f;
  tabTo(f.printer, 71);
  printUsing(f.printer, nameFormat, "Secretariat");
  f.printer.endHardCopy();
  ASSERT_EQ(f.spooler.jobs.size(), 1u);
  // 70 blanks and ten characters fill the line; the field's other ten follow the line end.
  EXPECT_EQ(f.spooler.jobs[0], std::string(70, ' ') + "Secretaria\r\nt         ");
}
