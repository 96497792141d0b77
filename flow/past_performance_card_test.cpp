/*
 * Checks the listing made from a past-performance file, from bytes on disk to the finished text.
 * Each test builds its lines from the shared past_performance_day helpers, writes them through
 * DayFile into a folder of its own, and calls makePastPerformanceCard on the path. The first
 * compares a whole listing with a golden text; the others look for single pieces: horses left out,
 * the limit of 15, the race list and the refusals. A DayFile has to live as long as its path is
 * read, since its destructor removes the file.
 */
#include "flow/past_performance_card.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/past_performance_day.h"

namespace {

using past_performance_day::horseOfDay;

// A day's file written where the tests keep their files, named as the card's comment names it.
struct DayFile {
  std::string folder;
  std::string path;

  explicit DayFile(const std::vector<PastPerformanceLine>& lines) {
    // mkdtemp replaces the six X's in the buffer it is given, so the pattern must be a writable
    // string; the folder's name is copied from the result. A folder for each DayFile lets tests
    // use the same file name without meeting.
    std::string pattern = ::testing::TempDir() + "gallo-pp-XXXXXX";
    folder = mkdtemp(pattern.data());
    path = folder + "/AQU1228.DRF";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test reads it. Binary mode writes the line ends just as the helper made them.
    std::ofstream(path, std::ios::binary) << pastPerformanceFile(lines);
  }
  ~DayFile() {
    // The file goes first, because rmdir removes only an empty folder.
    unlink(path.c_str());
    rmdir(folder.c_str());
  }
  // A copy would share the path, and the first of the two to be destroyed would delete the file
  // under the other.
  DayFile(const DayFile&) = delete;
  DayFile& operator=(const DayFile&) = delete;
};

// Differs from horseOfDay only in its entry field, so a test shows what the scratch alone does:
// the horse gets no question and no note.
PastPerformanceLine scratched(int race, int horse) {
  PastPerformanceLine line = horseOfDay(race, horse);
  line.set(quoted(field::entry, "S"));
  return line;
}

// Its only past race, won by 4 lengths, was at 4 1/2 furlongs: the interview keeps it in on
// form, and the method has nothing to rate.
PastPerformanceLine onlyAFourAndAHalf(int race, int horse) {
  PastPerformanceLine line = entryLine(race, "SHORT " + std::to_string(horse));
  past_performance_day::setPastRace(line, 0, 3);
  // 990 yards at 220 to the furlong make 4.5 furlongs. The finish is set as a win, with the margin
  // of 4 in the lead-or-behind field and the lengths behind left blank.
  line.set({bare(field::pastYards, "990"), bare(field::pastFinishPosition, "1"),
            bare(field::pastFinishLeadOrBehind, "4"), bare(field::pastFinishBehind, "")});
  // Blanks the dates of the other nine past races, so that the race at index 0 is the only one
  // that counts.
  for (int k = 1; k < 10; ++k) line.set(bare(field::pastDate + k, ""));
  return line;
}

// The answers of the card and the comments before each, as a listing of two races: the first
// of two horses and one scratched, the second of one.
TEST(PastPerformanceCard, ListsEveryAnswerAfterWhatOfTheFileGaveIt) {
  DayFile file({horseOfDay(1, 1), scratched(1, 2), horseOfDay(1, 3), horseOfDay(2, 1)});
  PastPerformanceCard card = makePastPerformanceCard(file.path, "");
  ASSERT_EQ(card.refusal, "");
  // A scratched horse is not counted as left out, so there is nothing to tell on standard error.
  EXPECT_EQ(card.leftOut, "");
  // Times are rounded to the nearest fifth: 45.58 has 0.58 x 5 = 2.9 fifths, so "45.3", and 70.26
  // has 1.3, so "70.1". A horse in the lead is 0 lengths behind. At least half includes exactly
  // half: 2 of 4 is "y", 1 of 3 is "n". Answer 28 is "y" because HORSE 1-3 was 5, 5 and 12 lengths
  // closer at the first three calls; answer 61 is "n" because HORSE 2-1 was closer only at the
  // last two.
  const std::string golden = R"golden(
number	race	horse	question	answer
# the file's track code
1			Track where today's race is being run?	"AQU"
# the file's date
2			Today's date?	"2025-12-28"
# race 1 of the file
3	1		Race number being handicapped?	"1"
# 1320 yards: code 4 (6 furlongs)
4	1		Length of the race being Handicapped?	"4"
# program number 1, line 1 of the file
5	1	HORSE 1-1	Name of Horse?	"HORSE 1-1"
# last race 2025-12-07, 21 days before 2025-12-28
6	1	HORSE 1-1	Has this horse raced within the past 28 days (y/n)?	"y"
# surface today D
7	1	HORSE 1-1	Is the surface for today's race (1) dirt or (2) turf?	"1"
# last race 2025-12-07 on D
8	1	HORSE 1-1	Was the surface for this horse's last race (1) dirt or (2) turf?	"1"
# last race 2025-12-07: finish 6.5 behind
9	1	HORSE 1-1	Did HORSE 1-1 win its last race (y/n)?	"n"
# last race 2025-12-07: 1st call 3.5 behind, 2nd call led by 4.5, stretch 5.5 behind, finish 6.5 behind; best gain ending less than 6 behind, 1st call to 2nd call: 6 places and 3.5 lengths
10	1	HORSE 1-1	Did HORSE 1-1, in its last race, make a gain of 5 (horses passed, or lengths gained on the leader, or a combination of the two) at the end of which it was less than 6 lengths behind the leader (y/n)?	"y"
# last race 2025-12-07, no race before it
11	1	HORSE 1-1	Was HORSE 1-1's second-to-last race within 28 days of its last race (y/n)?	"n"
# past race 1, 2025-12-07: 1320 yards, code 4 (6 furlongs)
12	1	HORSE 1-1	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 45.58
13	1	HORSE 1-1	Time after 4 furlongs (in seconds and fifths)?	"45.3"
# leader's final time 70.26
14	1	HORSE 1-1	Time at end of race (in seconds and fifths)?	"70.1"
# after 4 furlongs: 2nd call led by 4.5
15	1	HORSE 1-1	Lengths behind leader after 4 furlongs?	"0"
# second call: finish 6.5 behind
16	1	HORSE 1-1	Lengths behind leader at end of race?	"6.5"
# the last past race the file lets the method rate
17	1	HORSE 1-1	Do you want to rate another race for this horse (y/n)?	"n"
# within 2 lengths at the 1st call in 0 of 1 past races with a 1st call
18	1	HORSE 1-1	Has HORSE 1-1 been within 2 lengths of the lead at the first call in at least half of the races shown in the past performances (y/n)?	"n"
# within 5 lengths at the 1st call in 1 of 1 past races with a 1st call
19	1	HORSE 1-1	Has HORSE 1-1 been within 5 lengths of the lead at the first call in at least half of the races shown in the past performances (y/n)?	"y"
# another horse of the race
20	1		Do you want to rate another horse in today's race (y/n)?	"y"
# program number 3, line 3 of the file
21	1	HORSE 1-3	Name of Horse?	"HORSE 1-3"
# last race 2025-12-07, 21 days before 2025-12-28
22	1	HORSE 1-3	Has this horse raced within the past 28 days (y/n)?	"y"
# surface today D
23	1	HORSE 1-3	Is the surface for today's race (1) dirt or (2) turf?	"1"
# last race 2025-12-07 on D
24	1	HORSE 1-3	Was the surface for this horse's last race (1) dirt or (2) turf?	"1"
# last race 2025-12-07: finish 4.5 behind
25	1	HORSE 1-3	Did HORSE 1-3 win its last race (y/n)?	"n"
# last race 2025-12-07: 1st call 1.5 behind, 2nd call 2.5 behind, stretch led by 3.5, finish 4.5 behind; best gain ending less than 6 behind, 2nd call to stretch: 6 places and 2.5 lengths
26	1	HORSE 1-3	Did HORSE 1-3, in its last race, make a gain of 5 (horses passed, or lengths gained on the leader, or a combination of the two) at the end of which it was less than 6 lengths behind the leader (y/n)?	"y"
# race before 2025-11-16, 21 days before the last race 2025-12-07
27	1	HORSE 1-3	Was HORSE 1-3's second-to-last race within 28 days of its last race (y/n)?	"y"
# last race 2025-12-07: 1st call 1.5 behind, 2nd call 2.5 behind, stretch led by 3.5, finish 4.5 behind; race before 2025-11-16: 1st call 6.5 behind, 2nd call 7.5 behind, stretch 8.5 behind, finish 0.5 behind
28	1	HORSE 1-3	Specifically, did it run more than 1 length closer to the leader (and within 6 lengths of the leader) at at least three consecutive calls in its last race than it did at the corresponding calls in the race before that (y/n)?	"y"
# past race 1, 2025-12-07: 1320 yards, code 4 (6 furlongs)
29	1	HORSE 1-3	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 45.12
30	1	HORSE 1-3	Time after 4 furlongs (in seconds and fifths)?	"45.1"
# leader's final time 71.24
31	1	HORSE 1-3	Time at end of race (in seconds and fifths)?	"71.1"
# after 4 furlongs: 2nd call 2.5 behind
32	1	HORSE 1-3	Lengths behind leader after 4 furlongs?	"2.5"
# second call: finish 4.5 behind
33	1	HORSE 1-3	Lengths behind leader at end of race?	"4.5"
# another past race to rate
34	1	HORSE 1-3	Do you want to rate another race for this horse (y/n)?	"y"
# past race 2, 2025-11-16: 1320 yards, code 4 (6 furlongs)
35	1	HORSE 1-3	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 46.17
36	1	HORSE 1-3	Time after 4 furlongs (in seconds and fifths)?	"46.1"
# leader's final time 70.59
37	1	HORSE 1-3	Time at end of race (in seconds and fifths)?	"70.3"
# after 4 furlongs: 2nd call 7.5 behind
38	1	HORSE 1-3	Lengths behind leader after 4 furlongs?	"7.5"
# second call: finish 0.5 behind
39	1	HORSE 1-3	Lengths behind leader at end of race?	"0.5"
# another past race to rate
40	1	HORSE 1-3	Do you want to rate another race for this horse (y/n)?	"y"
# past race 3, 2025-10-26: 1320 yards, code 4 (6 furlongs)
41	1	HORSE 1-3	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 45.22
42	1	HORSE 1-3	Time after 4 furlongs (in seconds and fifths)?	"45.1"
# leader's final time 72.14
43	1	HORSE 1-3	Time at end of race (in seconds and fifths)?	"72.1"
# after 4 furlongs: 2nd call 3.5 behind
44	1	HORSE 1-3	Lengths behind leader after 4 furlongs?	"3.5"
# second call: finish 5.5 behind
45	1	HORSE 1-3	Lengths behind leader at end of race?	"5.5"
# the last past race the file lets the method rate
46	1	HORSE 1-3	Do you want to rate another race for this horse (y/n)?	"n"
# within 2 lengths at the 1st call in 1 of 3 past races with a 1st call
47	1	HORSE 1-3	Has HORSE 1-3 been within 2 lengths of the lead at the first call in at least half of the races shown in the past performances (y/n)?	"n"
# within 5 lengths at the 1st call in 2 of 3 past races with a 1st call
48	1	HORSE 1-3	Has HORSE 1-3 been within 5 lengths of the lead at the first call in at least half of the races shown in the past performances (y/n)?	"y"
# the race's last horse
49	1		Do you want to rate another horse in today's race (y/n)?	"n"
# no hard copy: edit to y to print
50	1		Do you want to print a hard copy of these results (y/n)?	"n"
# another race of the card
51	1		Do you want to handicap another race on today's card (y/n)?	"y"
# race 2 of the file
52	2		Race number being handicapped?	"2"
# 1320 yards: code 4 (6 furlongs)
53	2		Length of the race being Handicapped?	"4"
# program number 1, line 4 of the file
54	2	HORSE 2-1	Name of Horse?	"HORSE 2-1"
# last race 2025-12-07, 21 days before 2025-12-28
55	2	HORSE 2-1	Has this horse raced within the past 28 days (y/n)?	"y"
# surface today D
56	2	HORSE 2-1	Is the surface for today's race (1) dirt or (2) turf?	"1"
# last race 2025-12-07 on D
57	2	HORSE 2-1	Was the surface for this horse's last race (1) dirt or (2) turf?	"1"
# last race 2025-12-07: finish 1.5 behind
58	2	HORSE 2-1	Did HORSE 2-1 win its last race (y/n)?	"n"
# last race 2025-12-07: 1st call 7.5 behind, 2nd call 8.5 behind, stretch 0.5 behind, finish 1.5 behind; best gain ending less than 6 behind, 2nd call to stretch: -1 places and 8 lengths
59	2	HORSE 2-1	Did HORSE 2-1, in its last race, make a gain of 5 (horses passed, or lengths gained on the leader, or a combination of the two) at the end of which it was less than 6 lengths behind the leader (y/n)?	"y"
# race before 2025-11-16, 21 days before the last race 2025-12-07
60	2	HORSE 2-1	Was HORSE 2-1's second-to-last race within 28 days of its last race (y/n)?	"y"
# last race 2025-12-07: 1st call 7.5 behind, 2nd call 8.5 behind, stretch 0.5 behind, finish 1.5 behind; race before 2025-11-16: 1st call led by 3.5, 2nd call 4.5 behind, stretch 5.5 behind, finish 6.5 behind
61	2	HORSE 2-1	Specifically, did it run more than 1 length closer to the leader (and within 6 lengths of the leader) at at least three consecutive calls in its last race than it did at the corresponding calls in the race before that (y/n)?	"n"
# past race 1, 2025-12-07: 1320 yards, code 4 (6 furlongs)
62	2	HORSE 2-1	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 46.89
63	2	HORSE 2-1	Time after 4 furlongs (in seconds and fifths)?	"46.4"
# leader's final time 71.83
64	2	HORSE 2-1	Time at end of race (in seconds and fifths)?	"71.4"
# after 4 furlongs: 2nd call 8.5 behind
65	2	HORSE 2-1	Lengths behind leader after 4 furlongs?	"8.5"
# second call: finish 1.5 behind
66	2	HORSE 2-1	Lengths behind leader at end of race?	"1.5"
# another past race to rate
67	2	HORSE 2-1	Do you want to rate another race for this horse (y/n)?	"y"
# past race 2, 2025-11-16: 1320 yards, code 4 (6 furlongs)
68	2	HORSE 2-1	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 45.14
69	2	HORSE 2-1	Time after 4 furlongs (in seconds and fifths)?	"45.1"
# leader's final time 70.38
70	2	HORSE 2-1	Time at end of race (in seconds and fifths)?	"70.2"
# after 4 furlongs: 2nd call 4.5 behind
71	2	HORSE 2-1	Lengths behind leader after 4 furlongs?	"4.5"
# second call: finish 6.5 behind
72	2	HORSE 2-1	Lengths behind leader at end of race?	"6.5"
# another past race to rate
73	2	HORSE 2-1	Do you want to rate another race for this horse (y/n)?	"y"
# past race 3, 2025-10-26: 1320 yards, code 4 (6 furlongs)
74	2	HORSE 2-1	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 46.19
75	2	HORSE 2-1	Time after 4 furlongs (in seconds and fifths)?	"46.1"
# leader's final time 72.73
76	2	HORSE 2-1	Time at end of race (in seconds and fifths)?	"72.4"
# after 4 furlongs: 2nd call 0.5 behind
77	2	HORSE 2-1	Lengths behind leader after 4 furlongs?	"0.5"
# second call: finish 2.5 behind
78	2	HORSE 2-1	Lengths behind leader at end of race?	"2.5"
# another past race to rate
79	2	HORSE 2-1	Do you want to rate another race for this horse (y/n)?	"y"
# past race 4, 2025-10-05: 1320 yards, code 4 (6 furlongs)
80	2	HORSE 2-1	Length of race for which Ability Speed is being computed?	"4"
# leader's time at 4 furlongs 45.24
81	2	HORSE 2-1	Time after 4 furlongs (in seconds and fifths)?	"45.1"
# leader's final time 71.28
82	2	HORSE 2-1	Time at end of race (in seconds and fifths)?	"71.1"
# after 4 furlongs: 2nd call 5.5 behind
83	2	HORSE 2-1	Lengths behind leader after 4 furlongs?	"5.5"
# second call: finish 7.5 behind
84	2	HORSE 2-1	Lengths behind leader at end of race?	"7.5"
# the last past race the file lets the method rate
85	2	HORSE 2-1	Do you want to rate another race for this horse (y/n)?	"n"
# within 2 lengths at the 1st call in 1 of 4 past races with a 1st call
86	2	HORSE 2-1	Has HORSE 2-1 been within 2 lengths of the lead at the first call in at least half of the races shown in the past performances (y/n)?	"n"
# within 5 lengths at the 1st call in 2 of 4 past races with a 1st call
87	2	HORSE 2-1	Has HORSE 2-1 been within 5 lengths of the lead at the first call in at least half of the races shown in the past performances (y/n)?	"y"
# the race's last horse
88	2		Do you want to rate another horse in today's race (y/n)?	"n"
# no hard copy: edit to y to print
89	2		Do you want to print a hard copy of these results (y/n)?	"n"
# the card's last race
90	2		Do you want to handicap another race on today's card (y/n)?	"n"
)golden";
  // The first line holds the temporary folder's name, which changes from run to run, so it is
  // compared apart. The golden text opens with a line break, and so the listing is cut at its
  // first line break, not after it.
  EXPECT_EQ(card.listing.substr(card.listing.find('\n')), golden);
  EXPECT_EQ(card.listing.substr(0, card.listing.find('\n')),
            "# gallopometer card from the past performances of " + file.path + ": AQU, 2025-12-28");
}

