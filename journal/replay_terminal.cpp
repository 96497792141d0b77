/*
 * Puts recorded keys ahead of the terminal's own. Drawing can start, pause and start again around
 * a changed answer.
 */
#include "journal/replay_terminal.h"

void ReplayTerminal::present(const Screen& screen, CursorView cursor) {
  if (replay_.keysLeft()) return;
  if (replay_.finish()) replayOver_();
  terminal_.present(screen, cursor);
}

bool ReplayTerminal::waitForKey(int64_t timeoutMs) {
  if (replay_.keysLeft()) return true;
  return terminal_.waitForKey(timeoutMs);
}

std::optional<Key> ReplayTerminal::readKey() {
  // None may come despite keysLeft, when the replay stops here.
  if (std::optional<Key> key = replay_.nextKey()) return key;
  return terminal_.readKey();
}

void ReplayTerminal::bell() {
  if (!replay_.keysLeft()) terminal_.bell();
}
