#include "printer/cups/cups_spooler.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "terminal/system_clock.h"
#include "testing/printer_condition_names.h"

namespace {

using enum PrinterCondition;

constexpr int cupsNotInstalled = 77;

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int runScript(const std::string& arguments) {
  std::string command = std::string("GALLO_STATE_REASONS_TOOL='") + GALLO_STATE_REASONS_TOOL +
                        "' '" + GALLO_PRIVATE_CUPSD + "' " + arguments + " >/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A CUPS scheduler of the test's own, in a fresh temporary directory, with the queue "gallo"
// writing each job to the file `output`. Other kinds of queue can be added.
class PrivateScheduler {
 public:
  ~PrivateScheduler() { stop(); }

  // The script's exit status: 0 when running, cupsNotInstalled when CUPS is missing.
  int start(const std::string& options) {
    char pattern[] = "/tmp/gallo-cupsd.XXXXXX";
    if (mkdtemp(pattern) == nullptr) return -1;
    directory_ = pattern;
    return runScript("start " + directory_ + " " + options);
  }

  void stop() {
    if (!directory_.empty()) runScript("stop " + directory_);
    directory_.clear();
  }

  // "disable", "reject", or "reasons" with the keywords as `argument`.
  bool fault(const std::string& command, const std::string& argument = "") {
    return runScript(command + " " + directory_ + " " + argument) == 0;
  }

  // Adds a queue of the kind (private_cupsd.sh names them) as the default destination; the
  // script's exit status, cupsNotInstalled when what the kind needs is missing.
  int add(const std::string& kind) { return runScript("add " + directory_ + " " + kind); }

  std::string socket() const { return directory_ + "/cups.sock"; }
  std::string output() const { return directory_ + "/out"; }
  // The document of the first job, as the program submitted it.
  std::string firstDocument() const { return directory_ + "/spool/d00001-001"; }

  // What the scheduler lists of the jobs waiting at `queue`, as ipptool shows them (their names
  // among them; a completed job's name is not kept).
  std::string waitingJobNames(const std::string& queue) const {
    std::string socketInUri;
    for (char c : socket()) socketInUri += c == '/' ? std::string("%2F") : std::string(1, c);
    std::string listing = directory_ + "/names";
    std::string command = "ipptool -tv 'ipp://" + socketInUri + "/printers/" + queue +
                          "' get-jobs.test >'" + listing + "' 2>&1";
    std::system(command.c_str());
    return readFile(listing);
  }

  // What lpstat lists of the jobs not yet completed, or the failure of lpstat.
  std::string waitingJobs() const {
    std::string listing = directory_ + "/waiting";
    std::string command =
        "lpstat -o >'" + listing + "' 2>&1 || echo lpstat failed >>'" + listing + "'";
    std::system(command.c_str());
    return readFile(listing);
  }

 private:
  std::string directory_;
};

// The spooler follows its jobs on the real clock, as the program's does.
SystemClock realClock;

// libcups reads CUPS_SERVER once per thread and keeps its connection per thread, so each test
// prints from a thread of its own: it then reaches its own scheduler even when every test runs
// in one process.
template <typename Work>
void onFreshThread(Work work) {
  std::thread(work).join();
}

// Jobs print after the spooler lets go of them; wait a bounded while until the output holds
// what `printed` accepts.
template <typename Accepts>
std::string waitForOutputThat(const std::string& path, Accepts printed) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string contents = readFile(path);
  while (!printed(contents) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    contents = readFile(path);
  }
  return contents;
}

std::string waitForOutput(const std::string& path, const std::string& expected) {
  return waitForOutputThat(path, [&](const std::string& contents) { return contents == expected; });
}

struct JobOutcome {
  PrinterCondition begun = ok;
  PrinterCondition written = ok;
  PrinterCondition finished = ok;
};

// One hard copy as the printer sends it: a job, its lines one write each, the end of the job.
JobOutcome printHardCopy(Spooler& spooler, const std::vector<std::string>& lines,
                         std::string_view title = "Gallopometer race 3, Jan 5, Aqueduct") {
  JobOutcome outcome;
  outcome.begun = spooler.beginJob(title);
  for (const std::string& line : lines) {
    if (outcome.begun == ok && outcome.written == ok) outcome.written = spooler.write(line);
  }
  outcome.finished = spooler.finishJob();
  return outcome;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line;
  return all;
}

// Every byte value, control characters and code page 437 graphics included, between ordinary
// lines ended by carriage return and line feed.
std::vector<std::string> everyByteHardCopy() {
  std::string allBytes;
  for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
  return {"              Race 3 at Aqueduct\r\n", allBytes, "\r\n",
          "              \xcd\xcd\xcd \xb0\xb0 Blue Streak\x08\x07\x1b  12\r\n"};
}

class CupsSpooler : public testing::Test {
 protected:
  void SetUp() override { startScheduler(""); }

