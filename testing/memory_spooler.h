#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printer/printer.h"

// A print spooler that keeps every job's bytes in memory, and can be told to fail.
class MemorySpooler final : public Spooler {
 public:
  PrinterCondition beginJob(std::string_view title) override;
  PrinterCondition write(std::string_view bytes) override;
  PrinterCondition finishJob() override;

  // The next beginJob reports `condition`.
  void failAtBegin(PrinterCondition condition) { beginFailure_ = condition; }
  // The `count`th write since the start (1 is the first) reports `condition`; its bytes are lost.
  void failAtWrite(int count, PrinterCondition condition) {
    failingWrite_ = count;
    writeFailure_ = condition;
  }
  // Every finishJob reports `condition`, and the job does not count as finished.
  void failAtFinish(PrinterCondition condition) { finishFailure_ = condition; }

  // The bytes of every job begun, in order.
  std::vector<std::string> jobs;
  std::vector<std::string> titles;  // the title of each job begun
  int finishedJobs = 0;
  int writes = 0;
  bool inJob = false;
  // Set when the spooler is used out of order: a write or finish outside a job, or a job begun
  // inside another.
  bool misused = false;

 private:
  PrinterCondition beginFailure_ = PrinterCondition::ok;
  int failingWrite_ = 0;
  PrinterCondition writeFailure_ = PrinterCondition::ok;
  PrinterCondition finishFailure_ = PrinterCondition::ok;
};

// All jobs' bytes one after another, as they would come out on the paper.
std::string allPrinted(const MemorySpooler& spooler);
