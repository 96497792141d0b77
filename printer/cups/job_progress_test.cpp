/*
 * Checks with two tables how a job's state, its printer message and a stopped destination combine
 * into one progress, and which states count as still held.
 */
#include "printer/cups/job_progress.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets the failure messages name the progress instead of showing its number.
inline void PrintTo(JobProgress progress, std::ostream* out) {
  // Indexed by the enumerator's value, so the names must keep the order in which JobProgress
  // declares them.
  constexpr const char* names[] = {"underWay", "done", "failed"};
  *out << names[static_cast<int>(progress)];
}

namespace {

using enum JobProgress;

struct ProgressCase {
  const char* what;
  JobReport job;
  JobProgress expected;
};

// The message counts only in state 9 and only on an exact match, so "Ready to print." stays done.
// A stopped destination turns states 3 and 4 into failed but leaves 9 done.
TEST(JobProgress, OnlyAJobThatCannotPrintCountsAsFailed) {
  const ProgressCase cases[] = {
      {"queued", {3, "", false}, underWay},
      {"held", {4, "", false}, underWay},
      {"printing", {5, "Printing.", false}, underWay},
      {"printing on a printer that is not answering",
       {5, "The printer may not exist or is unavailable at this time.", false},
       underWay},
      {"printed", {9, "", false}, done},
      {"printed, with a message", {9, "Ready to print.", false}, done},
      {"gone from the spooler's list", {0, "", false}, done},
      {"refused by the printer", {9, "Unable to add document to print job.", false}, failed},
      {"stopped", {6, "", false}, failed},
      {"canceled", {7, "", false}, failed},
      {"aborted", {8, "", false}, failed},
      {"queued on a destination that stopped", {3, "", true}, failed},
      {"held on a destination that stopped", {4, "", true}, failed},
      {"printed, and the destination stopped after it", {9, "", true}, done},
  };
  for (const ProgressCase& c : cases) EXPECT_EQ(jobProgress(c.job), c.expected) << c.what;
}

}  // namespace

namespace {

// State 6 is where the two functions differ: jobProgress calls it failed, yet the job is still
// held.
TEST(JobProgress, AJobIsStillHeldUntilItEnds) {
  const struct {
    int state;
    bool held;
  } cases[] = {{0, false}, {3, true},  {4, true},  {5, true},
               {6, true},  {7, false}, {8, false}, {9, false}};
  for (const auto& c : cases) EXPECT_EQ(jobStillHeld(c.state), c.held) << c.state;
}

}  // namespace
