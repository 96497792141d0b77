#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/key.h"
#include "journal/journal_format.h"

// The keys of an earlier run's journal, handed out before any key of the keyboard. The run counts
// as replaying until the screen is first drawn after the last of them. A replay made empty has
// nothing to hand out and is over from the start.
class Replay {
 public:
  Replay() = default;
  // The journal taken up: where it is, its file name, and the results file its run wrote to.
  struct Source {
    std::string path;
    std::string name;
    std::string resultsPath;
  };
  // `keys` as the journal holds them, marks included; `tablesDropped` the results tables whose
  // marks went with answers dropped (--back), written again when they are shown again.
  Replay(Source source, const std::vector<TakenKey>& keys, std::vector<int> tablesDropped);

  bool keysLeft() const { return handedOut_ < keys_.size(); }
  std::optional<Key> nextKey();
  // Whether the program took the key handed out last in the use it had when it was written;
  // true for a key of the keyboard.
  bool fits(KeyUse use);
  // Called when the screen is drawn after the last key; true the first time only.
  bool finish();
  bool over() const { return over_; }
  // Whether the earlier run wrote the results of the card's `table`th results table (from 1).
  bool resultsWrittenBefore(int table) const;
  // Whether it wrote them, and the answers that made them were dropped since.
  bool resultsDropped(int table) const;
  // The results file's size when the earlier run began to write them, if it did.
  std::optional<uint64_t> resultsBegunAt(int table) const;

  // The replay went where the program did not.
  std::string refusedMessage() const;
  // Empty for a replay made empty.
  const Source& source() const { return source_; }

 private:
  Source source_;
  std::vector<TakenKey> keys_;
  std::vector<int> tablesWritten_;
  std::vector<int> tablesDropped_;
  std::vector<BegunWrite> begun_;
  std::size_t handedOut_ = 0;
  std::optional<KeyUse> expectedUse_;
  bool over_ = true;
};
