#include "terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

#include "text/utf8.h"

namespace {

// The next byte, waiting up to `waitMs` for it.
std::optional<unsigned char> nextByte(TerminalInput& input, int waitMs) {
  if (!input.unread.empty()) {
    auto byte = static_cast<unsigned char>(input.unread.front());
    input.unread.erase(0, 1);
    return byte;
  }
  pollfd ready{input.fd, POLLIN, 0};
  int polled;
  while ((polled = poll(&ready, 1, waitMs)) < 0 && errno == EINTR) {
  }
  if (polled <= 0 || !(ready.revents & POLLIN)) return std::nullopt;
  unsigned char byte;
  if (read(input.fd, &byte, 1) != 1) return std::nullopt;
  return byte;
}

// A UTF-8 character that starts with `first`; a byte that starts none is taken as it is, the
// bytes read after it read again.
RawInput utf8Character(TerminalInput& input, unsigned char first) {
  std::string bytes(1, static_cast<char>(first));
  Utf8Start start = utf8Start(bytes);
  while (start.kind == Utf8Start::cutShort) {
    std::optional<unsigned char> next = nextByte(input, input.sequenceWaitMs);
    if (!next) break;
    bytes += static_cast<char>(*next);
    start = utf8Start(bytes);
  }
  if (start.kind == Utf8Start::character) return RawInput{false, static_cast<int>(start.code)};
  input.unread.insert(0, bytes.substr(1));
  return RawInput{false, first};
}

// A character of the locale's set that starts with `first`. A byte that starts none is taken
// as it is.
RawInput character(TerminalInput& input, unsigned char first) {
  if (first < 0x80) return RawInput{false, first};
  if (input.utf8) return utf8Character(input, first);
  std::mbstate_t state{};
  std::string bytes(1, static_cast<char>(first));
  for (;;) {
    wchar_t wide = 0;
    size_t used = std::mbrtowc(&wide, &bytes.back(), 1, &state);
    if (used == static_cast<size_t>(-2)) {
      std::optional<unsigned char> next = nextByte(input, input.sequenceWaitMs);
      if (next) {
        bytes += static_cast<char>(*next);
        continue;
      }
    } else if (used != static_cast<size_t>(-1)) {
      return RawInput{false, static_cast<int>(wide)};
    }
    input.unread.insert(0, bytes.substr(1));
    return RawInput{false, first};
  }
}

}  // namespace

std::optional<RawInput> nextInput(TerminalInput& input) {
  std::optional<unsigned char> first = nextByte(input, 0);
  if (!first) return std::nullopt;
  std::string read(1, static_cast<char>(*first));
  for (;;) {
    SequenceMatch match = matchSequence(input.sequences, read);
    if (match.code > 0 && !match.longer) return RawInput{true, match.code};
    if (!match.longer) break;
    std::optional<unsigned char> next = nextByte(input, input.sequenceWaitMs);
    if (!next) {
      if (match.code > 0) return RawInput{true, match.code};
      break;
    }
    read += static_cast<char>(*next);
  }
  input.unread.insert(0, read.substr(1));  // read again, after the first byte
  return character(input, *first);
}

bool inputWaiting(const TerminalInput& input) {
  if (!input.unread.empty()) return true;
  pollfd ready{input.fd, POLLIN, 0};
  return poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN);
}

void handBack(TerminalInput& input, std::string_view bytes) { input.unread.append(bytes); }
