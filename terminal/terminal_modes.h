#pragma once

#include <termios.h>

#include <string>

#include "terminal/terminal_capabilities.h"

// The terminal modes the program works in, made from the shell's: every key is read as it is
// typed and not shown (Ctrl+C, Ctrl+\ and Ctrl+Z are keys, not signals; Enter stays 13 and Ctrl+J
// 10), and nothing typed ahead is ever flushed.
termios programModes(const termios& shell);

// What takes the terminal of `rows` rows from the shell's screen to the program's: the other
// screen, the keypad's application mode, no scroll region, the cursor hidden, the terminal's own
// colours, cleared.
std::string enterScreenBytes(const TerminalCapabilities& can, int rows);

// What gives the shell its screen back, the cursor at the start of the last row on the way, and
// the keypad's normal mode.
std::string leaveScreenBytes(const TerminalCapabilities& can, int rows);
