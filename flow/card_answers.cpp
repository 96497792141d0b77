#include "flow/card_answers.h"

#include <cstdint>
#include <utility>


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

class StoppedClock final : public Clock {
 public:
  int64_t nowMs() override { return 0; }
  void sleepMs(int64_t /*ms*/) override {}
};

class NoSpooler final : public Spooler {
 public:
  PrinterCondition beginJob() override { return PrinterCondition::ok; }
  PrinterCondition write(std::string_view /*bytes*/) override { return PrinterCondition::ok; }
  PrinterCondition finishJob() override { return PrinterCondition::ok; }
};

// No journal is kept of a headless run: the one replayed stays as it is.
class NoJournalFolder final : public JournalFolder {
 public:
  std::string create(std::string_view /*header*/, bool /*provisional*/) override {
    return "a replay only";
  }
  std::string settle() override { return "a replay only"; }
  std::string append(std::string_view /*bytes*/) override { return "a replay only"; }
  std::string sync() override { return "a replay only"; }
  std::string cutTo(uint64_t /*size*/) override { return "a replay only"; }
  void removeOwn() override {}
  Taken takeNewest() override { return {}; }
  void removeTaken() override {}
  void removeContinued(std::string_view /*name*/) override {}
  void passOver(bool /*remove*/) override {}
};

}  // namespace

CardReplayed replayHeadless(Replay replay) {
  HeadlessTerminal terminal;
  StoppedClock clock;
  NoSpooler spooler;
  NoJournalFolder folder;
  Program program(terminal, clock, spooler, folder, ResultsTarget{}, std::move(replay));
  CardReplayed card;
  try {
    program.run();
  } catch (const HeadlessEnd& end) {
    if (end.status == 2) card.refusal = end.report;
  }
  card.answers = program.answers();
  card.tables = program.tables();
  return card;
}
