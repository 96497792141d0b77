#include "ability/fifths_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FifthsTime, FifthsDigitCountsTwoTenthsOnTopOfTheWholeSecondsBelow) {
  struct Case {
    FifthsTime typed;
    float seconds;
  };
  const Case cases[] = {
      {46.2f, 46.4f},  {70.1f, 70.2f}, {97.3f, 97.6f}, {46.5f, 47.0f},
      {46.25f, 46.5f}, {46.0f, 46.0f}, {-0.4f, 0.2f},  {3.4e38f, 3.4e38f},
  };
  // Exact to the last bit or two: the fraction of a 32-bit time is itself a little off.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(fifthsToSeconds(c.typed), c.seconds) << c.typed;
}

TEST(FifthsTime, InfinityStaysInfinity) {
  float infinity = std::numeric_limits<float>::infinity();
  EXPECT_EQ(fifthsToSeconds(infinity), infinity);
  EXPECT_EQ(fifthsToSeconds(-infinity), -infinity);
  EXPECT_TRUE(std::isnan(fifthsToSeconds(std::numeric_limits<float>::quiet_NaN())));
}
