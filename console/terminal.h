#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

// The clock the pauses are counted on, in milliseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() = 0;
  // Sleeps without looking at the keyboard.
  virtual void sleepMs(int64_t ms) = 0;
};

// The lines a run may leave on standard error once the terminal is given back at its end, in
// this order.
enum class ExitNotice { journal, results, printer, card };
constexpr int exitNoticeCount = static_cast<int>(ExitNotice::card) + 1;

// The seam to the real terminal: a presenter for the screen model and a source of keys.
// The console calls present() just before it waits, so the terminal sees only what changed.
class Terminal {
 public:
  virtual ~Terminal() = default;
  virtual void present(const Screen& screen, CursorView cursor) = 0;
  // Blocks until a key is waiting or timeoutMs has passed (negative: no limit).
  // Returns whether a key is waiting; the key stays queued.
  virtual bool waitForKey(int64_t timeoutMs) = 0;
  // The next queued key, never waiting.
  virtual std::optional<Key> readKey() = 0;
  virtual void bell() = 0;
  // Gives the terminal back as it was found and ends the program. `report` is the text of an
  // error report the user should still see afterwards (empty after a normal end).
  [[noreturn]] virtual void endProgram(int status, std::string_view report) = 0;
  // Sets one of the lines for standard error once the terminal is given back at the end: said
  // after every end but the normal one, or after every end with `atNormalEndToo`. The empty
  // text says nothing.
  virtual void setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo) {
    static_cast<void>(which);
    static_cast<void>(line);
    static_cast<void>(atNormalEndToo);
  }
};