// A horse kept in on form with nothing to rate would score 26 on an empty pass: it is left out,
// named in a comment and on standard error, and a race left with no horse goes with it.
TEST(PastPerformanceCard, LeavesOutAHorseWithNoPastRaceToRate) {
  // Race 1 keeps one horse beside the one left out, race 2 has only a horse that is left out, and
  // race 3 is not touched. Together they show a race that shrinks, one that goes and one that
  // stays.
  DayFile file(
      {horseOfDay(1, 1), onlyAFourAndAHalf(1, 2), onlyAFourAndAHalf(2, 1), horseOfDay(3, 1)});
  PastPerformanceCard card = makePastPerformanceCard(file.path, "");
  ASSERT_EQ(card.refusal, "");
  // The line break in front and the column heading at the end pin these notes as whole lines
  // directly above the heading, with no further note among them. Race 2 has two: one for its
  // horse, one for the race then left empty.
  const std::string notes =
      "# race 1: SHORT 2 left out: kept in on form, but no past race the method can rate\n"
      "# race 2: SHORT 1 left out: kept in on form, but no past race the method can rate\n"
      "# race 2: left out: no horse left to rate\n"
      "number\t";
  EXPECT_NE(card.listing.find("\n" + notes), std::string::npos) << card.listing;
  // The same notes on one line, joined by "; " and without the comment mark the listing puts
  // before each.
  EXPECT_EQ(card.leftOut,
            "gallopometer: left out of the card: race 1: SHORT 2 left out: kept in on form, but no "
            "past race the method can rate; race 2: SHORT 1 left out: kept in on form, but no past "
            "race the method can rate; race 2: left out: no horse left to rate");
  // Answers are in quotes and the notes are not, so the opening quote makes this look at answers
  // alone; the notes above do name SHORT.
  EXPECT_EQ(card.listing.find("\"SHORT"), std::string::npos);
  // Looks for the number as a quoted answer that ends its line, the form in which the race-number
  // question is listed.
  EXPECT_NE(card.listing.find("\t\"3\"\n"), std::string::npos) << "race 3 is on the card";
}

