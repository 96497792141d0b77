#include "flow/card_answers.h"

#include <cstdint>
#include <utility>

#include "flow/headless_parts.h"

namespace {

// A terminal that draws nothing and has no keys: the program reaching for either is at the end
// of the replay, which ends the run there.
class HeadlessTerminal final : public Terminal {
 public:
  void present(const Screen& /*screen*/, CursorView /*cursor*/) override { ended_ = true; }
  bool waitForKey(int64_t /*timeoutMs*/) override {
    ended_ = true;
    return false;
  }
  std::optional<Key> readKey() override { return std::nullopt; }
  void bell() override {}
  std::optional<int> endedRun() const override {
    return ended_ ? std::optional<int>(0) : std::nullopt;
  }

 private:
  bool ended_ = false;
};

}  // namespace

CardReplayed replayHeadless(Replay replay) {
  HeadlessTerminal terminal;
  StoppedClock clock;
  NoSpooler spooler;
  NoJournalFolder noFolder;
  Journals noJournal(noFolder, {});
  Program program({.terminal = terminal,
                   .clock = clock,
                   .spooler = spooler,
                   .journals = &noJournal,
                   .results = {},
                   .replay = std::move(replay)});
  CardReplayed card;
  if (program.run() == 2) card.refusal = program.report();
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
