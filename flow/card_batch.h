#pragma once

#include <string>

#include "card/race_card.h"
#include "console/console.h"
#include "console/terminal.h"

// The terminal of a run with no terminal: nothing is drawn, no key is ever typed but the one a
// report waits for, and the end writes the run's report and its notices to standard error.
class BatchTerminal final : public Terminal {
 public:
  void present(const Screen& /*screen*/, CursorView /*cursor*/) override {}
  bool waitForKey(int64_t /*timeoutMs*/) override;
  std::optional<Key> readKey() override;
  void bell() override {}
  [[noreturn]] void endProgram(int status, std::string_view report) override;
  void setExitLines(std::string_view normalEnd, std::string_view otherEnds) override {
    normalEnd_ = normalEnd;
    otherEnds_ = otherEnds;
  }

 private:
  std::string normalEnd_;
  std::string otherEnds_;
  bool keyDue_ = false;
};

// The race's results table as the hard copy's text, the printer's lines in UTF-8, each ended by
// a line feed.
std::string hardCopyText(Console& console, const RaceCard& card);
