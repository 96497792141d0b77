#include "terminal/terminfo.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <variant>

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

using Can = TerminalCapabilities;
constexpr DescribedKeys Can::*key = &Can::keys;

// How a string capability is taken: its bytes without padding; a parameterised text kept to be
// filled in, and left out where it takes a string; or its text as the description has it.
enum class Taken { bytes, parameterised, asWritten };

// A capability the program uses, by its terminfo name, and where it goes in the program's
// table; the type of the place says whether the capability is a string, a flag or a number,
// or a key.
struct Capability {
  const char* name;
  std::variant<std::string Can::*, bool Can::*, int Can::*, DescribedKeys Can::*> to;
  Taken taken = Taken::bytes;
};

// Every capability the program reads. A string the description lacks leaves its place as it
// was, so the bell takes the flash only where there is no bell. The keys are every key a
// description installed here names: the standard ones, then the extensions (Shift, Alt and
// Ctrl with the arrows, Home, End, Delete, Insert: kLFT5, kDC3...), so that each of the
// terminal's keys is read as one key. The mouse is never switched on: kmous is left out, its
// reports never come.
const Capability capabilities[] = {
    {"cup", &Can::cursorAddress, Taken::parameterised},
    {"hpa", &Can::columnAddress, Taken::parameterised},
    {"cuf", &Can::forward, Taken::parameterised},
    {"cub", &Can::back, Taken::parameterised},
    {"home", &Can::home},
    {"cub1", &Can::left},
    {"cuf1", &Can::right},
    {"cr", &Can::carriageReturn},
    {"clear", &Can::clearScreen},
    {"el", &Can::eraseLine},
    {"sgr0", &Can::normal},
    {"bold", &Can::bold},
    {"blink", &Can::blink},
    {"setaf", &Can::foreground, Taken::parameterised},
    {"setab", &Can::background, Taken::parameterised},
    {"civis", &Can::hideCursor},
    {"cnorm", &Can::showCursor},
    {"Ss", &Can::cursorShape, Taken::parameterised},
    {"acsc", &Can::alternateCharacters, Taken::asWritten},
    {"smacs", &Can::alternateOn},
    {"rmacs", &Can::alternateOff},
    {"rmam", &Can::marginsOff},
    {"smam", &Can::marginsOn},
    {"smir", &Can::insertOn},
    {"rmir", &Can::insertOff},
    {"ich1", &Can::insertOne},
    {"ich", &Can::insertSome, Taken::parameterised},
    {"bce", &Can::backgroundErase},
    {"am", &Can::autoMargin},
    {"xenl", &Can::wrapPending},
    {"msgr", &Can::moveInAttributes},
    {"smcup", &Can::enterScreen},
    {"rmcup", &Can::leaveScreen},
    {"csr", &Can::scrollRegion, Taken::parameterised},
    {"smkx", &Can::keypadOn},
    {"rmkx", &Can::keypadOff},
    {"flash", &Can::bellOrFlash},
    {"bel", &Can::bellOrFlash},
    {"lines", &Can::describedRows},
    {"cols", &Can::describedColumns},
    {"colors", &Can::colours},
    // clang-format off
    // The standard keys, in the standard's own order: of two that send the same bytes the first
    // counts (Backspace, not Left, where both send ^H).
    {"kbs", key}, {"ktbc", key}, {"kclr", key}, {"kctab", key}, {"kdch1", key}, {"kdl1", key},
    {"kcud1", key}, {"krmir", key}, {"kel", key}, {"ked", key}, {"kf0", key}, {"kf1", key},
    {"kf10", key}, {"kf2", key}, {"kf3", key}, {"kf4", key}, {"kf5", key}, {"kf6", key},
    {"kf7", key}, {"kf8", key}, {"kf9", key}, {"khome", key}, {"kich1", key}, {"kil1", key},
    {"kcub1", key}, {"kll", key}, {"knp", key}, {"kpp", key}, {"kcuf1", key}, {"kind", key},
    {"kri", key}, {"khts", key}, {"kcuu1", key}, {"ka1", key}, {"ka3", key}, {"kb2", key},
    {"kc1", key}, {"kc3", key}, {"kcbt", key}, {"kbeg", key}, {"kcan", key}, {"kclo", key},
    {"kcmd", key}, {"kcpy", key}, {"kcrt", key}, {"kend", key}, {"kent", key}, {"kext", key},
    {"kfnd", key}, {"khlp", key}, {"kmrk", key}, {"kmsg", key}, {"kmov", key}, {"knxt", key},
    {"kopn", key}, {"kopt", key}, {"kprv", key}, {"kprt", key}, {"krdo", key}, {"kref", key},
    {"krfr", key}, {"krpl", key}, {"krst", key}, {"kres", key}, {"ksav", key}, {"kspd", key},
    {"kund", key}, {"kBEG", key}, {"kCAN", key}, {"kCMD", key}, {"kCPY", key}, {"kCRT", key},
    {"kDC", key}, {"kDL", key}, {"kslt", key}, {"kEND", key}, {"kEOL", key}, {"kEXT", key},
    {"kFND", key}, {"kHLP", key}, {"kHOM", key}, {"kIC", key}, {"kLFT", key}, {"kMSG", key},
    {"kMOV", key}, {"kNXT", key}, {"kOPT", key}, {"kPRV", key}, {"kPRT", key}, {"kRDO", key},
    {"kRPL", key}, {"kRIT", key}, {"kRES", key}, {"kSAV", key}, {"kSPD", key}, {"kUND", key},
    {"kf11", key}, {"kf12", key}, {"kf13", key}, {"kf14", key}, {"kf15", key}, {"kf16", key},
    {"kf17", key}, {"kf18", key}, {"kf19", key}, {"kf20", key}, {"kf21", key}, {"kf22", key},
    {"kf23", key}, {"kf24", key}, {"kf25", key}, {"kf26", key}, {"kf27", key}, {"kf28", key},
    {"kf29", key}, {"kf30", key}, {"kf31", key}, {"kf32", key}, {"kf33", key}, {"kf34", key},
    {"kf35", key}, {"kf36", key}, {"kf37", key}, {"kf38", key}, {"kf39", key}, {"kf40", key},
    {"kf41", key}, {"kf42", key}, {"kf43", key}, {"kf44", key}, {"kf45", key}, {"kf46", key},
    {"kf47", key}, {"kf48", key}, {"kf49", key}, {"kf50", key}, {"kf51", key}, {"kf52", key},
    {"kf53", key}, {"kf54", key}, {"kf55", key}, {"kf56", key}, {"kf57", key}, {"kf58", key},
    {"kf59", key}, {"kf60", key}, {"kf61", key}, {"kf62", key}, {"kf63", key},
    // The extensions. Shift with Up, Down and Tab; then Alt (3), Shift+Alt (4), Ctrl (5),
    // Shift+Ctrl (6), Alt+Ctrl (7) and all three (8).
    {"kUP", key}, {"kDN", key}, {"kcbt2", key},
    {"kUP3", key}, {"kUP4", key}, {"kUP5", key}, {"kUP6", key}, {"kUP7", key},
    {"kDN3", key}, {"kDN4", key}, {"kDN5", key}, {"kDN6", key}, {"kDN7", key},
    {"kLFT3", key}, {"kLFT4", key}, {"kLFT5", key}, {"kLFT6", key}, {"kLFT7", key},
    {"kRIT3", key}, {"kRIT4", key}, {"kRIT5", key}, {"kRIT6", key}, {"kRIT7", key},
    {"kHOM3", key}, {"kHOM4", key}, {"kHOM5", key}, {"kHOM6", key}, {"kHOM7", key}, {"kHOM8", key},
    {"kEND3", key}, {"kEND4", key}, {"kEND5", key}, {"kEND6", key}, {"kEND7", key}, {"kEND8", key},
    {"kIC3", key}, {"kIC4", key}, {"kIC5", key}, {"kIC6", key}, {"kIC7", key},
    {"kDC3", key}, {"kDC4", key}, {"kDC5", key}, {"kDC6", key}, {"kDC7", key},
    {"kPRV3", key}, {"kPRV4", key}, {"kPRV5", key}, {"kPRV6", key}, {"kPRV7", key},
    {"kNXT3", key}, {"kNXT4", key}, {"kNXT5", key}, {"kNXT6", key}, {"kNXT7", key},
    {"kFND5", key}, {"kFND6", key},
    // The keypad's other keys.
    {"ka2", key}, {"kb1", key}, {"kb3", key}, {"kc2", key},
    {"kp1", key}, {"kp2", key}, {"kp3", key}, {"kp4", key}, {"kp5", key}, {"kp6", key},
    {"kp7", key}, {"kp8", key}, {"kp9", key}, {"kpZRO", key},
    {"kpADD", key}, {"kpSUB", key}, {"kpMUL", key}, {"kpDIV", key}, {"kpDOT", key}, {"kpCMA", key},
    {"kpNUM", key},
    // More function keys; the terminal gaining and losing the focus.
    {"kF1", key}, {"kF2", key}, {"kF3", key}, {"kF4", key}, {"kF5", key}, {"kF6", key},
    {"kF7", key}, {"kF8", key}, {"kF9", key}, {"kF10", key}, {"kF11", key}, {"kF12", key},
    {"kF13", key}, {"kF14", key}, {"kF15", key}, {"kF16", key},
    {"kxIN", key}, {"kxOUT", key},
    // clang-format on
};

