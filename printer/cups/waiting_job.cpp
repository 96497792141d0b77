/*
 * Builds the notice of waiting jobs as one string.
 */
#include "printer/cups/waiting_job.h"

std::string waitingJobsNotice(const std::vector<WaitingJob>& jobs) {
  std::string lines;
  for (const WaitingJob& job : jobs) {
    std::string id = job.queue + "-" + std::to_string(job.id);
    // The break goes before each job but the first, so the text ends without a newline and is
    // empty for no jobs.
    if (!lines.empty()) lines += '\n';
    lines += "gallopometer: the hard copy \"" + job.title + "\" has not printed: it waits at \"" +
             job.queue + "\" as job " + id;
    if (!job.message.empty()) lines += ", and the printer says \"" + job.message + "\"";
    lines += "; CUPS keeps it until the printer takes it, and \"cancel " + id + "\" takes it out";
  }
  return lines;
}
