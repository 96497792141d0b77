#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"
#include "console/status_line.h"

// The seam to the real terminal: a presenter for the screen model and a source of keys.
// The console calls present() just before it waits, so the terminal sees only what changed.
// The terminal is given back by whoever made it, once the run has returned.
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual void present(const Screen& screen, CursorView cursor) = 0;
  // Blocks until a key is waiting, timeoutMs has passed (negative: no limit) or the terminal
  // has ended the run. Returns whether a key is waiting; the key stays queued.
  virtual bool waitForKey(int64_t timeoutMs) = 0;
  // The next queued key, never waiting.
  virtual std::optional<Key> readKey() = 0;
  virtual void bell() = 0;
  // Waits up to timeoutMs while the program waits on something outside it (a file another
  // program holds): the keys typed meanwhile stay queued for the next question, but Ctrl+C,
  // which ends the run there (endedRun), as at the notice of a terminal too small. A terminal
  // no one types at returns at once.
  virtual void waitAside(int64_t timeoutMs) { static_cast<void>(timeoutMs); }
  // The exit status once the terminal has ended the run itself, at a wait, a read or a
  // presentation (Ctrl+C while it is too small to show the screen): no key comes after it and
  // the run leaves everything where it stands. Empty while the run goes on.
  virtual std::optional<int> endedRun() const { return std::nullopt; }
  // The lines for standard error should the terminal end the program on its own (a signal, a
  // crash), once it has given itself back, one a line; prepared ahead, as a crash can no longer
  // ask. The empty text says nothing.
  virtual void setOwnEndLines(std::string_view lines) { static_cast<void>(lines); }
  // The status line, on the screen's last row from the next presentation on, over what the
  // screen holds there (withStatusLine); the empty text shows none.
  virtual void setStatusLine(const StatusLine& line) { static_cast<void>(line); }
  // What the notice of a terminal too small says Ctrl+C would leave of the card, after how to go
  // on; the empty text says nothing of it.
  virtual void setCtrlCLeaves(std::string_view text) { static_cast<void>(text); }
};
