#pragma once

#include <string>

#include "card/race_card.h"
#include "console/console.h"
#include "console/terminal.h"
#include "flow/main_flow.h"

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

// Each race's table to standard output as its hard copy's text, a blank line between races.
RaceRated tablesToStandardOutput();

// The exit status of a batch run that ended with `status`: the tables not all out on standard
// output are a failure.
int batchEnds(int status);

// The race's results table as the hard copy's text, the printer's lines in UTF-8, each ended by
// a line feed.
std::string hardCopyText(Console& console, const RaceCard& card);
