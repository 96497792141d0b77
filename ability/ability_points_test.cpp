/*
 * Worked races go through makeRatedRace and workAbilityPoints, and the gain, both step counts, the
 * adjusted time and the points are compared one by one, so a failure shows which stage went wrong.
 * A second test sweeps extreme inputs along the same path and checks just the range of the points.
 * Both build their races directly, without a console.
 */
#include "ability/ability_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr float infinity = std::numeric_limits<float>::infinity();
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
  // In the first row 46.2 and 70.1 are 46.4 and 70.2 seconds, a leader's quarter of 23.8. Two
  // lengths gained take off 0.4, the horse's own half mile of 46.4 + 3 * 0.2 = 47.0 adds 0.2, and
  // 23.6 earns 22.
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
    // The gains are multiples of half a length, which a float holds exactly; most of the adjusted
    // times are not, hence EXPECT_FLOAT_EQ for them.
    EXPECT_EQ(work.gainLengths, c.gain);
    EXPECT_EQ(work.gainSteps, c.gainSteps);
    EXPECT_EQ(work.paceSteps, c.paceSteps);
    EXPECT_FLOAT_EQ(work.adjustedQuarterSeconds, c.adjusted);
    EXPECT_EQ(work.points, c.points);
  }
}

// Whatever is typed, however absurd, the points stay on the scale.
TEST(AbilityPoints, AnyTypedRaceScoresZeroToTwentySix) {
  const float values[] = {-3.4e38f, -1e6f,  -47.3f, -8.5f,   -0.5f,    0.0f,
                          0.5f,     1.875f, 7.3f,   8.0f,    12.0f,    46.2f,
                          75.4f,    84.3f,  1e6f,   3.4e38f, infinity, -infinity};
  // Ten codes and 18 values in each of four places make 1,049,760 races, so ASSERT stops at the
  // first bad one.
  for (DistanceCode code = 2; code <= 11; ++code) {
    for (float fourFurlong : values) {
      for (float second : values) {
        for (float atFour : values) {
          for (float atSecond : values) {
            int16_t points =
                scoreAbilityPoints(makeRatedRace(code, fourFurlong, second, atFour, atSecond));
            ASSERT_GE(points, 0) << code << " " << fourFurlong << " " << second << " " << atFour
                                 << " " << atSecond;
            ASSERT_LE(points, 26);
          }
        }
      }
    }
  }
}
