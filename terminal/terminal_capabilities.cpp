#include "terminal/terminal_capabilities.h"

#include <algorithm>

#include "terminal/terminfo.h"

namespace {

std::string text(const char* name) {
  const char* found = terminfoString(name);
  return found ? found : "";
}

}  // namespace

TerminalCapabilities readTerminalCapabilities() {
  TerminalCapabilities can;
  can.cursorAddress = text("cup");
  can.columnAddress = text("hpa");
  can.forward = text("cuf");
  can.back = text("cub");
  can.home = terminfoBytes("home");
  can.left = terminfoBytes("cub1");
  can.right = terminfoBytes("cuf1");
  can.carriageReturn = terminfoBytes("cr");
  can.clearScreen = terminfoBytes("clear");
  can.eraseLine = terminfoBytes("el");
  can.normal = terminfoBytes("sgr0");
  can.bold = terminfoBytes("bold");
  can.blink = terminfoBytes("blink");
  can.foreground = text("setaf");
  can.background = text("setab");
  can.hideCursor = terminfoBytes("civis");
  can.showCursor = terminfoBytes("cnorm");
  can.cursorShape = text("Ss");
  can.alternateCharacters = text("acsc");
  can.alternateOn = terminfoBytes("smacs");
  can.alternateOff = terminfoBytes("rmacs");
  can.marginsOff = terminfoBytes("rmam");
  can.marginsOn = terminfoBytes("smam");
  can.insertOn = terminfoBytes("smir");
  can.insertOff = terminfoBytes("rmir");
  can.insertOne = terminfoBytes("ich1");
  can.insertSome = text("ich");
  can.backgroundErase = terminfoFlag("bce");
  can.autoMargin = terminfoFlag("am");
  can.wrapPending = terminfoFlag("xenl");
  can.moveInAttributes = terminfoFlag("msgr");
  return can;
}

// Colours are drawn with setaf and setab alone.
int readTerminalColours(const TerminalCapabilities& can) {
  if (can.foreground.empty() || can.background.empty()) return 0;
  return std::max(0, terminfoNumber("colors"));
}
