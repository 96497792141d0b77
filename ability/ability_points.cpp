#include "ability/ability_points.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ability/rated_distances.h"
#include "ability/real_conversions.h"

namespace {
// One length is one fifth of a second, and so is each step of gain and of pace.
constexpr float secondsPerStep = 0.2f;
// Ground gained while further back than this counts nothing.
constexpr float gainLimit = 8.0f;
// The whole seconds of a half mile below which the horse earns no pace step.
constexpr int paceFreeSeconds = 46;
constexpr int maxPaceSteps = 9;

struct GainRow {
  float fromLengths;
  int16_t steps;
};
// Each row reaches up to the next one, so a gain between the rows the method writes
// (1 to 1.75, 2 to 2.75, 3 to 4.75, 5 to 6.25, 6.5 to 7.25, 7.5 and more) counts with the
// smaller gain.
constexpr std::array<GainRow, 7> gainRows = {{
    {0.0f, 0},
    {1.0f, 1},
    {2.0f, 2},
    {3.0f, 3},
    {5.0f, 4},
    {6.5f, 5},
    {7.5f, 6},
}};

// The upper bound of each points band: 27.9 earns 1 point, 22.9 and faster 26.
constexpr std::array<float, 26> bandBounds = {
    27.9f, 27.7f, 27.5f, 27.3f, 27.1f, 26.9f, 26.7f, 26.5f, 26.3f, 26.1f, 25.9f, 25.7f, 25.5f,
    25.3f, 25.1f, 24.9f, 24.7f, 24.5f, 24.3f, 24.1f, 23.9f, 23.7f, 23.5f, 23.3f, 23.1f, 22.9f,
};

// Ground lost counts in full, ground gained only within 8 lengths of the leader; over the two
// quarters to the mile call a gain counts half.
float gainLengthsOf(const RatedRace& race) {
  float atFour = race.fourFurlongLengths;
  float atSecond = race.secondCallLengths;
  if (atSecond < atFour) {
    atFour = std::min(atFour, gainLimit);
    atSecond = std::min(atSecond, gainLimit);
  }
  double gain = static_cast<double>(atFour) - atSecond;
  return toSingle(gain / quartersToSecondCall(race.distanceCode));
}

int16_t paceStepsFor(float halfMileSeconds) {
  int wholeSeconds = toInt16(std::floor(static_cast<double>(halfMileSeconds)));
  return static_cast<int16_t>(std::clamp(wholeSeconds - paceFreeSeconds, 0, maxPaceSteps));
}
}  // namespace

int16_t gainStepsFor(float gainLengths) {
  if (gainLengths < 0.0f) return toInt16(gainLengths);
  int16_t steps = 0;
  for (const GainRow& row : gainRows) {
    if (gainLengths >= row.fromLengths) steps = row.steps;
  }
  return steps;
}

// The bounds fall by a fifth each, so the number of them the time is within is its band.
int16_t pointsFor(float adjustedQuarterSeconds) {
  auto reached = [&](float bound) { return adjustedQuarterSeconds <= bound; };
  return static_cast<int16_t>(std::count_if(bandBounds.begin(), bandBounds.end(), reached));
}

AbilityWorking workAbilityPoints(const RatedRace& race) {
  AbilityWorking work;
  work.gainLengths = gainLengthsOf(race);
  work.gainSteps = gainStepsFor(work.gainLengths);
  work.horseHalfMileSeconds = toSingle(
      static_cast<double>(secondsPerStep) * race.fourFurlongLengths + race.halfMileSeconds);
  work.paceSteps = paceStepsFor(work.horseHalfMileSeconds);
  work.adjustedQuarterSeconds = toSingle(static_cast<double>(race.leaderQuarterSeconds) -
                                         static_cast<double>(secondsPerStep) * work.gainSteps +
                                         static_cast<double>(secondsPerStep) * work.paceSteps);
  work.points = pointsFor(work.adjustedQuarterSeconds);
  return work;
}

int16_t scoreAbilityPoints(const RatedRace& race) { return workAbilityPoints(race).points; }
