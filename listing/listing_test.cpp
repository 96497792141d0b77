#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/card_listing.h"

namespace {

// Every text a line can hold reads back as it was typed.
TEST(CardListing, EveryLineReadsBackAsTyped) {
  const std::vector<std::string> lines = {
      "",
      " ",
      "  n  ",
      "(empty)",
      "\"Caf\x82, Jr\"",  // quotes, a comma and an e acute
      "\"\"",
      "say \"\"\"",
      "\x01\x04\x7f\xb0\xdb\xff",  // glyphs of control codes, a shade, the last byte
      "#1",
      std::string(255, 'x'),
  };
  std::vector<ListedAnswer> answers;
  answers.reserve(lines.size());
  for (const std::string& line : lines)
    answers.push_back({"3", "Dobbin", "Name of Horse?", line, {}});
  std::string text = writeListing("a card", answers);
  ReadListing read = readListing(text);
  ASSERT_EQ(read.refusal, "");
  ASSERT_EQ(read.answers.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(read.answers[i].line, lines[i]) << i;
    EXPECT_EQ(read.answers[i].question, "Name of Horse?");
    EXPECT_EQ(read.answers[i].lineNumber, static_cast<int>(i) + 3);
  }
}

// One line an answer: its number, race, horse, the whole question and the answer in quotes.
TEST(CardListing, LinesReadByPersonAndTool) {
  std::string text =
      writeListing("card started 2027-01-05T14:02:11Z",
                   {{"", "", "Today's date?", "Jan 5, 2027", {}},
                    {"3", "Caf\x82", "Did Caf\x82 win its last race (y/n)?", " n", {}}});
  EXPECT_EQ(text,
            "# card started 2027-01-05T14:02:11Z\n"
            "number\trace\thorse\tquestion\tanswer\n"
            "1\t\t\tToday's date?\t\"Jan 5, 2027\"\n"
            "2\t3\tCaf\xc3\xa9\tDid Caf\xc3\xa9 win its last race (y/n)?\t\" n\"\n");
}

TEST(CardListing, EditedByHand) {
  // Saved by an editor that puts a byte order mark first.
  ReadListing read = readListing(
      "\xEF\xBB\xBFnumber\trace\thorse\tquestion\tanswer\r\n"
      "\r\n"
      "# my note\n"
      "\t\t\tToday's date?\tJan 5\n"
      "9\t\t\tTrack?\t\"\"\"A\"\"\"");
  ASSERT_EQ(read.refusal, "");
  ASSERT_EQ(read.answers.size(), 2U);
  EXPECT_EQ(read.answers[0].line, "Jan 5");
  EXPECT_EQ(read.answers[0].lineNumber, 4);
  EXPECT_EQ(read.answers[1].line, "\"A\"");
}

// What is not a listing is refused, naming the line.
TEST(CardListing, RefusedNamingTheLine) {
  const std::string columns = "number\trace\thorse\tquestion\tanswer\n";
  const struct {
    std::string text;
    std::string refusal;
  } cases[] = {
      {"", "line 1: not a card listing: no line names its columns"},
      {"track,date,race\n", "line 1: not a card listing"},
      {std::string("\x7f"
                   "ELF\0\0",
                   6),
       "line 1: not text (a zero byte)"},
      {columns + "1\t\t\tQ?\n", "line 2: no answer field"},
      {columns + "1\t\t\tQ?\ta\tb\n", "line 2: more than the five fields"},
      {columns + "1\t\t\tQ?\t\"a\n", "line 2: an answer whose quotes are not closed"},
      {columns + "1\t\t\tQ?\t\"a\"b\"\n", "line 2: a double quote in an answer that is not"},
      {columns + "1\t\t\tQ?\t" + std::string(256, 'x') + "\n", "line 2: an answer longer than"},
      {columns + "1\t\t\tQ?\t\xc3\n", "line 2: bytes that are not UTF-8 text"},
      {columns + "1\t\t\tQ?\t\xe2\x82\xac\n", "line 2: a character the console cannot show"},
      {columns + "1\t\t\tQ?\t\xe2\x86\x90\n", "line 2: a character in the answer that cannot be"},
      {columns + "1\t\t\tQ\xc0\xaf?\ta\n", "line 2: bytes that are not UTF-8 text in the question"},
  };
  for (const auto& test : cases) {
    ReadListing read = readListing(test.text);
    EXPECT_TRUE(read.refusal.starts_with(test.refusal)) << test.text << ": " << read.refusal;
    EXPECT_TRUE(read.answers.empty());
  }
}

// A question's UTF-8 is decoded as the terminal decodes what is typed: a character only in its
// shortest form, not a surrogate, not past U+10FFFF, and whole.
TEST(CardListing, OnlyWellFormedUtf8IsText) {
  const std::string columns = "number\trace\thorse\tquestion\tanswer\n";
  const std::string notUtf8 = "line 2: bytes that are not UTF-8 text in the question";
  const struct {
    const char* what;
    std::string bytes;
    std::string question;  // in code page 437, or empty where it is refused
    std::string refusal;
  } cases[] = {
      {"two bytes", "\xc3\xa9", "\x82", ""},
      {"three bytes", "\xe2\x95\x94", "\xc9", ""},
      {"the last two-byte character the console shows", "\xc2\xa0", "\xff", ""},
      {"four bytes, a character the console cannot show", "\xf0\x9f\x98\x80", "",
       "line 2: a character the console cannot show in the question"},
      {"a lone continuation byte", "\x80", "", notUtf8},
      {"an overlong two-byte form", "\xc1\xbf", "", notUtf8},
      {"an overlong three-byte form", "\xe0\x9f\xbf", "", notUtf8},
      {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", "", notUtf8},
      {"a surrogate", "\xed\xa0\x80", "", notUtf8},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "", notUtf8},
      {"a first byte no character has", "\xf5\x80\x80\x80", "", notUtf8},
      {"a character cut short by another",
       "\xe2\x95"
       "A",
       "", notUtf8},
      {"a character cut short by the field's end", "\xe2\x95", "", notUtf8},
  };
  for (const auto& c : cases) {
    ReadListing read = readListing(columns + "1\t\t\tQ" + c.bytes + "\ta\n");
    EXPECT_TRUE(read.refusal.starts_with(c.refusal) && (read.refusal.empty() == c.refusal.empty()))
        << c.what << ": " << read.refusal;
    if (c.refusal.empty() && read.answers.size() == 1) {
      EXPECT_EQ(read.answers[0].question, "Q" + c.question) << c.what;
    }
  }
}

}  // namespace
