#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "terminal/key_decoder.h"
#include "terminal/key_sequences.h"

// The terminal's input as keys' sequences and the locale's characters make it up, read a byte
// at a time so that nothing is taken from the terminal before it is needed.
struct TerminalInput {
  int fd = 0;
  KeySequences sequences;
  // How long the start of a key's sequence waits for the rest: over a slow remote link the
  // bytes of one arrow key can arrive 30 ms apart. Only such a start waits.
  int sequenceWaitMs = 100;
  bool utf8 = true;    // the terminal's characters are UTF-8, else the locale's set
  std::string unread;  // bytes read ahead and handed back, to be read first
};

// The next input that has arrived: a key's sequence as its code, or a character (a code point
// of the locale's character set); nullopt when nothing has. Bytes that start a sequence without
// finishing it, in time, are characters.
std::optional<RawInput> nextInput(TerminalInput& input);

// Whether a byte is there to be read at once.
bool inputWaiting(const TerminalInput& input);

// Bytes read elsewhere that are still to be taken, before what the terminal sends next.
void handBack(TerminalInput& input, std::string_view bytes);
