#include "console/cups/cups_spooler.h"

#include <sys/socket.h>

#include "console/cups/cups_library.h"
#include "console/cups/destination_condition.h"

namespace {

constexpr const char* jobTitle = "Gallopometer race results";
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

// One raw job on the default destination, from the first character of a hard copy to its end.
class CupsSpooler final : public Spooler {
 public:
  ~CupsSpooler() override { finishJob(); }

  PrinterCondition beginJob() override {
    finishJob();
    if (!loaded) loaded = loadCupsLibrary(cups);
    if (!loaded || !schedulerAnswers(cups)) return PrinterCondition::unavailable;
    destination = cups.getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (destination == nullptr) return PrinterCondition::unavailable;
    PrinterCondition condition = destinationCondition(stateOf(cups, *destination));
    if (condition == PrinterCondition::ok) condition = createJob();
    if (condition != PrinterCondition::ok) release();
    return condition;
  }

  PrinterCondition write(std::string_view bytes) override {
    if (!documentOpen) return PrinterCondition::ioError;
    http_status_t status = cups.writeRequestData(CUPS_HTTP_DEFAULT, bytes.data(), bytes.size());
    return status == HTTP_STATUS_CONTINUE ? PrinterCondition::ok : PrinterCondition::ioError;
  }

  // Also after a failed write: whatever the scheduler has received still prints.
  PrinterCondition finishJob() override {
    PrinterCondition condition = PrinterCondition::ok;
    if (documentOpen) {
      documentOpen = false;
      ipp_status_t status = cups.finishDestDocument(CUPS_HTTP_DEFAULT, destination, info);
      if (!succeeded(status)) condition = PrinterCondition::ioError;
    }
    release();
    return condition;
  }

 private:
  PrinterCondition createJob() {
    info = cups.copyDestInfo(CUPS_HTTP_DEFAULT, destination);
    if (info == nullptr) return PrinterCondition::ioError;
    int job = 0;
    ipp_status_t created =
        cups.createDestJob(CUPS_HTTP_DEFAULT, destination, info, &job, jobTitle, 0, nullptr);
    // The queue may have begun refusing jobs since it was listed.
    if (created == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) return PrinterCondition::unavailable;
    if (!succeeded(created)) return PrinterCondition::ioError;
    http_status_t started = cups.startDestDocument(CUPS_HTTP_DEFAULT, destination, info, job,
                                                   jobTitle, CUPS_FORMAT_RAW, 0, nullptr, 1);
    if (started != HTTP_STATUS_CONTINUE) return PrinterCondition::ioError;
    documentOpen = true;
    return PrinterCondition::ok;
  }

  void release() {
    if (info != nullptr) cups.freeDestInfo(info);
    if (destination != nullptr) cups.freeDests(1, destination);
    info = nullptr;
    destination = nullptr;
  }

  CupsLibrary cups;
  bool loaded = false;
  cups_dest_t* destination = nullptr;
  cups_dinfo_t* info = nullptr;
  bool documentOpen = false;
};

}  // namespace

std::unique_ptr<Spooler> makeCupsSpooler() { return std::make_unique<CupsSpooler>(); }
