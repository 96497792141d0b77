#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/key.h"
#include "console/screen.h"

// Whether the card typed so far would be kept for --resume should the run end now: there is
// none yet (no key taken), it is kept in the journal, or it is lost (no journal can be kept).
enum class CardKept { none, kept, lost };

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
  // Sets the lines for standard error once the terminal is given back at the end: `normalEnd`
  // after the normal end, `otherEnds` after every other (a report, a signal, a crash). The empty
  // text says nothing.
  virtual void setExitLines(std::string_view normalEnd, std::string_view otherEnds) {
    static_cast<void>(normalEnd);
    static_cast<void>(otherEnds);
  }
  // For the notice of a terminal too small, which says how to go on.
  virtual void setCardKept(CardKept kept) { static_cast<void>(kept); }
};
