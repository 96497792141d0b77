#pragma once

// An xterm-like terminal description for the tests of the terminal output, with the
// bottom-right cell's troubles switched on where a case needs them.

#include "terminal/terminal_capabilities.h"

inline TerminalCapabilities xtermLike() {
  TerminalCapabilities can;
  can.cursorAddress = "\033[%i%p1%d;%p2%dH";
  can.columnAddress = "\033[%i%p1%dG";
  can.forward = "\033[%p1%dC";
  can.back = "\033[%p1%dD";
  can.home = "\033[H";
  can.left = "\b";
  can.right = "\033[C";
  can.carriageReturn = "\r";
  can.clearScreen = "\033[H\033[J";
  can.eraseLine = "\033[K";
  can.normal = "\033[m";
  can.bold = "\033[1m";
  can.blink = "\033[5m";
  can.foreground = "\033[3%p1%dm";
  can.background = "\033[4%p1%dm";
  can.hideCursor = "\033[?25l";
  can.showCursor = "\033[?25h";
  can.cursorShape = "\033[%p1%d q";
  can.autoMargin = true;
  can.wrapPending = true;
  return can;
}
