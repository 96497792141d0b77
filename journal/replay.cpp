#include "journal/replay.h"

#include <utility>

Replay::Replay(std::string takenPath, std::vector<TakenKey> keys, int resultsWritten)
    : takenPath_(std::move(takenPath)),
      keys_(std::move(keys)),
      resultsWritten_(resultsWritten),
      over_(false) {}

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
  return "gallopometer: the journal " + takenPath_ +
         " does not fit this program's questions; nothing was replayed";
}
