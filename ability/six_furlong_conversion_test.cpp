// The six-furlong conversion as the handicapper uses it: by the times the method names and by
// what it passes through; no second copy of a table. The shape every table has is held in
// six_furlong_tables_test.cpp.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ability/rated_race.h"
#include "ability/six_furlong_tables.h"

namespace {

// The number a user gets by typing the time: the prompted input reads it as a 32-bit real.
float typed(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

}  // namespace

TEST(SixFurlongConversion, TimesTheMethodNamesConvertAsItSays) {
  struct Case {
    DistanceCode code;
    const char* finalTime;
    float sixFurlong;
  };
  const Case cases[] = {
      // First and last typed time of each table: from 69.2 to 75.4 or 76.0.
      {2, "57.2", 69.2f},
      {2, "62.2", 75.4f},
      {3, "63.2", 69.2f},
      {3, "69.2", 76.0f},
      {5, "75.3", 69.2f},
      {5, "83.0", 76.0f},
      {6, "81.4", 69.2f},
      {6, "90.0", 76.0f},
      // The worked races.
      {2, "58.2", 70.4f},
      {2, "59.1", 71.3f},
      {2, "59.2", 72.1f},
      {3, "66.2", 72.4f},
      {5, "76.3", 70.2f},
      {5, "76.4", 70.2f},
      {5, "80.0", 73.2f},
      {5, "82.4", 76.0f},
      {6, "84.3", 71.2f},
      {6, "84.4", 71.4f},
      // A second digit written out finds the same row.
      {2, "57.20", 69.2f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sixFurlongEquivalent(c.code, typed(c.finalTime)), c.sixFurlong)
        << "code " << c.code << ", " << c.finalTime;
  }
}

TEST(SixFurlongConversion, TimesOutsideATablePassThroughAsTyped) {
  struct Case {
    DistanceCode code;
    const char* finalTime;
  };
  const Case cases[] = {
      // Just outside each table's run of typed times.
      {2, "57.1"},
      {2, "62.3"},
      {2, "56.4"},
      {3, "63.1"},
      {3, "69.3"},
      {5, "75.2"},
      {5, "83.1"},
      {6, "81.3"},
      {6, "90.1"},
      // A fifths digit above 4, and a second decimal digit.
      {2, "58.5"},
      {3, "66.9"},
      {5, "80.7"},
      {6, "85.5"},
      {2, "58.25"},
      // Lengths without a table, with times some table holds.
      {4, "58.2"},
      {4, "70.1"},
      {7, "84.3"},
      {8, "63.2"},
      {9, "76.3"},
      {10, "59.1"},
      {11, "97.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sixFurlongEquivalent(c.code, typed(c.finalTime)), typed(c.finalTime))
        << "code " << c.code << ", " << c.finalTime;
  }
}

// A six-furlong time that is itself a typed time of the same table is not looked up again.
TEST(SixFurlongConversion, ARacesFinalTimeIsLookedUpOnce) {
  struct Case {
    DistanceCode code;
    float finalTime;
    float sixFurlong;
  };
  const Case cases[] = {{3, 63.2f, 69.2f}, {5, 82.4f, 76.0f}, {5, 83.0f, 76.0f}};
  for (const Case& c : cases) {
    RatedRace race = makeRatedRace(c.code, 46.0f, c.finalTime, 0, 0);
    EXPECT_EQ(race.secondCallTime, c.sixFurlong) << "code " << c.code << ", " << c.finalTime;
    EXPECT_EQ(race.secondCallSeconds, fifthsToSeconds(c.sixFurlong));
  }
}
