#include "terminal/answers_due.h"

#include <poll.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

// Blocks until input comes or `waitMs` has passed; false when nothing will come in time.
bool inputComes(const TerminalInput& input, int64_t waitMs) {
  if (inputWaiting(input)) return true;
  pollfd ready{input.fd, POLLIN, 0};
  int limit = static_cast<int>(std::min<int64_t>(waitMs, INT_MAX));
  // A hung-up terminal sends nothing more; a signal ends the wait for the answers too.
  return poll(&ready, 1, limit) > 0 && (ready.revents & POLLIN) &&
         !(ready.revents & (POLLHUP | POLLERR));
}

// One key's inputs, or an answer's.
std::vector<RawInput> nextKeyInputs(TerminalInput& input) {
  std::vector<RawInput> inputs;
  while (std::optional<RawInput> next = nextInput(input)) {
    inputs.push_back(*next);
    if (!keyUnfinished(inputs)) break;
  }
  return inputs;
}

}  // namespace

bool answersDue(const KeyDecoderState& state) {
  return state.positionReportDue || state.attributesDue;
}

void takeAnswersDue(TerminalInput& input, KeyDecoderState& state, Clock& clock, int64_t untilMs) {
  while (answersDue(state)) {
    int64_t left = untilMs - clock.nowMs();
    if (left <= 0 || !inputComes(input, left)) return;
    std::vector<RawInput> inputs = nextKeyInputs(input);
    if (inputs.empty()) return;
    // Decoded with no keys bound: only the answers matter, and they are named by none.
    decodeKeys(inputs, {}, state);
  }
}
