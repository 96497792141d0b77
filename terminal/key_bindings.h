#pragma once

#include "terminal/key_decoder.h"
#include "terminal/key_sequences.h"
#include "terminal/terminal_capabilities.h"

// What the terminal's keys are: the sequences it sends, each with a code, and the PC key of
// each code the program has a use for.
struct TerminalKeys {
  KeySequences sequences;
  KeyTable table;
};

// The keys of the terminal `can` describes. Every key the description names is a
// sequence (keys without a PC key among them); Ctrl with the arrows, Home, End, PgUp and PgDn
// are looked up in the description, and where it lacks them, and for the common variants of
// Home, End and the function keys, the usual xterm sequences are taken as well.
TerminalKeys bindTerminalKeys(const TerminalCapabilities& can);
