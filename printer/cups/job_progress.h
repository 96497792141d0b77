#pragma once

#include <string_view>

// What the spooler says about a hard copy's job once its document is closed: the job's
// job-state (3 pending, 4 held, 5 processing, 6 stopped, 7 canceled, 8 aborted, 9 completed; 0
// when the job could not be read), its job-printer-state-message, and whether the destination
// has stopped (printer-state 5) meanwhile.
struct JobReport {
  int state = 0;
  std::string_view printerMessage;
  bool destinationStopped = false;
};

// underWay: still queued or printing, which a real printer may be for minutes.
// done: the job has left the spooler's hands, or can no longer be followed.
// failed: the spooler stopped, cancelled or aborted the job, or the printer refused the document.
enum class JobProgress { underWay, done, failed };

JobProgress jobProgress(const JobReport& job);

// Whether the spooler still holds the job, to print it later: pending, held, processing or
// stopped. Not a job that ended, nor one that cannot be read (state 0).
bool jobStillHeld(int state);
