/*
 * Checks the form interview's answers by building the fields of a horse's line and asking one
 * question of them. The helpers below make a base line with one or two past races and add a case's
 * changes to it. One test runs the whole table and compares the short answer; the other compares
 * the full comment for a few questions. Today is 2025-12-28 throughout, so the dates in the cases
 * are chosen by their distance from that day or from one another.
 */
#include "pastperf/form_rules.h"

#include <gtest/gtest.h>

#include "testing/past_performance_rules.h"

using namespace rules_fixture;

namespace {

// Passed as the second argument of formQuestion; the cases without it ask in the first pass, where
// the last race is the newest one.
const FormPass recheck = FormPass::dirtRecheck;

// The last race on 2025-12-01, 27 days before today.
std::vector<LineField> last(std::initializer_list<std::vector<LineField>> changes = {}) {
  // The base race is on dirt with the horse 4th and 4 lengths behind, so a case states only what
  // differs from that.
  std::vector<LineField> fields = pastRace(0, "20251201");
  // Changes go in after the base fields because the cases rely on the later value of a field, such
  // as a finish moved from 4th to a win.
  for (const auto& change : changes) fields.insert(fields.end(), change.begin(), change.end());
  return fields;
}

// The last race and the race before it, on 2025-11-10.
std::vector<LineField> lastTwo(std::initializer_list<std::vector<LineField>> changes = {}) {
  // The two dates are 21 days apart, inside the 28-day limit, and both races start with the same
  // calls and class. A difference between them comes from the case's changes.
  std::vector<LineField> fields = join({pastRace(0, "20251201"), pastRace(1, "20251110")});
  for (const auto& change : changes) fields.insert(fields.end(), change.begin(), change.end());
  return fields;
}

// Gives a braced list of single fields the vector type that last, lastTwo and join take, so that
// it can stand beside the results of led and at.
std::vector<LineField> set(std::initializer_list<LineField> fields) { return fields; }

// Writes one work per date into neighbouring fields, the first date at the first position. All
// works get the same time, so a case is either fast throughout or not at all.
std::vector<LineField> works(std::initializer_list<const char*> dates, const char* seconds) {
  std::vector<LineField> fields;
  int i = 0;
  for (const char* date : dates) {
    fields.push_back(bare(field::workoutDate + i, date));
    fields.push_back(bare(field::workoutTime + i, seconds));
    // 880 yards is four furlongs, so 48.00 seconds is exactly 12 a furlong and 48.20 just misses
    // it.
    fields.push_back(bare(field::workoutYards + i, "880"));
    ++i;
  }
  return fields;
}

// Seven days apart, the newest 7 days before today: evenly spaced by question 3's limits. The
// oldest falls after 2025-11-01, so a race on that day leaves all four countable.
const auto weekly = {"20251221", "20251214", "20251207", "20251130"};

struct Case {
  // Printed when the case fails, since the cases share one test and have no other label.
  const char* name;
  QuestionId question;
  // Only the fields the case cares about; an empty list stands for a horse without past races.
  std::vector<LineField> fields;
  // The answer as text: y, n, or a surface number for questions 4 and 5.
  const char* expected;
};

// Ordered by question number, then the re-check, then early speed. Many cases stand in pairs on
// either side of a limit: 28 and 29 days, a win by 3 1/2 and by 3, a drop of 36 % and of 40 %. The
// claiming price starts at 25000 both today and in the past race, so 20000 is a drop of 5000 /
// 25000 = 20 %, and 40000 in the last race is a rise from the one before. A changed limit in the
// rules should move one case of its pair.
const Case cases[] = {
    {"raced 27 days ago", formQuestion(1), last(), "y"},
    {"raced 28 days ago", formQuestion(1), join({pastRace(0, "20251130")}), "y"},
    {"raced 29 days ago", formQuestion(1), join({pastRace(0, "20251129")}), "n"},
    {"a first start", formQuestion(1), {}, "n"},

    {"today a graded stakes", formQuestion(2), last({set({quoted(field::raceType, "G2")})}), "y"},
    {"last race a stakes", formQuestion(2), last({set({quoted(field::pastRaceType, "N")})}), "y"},
    {"an allowance race at the median purse", formQuestion(2),
     last({set({quoted(field::raceType, "AO")})}), "y"},
    {"claiming today and last time", formQuestion(2), last(), "n"},

    {"four weekly works, one at 12 s a furlong", formQuestion(3),
     join({pastRace(0, "20251101"), works(weekly, "48.00")}), "y"},
    {"a bullet counts by its time", formQuestion(3),
     join({pastRace(0, "20251101"), works(weekly, "-47.80")}), "y"},
    {"none fast", formQuestion(3), join({pastRace(0, "20251101"), works(weekly, "48.20")}), "n"},
    {"two days apart", formQuestion(3),
     join({pastRace(0, "20251101"),
           works({"20251221", "20251219", "20251212", "20251205"}, "48.00")}),
     "n"},
    {"the newest over 14 days ago", formQuestion(3),
     join({pastRace(0, "20251101"),
           works({"20251213", "20251206", "20251129", "20251122"}, "48.00")}),
     "n"},
    {"works before the last race do not count", formQuestion(3),
     join({pastRace(0, "20251210"), works(weekly, "48.00")}), "n"},

    {"dirt today", formQuestion(4), {}, "1"},
    {"turf today", formQuestion(4), set({quoted(field::surface, "t")}), "2"},
    {"all-weather today counts as dirt", formQuestion(4),
     set({quoted(field::surface, "T"), quoted(field::allWeather, "A")}), "1"},
    {"jumps today", formQuestion(4), set({quoted(field::surface, "h")}), "3"},
    {"last race on turf", formQuestion(5), last({set({quoted(field::pastSurface, "T")})}), "2"},
    {"no last race", formQuestion(5), {}, "3"},

    {"turf starts", formQuestion(6), set({bare(field::turfStarts, "3")}), "y"},
    {"no turf start", formQuestion(6), set({bare(field::turfStarts, "0")}), "n"},
    {"turf starts blank, a turf race shown", formQuestion(6),
     last({set({quoted(field::pastSurface, "T")})}), "y"},
    {"20 % wins on turf", formQuestion(7),
     set({bare(field::turfStarts, "5"), bare(field::turfWins, "1"), bare(field::turfPlaces, "0")}),
     "y"},
    {"33 % wins and places on turf", formQuestion(7),
     set({bare(field::turfStarts, "6"), bare(field::turfWins, "0"), bare(field::turfPlaces, "2")}),
     "y"},
    {"10 % wins, 30 % wins and places", formQuestion(7),
     set({bare(field::turfStarts, "10"), bare(field::turfWins, "1"), bare(field::turfPlaces, "2")}),
     "n"},

    {"won", formQuestion(8), last({led(0, finishCall, "2")}), "y"},
    {"4th", formQuestion(8), last(), "n"},
    {"won by 3 1/2", formQuestion(9), last({led(0, finishCall, "3.5")}), "y"},
    {"won by 3", formQuestion(9), last({led(0, finishCall, "3")}), "n"},
    {"led by 1 1/2 at the 1st call", formQuestion(10), last({led(0, firstCall, "1.5")}), "y"},
    {"led by 1 at the 1st call", formQuestion(10), last({led(0, firstCall, "1")}), "n"},
    {"2nd at the 1st call", formQuestion(10), last({at(0, firstCall, 2, "0.5")}), "n"},
    {"the 1st call missed: no Big Win", formQuestion(10),
     last({set({quoted(field::pastFirstCallPosition, "K")})}), "y"},

    {"from 6th 6 behind to 2nd 1 behind", formQuestion(11),
     last({at(0, firstCall, 6, "6"), at(0, finishCall, 2, "1")}), "y"},
    {"a gain of 4", formQuestion(11), last({at(0, firstCall, 6, "4"), at(0, finishCall, 4, "2")}),
     "n"},
    {"a gain of 9 ending 6 behind", formQuestion(11),
     last({at(0, firstCall, 9, "12"), at(0, secondCall, 9, "12"), at(0, stretchCall, 9, "12"),
           at(0, finishCall, 6, "6")}),
     "n"},
    {"2nd", formQuestion(12), last({at(0, finishCall, 2, "1")}), "y"},
    {"4th, not 2nd", formQuestion(12), last(), "n"},
    {"less than 3 behind at two calls", formQuestion(13),
     last({at(0, firstCall, 2, "2"), led(0, secondCall, "0.5")}), "y"},
    {"less than 3 behind at one call", formQuestion(13), last({at(0, firstCall, 2, "2.75")}), "n"},
    {"within 6, never a change over 2", formQuestion(14),
     last({at(0, firstCall, 4, "6"), at(0, secondCall, 4, "4"), at(0, stretchCall, 4, "2"),
           led(0, finishCall, "1")}),
     "y"},
    {"a change of 2 1/2", formQuestion(14), last({at(0, stretchCall, 4, "6.5")}), "n"},
    {"7 behind", formQuestion(14),
     last({at(0, firstCall, 5, "7"), at(0, secondCall, 5, "6"), at(0, stretchCall, 4, "5")}), "n"},
    {"a call missing", formQuestion(14),
     last({set({bare(field::pastStretchPosition, ""), bare(field::pastStretchBehind, "")})}), "n"},
    {"less than 3 behind once", formQuestion(15), last({at(0, stretchCall, 2, "2.5")}), "y"},
    {"never less than 3 behind", formQuestion(15), last(), "n"},

    {"a drop of 20 %", formQuestion(16), last({set({bare(field::horseClaimingPrice, "20000")})}),
     "y"},
    {"a drop of 36 %", formQuestion(16), last({set({bare(field::horseClaimingPrice, "16000")})}),
     "y"},
    {"a drop of 40 %", formQuestion(16), last({set({bare(field::horseClaimingPrice, "15000")})}),
     "n"},
    {"a drop of 16 %", formQuestion(16), last({set({bare(field::horseClaimingPrice, "21000")})}),
     "n"},
    {"a drop of 20 % by purse, no price today", formQuestion(16),
     last({set({bare(field::horseClaimingPrice, ""), quoted(field::raceType, "A"),
                bare(field::purse, "24000")})}),
     "y"},
    {"the race's price in a claiming race", formQuestion(16),
     last({set({bare(field::horseClaimingPrice, ""), bare(field::raceClaimingPrice, "20000")})}),
     "y"},
    {"a gain of 3", formQuestion(17), last({at(0, firstCall, 5, "5"), at(0, finishCall, 4, "3")}),
     "y"},
    {"a gain of 2", formQuestion(17), last({at(0, firstCall, 5, "4"), at(0, finishCall, 4, "3")}),
     "n"},
    {"any drop", formQuestion(18), last({set({bare(field::horseClaimingPrice, "24000")})}), "y"},
    {"the same class", formQuestion(18), last(), "n"},

    {"a dirt race 21 days before the turf race", formQuestion(19),
     lastTwo({set({quoted(field::pastSurface, "T")})}), "y"},
    {"the dirt race 30 days before", formQuestion(19),
     join({pastRace(0, "20251201"), pastRace(1, "20251101"),
           set({quoted(field::pastSurface, "T")})}),
     "n"},
    {"no dirt race", formQuestion(19),
     lastTwo({set({quoted(field::pastSurface, "T"), quoted(field::pastSurface + 1, "T")})}), "n"},

    {"a drop of 40 % for a claiming price", formQuestion(20),
     last({set({bare(field::horseClaimingPrice, "15000")})}), "y"},
    {"a stakes horse down 50 % in purse is not dumped", formQuestion(20),
     last({set({bare(field::horseClaimingPrice, ""), quoted(field::raceType, "N"),
                bare(field::purse, "15000"), bare(field::pastClaimingPrice, "")})}),
     "n"},
    {"the race before 21 days earlier", formQuestion(21), lastTwo(), "y"},
    {"the race before 29 days earlier", formQuestion(21),
     join({pastRace(0, "20251201"), pastRace(1, "20251102")}), "n"},
    {"no race before", formQuestion(21), last(), "n"},

    {"farther behind early and over a length at the end", formQuestion(22),
     lastTwo({at(0, firstCall, 4, "5"), at(0, finishCall, 6, "5.5")}), "y"},
    {"a length farther at the end only", formQuestion(22),
     lastTwo({at(0, firstCall, 4, "5"), at(0, finishCall, 6, "5")}), "n"},
    {"closer at the 1st call", formQuestion(22),
     lastTwo({at(0, firstCall, 4, "3"), at(0, finishCall, 6, "8")}), "n"},
    {"worse after a rise in class", formQuestion(22),
     lastTwo({at(0, firstCall, 4, "5"), at(0, finishCall, 6, "5.5"),
              set({bare(field::pastClaimingPrice, "40000")})}),
     "n"},
    {"closer at the 1st, 2nd calls and the stretch", formQuestion(23),
     lastTwo({at(0, firstCall, 2, "2.75"), at(0, secondCall, 2, "2"), at(0, stretchCall, 2, "1")}),
     "y"},
    {"closer at the 2nd call, stretch and finish", formQuestion(23),
     lastTwo({at(0, secondCall, 2, "2"), at(0, stretchCall, 2, "1"), led(0, finishCall, "1")}),
     "y"},
    {"closer at two calls only", formQuestion(23),
     lastTwo({at(0, firstCall, 2, "2"), at(0, secondCall, 2, "2")}), "n"},
    {"closer by a length only", formQuestion(23),
     lastTwo({at(0, firstCall, 3, "3"), at(0, secondCall, 3, "3"), at(0, stretchCall, 3, "3")}),
     "n"},
    {"stronger after a drop in class", formQuestion(23),
     lastTwo({at(0, firstCall, 2, "2"), at(0, secondCall, 2, "2"), at(0, stretchCall, 2, "1"),
              set({bare(field::pastClaimingPrice, "20000")})}),
     "n"},

    {"the re-check asks of the dirt race: it won", formQuestion(8, recheck),
     lastTwo({set({quoted(field::pastSurface, "T")}), led(1, finishCall, "2")}), "y"},
    {"the first pass asks of the turf race", formQuestion(8),
     lastTwo({set({quoted(field::pastSurface, "T")}), led(1, finishCall, "2")}), "n"},
    {"the re-check's race before is the one after the dirt race", formQuestion(21, recheck),
     join({pastRace(0, "20251201"), pastRace(1, "20251110"), pastRace(2, "20251001"),
           set({quoted(field::pastSurface, "T")})}),
     "n"},
    {"the re-check's race before within 28 days", formQuestion(21, recheck),
     join({pastRace(0, "20251201"), pastRace(1, "20251110"), pastRace(2, "20251020"),
           set({quoted(field::pastSurface, "T")})}),
     "y"},

    {"within 2 at the 1st call in half the races", earlySpeedQuestion(1),
     lastTwo({at(0, firstCall, 2, "2")}), "y"},
    {"within 2 in a third of the races", earlySpeedQuestion(1),
     join({pastRace(0, "20251201"), pastRace(1, "20251110"), pastRace(2, "20251020"),
           led(2, firstCall, "1")}),
     "n"},
    {"within 5 in a third of the races", earlySpeedQuestion(2),
     join({pastRace(0, "20251201"), pastRace(1, "20251110"), pastRace(2, "20251020"),
           at(1, firstCall, 5, "5.25")}),
     "y"},
    {"races without a 1st call do not count", earlySpeedQuestion(1),
     lastTwo({led(0, firstCall, "1"), set({quoted(field::pastFirstCallPosition + 1, "K")})}), "y"},
    {"a first start has no early speed", earlySpeedQuestion(2), {}, "n"},
};

}  // namespace

