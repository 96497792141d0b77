// The rules of the Ability Points as the method states them, computed here and held against
// the program at every bound and at the nearest 32-bit reals either side of it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ability/ability_points.h"

namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

float above(float x) { return std::nextafter(x, infinity); }
float below(float x) { return std::nextafter(x, -infinity); }

// The time of this many tenths of a second as a 32-bit real, the nearest to what is written.
float tenths(int count) { return static_cast<float>(count / 10.0); }

// Band k reaches from 27.9 - 0.2 (k - 1) down to, but not including, 27.9 - 0.2 k.
float bandBound(int k) { return tenths(279 - 2 * k); }

// A time that is no number earns nothing.
int16_t pointsByTheBandRule(float x) {
  if (std::isnan(x) || x > bandBound(0)) return 0;
  for (int16_t k = 1; k <= 25; ++k) {
    if (x <= bandBound(k - 1) && x > bandBound(k)) return k;
  }
  return 26;  // at or below 22.9
}

}  // namespace

TEST(AbilityPointsRules, EveryBandBoundAndItsNeighboursEarnWhatTheBandRuleGives) {
  for (int k = 0; k <= 25; ++k) {
    const float bound = bandBound(k);
    for (float x : {below(bound), bound, above(bound)}) {
      EXPECT_EQ(pointsFor(x), pointsByTheBandRule(x)) << "bound " << bound << ", time " << x;
    }
  }
  // The rule itself: each band includes its upper bound and excludes its lower one.
  EXPECT_EQ(pointsByTheBandRule(bandBound(0)), 1);
  EXPECT_EQ(pointsByTheBandRule(above(bandBound(0))), 0);
  EXPECT_EQ(pointsByTheBandRule(bandBound(25)), 26);
  EXPECT_EQ(pointsByTheBandRule(above(bandBound(25))), 25);
}

// Times inside the bands and far beyond them, however absurd.
TEST(AbilityPoints, EachBandIncludesItsUpperBound) {
  for (float x : {28.0f, 27.91f, 27.9f, 27.8f, 27.7f, 25.5f, 25.4f, 25.3f, 24.0f, 23.0f, 22.91f,
                  22.9f, -1e30f, 1e30f, infinity, -infinity, notANumber}) {
    EXPECT_EQ(pointsFor(x), pointsByTheBandRule(x)) << "time " << x;
  }
  EXPECT_EQ(pointsByTheBandRule(25.4f), 13);
  EXPECT_EQ(pointsByTheBandRule(notANumber), 0);
}

// For whole fifths of a second the bands come to (28.0 - x) / 0.2, limited to 0 to 26.
TEST(AbilityPointsRules, WholeFifthsEarnTwentyEightLessTheTimeInFifths) {
  for (int t = 220; t <= 290; t += 2) {
    const int closedForm = std::clamp((280 - t) / 2, 0, 26);
    EXPECT_EQ(pointsFor(tenths(t)), closedForm) << "time " << tenths(t);
  }
}

namespace {
// A row of the gain-steps table: its bounds as written, each included unless marked.
struct GainRow {
  float from;
  float to;  // infinity: and above
  bool toIncluded;
  int16_t steps;
};
const GainRow gainRows[] = {
    {0.0f, 1.0f, false, 0},    {1.0f, 1.75f, true, 1}, {2.0f, 2.75f, true, 2},
    {3.0f, 4.75f, true, 3},    {5.0f, 6.25f, true, 4}, {6.5f, 7.25f, true, 5},
    {7.5f, infinity, true, 6},
};

// A gain between two rows earns the steps of the row below it; ground lost counts its lengths
// rounded, halves to the even neighbour, down to the least 16-bit number; no number, nothing.
int16_t stepsByTheRows(float gain) {
  if (std::isnan(gain)) return 0;
  if (gain < 0) return static_cast<int16_t>(std::max(std::nearbyint(gain), -32768.0f));
  int16_t steps = 0;
  for (const GainRow& row : gainRows) {
    if (gain >= row.from) steps = row.steps;
  }
  return steps;
}
}  // namespace

TEST(AbilityPointsRules, EveryRowOfTheGainStepsHoldsFromBoundToBound) {
  for (const GainRow& row : gainRows) {
    SCOPED_TRACE(testing::Message() << "row " << row.from << " to " << row.to);
    std::vector<float> gains = {row.from, above(row.from), below(row.to)};
    if (row.toIncluded) gains.push_back(row.to);
    // Every whole quarter length inside the row.
    for (int quarters = static_cast<int>(4 * row.from); quarters < 4 * std::min(row.to, 12.0f);
         ++quarters) {
      gains.push_back(static_cast<float>(quarters) / 4);
    }
    for (float gain : gains) EXPECT_EQ(gainStepsFor(gain), row.steps) << "gain " << gain;
  }
}

