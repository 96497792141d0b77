#pragma once

#include <functional>

#include "console/terminal.h"
#include "journal/replay.h"

// A run taking up a journal goes through its keys before the keyboard's: every wait ends at
// once, nothing is drawn or rung, and the screen is drawn whole once the keys are spent, just
// after `replayOver` is called.
class ReplayTerminal final : public Terminal {
 public:
  ReplayTerminal(Terminal& terminal, Replay& replay, std::function<void()> replayOver)
      : terminal_(terminal), replay_(replay), replayOver_(std::move(replayOver)) {}

  void present(const Screen& screen, CursorView cursor) override;
  bool waitForKey(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void bell() override;
  std::optional<int> endedRun() const override { return terminal_.endedRun(); }
  void setOwnEndLines(std::string_view lines) override { terminal_.setOwnEndLines(lines); }
  void setStatusLine(const StatusLine& line) override { terminal_.setStatusLine(line); }
  void waitAside(int64_t timeoutMs) override { terminal_.waitAside(timeoutMs); }
  void setCtrlCLeaves(std::string_view text) override { terminal_.setCtrlCLeaves(text); }

 private:
  Terminal& terminal_;
  Replay& replay_;
  std::function<void()> replayOver_;
};
