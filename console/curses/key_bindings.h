#pragma once

#include "console/curses/key_decoder.h"

// The key table of the terminal in use. Ctrl with the arrows, Home, End, PgUp and PgDn are
// looked up in the terminal's description; where it lacks them, and for the common variants
// of Home, End and the function keys, ncurses is taught the usual xterm sequences.
// Needs an ncurses screen.
KeyTable bindTerminalKeys();
