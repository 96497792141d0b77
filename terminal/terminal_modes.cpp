/*
 * Derives the program's terminal modes from the shell's, and builds the bytes for entering the
 * program's screen and for leaving it.
 */
#include "terminal/terminal_modes.h"

#include "terminal/terminfo.h"

termios programModes(const termios& shell) {
  termios modes = shell;
  // Keys now come at once and unechoed, and Ctrl+C comes as a byte instead of raising a signal.
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_lflag |= NOFLSH;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  // A blocking read returns as soon as one byte is there, with no timer.
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

std::string enterScreenBytes(const TerminalCapabilities& can, int rows) {
  // Rows count from 0: 25 rows make a region of 0 to 24.
  return can.enterScreen + terminfoFormat(can.scrollRegion, 0, rows - 1) + can.normal +
         can.insertOff + can.marginsOn + can.keypadOn + can.hideCursor + can.clearScreen;
}

std::string leaveScreenBytes(const TerminalCapabilities& can, int rows) {
  return can.showCursor + terminfoFormat(can.cursorAddress, rows - 1, 0) + can.leaveScreen +
         can.carriageReturn + can.keypadOff;
}
