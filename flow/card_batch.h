#pragma once

#include <array>
#include <string>

#include "card/race_card.h"
#include "console/console.h"
#include "console/terminal.h"

// The terminal of a run with no terminal: nothing is drawn, no key is ever typed but the one a
// report waits for, and the end writes the run's notices and its report to standard error. The
// journal's notice is not said: no journal is kept of such a run.
class BatchTerminal final : public Terminal {
 public:
  void present(const Screen& /*screen*/, CursorView /*cursor*/) override {}
  bool waitForKey(int64_t /*timeoutMs*/) override;
  std::optional<Key> readKey() override;
  void bell() override {}
  [[noreturn]] void endProgram(int status, std::string_view report) override;
  void setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo) override;

 private:
  struct Notice {
    std::string line;
    bool atNormalEnd = false;
  };
  std::array<Notice, exitNoticeCount> notices_;
  bool keyDue_ = false;
};

// The race's results table as the hard copy's text, the printer's lines in UTF-8, each ended by
// a line feed.
std::string hardCopyText(Console& console, const RaceCard& card);
