#include "terminal/utf8_probe.h"

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "terminal/terminal_output.h"
#include "terminal/terminfo.h"

namespace {

constexpr int64_t answerWaitMs = 200;
// A row whose answers (ESC [ 10 ; 2 R and ESC [ 10 ; 3 R) no terminal description names as a
// key, so that a late answer reaches the key decoder as a sequence it can recognise.
constexpr int probeRow = 9;
constexpr std::string_view twoByteCharacter = "\xC3\xA9";  // é

// Where an answer ESC [ row ; column R starts and ends in what was read, and its column.
struct Answer {
  size_t start;
  size_t end;
  int column;
};

std::optional<Answer> findAnswer(std::string_view read) {
  for (size_t start = read.find("\033["); start != std::string_view::npos;
       start = read.find("\033[", start + 1)) {
    size_t at = start + 2;
    int numbers = 0;
    int column = 0;
    while (at < read.size()) {
      char c = read[at];
      if (c >= '0' && c <= '9') {
        if (numbers == 1) column = column * 10 + (c - '0');
      } else if (c == ';' && numbers == 0) {
        numbers = 1;
      } else {
        break;
      }
      ++at;
    }
    if (at < read.size() && read[at] == 'R' && numbers == 1) return Answer{start, at + 1, column};
  }
  return std::nullopt;
}

}  // namespace

Utf8ProbeResult probeUtf8(Clock& clock, const std::string& cursorAddress) {
  std::string place = terminfoFormat(cursorAddress, probeRow, 0);
  writeToTerminal(place + std::string(twoByteCharacter) + "\033[6n");
  std::string read;
  std::optional<Answer> answer;
  int64_t deadline = clock.nowMs() + answerWaitMs;
  for (int64_t left = answerWaitMs; !answer && left > 0; left = deadline - clock.nowMs()) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, static_cast<int>(left)) <= 0) continue;
    char bytes[64];
    ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
    if (count <= 0) break;
    read.append(bytes, static_cast<size_t>(count));
    answer = findAnswer(read);
  }
  writeToTerminal(place + "  ");  // one cell, or the two an 8-bit terminal took
  if (answer) read.erase(answer->start, answer->end - answer->start);
  Utf8ProbeResult result;
  result.typedMeanwhile = read;
  result.answered = answer.has_value();
  result.utf8 = answer && answer->column == 2;
  return result;
}
