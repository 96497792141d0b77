/*
 * Keeps each job's bytes as one string, opened by beginJob, filled by write and closed by
 * finishJob; a call out of order sets misused but is still carried out.
 */
#include "testing/memory_spooler.h"

PrinterCondition MemorySpooler::beginJob(std::string_view title) {
  if (inJob) misused = true;
  if (beginFailure_ != PrinterCondition::ok) return beginFailure_;
  jobs.emplace_back();
  titles.emplace_back(title);
  inJob = true;
  return PrinterCondition::ok;
}

PrinterCondition MemorySpooler::write(std::string_view bytes) {
  if (!inJob) misused = true;
  ++writes;
  // The count already includes this write, so the initial failingWrite_ of 0 matches none.
  if (writes == failingWrite_) return writeFailure_;
  if (!jobs.empty()) jobs.back().append(bytes);
  return PrinterCondition::ok;
}

PrinterCondition MemorySpooler::finishJob() {
  if (!inJob) misused = true;
  inJob = false;
  if (finishFailure_ != PrinterCondition::ok) return finishFailure_;
  ++finishedJobs;
  return PrinterCondition::ok;
}

std::string allPrinted(const MemorySpooler& spooler) {
  std::string bytes;
  for (const std::string& job : spooler.jobs) bytes += job;
  return bytes;
}
