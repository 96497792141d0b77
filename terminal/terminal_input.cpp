#include "terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>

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

// How many bytes follow a UTF-8 character's first byte, and the bits it holds of the
// character; nullopt for a byte that starts none.
struct Utf8Start {
  int following;
  char32_t bits;
};
std::optional<Utf8Start> utf8Start(unsigned char first) {
  if (first >= 0xC2 && first <= 0xDF) return Utf8Start{1, first & 0x1Fu};
  if (first >= 0xE0 && first <= 0xEF) return Utf8Start{2, first & 0x0Fu};
  if (first >= 0xF0 && first <= 0xF4) return Utf8Start{3, first & 0x07u};
  return std::nullopt;
}

// The shortest form only, and no surrogate: anything else is no character.
bool wellFormed(char32_t character, int following) {
  constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  return character >= least[following] && character <= 0x10FFFF &&
         (character < 0xD800 || character > 0xDFFF);
}

// A UTF-8 character that starts with `first`; a byte that starts none is taken as it is.
RawInput utf8Character(TerminalInput& input, unsigned char first) {
  std::optional<Utf8Start> start = utf8Start(first);
  if (!start) return RawInput{false, first};
  char32_t character = start->bits;
  std::string bytes;
  for (int n = 0; n < start->following; ++n) {
    std::optional<unsigned char> next = nextByte(input, input.sequenceWaitMs);
    if (!next) break;
    bytes += static_cast<char>(*next);
    if ((*next & 0xC0) != 0x80) break;
    character = (character << 6) | (*next & 0x3Fu);
  }
  if (bytes.size() == static_cast<size_t>(start->following) && (bytes.back() & 0xC0) == 0x80 &&
      wellFormed(character, start->following)) {
    return RawInput{false, static_cast<int>(character)};
  }
  input.unread.insert(0, bytes);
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
