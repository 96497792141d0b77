/*
 * Lets the journal answer for the terminal while it has keys left and passes calls through
 * afterwards. The first present with no keys left calls finishReplay before it draws, so output is
 * handed over there, not in readKey; printing waits for replayDone and reports ok until then.
 */
#include "console/replay.h"

#include <cstdlib>

void ReplayTerminal::present(const Screen& screen, CursorView cursor) {
  if (replayKeysLeft(journal)) return;
  finishReplay(journal);
  terminal.present(screen, cursor);
}

bool ReplayTerminal::waitForKey(int64_t timeoutMs) {
  if (replayKeysLeft(journal)) return true;
  return terminal.waitForKey(timeoutMs);
}

std::optional<Key> ReplayTerminal::readKey() {
  if (std::optional<Key> key = nextReplayedKey(journal)) return key;
  return terminal.readKey();
}

void ReplayTerminal::bell() {
  if (!replayKeysLeft(journal)) terminal.bell();
}

void ReplayTerminal::endProgram(int status, std::string_view report) {
  if (!journal.refused && !replayKeysLeft(journal)) terminal.endProgram(status, report);
  // The terminal's endProgram does not return, so this point is reached only by a refused replay
  // or one with keys left; replayHeadless knows it by status 2.
  endJournal(journal);
  terminal.setExitNotice(ExitNotice::journal, {}, false);
  terminal.endProgram(2, refusedReplayMessage(journal));
  std::abort();  // a terminal's endProgram never returns
}

PrinterCondition ReplaySpooler::beginJob() {
  return journal.replayDone ? spooler.beginJob() : PrinterCondition::ok;
}

PrinterCondition ReplaySpooler::write(std::string_view bytes) {
  return journal.replayDone ? spooler.write(bytes) : PrinterCondition::ok;
}

PrinterCondition ReplaySpooler::finishJob() {
  return journal.replayDone ? spooler.finishJob() : PrinterCondition::ok;
}
