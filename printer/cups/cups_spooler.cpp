#include "printer/cups/cups_spooler.h"

#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "printer/cups/asked_destination.h"
#include "printer/cups/cups_library.h"
#include "printer/cups/destination_condition.h"
#include "printer/cups/document_format.h"
#include "printer/cups/job_progress.h"
#include "printer/cups/job_watch.h"
#include "printer/cups/waiting_job.h"

namespace {

// How long to wait for the scheduler to answer before it counts as not there.
constexpr int schedulerConnectMs = 5000;

bool succeeded(ipp_status_t status) { return status <= IPP_STATUS_OK_EVENTS_COMPLETE; }

// CUPS_HTTP_DEFAULT reports a missing scheduler and a missing destination alike; a connection of
// our own tells whether the scheduler is there at all, and fails quickly when it is not.
bool schedulerAnswers(const CupsLibrary& cups) {
  http_t* probe = cups.httpConnect2(cups.server(), cups.ippPort(), nullptr, AF_UNSPEC,
                                    HTTP_ENCRYPTION_IF_REQUESTED, 1, schedulerConnectMs, nullptr);
  if (probe == nullptr) return false;
  cups.httpClose(probe);
  return true;
}

std::string_view option(const CupsLibrary& cups, const cups_dest_t& destination, const char* name) {
  const char* value = cups.getOption(name, destination.num_options, destination.options);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

DestinationState stateOf(const CupsLibrary& cups, const cups_dest_t& destination) {
  return {option(cups, destination, "printer-state"),
          option(cups, destination, "printer-state-reasons"),
          option(cups, destination, "printer-is-accepting-jobs")};
}

DocumentFormat formatFor(const CupsLibrary& cups, cups_dest_t* destination, cups_dinfo_t* info) {
  auto takes = [&](const char* format) {
    return cups.checkDestSupported(CUPS_HTTP_DEFAULT, destination, info, "document-format",
                                   format) != 0;
  };
  return documentFormatFor({option(cups, *destination, "printer-make-and-model"),
                            takes("text/plain"), takes("text/plain;charset=utf-8")});
}

// The destination as the scheduler lists it now, for as long as this lives.
class ListedDestination {
 public:
  ListedDestination(const CupsLibrary& cups, const cups_dest_t& destination)
      : cups_(cups),
        listed_(cups.getNamedDest(CUPS_HTTP_DEFAULT, destination.name, destination.instance)) {}
  ~ListedDestination() {
    if (listed_ != nullptr) cups_.freeDests(1, listed_);
  }
  ListedDestination(const ListedDestination&) = delete;
  ListedDestination& operator=(const ListedDestination&) = delete;

  DestinationState state() const { return listed_ ? stateOf(cups_, *listed_) : DestinationState{}; }

 private:
  const CupsLibrary& cups_;
  cups_dest_t* listed_;
};

// One job on the default destination, from the first character of a hard copy to its end: raw
// code page 437 bytes for a raw queue, UTF-8 text for every other printer.
class CupsSpooler final : public Spooler {
 public:
  CupsSpooler(Clock& clock, std::function<void(std::string_view)> tell,
              std::function<void(std::string_view)> tellWaiting)
      : tell_(std::move(tell)), tellWaiting_(std::move(tellWaiting)), clock_(clock) {}
  ~CupsSpooler() override { finishJob(); }

  void tellNoticesTo(SpoolerNotices notices) override {
    tell_ = std::move(notices.failure);
    tellWaiting_ = std::move(notices.waiting);
    tellWaitingNow_ = std::move(notices.waitingNow);
  }

  PrinterCondition beginJob(std::string_view title) override {
    finishJob();
    begunAs_ = title;
    jobTitle_ = utf8Document(title);
    if (!loaded_) loaded_ = loadCupsLibrary(cups_);
    if (!loaded_)
      return failure(PrinterCondition::unavailable, "the CUPS library is not installed");
    if (!schedulerAnswers(cups_)) {
      return failure(PrinterCondition::unavailable, "the print spooler (CUPS) does not answer");
    }
    destination_ = cups_.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (destination_ == nullptr) return noDestination();
    DestinationState state = stateOf(cups_, *destination_);
    PrinterCondition condition = destinationCondition(state);
    if (condition != PrinterCondition::ok) {
      failure(condition, destinationFault(condition, state));
    } else {
      condition = createJob();
    }
    if (condition != PrinterCondition::ok) {
      cancelJob();
      release();
    }
    return condition;
  }

  PrinterCondition write(std::string_view bytes) override {
    if (!documentOpen_) return failure(PrinterCondition::ioError, "the job is not open");
    std::string text;
    if (format_.utf8) {
      text = utf8Document(bytes);
      bytes = text;
    }
    http_status_t status = cups_.writeRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size());
    if (status == HTTP_STATUS_CONTINUE) return PrinterCondition::ok;
    return failure(PrinterCondition::ioError, "the print spooler stopped taking the job");
  }

  // Also after a failed write: whatever the scheduler has received still prints.
  PrinterCondition finishJob() override {
    PrinterCondition condition = PrinterCondition::ok;
    if (documentOpen_) {
      documentOpen_ = false;
      ipp_status_t status = cups_.finishDestDocument(CUPS_HTTP_DEFAULT, destination_, info_);
      condition = succeeded(status)
                      ? watchClosedJob()
                      : failure(PrinterCondition::ioError, "the print spooler refused the job");
    }
    if (condition != PrinterCondition::ok) cancelJob();
    release();
    return condition;
  }

  // The jobs still waiting are looked at once more: those printed since are no longer named.
  void runEnds() override {
    if (waiting_.empty()) return;
    lookAgain();
  }

  // At most every few seconds: each look asks the scheduler about every job still waiting.
  void runGoesOn() override {
    if (waiting_.empty() || clock_.nowMs() - lastLookMs_ < lookAgainMs) return;
    lookAgain();
  }

 private:
  static constexpr int64_t lookAgainMs = 2000;

  void lookAgain() {
    lastLookMs_ = clock_.nowMs();
    std::erase_if(waiting_, [this](Held& held) {
      ipp_t* attributes = jobAttributes(held.printerUri, held.job.id);
      JobReport report = reportOf(attributes);
      bool stillHeld = jobStillHeld(report.state);
      if (stillHeld && !report.printerMessage.empty()) held.job.message = report.printerMessage;
      cups_.deleteMessage(attributes);
      return !stillHeld;
    });
    tellWaitingJobs();
  }

  // A job CUPS keeps after its watch, and where to ask about it.
  struct Held {
    WaitingJob job;
    std::string printerUri;
    std::string begunAs;  // the title as the job was begun
  };

  // The environment may name a queue that does not exist; CUPS then finds no destination at all.
  PrinterCondition noDestination() {
    AskedDestination asked = askedDestination(std::getenv("LPDEST"), std::getenv("PRINTER"));
    if (asked.name.empty()) {
      return failure(PrinterCondition::unavailable, "no printer is set up as the default");
    }
    return failure(
        PrinterCondition::unavailable,
        "there is no printer queue of that name (" + std::string(asked.variable) + " names it)",
        asked.name);
  }

  PrinterCondition createJob() {
    info_ = cups_.copyDestInfo(CUPS_HTTP_DEFAULT, destination_);
    if (info_ == nullptr) return PrinterCondition::ioError;
    format_ = formatFor(cups_, destination_, info_);
    ipp_status_t created = cups_.createDestJob(CUPS_HTTP_DEFAULT, destination_, info_, &job_,
                                               jobTitle_.c_str(), 0, nullptr);
    // The queue may have begun refusing jobs since it was listed.
    if (created == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) {
      return failure(PrinterCondition::unavailable, "the printer does not accept jobs");
    }
    if (!succeeded(created))
      return failure(PrinterCondition::ioError, "the print spooler refused the job");
    std::string mimeType(format_.mimeType);
    http_status_t started =
        cups_.startDestDocument(CUPS_HTTP_DEFAULT, destination_, info_, job_, jobTitle_.c_str(),
                                mimeType.c_str(), 0, nullptr, 1);
    if (started != HTTP_STATUS_CONTINUE) {
      return failure(PrinterCondition::ioError, "the print spooler did not take the document");
    }
    documentOpen_ = true;
    return PrinterCondition::ok;
  }

  // Follows the closed job for a short while, sleeping between looks, until it ends or the watch
  // is over. A failure is reported with what the destination's state reasons tell of it; a job
  // still waiting is kept, and the user told of it at the end.
  PrinterCondition watchClosedJob() {
    JobProgress progress = watchJob(clock_, [this] { return jobProgressNow(); });
    if (progress == JobProgress::underWay) {
      waiting_.push_back(
          {{destination_->name, job_, jobTitle_, lastMessage_}, printerUri(), begunAs_});
      lastLookMs_ = clock_.nowMs();
      tellWaitingJobs();
      job_ = 0;  // no longer ours to cancel: it prints when the printer takes it
    }
    if (progress != JobProgress::failed) return PrinterCondition::ok;
    DestinationState state = ListedDestination(cups_, *destination_).state();
    PrinterCondition condition = failedJobCondition(state);
    return failure(condition, destinationFault(condition, state));
  }

  std::string printerUri() const {
    return std::string(option(cups_, *destination_, "printer-uri-supported"));
  }

  // The job's state and printer message as the scheduler tells them; null when it cannot.
  ipp_t* jobAttributes(const std::string& printerUri, int id) {
    constexpr std::array<const char*, 2> wanted = {"job-state", "job-printer-state-message"};
    ipp_t* request = cups_.newRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    cups_.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    printerUri.c_str());
    cups_.addInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    cups_.addString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups_.user());
    cups_.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     static_cast<int>(wanted.size()), nullptr, wanted.data());
    return cups_.doRequest(CUPS_HTTP_DEFAULT, request, "/");
  }

  // What `attributes` (a job's, or null) tell; valid while they live.
  JobReport reportOf(ipp_t* attributes) const {
    JobReport report;
    if (ipp_attribute_t* state = cups_.findAttribute(attributes, "job-state", IPP_TAG_ENUM)) {
      report.state = cups_.getInteger(state, 0);
    }
    ipp_attribute_t* message =
        cups_.findAttribute(attributes, "job-printer-state-message", IPP_TAG_ZERO);
    const char* text = message ? cups_.getString(message, 0, nullptr) : nullptr;
    if (text != nullptr) report.printerMessage = text;
    return report;
  }

  JobProgress jobProgressNow() {
    ipp_t* attributes = jobAttributes(printerUri(), job_);
    JobReport report = reportOf(attributes);
    report.destinationStopped =
        ListedDestination(cups_, *destination_).state().state == printerStopped;
    lastMessage_ = report.printerMessage;
    JobProgress progress = jobProgress(report);
    cups_.deleteMessage(attributes);
    return progress;
  }

  void tellWaitingJobs() const {
    std::vector<WaitingJob> jobs;
    jobs.reserve(waiting_.size());
    std::vector<WaitingCopy> copies;
    for (const Held& held : waiting_) {
      jobs.push_back(held.job);
      copies.push_back({held.begunAs, held.job.queue, held.job.message});
    }
    if (tellWaiting_) tellWaiting_(waitingJobsNotice(jobs));
    if (tellWaitingNow_) tellWaitingNow_(copies);
  }

  // A job of ours that cannot print is taken out of the spooler rather than left stuck in it.
  // One that has ended already cannot be cancelled, and the spooler says so: nothing to do.
  void cancelJob() {
    if (job_ != 0 && destination_ != nullptr)
      cups_.cancelDestJob(CUPS_HTTP_DEFAULT, destination_, job_);
  }

  void release() {
    if (info_ != nullptr) cups_.freeDestInfo(info_);
    if (destination_ != nullptr) cups_.freeDests(1, destination_);
    info_ = nullptr;
    destination_ = nullptr;
    job_ = 0;
  }

  // Tells the user which destination failed (`queue`, else the one in use) and why; how the card
  // goes on is the program's to say.
  PrinterCondition failure(PrinterCondition condition, std::string_view why,
                           std::string_view queue = {}) {
    if (queue.empty() && destination_ != nullptr) queue = destination_->name;
    std::string line = "gallopometer: the hard copy";
    if (!queue.empty()) line += " to \"" + std::string(queue) + "\"";
    line += " failed: " + std::string(why);
    if (tell_) tell_(line);
    return condition;
  }

  static constexpr std::string_view printerStopped = "5";
  std::function<void(std::string_view)> tell_;
  std::function<void(std::string_view)> tellWaiting_;
  std::function<void(const std::vector<WaitingCopy>&)> tellWaitingNow_;

  Clock& clock_;
  CupsLibrary cups_;
  bool loaded_ = false;
  cups_dest_t* destination_ = nullptr;
  cups_dinfo_t* info_ = nullptr;
  int job_ = 0;
  DocumentFormat format_;
  bool documentOpen_ = false;
  std::string begunAs_;      // the title as given
  std::string jobTitle_;     // in UTF-8
  std::string lastMessage_;  // the printer's message at the last look at the job
  std::vector<Held> waiting_;
  int64_t lastLookMs_ = 0;  // the last look at the jobs waiting
};

}  // namespace

std::unique_ptr<Spooler> makeCupsSpooler(Clock& clock, std::function<void(std::string_view)> tell,
                                         std::function<void(std::string_view)> tellWaiting) {
  return std::make_unique<CupsSpooler>(clock, std::move(tell), std::move(tellWaiting));
}