// The card holds 15 horses a race: the first 15 in the file's order, counted after those left
// out; the rest are named.
TEST(PastPerformanceCard, TakesFifteenHorsesARaceAndNamesTheRest) {
  // SHORT 1 stands first in the file, so it would use up a place if it were counted. The race has
  // 18 horses in all. The learning run therefore sees it as two entries: SHORT 1 with HORSE 1-1 to
  // 1-14, then HORSE 1-15 to 1-17.
  std::vector<PastPerformanceLine> lines = {onlyAFourAndAHalf(1, 1)};
  for (int horse = 1; horse <= 17; ++horse) lines.push_back(horseOfDay(1, horse));
  DayFile file(lines);
  PastPerformanceCard card = makePastPerformanceCard(file.path, "");
  ASSERT_EQ(card.refusal, "");
  // Both horses share one note, in the file's order. HORSE 1-15 is missing from it, which shows
  // that the count began after SHORT 1 was taken out.
  EXPECT_NE(card.listing.find("# race 1: HORSE 1-16, HORSE 1-17 left out: the card holds 15 "
                              "horses a race\n"),
            std::string::npos);
  // The last horse to fit and the first that does not: the quotes and the line end match a name
  // given as an answer, not the note that also holds HORSE 1-16.
  EXPECT_NE(card.listing.find("\"HORSE 1-15\"\n"), std::string::npos);
  EXPECT_EQ(card.listing.find("\"HORSE 1-16\"\n"), std::string::npos);
  EXPECT_NE(card.leftOut.find("SHORT 1 left out"), std::string::npos) << card.leftOut;
}

