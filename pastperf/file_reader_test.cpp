/*
 * Runs readPastPerformances on whole files built from sample lines and looks at the day or at the
 * exact refusal. The first four tests change a few fields of a good line and read the records
 * back; the last goes through a table of bad files. Since the refusals are compared word for word,
 * a change of wording or of field numbering in the reader shows up here.
 */
#include "pastperf/file_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/past_performance_line.h"

namespace {

std::string oneHorse(const PastPerformanceLine& line) { return pastPerformanceFile({line}); }

std::string twoHorses(const PastPerformanceLine& second) {
  return pastPerformanceFile({entryLine(1, "FIRST"), second});
}

}  // namespace

// Race 3 comes before race 1 and takes up its third horse after it, which shows that races are
// neither sorted nor split when their lines are apart. The post position " 1" shows that padding
// is dropped.
TEST(PastPerformanceFile, ReadsTheDayItsRacesAndTheirHorsesInTheFilesOrder) {
  ReadDay read = readPastPerformances(pastPerformanceFile({
      entryLine(3, "ALPHA").set(bare(field::postPosition, " 1")),
      entryLine(3, "BRAVO").set(quoted(field::entry, "S")),
      entryLine(1, "CHARLIE"),
      entryLine(3, "DELTA"),
  }));
  ASSERT_EQ(read.refusal, "");
  EXPECT_EQ(read.day.track, "AQU");
  EXPECT_EQ(read.day.date, (CalendarDate{2025, 12, 28}));
  ASSERT_EQ(read.day.races.size(), 2U);
  EXPECT_EQ(read.day.races[0].number, 3);
  EXPECT_EQ(read.day.races[1].number, 1);
  const auto& horses = read.day.races[0].horses;
  ASSERT_EQ(horses.size(), 3U);
  EXPECT_EQ(horses[0].name, "ALPHA");
  EXPECT_EQ(horses[0].postPosition, 1.0);
  EXPECT_FALSE(horses[0].scratched);
  EXPECT_TRUE(horses[1].scratched);
  EXPECT_EQ(horses[2].name, "DELTA");
  EXPECT_EQ(horses[2].lineNumber, 4);
}

// Blocks 0, 1 and 3 have dates and block 2 has none, so two races are expected and the one in
// block 3 is left out.
TEST(PastPerformanceFile, ReadsPastRacesNewestFirstUpToTheFirstWithoutADate) {
  PastPerformanceLine line = entryLine(1, "ALPHA");
  line.set(
      {bare(field::pastDate + 0, "20251201"), bare(field::pastYards + 0, "-1320"),
       bare(field::pastDate + 1, "20251101"), quoted(field::pastSurface + 1, "T"),
       bare(field::pastFirstCallPosition + 1, "1"), quoted(field::pastSecondCallPosition + 1, "K"),
       bare(field::pastFirstCallLeadOrBehind + 1, "1.5"), bare(field::pastFinalTime + 1, "70.21"),
       quoted(field::pastAllWeather + 1, "A"), bare(field::pastDate + 3, "20251001")});
  ReadDay read = readPastPerformances(oneHorse(line));
  ASSERT_EQ(read.refusal, "");
  const auto& races = read.day.races[0].horses[0].pastRaces;
  ASSERT_EQ(races.size(), 2U);
  EXPECT_EQ(races[0].date, (CalendarDate{2025, 12, 1}));
  EXPECT_EQ(races[0].yards, -1320.0);
  EXPECT_EQ(races[1].block, 1);
  EXPECT_EQ(races[1].surface, "T");
  EXPECT_TRUE(races[1].allWeather);
  EXPECT_EQ(races[1].calls[firstCall].position.place, 1);
  EXPECT_EQ(races[1].calls[firstCall].leadOrBehind, 1.5);
  // Just the lead-or-behind field was filled, so this would fail if pastCall mixed up the two
  // margins.
  EXPECT_FALSE(races[1].calls[firstCall].behind.has_value());
  // The letter K leaves the place at 0 and is kept as text.
  EXPECT_EQ(races[1].calls[secondCall].position.place, 0);
  EXPECT_EQ(races[1].calls[secondCall].position.letters, "K");
  EXPECT_EQ(races[1].finalTime, 70.21);
}