  void startScheduler(const std::string& options) {
    int status = scheduler_.start(options);
    if (status == cupsNotInstalled) GTEST_SKIP() << "CUPS (cupsd, lpadmin) is not installed";
    ASSERT_EQ(status, 0) << "the private scheduler did not start";
    setenv("CUPS_SERVER", scheduler_.socket().c_str(), 1);
  }

  void addQueue(const std::string& kind) {
    int status = scheduler_.add(kind);
    if (status == cupsNotInstalled) GTEST_SKIP() << "what a " << kind << " queue needs is missing";
    ASSERT_EQ(status, 0) << "no " << kind << " queue";
  }

  PrivateScheduler scheduler_;
};

TEST_F(CupsSpooler, HardCopyArrivesByteForByte) {
  std::vector<std::string> lines = everyByteHardCopy();
  JobOutcome outcome;
  onFreshThread([&] { outcome = printHardCopy(*makeCupsSpooler(realClock), lines); });
  EXPECT_EQ(outcome.begun, ok);
  EXPECT_EQ(outcome.written, ok);
  EXPECT_EQ(outcome.finished, ok);
  EXPECT_EQ(waitForOutput(scheduler_.output(), joined(lines)), joined(lines));
}

TEST_F(CupsSpooler, EachHardCopyIsAJobOfItsOwn) {
  // The queue's file device is written afresh by each job, so each copy is seen on its own.
  std::vector<std::string> first = {"  first copy\r\n", "  line two\r\n"};
  std::vector<std::string> second = {"  second copy\r\n"};
  onFreshThread([&] {
    std::unique_ptr<Spooler> spooler = makeCupsSpooler(realClock);
    JobOutcome outcome = printHardCopy(*spooler, first);
    EXPECT_EQ(outcome.finished, ok);
    EXPECT_EQ(waitForOutput(scheduler_.output(), joined(first)), joined(first));
    outcome = printHardCopy(*spooler, second);
    EXPECT_EQ(outcome.begun, ok);
    EXPECT_EQ(outcome.finished, ok);
    EXPECT_EQ(waitForOutput(scheduler_.output(), joined(second)), joined(second));
  });
}

TEST_F(CupsSpooler, SchedulerGoneDuringHardCopyIsAnIoError) {
  JobOutcome outcome;
  onFreshThread([&] {
    std::unique_ptr<Spooler> spooler = makeCupsSpooler(realClock);
    outcome.begun = spooler->beginJob("Gallopometer race 3, Jan 5, Aqueduct");
    outcome.written = spooler->write("  sent before the scheduler went\r\n");
    scheduler_.stop();
    // A write may be buffered; the failure shows at the latest when the job is finished.
    PrinterCondition late = spooler->write(std::string(100000, 'x'));
    outcome.finished = spooler->finishJob();
    if (late != ok) outcome.written = late;
  });
  EXPECT_EQ(outcome.begun, ok);
  EXPECT_EQ(outcome.finished, ioError);
}

// Lines ending in CR LF with letters and graphics of code page 437 beyond ASCII, and the same text
// in UTF-8.
const std::vector<std::string> graphicsHardCopy = {
    "\r\n", "  Track:     Saratoga \x82 \xcd\xb0\xab\r\n", "  \xc9\xcd\xbb \x01\r\n"};
const std::string graphicsInUtf8 =
    "\r\n  Track:     Saratoga \xc3\xa9 \xe2\x95\x90\xe2\x96\x91\xc2\xbd\r\n"
    "  \xe2\x95\x94\xe2\x95\x90\xe2\x95\x97 \xe2\x98\xba\r\n";

TEST_F(CupsSpooler, APrinterThatTypesetsTextIsSentUtf8) {
  addQueue("postscript");
  JobOutcome outcome;
  onFreshThread([&] { outcome = printHardCopy(*makeCupsSpooler(realClock), graphicsHardCopy); });
  EXPECT_EQ(outcome.begun, ok);
  EXPECT_EQ(outcome.written, ok);
  EXPECT_EQ(outcome.finished, ok);
  EXPECT_EQ(readFile(scheduler_.firstDocument()), graphicsInUtf8);
  // Typeset for the printer, not the bare text.
  std::string page = waitForOutputThat(scheduler_.output(), [](const std::string& contents) {
    return contents.find("%%EOF") != std::string::npos;
  });
  EXPECT_EQ(page.substr(0, 4), "%!PS");
}

TEST_F(CupsSpooler, ARawQueueIsSentTheBytesAsTheyAre) {
  addQueue("raw");
  std::vector<std::string> lines = everyByteHardCopy();
  JobOutcome outcome;
  onFreshThread([&] { outcome = printHardCopy(*makeCupsSpooler(realClock), lines); });
  EXPECT_EQ(outcome.finished, ok);
  EXPECT_EQ(waitForOutput(scheduler_.output(), joined(lines)), joined(lines));
  EXPECT_EQ(readFile(scheduler_.firstDocument()), joined(lines));
}

TEST_F(CupsSpooler, TheJobIsNamedByItsTitleInUtf8) {
  addQueue("dead");  // which keeps the job, and so its name
  onFreshThread([&] {
    printHardCopy(*makeCupsSpooler(realClock), {"  one line\r\n"},
                  "Gallopometer race 7, Aug 3, Saratoga \x82");
  });
  std::string names = scheduler_.waitingJobNames("dead");
  EXPECT_NE(names.find("job-name (nameWithoutLanguage) = Gallopometer race 7, Aug 3, Saratoga "
                       "\xc3\xa9\n"),
            std::string::npos)
      << names;
}

// A queue that CUPS holds the job for because its printer does not answer: the job is still
// waiting when the watch is over, and at the end of the run the user is told where it is and how
// to take it out. One that printed is not mentioned.
TEST_F(CupsSpooler, AJobStillWaitingAtTheEndIsNamedWithHowToCancelIt) {
  addQueue("dead");
  JobOutcome outcome;
  std::string waiting = "(nothing said)";
  onFreshThread([&] {
    std::unique_ptr<Spooler> spooler =
        makeCupsSpooler(realClock, {}, [&](std::string_view lines) { waiting = lines; });
    outcome = printHardCopy(*spooler, {"  never printed\r\n"});
    spooler->runEnds();
  });
  EXPECT_EQ(outcome.finished, ok);
  const std::string start =
      "gallopometer: the hard copy \"Gallopometer race 3, Jan 5, Aqueduct\" has not printed: it "
      "waits at \"dead\" as job dead-1";
  const std::string end =
      "; CUPS keeps it until the printer takes it, and \"cancel dead-1\" takes it out";
  EXPECT_TRUE(waiting.starts_with(start) && waiting.ends_with(end)) << waiting;
  EXPECT_NE(scheduler_.waitingJobs(), "");
}

TEST_F(CupsSpooler, AJobPrintedByTheEndIsNotMentioned) {
  std::string waiting = "(nothing said)";
  onFreshThread([&] {
    std::unique_ptr<Spooler> spooler =
        makeCupsSpooler(realClock, {}, [&](std::string_view lines) { waiting = lines; });
    printHardCopy(*spooler, {"  printed\r\n"});
    spooler->runEnds();
  });
  EXPECT_TRUE(waiting == "(nothing said)" || waiting.empty()) << waiting;
}

// The queue asked for by the environment, as CUPS takes it (LPDEST before PRINTER), when there is
// no such queue: the line names it and says where the name came from, rather than that there is
// no default printer.
struct NamedQueueCase {
  const char* name;
  const char* lpdest;  // null: not set
  const char* printer;
  const char* said;  // the middle of the line; null: the hard copy goes to the default queue
};

const NamedQueueCase namedQueueCases[] = {
    {"PrinterNamesNoSuchQueue", nullptr, "NoSuchQueue",
     "\"NoSuchQueue\" failed: there is no printer queue of that name (PRINTER names it)"},
    {"LpdestNamesNoSuchQueue", "Nowhere", nullptr,
     "\"Nowhere\" failed: there is no printer queue of that name (LPDEST names it)"},
    {"LpdestComesBeforePrinter", "Nowhere", "gallo",
     "\"Nowhere\" failed: there is no printer queue of that name (LPDEST names it)"},
    {"PrinterLpIsPassedOver", nullptr, "lp", nullptr},
};

void PrintTo(const NamedQueueCase& c, std::ostream* out) { *out << c.name; }

class CupsSpoolerNamedQueue : public CupsSpooler,
                              public testing::WithParamInterface<NamedQueueCase> {};

TEST_P(CupsSpoolerNamedQueue, IsNamedWhereItDoesNotExist) {
  const NamedQueueCase& c = GetParam();
  if (c.lpdest != nullptr) setenv("LPDEST", c.lpdest, 1);
  if (c.printer != nullptr) setenv("PRINTER", c.printer, 1);
  std::string said;
  JobOutcome outcome;
  onFreshThread([&] {
    outcome =
        printHardCopy(*makeCupsSpooler(realClock, [&](std::string_view line) { said = line; }),
                      {"  one line\r\n"});
  });
  unsetenv("LPDEST");
  unsetenv("PRINTER");
  if (c.said == nullptr) {
    EXPECT_EQ(outcome.finished, ok) << said;
    return;
  }
  EXPECT_EQ(outcome.begun, unavailable);
  EXPECT_EQ(said, std::string("gallopometer: the hard copy to ") + c.said);
}

INSTANTIATE_TEST_SUITE_P(Environment, CupsSpoolerNamedQueue, testing::ValuesIn(namedQueueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both leave a job that CUPS lists as ended or stopped while nothing was printed.
struct FailedJobCase {
  const char* name;
  const char* kind;
};

const FailedJobCase failedJobCases[] = {
    {"DeviceThatCannotBeOpened", "unwritable"},
    {"PrinterThatRefusesTheDocument", "refusing"},
};

void PrintTo(const FailedJobCase& c, std::ostream* out) { *out << c.name; }

class CupsSpoolerFailedJob : public CupsSpooler,
                             public testing::WithParamInterface<FailedJobCase> {};

TEST_P(CupsSpoolerFailedJob, IsAnIoErrorAndNoJobIsLeftWaiting) {
  addQueue(GetParam().kind);
  JobOutcome outcome;
  onFreshThread([&] { outcome = printHardCopy(*makeCupsSpooler(realClock), graphicsHardCopy); });
  EXPECT_EQ(outcome.begun, ok);
  EXPECT_EQ(outcome.written, ok);
  EXPECT_EQ(outcome.finished, ioError);
  EXPECT_EQ(scheduler_.waitingJobs(), "");
}

INSTANTIATE_TEST_SUITE_P(Printers, CupsSpoolerFailedJob, testing::ValuesIn(failedJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  const char* startOptions;
  const char* fault;  // a command of the scheduler script, with its argument
  const char* faultArgument;
  PrinterCondition expected;
};

const RefusalCase refusalCases[] = {
    {"NoDefaultDestinationIsUnavailable", "--no-default", "", "", unavailable},
    {"RejectingQueueIsUnavailable", "", "reject", "", unavailable},
    {"MediaEmptyIsOutOfPaper", "", "reasons", "media-empty-error", outOfPaper},
    {"ErrorReasonIsAFault", "", "reasons", "cover-open-error", fault},
    {"OfflineReportIsATimeout", "", "reasons", "offline-report", timeout},
    {"StoppedQueueIsATimeout", "", "disable", "", timeout},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class CupsSpoolerRefusal : public CupsSpooler, public testing::WithParamInterface<RefusalCase> {
 protected:
  void SetUp() override { startScheduler(GetParam().startOptions); }
};

TEST_P(CupsSpoolerRefusal, JobIsRefusedBeforeAnyByteIsSent) {
  const RefusalCase& c = GetParam();
  if (*c.fault != '\0') {
    ASSERT_TRUE(scheduler_.fault(c.fault, c.faultArgument));
  }
  JobOutcome outcome;
  onFreshThread(
      [&] { outcome = printHardCopy(*makeCupsSpooler(realClock), {"  never printed\r\n"}); });
  EXPECT_EQ(outcome.begun, c.expected);
  EXPECT_EQ(outcome.finished, ok);
}

INSTANTIATE_TEST_SUITE_P(Conditions, CupsSpoolerRefusal, testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CupsSpoolerWithoutScheduler, NoSchedulerIsUnavailable) {
  char pattern[] = "/tmp/gallo-nocupsd.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string missingSocket = std::string(pattern) + "/cups.sock";
  setenv("CUPS_SERVER", missingSocket.c_str(), 1);
  PrinterCondition begun = ok;
  onFreshThread(
      [&] { begun = printHardCopy(*makeCupsSpooler(realClock), {"  never printed\r\n"}).begun; });
  rmdir(pattern);
  EXPECT_EQ(begun, unavailable);
}

}  // namespace
