/*
 * Feeds the program from a queue of presses and records its screens and waits. A held press stays
 * hidden from readKey until waitForKey releases it, so a wait must come first. Once endedWith is
 * set, no key is given and waits return at once, the clock unmoved.
 */
#include "testing/scripted_terminal.h"

#include "console/status_line.h"

void ScriptedTerminal::present(const Screen& given, CursorView view) {
  Screen screen = withStatusLine(given, statusLine);
  presented = screen;
  cursor = view;
  ++presentCount;
  if (keepHistory) {
    history.push_back(screen);
    cursorHistory.push_back(view);
  }
  if (onPresent) onPresent(screen, view);
}

bool ScriptedTerminal::waitForKey(int64_t timeoutMs) {
  waits.push_back(timeoutMs < 0 ? -1 : timeoutMs);
  if (endedWith) return false;
  // onIdle may queue keys, so the queue is tested again below.
  if (keys.empty() && onIdle) onIdle(timeoutMs < 0 ? -1 : timeoutMs);
  if (!keys.empty()) {
    keys.front().held = false;
    // Reading this press sets endedWith and yields no key, so the wait returns false.
    if (keys.front().endsRun) return readKey().has_value();
    return true;
  }
  if (timeoutMs < 0) throw ScriptExhausted{};
  clock.sleepMs(timeoutMs);
  return false;
}

void ScriptedTerminal::waitAside(int64_t timeoutMs) {
  asideWaits.push_back(timeoutMs);
  if (endedWith) return;
  if (onIdle) onIdle(timeoutMs);
  clock.sleepMs(timeoutMs);
  // Looks past ordinary keys typed ahead, but stops at the first held one, which is not pressed
  // yet.
  for (const Press& press : keys) {
    if (press.held) break;
    if (press.endsRun || press.key == charKey(keycode::ctrlC) || press.key == ctrlBreakKey) {
      endedWith = press.endsRun ? endStatus : 1;
      keys.clear();
      return;
    }
  }
}

std::optional<Key> ScriptedTerminal::readKey() {
  if (endedWith || keys.empty() || keys.front().held) return std::nullopt;
  Press press = keys.front();
  keys.pop_front();
  if (!press.endsRun) return press.key;
  endedWith = endStatus;
  return std::nullopt;
}

void ScriptedTerminal::type(std::string_view text) {
  for (char c : text) press(charKey(static_cast<uint8_t>(c)));
}

void ScriptedTerminal::answer(std::string_view text) {
  type(text);
  press(charKey(keycode::enter));
}

void ScriptedTerminal::answerLater(std::string_view text) {
  size_t first = keys.size();
  answer(text);
  // Holding the first key is enough, as the rest queue behind it: "12" gives a held 1, then 2 and
  // Enter. With empty text the Enter is held.
  keys[first].held = true;
}

void ScriptedTerminal::press(Key key) { keys.push_back({key, false}); }

void ScriptedTerminal::pressLater(Key key) { keys.push_back({key, true}); }

void ScriptedTerminal::answersLater(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) answerLater(line);
}

void ScriptedTerminal::anyKeyLater() { pressLater(charKey(' ')); }

void ScriptedTerminal::endRunLater(int status) {
  endStatus = status;
  keys.push_back({Key{}, true, true});
}

std::string screenRow(const Screen& screen, int row) {
  std::string text;
  for (const Cell& cell : screen.cells.at(row - 1))
    text.push_back(static_cast<char>(cell.character));
  return text;
}

std::string trimmedRow(const Screen& screen, int row) {
  std::string text = screenRow(screen, row);
  // On a blank row the search gives npos, and adding 1 wraps to 0, erasing everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
