/*
 * Drives BatchOutput on real stdio streams and reads back what it wrote, with /dev/full as the
 * stream that cannot be written. Each test makes a BatchRun, plays races through it and calls
 * ends() before looking at what was said, because the lines about failed tables and unprinted
 * copies are written only there. The printer is absent, a memory one or one that is stopped, which
 * covers the ways a hard copy can go.
 */
#include "flow/card_batch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "testing/console_on_fakes.h"

namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Reads the stream from its start, whatever was written last. The flush and rewind are needed, as
// C does not allow reading straight after writing on the same stream. `c` is an int so that a byte
// of 0xFF is not taken for EOF.
std::string contents(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  return text;
}

// A printer that is stopped: every job begun fails, and says so as the CUPS spooler does.
class StoppedPrinter final : public Spooler {
 public:
  void tellNoticesTo(SpoolerNotices notices) override { notices_ = std::move(notices); }
  PrinterCondition beginJob(std::string_view /*title*/) override {
    // The notice is given from inside beginJob, before the condition is returned, so the race it
    // names is the one current at that moment.
    if (notices_.failure) {
      notices_.failure("gallopometer: the hard copy to \"gallo\" failed: the printer is stopped");
    }
    return PrinterCondition::timeout;
  }
  PrinterCondition write(std::string_view /*bytes*/) override { return PrinterCondition::ok; }
  PrinterCondition finishJob() override { return PrinterCondition::ok; }

 private:
  SpoolerNotices notices_;
};

// Without a path the tables go to a temporary file that contents() can read back; a path is opened
// for writing only, so for /dev/full just `said` is read.
struct BatchRun : ConsoleOnFakes {
  explicit BatchRun(Spooler* printer, bool csvGiven = false, const char* out = nullptr)
      : outFile(out != nullptr ? std::fopen(out, "w") : std::tmpfile(), &std::fclose),
        batch(outFile.get(), said.get(), printer, csvGiven) {}

  // The race's table shown, and its hard copy asked for `copies` times.
  void race(int16_t number, int copies = 0) {
    RaceCard card;
    card.track = "Aqueduct";
    card.raceNumber = number;
    // Asks for a new function each time, so the blank line between races depends on state kept in
    // the batch and not in the function.
    batch.tables()(console, card);
    for (int copy = 0; copy < copies; ++copy) {
      batch.spooler().beginJob("Gallopometer race");
      batch.spooler().write("table\r\n");
      batch.spooler().finishJob();
    }
  }

  File said{std::tmpfile(), &std::fclose};
  File outFile;
  // Declared after both files, since members are initialised in this order and the batch takes
  // their raw pointers; it is also destroyed before they are closed.
  BatchOutput batch;
};

const std::string reprintWithCsv =
    "the same run with --print and without --csv prints them (with the same --csv the rows "
    "would be added again)";

TEST(BatchOutput, HardCopiesWithoutAPrinterAreCountedAndSaidWithHowToPrintThem) {
  struct Case {
    const char* name;
    int copies;
    bool csvGiven;
    std::string said;
  };
  // The advice to leave out --csv appears only when there are copies to print: the first case has
  // a csv and still says nothing.
  const Case cases[] = {
      {"none", 0, true, ""},
      {"one", 1, false,
       "gallopometer: 1 hard copy answered y was not printed; the same run with --print prints "
       "it\n"},
      {"two, rows in a file", 2, true,
       "gallopometer: 2 hard copies answered y were not printed; " + reprintWithCsv + "\n"},
  };
  for (const Case& c : cases) {
    BatchRun run(nullptr, c.csvGiven);
    run.race(1);
    run.race(2, c.copies);
    EXPECT_EQ(run.batch.ends(0), 0) << c.name;
    EXPECT_EQ(contents(run.said.get()), c.said) << c.name;
  }
}

TEST(BatchOutput, HardCopiesGoToThePrinterGiven) {
  MemorySpooler printer;
  BatchRun run(&printer);
  run.race(1, 1);
  EXPECT_EQ(run.batch.ends(0), 0);
  // With a printer given nothing is counted as unprinted, so the end is silent.
  EXPECT_EQ(contents(run.said.get()), "");
  ASSERT_EQ(printer.jobs.size(), 1U);
  EXPECT_EQ(printer.jobs[0], "table\r\n");
}

TEST(BatchOutput, APrinterFailureNamesTheRaceNotPrintedAndHowToPrintIt) {
  StoppedPrinter printer;
  BatchRun run(&printer, true);
  std::string told;
  run.batch.spooler().tellNoticesTo({[&](std::string_view line) { told = line; }, {}, {}});
  // Race 7 is rated after the handler was set, and the line must still name it: the number is
  // looked up at the failure.
  run.race(7);
  EXPECT_EQ(run.batch.spooler().beginJob("Gallopometer race 7"), PrinterCondition::timeout);
  EXPECT_EQ(told,
            "gallopometer: the hard copy to \"gallo\" failed: the printer is stopped; the hard "
            "copy of race 7 was not printed: the same run with --print and without --csv prints "
            "it (with the same --csv the rows would be added again)");
}

// A full disk under standard output: the tables not all out are a failure, said with the reason,
// as much for a race's table held in the output's buffer as for tables past it.
TEST(BatchOutput, TablesThatCannotBeWrittenFailTheRunWithTheReason) {
  // A single table waits in the stream's buffer and fails at the flush in ends(), while twenty
  // overflow it and fail during the races. Both say one line, as only the first failure is kept.
  for (int races : {1, 20}) {
    for (int status : {0, 3}) {
      BatchRun run(nullptr, false, "/dev/full");
      ASSERT_TRUE(run.outFile);
      for (int race = 1; race <= races; ++race) run.race(static_cast<int16_t>(race));
      // A run that ended with 3 keeps its 3; only a 0 is turned into 1.
      EXPECT_EQ(run.batch.ends(status), status == 0 ? 1 : status) << races;
      EXPECT_EQ(contents(run.said.get()),
                "gallopometer: the results tables could not be written to standard output: No "
                "space left on device\n")
          << races;
    }
  }
}

TEST(BatchOutput, EachTableIsTheHardCopysTextABlankLineBetweenRaces) {
  BatchRun run(nullptr);
  run.race(1);
  run.race(2);
  EXPECT_EQ(run.batch.ends(0), 0);
  std::string out = contents(run.outFile.get());
  std::size_t second = out.find("Race No.:   2");
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_NE(out.find("Race No.:   1"), std::string::npos) << out;
  // Searches backwards from the second race's number, so the blank lines found come before it.
  EXPECT_NE(out.rfind("\n\n\n", second), std::string::npos) << out;
  // The printer's CR LF must have become plain line feeds.
  EXPECT_EQ(out.find('\r'), std::string::npos);
}

}  // namespace
