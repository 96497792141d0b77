/*
 * Checks the choice of format against a table of destinations, then the conversion to UTF-8 twice:
 * with chosen strings whose exact result is known, and with each of the 256 byte values for the
 * rule that no control code but the line ends gets through.
 */
#include "printer/cups/document_format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
  const char* what;
  DestinationFormats destination;
  std::string_view mimeType;
  bool utf8;
};

TEST(DocumentFormat, RawQueuesGetTheBytesAndEveryOtherDestinationText) {
  // The first row lists text/plain and still gets raw, so the model name outranks the formats.
  // Where both text formats are taken, the one that names its charset is chosen.
  const FormatCase cases[] = {
      {"a queue made with -m raw",
       {"Local Raw Printer", true, false},
       "application/vnd.cups-raw",
       false},
      {"a driver that takes only raw data",
       {"Generic Line Printer", false, false},
       "application/vnd.cups-raw",
       false},
      {"nothing said about the destination", {"", false, false}, "application/vnd.cups-raw", false},
      {"a driverless printer", {"Printer - IPP Everywhere", true, false}, "text/plain", true},
      {"a PDF printer", {"Generic CUPS-PDF Printer (w/ options)", true, false}, "text/plain", true},
      {"a PostScript printer", {"Generic PostScript Printer", true, false}, "text/plain", true},
      {"one that names its charset",
       {"Office Printer", true, true},
       "text/plain;charset=utf-8",
       true},
      {"one that takes only UTF-8 text",
       {"Office Printer", false, true},
       "text/plain;charset=utf-8",
       true},
  };
  for (const FormatCase& c : cases) {
    DocumentFormat format = documentFormatFor(c.destination);
    EXPECT_EQ(format.mimeType, c.mimeType) << c.what;
    EXPECT_EQ(format.utf8, c.utf8) << c.what;
  }
}

TEST(DocumentFormat, TextKeepsItsLineEndsAndShowsEveryOtherByteAsOnTheScreen) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  // The row with a zero byte passes its length, since the literal alone would end after "a". That
  // byte comes out as a space, and 0xFF as a no-break space, C2 A0.
  const Case cases[] = {
      {"  Race No.:   7 \r\n", "  Race No.:   7 \r\n"},
      {"Saratoga \x82\r\n", "Saratoga \xC3\xA9\r\n"},
      {"\xC9\xCD\xBB\xB0\xDB", "\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97\xE2\x96\x91\xE2\x96\x88"},
      // The control codes print as the symbols the screen shows for them.
      {"\x01\x03\x07\x08\x0C\x1B\x7F",
       "\xE2\x98\xBA\xE2\x99\xA5\xE2\x80\xA2\xE2\x97\x98\xE2\x99\x80\xE2\x86\x90\xE2\x8C\x82"},
      {std::string("a\0b", 3), "a b"},
      {"\xE1\xF8\xFF", "\xC3\x9F\xC2\xB0\xC2\xA0"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8Document(c.cp437), c.utf8) << c.cp437;
}

// A control code left in the text would act on the printer: a form feed would eject the page.
TEST(DocumentFormat, NoControlCodeButTheLineEndsReachesTheText) {
  // The counter is an int because an eight-bit one could never reach 256, and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    std::string text = utf8Document(std::string(1, static_cast<char>(byte)));
    if (byte == '\r' || byte == '\n') {
      EXPECT_EQ(text, std::string(1, static_cast<char>(byte)));
      continue;
    }
    // An empty text would pass the loop below without a single check.
    ASSERT_FALSE(text.empty()) << byte;
    for (char c : text) {
      // As a signed char, a UTF-8 byte such as 0xE2 would be negative and fail the comparison with
      // 0x20.
      auto unit = static_cast<unsigned char>(c);
      EXPECT_TRUE(unit >= 0x20 && unit != 0x7F) << "byte " << byte;
    }
  }
}

}  // namespace
