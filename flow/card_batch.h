#pragma once

#include <string>

#include "card/race_card.h"
#include "console/console.h"
#include "console/terminal.h"

// The terminal of a run with no terminal: nothing is drawn, and no key is ever typed but the one
// a report waits for.
class BatchTerminal final : public Terminal {
 public:
  void present(const Screen& /*screen*/, CursorView /*cursor*/) override {}
  bool waitForKey(int64_t /*timeoutMs*/) override;
  std::optional<Key> readKey() override;
  void bell() override {}

 private:
  bool keyDue_ = false;
};

// The race's results table as the hard copy's text, the printer's lines in UTF-8, each ended by
// a line feed.
std::string hardCopyText(Console& console, const RaceCard& card);
