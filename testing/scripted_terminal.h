#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"
#include "console/key.h"
#include "console/screen.h"
#include "console/terminal.h"

// A clock that only moves when the program waits.
class VirtualClock final : public Clock {
 public:
  int64_t nowMs() override { return now; }
  void sleepMs(int64_t ms) override { now += ms > 0 ? ms : 0; }
  int64_t now = 0;
};

// How a whole run ended, as the rigs that run the program hand it to a test.
struct ProgramEnded {
  int status;
  std::string report;
  std::string notice;  // the exit notices this end shows, one a line
};

// Thrown when the program waits for a key with no limit and the script has none left.
struct ScriptExhausted {};

// A keyboard that types a script of keys, and a screen that keeps what was presented, with the
// status line on its last row as a real terminal shows it.
// Waiting with a limit and no key moves the virtual clock on by the limit. The script may end
// the run where it stands, as Ctrl+C on the real terminal's notice of a size too small does.
class ScriptedTerminal final : public Terminal {
 public:
  explicit ScriptedTerminal(VirtualClock& clock) : clock(clock) {}

  void present(const Screen& screen, CursorView cursor) override;
  bool waitForKey(int64_t timeoutMs) override;
  // Moves the clock on by the limit, onIdle called first (it may type ahead); Ctrl+C among the
  // keys typed ahead ends the run, as the real terminal does. Keys held stay held.
  void waitAside(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void bell() override { ++bells; }
  std::optional<int> endedRun() const override { return endedWith; }
  void setOwnEndLines(std::string_view lines) override { ownEndLines = lines; }
  void setStatusLine(const StatusLine& line) override { statusLine = line; }
  void setCtrlCLeaves(std::string_view text) override { ctrlCLeaves = text; }

  // Queues keys: each character of `text` as a character key.
  void type(std::string_view text);
  // Queues `text` followed by Enter.
  void answer(std::string_view text);
  // The same, typed only once the program waits for it (so the question is presented first).
  void answerLater(std::string_view text);
  void press(Key key);
  // Queues a key the user presses only once the program waits: keys typed ahead before it are
  // taken first, and a discard of typed-ahead keys does not reach it.
  void pressLater(Key key);
  // Each answer typed once the program waits for it, so every question is presented.
  void answersLater(const std::vector<std::string>& lines);
  // The space bar, for a "Press any key" pause.
  void anyKeyLater();
  // Once the program waits, after the keys queued before, the terminal ends the run with
  // `status`: nothing queued after it is taken.
  void endRunLater(int status = 1);

  VirtualClock& clock;
  struct Press {
    Key key;
    bool held;             // not yet pressed: released by the next wait
    bool endsRun = false;  // no key: the terminal ends the run here
  };
  std::deque<Press> keys;
  Screen presented;
  CursorView cursor;
  int presentCount = 0;
  // When set, every presented screen is kept, with its cursor, in order.
  bool keepHistory = false;
  std::vector<Screen> history;
  std::vector<CursorView> cursorHistory;
  int bells = 0;
  // The lines the terminal would leave on standard error at a signal or a crash, as last set.
  std::string ownEndLines;
  StatusLine statusLine;
  std::string ctrlCLeaves;
  std::optional<int> endedWith;     // set once the script ended the run
  int endStatus = 1;                // the status a scripted end ends with
  std::vector<int64_t> waits;       // the limit of every wait, in order (-1: no limit)
  std::vector<int64_t> asideWaits;  // the limit of every wait aside, in order
  // Optional watchers for tests that drive the whole program: onPresent sees every presented
  // screen; onIdle is called when the program waits and no key is queued, with the wait's limit
  // (-1: no limit), and may queue the keys the user presses now.
  std::function<void(const Screen&, CursorView)> onPresent;
  std::function<void(int64_t timeoutMs)> onIdle;
};

// Row `row` (1..25) of a screen as text: code page 437 bytes, trailing blanks kept.
std::string screenRow(const Screen& screen, int row);
// The same without trailing blanks.
std::string trimmedRow(const Screen& screen, int row);
