#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/key.h"

// The keys of an earlier run's journal, handed out before any key of the keyboard. The run counts
// as replaying until the screen is first drawn after the last of them. A replay made empty has
// nothing to hand out and is over from the start.
class Replay {
 public:
  Replay() = default;
  // `keys` without the marks; `resultsWritten` the races whose results the earlier run wrote.
  Replay(std::string takenPath, std::vector<TakenKey> keys, int resultsWritten);

  bool keysLeft() const { return handedOut_ < keys_.size(); }
  std::optional<Key> nextKey();
  // Whether the program took the key handed out last in the use it had when it was written;
  // true for a key of the keyboard.
  bool fits(KeyUse use);
  // Called when the screen is drawn after the last key; true the first time only.
  bool finish();
  bool over() const { return over_; }
  // Whether the earlier run wrote the results of the card's `table`th results table (from 1).
  bool resultsWrittenBefore(int table) const { return table <= resultsWritten_; }

  // The replay went where the program did not.
  std::string refusedMessage() const;

 private:
  std::string takenPath_;
  std::vector<TakenKey> keys_;
  int resultsWritten_ = 0;
  std::size_t handedOut_ = 0;
  std::optional<KeyUse> expectedUse_;
  bool over_ = true;
};
