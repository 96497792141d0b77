#include "printer/cups/job_progress.h"

#include <array>

namespace {

constexpr int pending = 3;
constexpr int held = 4;
constexpr int processing = 5;
constexpr int stopped = 6;
constexpr int canceled = 7;
constexpr int aborted = 8;
constexpr int completed = 9;

// What CUPS' IPP backend leaves on a job it marks completed although the printer refused the
// document; the job shows nothing else that tells it from one that printed.
constexpr std::array<std::string_view, 1> refusedDocumentMessages = {
    "Unable to add document to print job.",
};

bool documentRefused(std::string_view printerMessage) {
  for (std::string_view refused : refusedDocumentMessages) {
    if (printerMessage == refused) return true;
  }
  return false;
}

}  // namespace

JobProgress jobProgress(const JobReport& job) {
  switch (job.state) {
    case pending:
    case held:
    case processing:
      // The destination was not stopped when the job was made: a stop now is the spooler's
      // answer to a failure of this job (its error policy).
      return job.destinationStopped ? JobProgress::failed : JobProgress::underWay;
    case stopped:
    case canceled:
    case aborted:
      return JobProgress::failed;
    case completed:
      return documentRefused(job.printerMessage) ? JobProgress::failed : JobProgress::done;
    default:
      return JobProgress::done;
  }
}

bool jobStillHeld(int state) { return state >= pending && state <= stopped; }
