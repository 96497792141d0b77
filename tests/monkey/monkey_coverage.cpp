/*
 * Tallies spots, steps between them and named events in the caller's Coverage; a spot's enum value
 * is its array index, so it must stay below spotCount.
 */
#include "tests/monkey/monkey_coverage.h"

void countStep(Coverage& coverage, Spot from, Spot to) {
  ++coverage.visits[static_cast<int>(to)];
  ++coverage.steps[static_cast<int>(from)][static_cast<int>(to)];
}

void countEvent(Coverage& coverage, std::string_view event) {
  auto found = coverage.events.find(event);
  if (found == coverage.events.end()) {
    coverage.events.emplace(std::string(event), 1);
  } else {
    ++found->second;
  }
}

int64_t stepsBetween(const Coverage& coverage, Spot from, Spot to) {
  return coverage.steps[static_cast<int>(from)][static_cast<int>(to)];
}

int64_t eventCount(const Coverage& coverage, std::string_view event) {
  // Looks up without inserting, so an event never counted gives 0.
  auto found = coverage.events.find(event);
  return found == coverage.events.end() ? 0 : found->second;
}
