#pragma once

#include <span>
#include <vector>

#include "terminal/key_decoder.h"
#include "terminal/screen_placement.h"

// Input read while the terminal had one size; a burst holds one run more for every change of
// size within it.
struct InputRun {
  TerminalSize size;
  std::vector<RawInput> inputs;
};

struct AdmittedKeys {
  DecodedKeys decoded;
  bool interrupted = false;  // Ctrl+C while the terminal was too small
};

// The keys a burst gives the program, in order. While the terminal is too small to show the
// screen the user cannot see what a key would answer: every key read then only sounds the bell,
// but Ctrl+C, which asks to end the program there. The suspend character suspends it at any
// size.
AdmittedKeys admitKeys(std::span<const InputRun> runs, const KeyTable& table,
                       KeyDecoderState& state);
