/*
 * Checks the CSV text byte for byte, first single text fields and then a whole race with its
 * header. The expected UTF-8 is spelled out in hex escapes, so the result does not hang on this
 * source's encoding.
 */
#include "results/results_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ResultsCsv, TextFieldsAreQuotedGuardedAndInUnicode) {
  struct Case {
    std::string cp437;
    std::string field;
  };
  // The cases cover quoting, doubled quotes, non-ASCII bytes and the formula guard, alone and
  // together. "a=b" and " -1" show that the guard looks at the first character alone.
  const Case cases[] = {
      {"Dobbin", "Dobbin"},
      {"", ""},
      {"Smith, Jones", "\"Smith, Jones\""},
      {"The \"Flyer\"", "\"The \"\"Flyer\"\"\""},
      {"\"", "\"\"\"\""},
      {"Caf\x82", "Caf\xC3\xA9"},                    // é
      {"\x80\x9A\xE1", "\xC3\x87\xC3\x9C\xC3\x9F"},  // Ç Ü ß
      {"\x01 face", "\xE2\x98\xBA face"},            // ☺, as the screen shows it
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"+1", "'+1"},
      {"-2", "'-2"},
      {"@here", "'@here"},
      {"=a,b", "\"'=a,b\""},
      {"a=b", "a=b"},
      {" -1", " -1"},
  };
  for (const Case& c : cases) EXPECT_EQ(csvTextField(c.cp437), c.field) << c.cp437;
}

TEST(ResultsCsv, OneRowPerHorseInTheTablesOrderWithNumbersAsNumbers) {
  RaceCard card;
  card.track = "Aqueduct";
  card.date = "Jan 5, 2027";
  // The numbers reach both 16-bit limits, and the negative ones must come out without an
  // apostrophe, unlike the name "-Minus".
  card.raceNumber = -32768;
  card.distance = 32767;
  card.horseCount = 3;
  card.horses[0] = {"Trigger", {26, 22}, 4, 4, " Q"};
  card.horses[1] = {"", {}, 0, 0, "NQ"};
  card.horses[2] = {"-Minus", {-32768, 32767}, -1, -32768, " U"};
  // Lies beyond horseCount, so no row may appear for it.
  card.horses[3] = {"not entered", {}, 0, 0, " Q"};
  EXPECT_EQ(resultsCsvHeader(),
            "track,date,race,distance,horse,ability_1,ability_2,early_speed,form_points,"
            "form_rating\r\n");
  EXPECT_EQ(resultsCsvRows(card),
            "Aqueduct,\"Jan 5, 2027\",-32768,32767,Trigger,26,22,4,4,Q\r\n"
            "Aqueduct,\"Jan 5, 2027\",-32768,32767,,0,0,0,0,NQ\r\n"
            "Aqueduct,\"Jan 5, 2027\",-32768,32767,'-Minus,-32768,32767,-1,-32768,U\r\n");
}

}  // namespace
