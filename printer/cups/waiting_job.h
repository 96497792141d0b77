#pragma once

#include <string>
#include <vector>

// A hard copy's job that CUPS still holds when its watch is over: queued behind others, or for
// a printer that does not answer. CUPS keeps it until it prints or is cancelled.
struct WaitingJob {
  std::string queue;
  int id = 0;
  std::string title;    // in UTF-8
  std::string message;  // what the printer last said of it (job-printer-state-message)
};

// One line for each job, for standard error at the end of the run: where it waits, what the
// printer says, and how to take it out. Empty without jobs.
std::string waitingJobsNotice(const std::vector<WaitingJob>& jobs);
