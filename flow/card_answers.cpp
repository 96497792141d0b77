#include "flow/card_answers.h"

#include <cstdint>
#include <utility>

#include "flow/headless_parts.h"

namespace {

// How a headless run ends: when the replay's keys are spent, or when the program ends.
struct HeadlessEnd {
  int status;
  std::string report;
};

// A terminal that draws nothing and has no keys: the program reaching for either is at the end
// of the replay.
class HeadlessTerminal final : public Terminal {
 public:
  void present(const Screen& /*screen*/, CursorView /*cursor*/) override {
    throw HeadlessEnd{0, {}};
  }
  bool waitForKey(int64_t /*timeoutMs*/) override { throw HeadlessEnd{0, {}}; }
  std::optional<Key> readKey() override { return std::nullopt; }
  void bell() override {}
  [[noreturn]] void endProgram(int status, std::string_view report) override {
    throw HeadlessEnd{status, std::string(report)};
  }
};

class NoSpooler final : public Spooler {
 public:
  PrinterCondition beginJob(std::string_view /*title*/) override { return PrinterCondition::ok; }
  PrinterCondition write(std::string_view /*bytes*/) override { return PrinterCondition::ok; }
  PrinterCondition finishJob() override { return PrinterCondition::ok; }
};

}  // namespace

CardReplayed replayHeadless(Replay replay) {
  HeadlessTerminal terminal;
  StoppedClock clock;
  NoSpooler spooler;
  NoJournalFolder noFolder;
  Journals noJournal(noFolder, {});
  Program program(terminal, clock, spooler, noJournal, ResultsTarget{}, std::move(replay));
  CardReplayed card;
  try {
    program.run();
  } catch (const HeadlessEnd& end) {
    if (end.status == 2) card.refusal = end.report;
  }
  card.answers = program.answers();
  card.tables = program.tables();
  card.printed = program.copiesReplayed();
  return card;
}

std::string noteEarlierTables(Replay& replay) {
  CardReplayed whole = replayHeadless(replay.wholeCard());
  replay.earlierTables(std::move(whole.tables));
  return std::move(whole.refusal);
}
