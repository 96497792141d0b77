#include "terminal/terminfo.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

// term.h defines a macro for every capability's name: it comes last, and only here.
#include <curses.h>
#include <term.h>

namespace {

std::string withoutPadding(std::string_view text) {
  std::string bytes;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text.substr(at, 2) == "$<") {
      size_t end = text.find('>', at);
      if (end == std::string_view::npos) break;
      at = end;
    } else {
      bytes += text[at];
    }
  }
  return bytes;
}

// The capability's text in the loaded description, or nullptr where it lacks it. The library
// answers -1 for a name it knows as no string capability.
const char* libraryString(const char* name) {
  char* text = tigetstr(name);
  return reinterpret_cast<intptr_t>(text) == -1 ? nullptr : text;
}

std::string text(const char* name) {
  const char* found = libraryString(name);
  return found ? found : "";
}

std::string bytes(const char* name) { return withoutPadding(text(name)); }

// Whether every parameter the text takes is a number: the library reads a string parameter
// (%s, %l) given a number as a pointer.
bool takesNumbersOnly(std::string_view text) {
  for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    size_t conversion = text.find_first_not_of(":-+# 0123456789.", at + 1);
    if (conversion == std::string_view::npos) return true;
    if (text[conversion] == 's' || text[conversion] == 'l') return false;
    if (text[conversion] == '%') at = conversion;  // a % of its own
  }
  return true;
}

// A parameterised capability's text, kept to be filled in; empty where it takes a string.
std::string parameterised(const char* name) {
  const char* text = libraryString(name);
  return text && takesNumbersOnly(text) ? std::string(text) : std::string();
}

bool flag(const char* name) { return tigetflag(name) > 0; }

// -1 where the description lacks it (the library: -1 absent, -2 cancelled).
int number(const char* name) { return std::max(-1, tigetnum(name)); }

// Every key capability of the loaded description, the standard ones first, then its own
// extensions, as the library holds them (read-only, as term.h allows).
DescribedKeys describedKeys() {
  const auto& type = *reinterpret_cast<const TERMTYPE*>(cur_term);
  size_t standard = static_cast<size_t>(type.num_Strings) - type.ext_Strings;
  size_t firstExtension = static_cast<size_t>(type.ext_Booleans) + type.ext_Numbers;
  DescribedKeys keys;
  for (size_t n = 0; n < type.num_Strings; ++n) {
    const char* name = n < standard ? strnames[n] : type.ext_Names[firstExtension + n - standard];
    const char* text = type.Strings[n];
    if (name == nullptr || text == nullptr || reinterpret_cast<intptr_t>(text) == -1) continue;
    std::string_view named(name);
    // The mouse is never switched on: its reports never come.
    if (named.starts_with('k') && named != "kmous") keys.emplace_back(name, withoutPadding(text));
  }
  return keys;
}

TerminalCapabilities loadedCapabilities() {
  TerminalCapabilities can;
  can.cursorAddress = parameterised("cup");
  can.columnAddress = parameterised("hpa");
  can.forward = parameterised("cuf");
  can.back = parameterised("cub");
  can.home = bytes("home");
  can.left = bytes("cub1");
  can.right = bytes("cuf1");
  can.carriageReturn = bytes("cr");
  can.clearScreen = bytes("clear");
  can.eraseLine = bytes("el");
  can.normal = bytes("sgr0");
  can.bold = bytes("bold");
  can.blink = bytes("blink");
  can.foreground = parameterised("setaf");
  can.background = parameterised("setab");
  can.hideCursor = bytes("civis");
  can.showCursor = bytes("cnorm");
  can.cursorShape = parameterised("Ss");
  can.alternateCharacters = text("acsc");
  can.alternateOn = bytes("smacs");
  can.alternateOff = bytes("rmacs");
  can.marginsOff = bytes("rmam");
  can.marginsOn = bytes("smam");
  can.insertOn = bytes("smir");
  can.insertOff = bytes("rmir");
  can.insertOne = bytes("ich1");
  can.insertSome = parameterised("ich");
  can.backgroundErase = flag("bce");
  can.autoMargin = flag("am");
  can.wrapPending = flag("xenl");
  can.moveInAttributes = flag("msgr");
  can.enterScreen = bytes("smcup");
  can.leaveScreen = bytes("rmcup");
  can.scrollRegion = parameterised("csr");
  can.keypadOn = bytes("smkx");
  can.keypadOff = bytes("rmkx");
  can.bellOrFlash = bytes(libraryString("bel") ? "bel" : "flash");
  can.describedRows = number("lines");
  can.describedColumns = number("cols");
  can.colours = number("colors");
  can.keys = describedKeys();
  return can;
}

}  // namespace

std::optional<TerminalCapabilities> readTerminalDescription(const char* type) {
  // The description's own size, not the one of LINES and COLUMNS or of the window: the program
  // asks the terminal itself.
  use_env(FALSE);
  int status = 0;
  bool loaded = setupterm(type, STDOUT_FILENO, &status) == OK;
  std::optional<TerminalCapabilities> can;
  if (loaded) can = loadedCapabilities();
  if (!loaded && status == 1) can = TerminalCapabilities{};  // a hard-copy terminal
  // The library's description is one global of its own: gone once copied.
  if (cur_term != nullptr) del_curterm(cur_term);
  return can;
}

std::string terminfoFormat(const std::string& text, int first, int second) {
  if (text.empty()) return text;
  // Nine numbers, as many as a text may take: the library reads as many as it asks for.
  const char* filled = tiparm(text.c_str(), first, second, 0, 0, 0, 0, 0, 0, 0);
  return filled ? withoutPadding(filled) : std::string();
}
