#include "journal/replay.h"

#include <algorithm>
#include <utility>

Replay::Replay(Source source, const std::vector<TakenKey>& keys, std::vector<int> tablesDropped)
    : source_(std::move(source)),
      keys_(keysOnly(keys)),
      tablesWritten_(tablesMarkedIn(keys)),
      tablesDropped_(std::move(tablesDropped)),
      begun_(writesBegunIn(keys)),
      over_(false) {}

bool Replay::resultsWrittenBefore(int table) const {
  return std::ranges::find(tablesWritten_, table) != tablesWritten_.end();
}

bool Replay::resultsDropped(int table) const {
  return std::ranges::find(tablesDropped_, table) != tablesDropped_.end();
}

std::optional<uint64_t> Replay::resultsBegunAt(int table) const {
  std::optional<uint64_t> at;
  for (const BegunWrite& write : begun_) {
    if (write.table == table) at = write.fileSize;
  }
  return at;
}

std::optional<Key> Replay::nextKey() {
  if (!keysLeft()) return std::nullopt;
  const TakenKey& taken = keys_[handedOut_++];
  expectedUse_ = taken.use;
  return taken.key;
}

bool Replay::fits(KeyUse use) {
  if (!expectedUse_) return true;
  bool fits = *expectedUse_ == use;
  expectedUse_.reset();
  return fits;
}

bool Replay::finish() {
  if (over_) return false;
  over_ = true;
  return true;
}

std::string Replay::refusedMessage() const {
  return "gallopometer: the journal " + source_.path +
         " does not fit this program's questions; nothing was replayed";
}