std::string takenText(const char* text, Taken taken) {
  if (taken == Taken::asWritten) return text;
  if (taken == Taken::bytes) return withoutPadding(text);
  return takesNumbersOnly(text) ? std::string(text) : std::string();
}

void read(const Capability& capability, Can& can) {
  const char* name = capability.name;
  const auto& to = capability.to;
  if (const auto* flag = std::get_if<bool Can::*>(&to)) {
    can.*(*flag) = tigetflag(name) > 0;
  } else if (const auto* number = std::get_if<int Can::*>(&to)) {
    can.*(*number) = std::max(-1, tigetnum(name));  // the library: -1 absent, -2 cancelled
  } else if (const char* text = libraryString(name)) {
    if (const auto* place = std::get_if<std::string Can::*>(&to)) {
      can.*(*place) = takenText(text, capability.taken);
    } else {
      (can.*std::get<DescribedKeys Can::*>(to)).emplace_back(name, withoutPadding(text));
    }
  }
}

}  // namespace

std::optional<TerminalCapabilities> readTerminalDescription(const char* type) {
  // The description's own size, not the one of LINES and COLUMNS or of the window: the program
  // asks the terminal itself.
  use_env(FALSE);
  int status = 0;
  bool loaded = setupterm(type, STDOUT_FILENO, &status) == OK;
  std::optional<TerminalCapabilities> can;
  if (loaded) {
    can = TerminalCapabilities{};
    for (const Capability& capability : capabilities) read(capability, *can);
  }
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