// Runs the table in a single test, so a new rule or limit needs a new row and no new code.
TEST(FormRules, EachQuestionAnswersFromTheFileFields) {
  for (const Case& c : cases) {
    // EXPECT lets the loop go on after a mismatch, so one run lists all the failing cases by name.
    EXPECT_EQ(line(c.fields, c.question), c.expected) << c.name;
  }
}

// Compares whole comments, so a change in wording, order or number format in the rules shows up
// here even when the answer stays the same.
TEST(FormRules, EachAnswerSaysWhatOfTheFileGaveIt) {
  std::optional<ComputedAnswer> days = answer(last(), formQuestion(1));
  // ASSERT ends the test if there is no answer, since the next line reads through the optional.
  ASSERT_TRUE(days);
  // From 2025-12-01 to 2025-12-28 is 27 days. The list holds exactly one comment, as the yes-or-no
  // answers give.
  EXPECT_EQ(days->comments,
            (std::vector<std::string>{"last race 2025-12-01, 27 days before 2025-12-28"}));
  // Question 13 lists all four calls, not just the close ones. The two changed calls show a
  // distance behind and a lead; the stretch and finish keep the base race's 4 behind.
  std::optional<ComputedAnswer> lead =
      answer(last({at(0, firstCall, 2, "0.5"), led(0, secondCall, "1.5")}), formQuestion(13));
  ASSERT_TRUE(lead);
  EXPECT_EQ(lead->comments, (std::vector<std::string>{"last race 2025-12-01: 1st call 0.5 behind, "
                                                      "2nd call led by 1.5, stretch 4 behind, "
                                                      "finish 4 behind"}));
  // A letter in place of the position means a missed call: the comment must show the letter and
  // also explain why the answer is y without a figure to support it.
  std::optional<ComputedAnswer> missed =
      answer(last({set({quoted(field::pastFirstCallPosition, "K")})}), formQuestion(10));
  ASSERT_TRUE(missed);
  EXPECT_EQ(missed->comments,
            (std::vector<std::string>{"last race 2025-12-01: 1st call: no place (K); nothing to "
                                      "go by: y, which awards no Big Win"}));
}