// The three lines end in LF, in CR LF and in nothing, so one file covers all the endings taken.
TEST(PastPerformanceFile, TakesLinesEndingInLineFeedAloneAndALastLineWithoutAnEnd) {
  std::string lines = entryLine(1, "ALPHA").text() + "\n" + entryLine(1, "BRAVO").text() + "\r\n" +
                      entryLine(2, "CHARLIE").text();
  ReadDay read = readPastPerformances(lines);
  ASSERT_EQ(read.refusal, "");
  ASSERT_EQ(read.day.races.size(), 2U);
  EXPECT_EQ(read.day.races[1].horses[0].name, "CHARLIE");
}

// The name is passed as bare text with its quotes already in it, so the test itself decides how
// they are doubled. The comma inside must not begin a new field.
TEST(PastPerformanceFile, TakesAQuotedCommaAndADoubledQuote) {
  ReadDay read = readPastPerformances(
      oneHorse(entryLine(1, "").set(bare(field::horseName, "\"SAY \"\"WHEN\"\", JOE\""))));
  ASSERT_EQ(read.refusal, "");
  EXPECT_EQ(read.day.races[0].horses[0].name, "SAY \"WHEN\", JOE");
}

TEST(PastPerformanceFile, RefusesWhatIsNotADaysFileNamingTheLineAndTheField) {
  // The cases below cut and extend this text. It ends in the comma before a blank last field: one
  // more comma makes 1,436 fields, dropping the last character makes 1,434, and a quote added at
  // the end opens in field 1435. The track with its quotes takes five characters, six with its
  // comma, hence substr(5) and substr(6).
  std::string line = entryLine(1, "ALPHA").text();
  const struct {
    std::string bytes;
    std::string refusal;
  } cases[] = {
      {"", "the file is empty"},
      {std::string(largestFile + 1, ' '), "the file is larger than 16 MiB"},
      {line + ",\r\n", "line 1: 1,436 fields, not 1,435"},
      {line.substr(0, line.size() - 1) + "\r\n", "line 1: 1,434 fields, not 1,435"},
      {line + "\r\n\r\n", "line 2: 1 field, not 1,435"},
      {line + "\r\n" + std::string(1, '\0') + line, "line 2: a NUL byte"},
      {line + "\x1b", "line 1: a control character (0x1B)"},
      {"\"AQU\r\"," + line.substr(6), "line 1: a carriage return inside the line"},
      {line + "\"ABC", "line 1, field 1435: a quote not closed"},
      {"\"AQU\"x" + line.substr(5), "line 1, field 1: text after the closing quote"},
      {"A\"QU" + line.substr(5), "line 1, field 1: a quote inside a field not quoted"},
      {twoHorses(entryLine(1, "BRAVO").set(bare(field::pastYards + 2, "6F"))),
       "line 2, field 318 (past race 3: yards): \"6F\" is not a number"},
      {oneHorse(entryLine(1, "ALPHA").set(bare(field::pastDate, "20251131"))),
       "line 1, field 256 (past race 1: date): \"20251131\" is not a date (YYYYMMDD)"},
      {oneHorse(entryLine(1, "ALPHA").set(bare(field::workoutTime + 1, "48.2b"))),
       "line 1, field 115 (workout 2: time): \"48.2b\" is not a number"},
      {oneHorse(entryLine(1, "ALPHA").set(bare(field::pastFinishPosition, "1.5"))),
       "line 1, field 616 (past race 1: position at the finish): \"1.5\" is not a place or the "
       "letters of a call missed"},
      {oneHorse(entryLine(1, "ALPHA").set(bare(field::raceNumber, ""))),
       "line 1, field 3 (race number): blank"},
      {oneHorse(entryLine(1, "ALPHA").set(bare(field::distanceYards, "-"))),
       "line 1, field 6 (distance in yards): \"-\" is not a number"},
      {twoHorses(entryLine(1, "BRAVO").set(quoted(field::track, "BEL"))),
       "line 2, field 1 (track): \"BEL\", not \"AQU\" as on line 1"},
      {twoHorses(entryLine(1, "BRAVO").set(bare(field::date, "20251229"))),
       "line 2, field 2 (date): 2025-12-29, not 2025-12-28 as on line 1"},
  };
  for (const auto& c : cases) {
    ReadDay read = readPastPerformances(c.bytes);
    EXPECT_EQ(read.refusal, c.refusal);
    EXPECT_TRUE(read.day.races.empty()) << c.refusal;
  }
}
