/*
 * Compares the whole notice word for word, since users copy the cancel command from it.
 */
#include "printer/cups/waiting_job.h"

#include <gtest/gtest.h>

namespace {

TEST(WaitingJob, EachJobIsALineWithWhereItWaitsAndHowToCancelIt) {
  EXPECT_EQ(waitingJobsNotice({}), "");
  // "Dead" has a printer message and gets the extra clause; "Office" has none, so its line goes
  // from the job id straight to the semicolon. The newline stands only between the two.
  EXPECT_EQ(waitingJobsNotice({{"Dead", 12, "Gallopometer race 3, Jan 5, Aqueduct",
                                "The printer may not exist or is unavailable at this time."},
                               {"Office", 13, "Gallopometer race 4, Jan 5, Aqueduct", ""}}),
            "gallopometer: the hard copy \"Gallopometer race 3, Jan 5, Aqueduct\" has not "
            "printed: it waits at \"Dead\" as job Dead-12, and the printer says \"The printer may "
            "not exist or is unavailable at this time.\"; CUPS keeps it until the printer takes "
            "it, and \"cancel Dead-12\" takes it out\n"
            "gallopometer: the hard copy \"Gallopometer race 4, Jan 5, Aqueduct\" has not "
            "printed: it waits at \"Office\" as job Office-13; CUPS keeps it until the printer "
            "takes it, and \"cancel Office-13\" takes it out");
}

}  // namespace