// --race takes the races it names in the file's order; what cannot be a card is refused before
// anything is written, naming why.
TEST(PastPerformanceCard, RefusesWhatCannotBeACard) {
  // The file skips race 3, so that a well-formed list can still ask for a race that is not there.
  DayFile file({horseOfDay(1, 1), horseOfDay(2, 1), horseOfDay(4, 1)});
  // The list becomes the set 1, 2, 4. Race 4 is named first but comes last in the file, and so
  // last on the card.
  PastPerformanceCard some = makePastPerformanceCard(file.path, "4,1-2");
  ASSERT_EQ(some.refusal, "");
  EXPECT_LT(some.listing.find("\t\"HORSE 1-1\""), some.listing.find("\t\"HORSE 4-1\""));
  PastPerformanceCard one = makePastPerformanceCard(file.path, "2");
  EXPECT_EQ(one.listing.find("\"HORSE 1-1\""), std::string::npos);
  // "3" is a proper list naming a race the file lacks. The rest fail as lists: "1," ends in an
  // empty item, "2-1" runs backwards, "x" is no number and "0" is below 1. The message quotes the
  // list as it was given.
  const struct {
    std::string races;
    std::string refusal;
  } cases[] = {
      {"3", "gallopometer: the file has no race 3"},
      {"1,", "gallopometer: invalid race list for --race: '1,'"},
      {"2-1", "gallopometer: invalid race list for --race: '2-1'"},
      {"x", "gallopometer: invalid race list for --race: 'x'"},
      {"0", "gallopometer: invalid race list for --race: '0'"},
  };
  for (const auto& c : cases) {
    PastPerformanceCard card = makePastPerformanceCard(file.path, c.races);
    EXPECT_EQ(card.refusal, c.refusal) << c.races;
    // A refusal comes with no listing, so a caller has nothing half made to write out.
    EXPECT_EQ(card.listing, "") << c.races;
  }
  // The only horse is left out, which empties its race and then the plan: the card is refused
  // after the learning run and before the second.
  DayFile nothing({onlyAFourAndAHalf(1, 1)});
  EXPECT_EQ(makePastPerformanceCard(nothing.path, "").refusal,
            "gallopometer: " + nothing.path + " holds no horse the method can rate");
  // The faulty line is the second, after one that reads well: a single field that is no number
  // refuses the whole file, and the message has to count lines from 1 and name the field.
  PastPerformanceLine badYards = horseOfDay(1, 1);
  badYards.set(bare(field::pastYards, "6F"));
  DayFile bad({horseOfDay(1, 2), badYards});
  EXPECT_EQ(makePastPerformanceCard(bad.path, "").refusal,
            "gallopometer: " + bad.path +
                ", line 2, field 316 (past race 1: yards): \"6F\" is not a number");
  // Only the program's 14-character prefix is compared, because the rest of the message comes from
  // the failed open and may differ between systems.
  EXPECT_EQ(makePastPerformanceCard(file.folder + "/none.DRF", "").refusal.substr(0, 14),
            "gallopometer: ");
}

}  // namespace