// Between the rows and far beyond them, the rows as the one table.
TEST(AbilityPoints, GainBetweenTheRowsEarnsTheStepsOfTheSmallerGain) {
  for (float gain : {0.0f,  0.99f, 1.0f,  1.75f,     1.875f, 2.0f,      2.9f,      3.0f,  4.875f,
                     5.0f,  6.4f,  6.5f,  7.4f,      7.5f,   1e30f,     infinity,  -0.5f, -0.75f,
                     -1.5f, -2.5f, -3.5f, -32767.5f, -1e9f,  -infinity, notANumber}) {
    EXPECT_EQ(gainStepsFor(gain), stepsByTheRows(gain)) << "gain " << gain;
  }
  // The rule itself at the cases that tell it: the smaller gain's steps, the least number.
  EXPECT_EQ(stepsByTheRows(1.875f), 1);
  EXPECT_EQ(stepsByTheRows(-2.5f), -2);
  EXPECT_EQ(stepsByTheRows(-32767.5f), -32768);
  EXPECT_EQ(stepsByTheRows(-infinity), -32768);
}

// Ground lost counts each whole length, rounded to the nearest, halves to the even neighbour.
TEST(AbilityPointsRules, LostGroundCountsItsRoundedLengths) {
  for (int quarters = -1; quarters >= -40; --quarters) {
    const float gain = static_cast<float>(quarters) / 4;
    EXPECT_EQ(gainStepsFor(gain), static_cast<int16_t>(std::nearbyint(gain))) << "gain " << gain;
  }
  EXPECT_EQ(gainStepsFor(below(0.0f)), 0);
  EXPECT_EQ(gainStepsFor(-0.5f), 0);
  EXPECT_EQ(gainStepsFor(-2.5f), -2);
  EXPECT_EQ(gainStepsFor(below(-0.5f)), -1);
  EXPECT_EQ(gainStepsFor(above(-1.5f)), -1);
}

// Each of the two lengths counts at most 8 when the horse gained; a loss counts in full.
TEST(AbilityPointsRules, GroundGainedCountsOnlyWithinEightLengths) {
  struct Case {
    DistanceCode code;
    float atFour, atSecond;
    float gain;
  };
  const Case cases[] = {
      {4, 8, 0, 8},         {4, 8.25f, 0, 8}, {4, 7.75f, 0, 7.75f},   {4, 9, 8, 0},
      {4, 9, 7.75f, 0.25f}, {4, 12, 5, 3},    {4, 7, 2, 5},           {4, 3, 12, -9},
      {4, 12, 14, -2},      {11, 12, 4, 2},   {11, 9, 7.75f, 0.125f},
  };
  for (const Case& c : cases) {
    RatedRace race = makeRatedRace(c.code, 46.0f, 70.0f, c.atFour, c.atSecond);
    EXPECT_EQ(workAbilityPoints(race).gainLengths, c.gain)
        << "code " << c.code << ", " << c.atFour << " to " << c.atSecond;
  }
}

namespace {
// No pace step below 47 seconds, one more from each whole second on, 9 from 55 seconds.
int16_t paceStepsByTheRule(float halfMile) {
  if (halfMile < 47.0f) return 0;
  if (halfMile >= 55.0f) return 9;
  for (int16_t second = 47; second <= 54; ++second) {
    if (halfMile >= static_cast<float>(second) && halfMile < static_cast<float>(second + 1)) {
      return static_cast<int16_t>(second - 46);
    }
  }
  return -1;  // not reached
}

int16_t paceStepsOf(float halfMile) {
  RatedRace race;
  race.distanceCode = 4;
  race.halfMileSeconds = halfMile;  // a leader of the horse's own time: no lengths to add
  return workAbilityPoints(race).paceSteps;
}
}  // namespace

TEST(AbilityPointsRules, PaceStepsFromFortyFiveToFiftySixSeconds) {
  for (int t = 450; t <= 560; t += 2) {
    EXPECT_EQ(paceStepsOf(tenths(t)), paceStepsByTheRule(tenths(t))) << tenths(t);
  }
  for (int second = 47; second <= 55; ++second) {
    const float bound = static_cast<float>(second);
    for (float x : {below(bound), bound, above(bound)}) {
      EXPECT_EQ(paceStepsOf(x), paceStepsByTheRule(x)) << x;
    }
  }
  EXPECT_EQ(paceStepsOf(47.0f), 1);
  EXPECT_EQ(paceStepsOf(below(55.0f)), 8);
  EXPECT_EQ(paceStepsOf(56.0f), 9);
}

// The horse's own half mile adds its lengths behind at the 4-furlong call, as typed.
TEST(AbilityPointsRules, HorsesHalfMileAddsAFifthPerLengthBehind) {
  struct Case {
    float atFour;
    int16_t paceSteps;
  };
  // The leader's half mile is 46.8 seconds.
  const Case cases[] = {{0, 0}, {1, 1}, {5, 1}, {6, 2}, {12, 3}, {20, 4}, {45, 9}};
  for (const Case& c : cases) {
    RatedRace race = makeRatedRace(4, 46.4f, 70.0f, c.atFour, c.atFour);
    EXPECT_EQ(workAbilityPoints(race).paceSteps, c.paceSteps) << c.atFour << " lengths";
  }
}
