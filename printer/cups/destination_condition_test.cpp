/*
 * Runs tables of reported states through the two functions that choose a condition. A mismatch
 * does not end the loop, so one run shows every failing row, with the reported strings in the
 * message to tell the rows apart.
 */
#include "printer/cups/destination_condition.h"

#include <gtest/gtest.h>

#include "testing/printer_condition_names.h"

namespace {

// Rows fill the destination by position: state, reasons, accepting. All three are string views, so
// reordering the members of DestinationState would still compile but change what the rows mean.
struct ConditionCase {
  DestinationState destination;
  PrinterCondition expected;
};

using enum PrinterCondition;

TEST(DestinationCondition, ReasonsAreWeighedInOrderOfGravity) {
  // Rows with several reasons pin the precedence: "media-empty-error,paused" with accepting
  // "false" is unavailable, because the refusal is tested before paper. Values that were not given
  // count as ok.
  const ConditionCase cases[] = {
      {{"3", "none", "true"}, ok},
      {{"4", "none", "true"}, ok},
      {{"", "", ""}, ok},
      {{"3", "toner-low-warning,media-low-report", "true"}, ok},
      {{"3", "none", "false"}, unavailable},
      {{"5", "media-empty-error,paused", "false"}, unavailable},
      {{"3", "media-empty", "true"}, outOfPaper},
      {{"3", "media-empty-error", "true"}, outOfPaper},
      {{"4", "toner-low-warning,media-empty-warning", "true"}, outOfPaper},
      {{"5", "cover-open-error,media-empty-error,paused", "true"}, outOfPaper},
      {{"3", "cover-open-error", "true"}, fault},
      {{"5", "paused,door-open-error,offline-report", "true"}, fault},
      {{"5", "paused", "true"}, timeout},
      {{"5", "none", "true"}, timeout},
      {{"3", "paused", "true"}, timeout},
      {{"3", "offline-report", "true"}, timeout},
      {{"4", "toner-low-warning,offline-report", "true"}, timeout},
  };
  for (const ConditionCase& c : cases) {
    EXPECT_EQ(destinationCondition(c.destination), c.expected)
        << "state " << c.destination.state << ", reasons " << c.destination.reasons
        << ", accepting " << c.destination.accepting;
  }
}

TEST(DestinationCondition, AFailedJobIsAnIoErrorUnlessTheReasonsTellMore) {
  // State and accepting have no influence here. "5" with "paused" is a timeout before a job is
  // sent, but an I/O error once the job has failed.
  const ConditionCase cases[] = {
      {{"3", "none", "true"}, ioError},
      {{"", "", ""}, ioError},
      {{"5", "paused", "true"}, ioError},
      {{"5", "none", "false"}, ioError},
      {{"3", "toner-low-warning,cups-waiting-for-job-completed", "true"}, ioError},
      {{"5", "media-empty-error,paused", "true"}, outOfPaper},
      {{"3", "media-jam-error", "true"}, fault},
      {{"5", "paused,door-open-error,offline-report", "true"}, fault},
      {{"4", "offline-report", "true"}, timeout},
  };
  for (const ConditionCase& c : cases) {
    EXPECT_EQ(failedJobCondition(c.destination), c.expected)
        << "state " << c.destination.state << ", reasons " << c.destination.reasons;
  }
}

}  // namespace
