/*
 * Checks the scoring against fixed expectations, from the single steps up to the whole chain.
 * Worked races go through makeRatedRace and workAbilityPoints, so the working values are compared
 * on the way to the points. The gain and band tests call their function directly with values at,
 * between and far beyond the bounds. A last sweep asserts just the range of the result, over
 * inputs large enough to overflow the sums.
 */
#include "ability/ability_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
}  // namespace

TEST(AbilityPoints, WorkedRacesEarnTheirPoints) {
  struct Case {
    DistanceCode code;
    FifthsTime fourFurlong, second;
    float atFour, atSecond;
    float gain;
    int16_t gainSteps, paceSteps;
    float adjusted;
    int16_t points;
  };
  // The first row, step by step: 46.2 and 70.1 are 46.4 and 70.2 seconds, a leader's quarter of
  // 23.8. Two lengths gained take off 0.4, the horse's half mile of 46.4 + 0.6 = 47.0 adds one
  // step of 0.2, and 23.6 is in band 22.
  const Case cases[] = {
      {4, 46.2f, 70.1f, 3, 1, 2, 2, 1, 23.6f, 22},
      {2, 45.3f, 58.2f, 0, 2, -2, -2, 0, 25.6f, 12},
      {7, 46.0f, 70.3f, 1.5f, 0.5f, 1, 1, 0, 24.4f, 18},
      {6, 46.4f, 84.3f, 5, 5, 0, 0, 1, 24.8f, 16},
      {3, 45.1f, 66.2f, 12, 12, 0, 0, 1, 27.8f, 1},  // held beyond the limit, lengths still slow
      {5, 46.0f, 80.0f, 2, 4.5f, -2.5f, -2, 0, 27.8f, 1},
      {4, 46.0f, 70.0f, 12, 9, 0, 0, 2, 24.4f, 18},  // gained only beyond 8 lengths
      {4, 46.0f, 70.0f, 12, 5, 3, 3, 2, 23.8f, 21},
      {4, 46.0f, 70.0f, 7, 2, 5, 4, 1, 23.4f, 23},
      {4, 46.0f, 70.0f, 10, 10, 0, 0, 2, 24.4f, 18},
      {4, 46.0f, 70.0f, 10, 11, -1, -1, 2, 24.6f, 17},
      {4, 46.0f, 70.0f, 0, 0.5f, -0.5f, 0, 0, 24.0f, 20},
      {4, 46.0f, 70.0f, 0, 1.5f, -1.5f, -2, 0, 24.4f, 18},
      {11, 46.2f, 97.1f, 4, 1, 1.5f, 1, 1, 25.4f, 13},  // gain halved over the longer stretch
      {4, 44.0f, 66.0f, 0, 0, 0, 0, 0, 22.0f, 26},
      {4, 48.0f, 76.0f, 0, 0, 0, 0, 2, 28.4f, 0},
  };
  for (const Case& c : cases) {
    AbilityWorking work =
        workAbilityPoints(makeRatedRace(c.code, c.fourFurlong, c.second, c.atFour, c.atSecond));
    SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << c.fourFurlong << ", "
                                    << c.second << ", " << c.atFour << ", " << c.atSecond);
    EXPECT_EQ(work.gainLengths, c.gain);
    EXPECT_EQ(work.gainSteps, c.gainSteps);
    EXPECT_EQ(work.paceSteps, c.paceSteps);
    // Compared with a tolerance, unlike the gains: those are exact binary fractions here, while
    // fifths of a second can only be approximated in a float.
    EXPECT_FLOAT_EQ(work.adjustedQuarterSeconds, c.adjusted);
    EXPECT_EQ(work.points, c.points);
  }
}

TEST(AbilityPoints, GainBetweenTheRowsEarnsTheStepsOfTheSmallerGain) {
  struct Case {
    float gain;
    int16_t steps;
  };
  // Not-a-number fails the test for a loss and the test of every row, so its steps stay 0. Huge
  // losses stop at the lowest 16-bit value.
  const Case cases[] = {
      {0.0f, 0},     {0.99f, 0},          {1.0f, 1},       {1.75f, 1},          {1.875f, 1},
      {2.0f, 2},     {2.9f, 2},           {3.0f, 3},       {4.875f, 3},         {5.0f, 4},
      {6.4f, 4},     {6.5f, 5},           {7.4f, 5},       {7.5f, 6},           {1e30f, 6},
      {infinity, 6}, {-0.5f, 0},          {-0.75f, -1},    {-1.5f, -2},         {-2.5f, -2},
      {-3.5f, -4},   {-32767.5f, -32768}, {-1e9f, -32768}, {-infinity, -32768}, {notANumber, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(gainStepsFor(c.gain), c.steps) << c.gain;
}

TEST(AbilityPoints, EachBandIncludesItsUpperBound) {
  struct Case {
    float adjusted;
    int16_t points;
  };
  // Minus infinity is within all 26 bounds; not-a-number is within none.
  const Case cases[] = {
      {28.0f, 0},   {27.91f, 0}, {27.9f, 1},    {27.8f, 1},      {27.7f, 2},      {25.5f, 13},
      {25.4f, 13},  {25.3f, 14}, {24.0f, 20},   {23.0f, 25},     {22.91f, 25},    {22.9f, 26},
      {-1e30f, 26}, {1e30f, 0},  {infinity, 0}, {-infinity, 26}, {notANumber, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(pointsFor(c.adjusted), c.points) << c.adjusted;
}

// Whatever is typed, however absurd, the points stay on the scale.
TEST(AbilityPoints, AnyTypedRaceScoresZeroToTwentySix) {
  const float values[] = {-3.4e38f, -1e6f,  -47.3f, -8.5f,   -0.5f,    0.0f,
                          0.5f,     1.875f, 7.3f,   8.0f,    12.0f,    46.2f,
                          75.4f,    84.3f,  1e6f,   3.4e38f, infinity, -infinity};
  // Codes 1 and 12 are left out because askRatedRace refuses them before a race is built.
  for (DistanceCode code = 2; code <= 11; ++code) {
    for (float fourFurlong : values) {
      for (float second : values) {
        for (float atFour : values) {
          for (float atSecond : values) {
            int16_t points =
                scoreAbilityPoints(makeRatedRace(code, fourFurlong, second, atFour, atSecond));
            // ASSERT leaves at the first bad race; EXPECT could report up to a million of them.
            ASSERT_GE(points, 0) << code << " " << fourFurlong << " " << second << " " << atFour
                                 << " " << atSecond;
            ASSERT_LE(points, 26);
          }
        }
      }
    }
  }
}
