#include "console/curses/terminfo.h"

// term.h defines a macro for every capability's name: included here alone.
#include <term.h>

#include <cstdint>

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

}  // namespace

bool loadTerminalDescription(const char* type, int fd) {
  if (cur_term != nullptr) del_curterm(cur_term);
  int status = 0;
  return setupterm(type, fd, &status) == 0 && status == 1;
}

const char* terminfoString(const char* name) {
  const char* text = tigetstr(name);
  // tigetstr answers -1 for names it does not know as string capabilities.
  if (text == nullptr || reinterpret_cast<intptr_t>(text) == -1) return nullptr;
  return text;
}

std::string terminfoBytes(const char* name) {
  const char* text = terminfoString(name);
  return text ? withoutPadding(text) : std::string();
}

bool terminfoFlag(const char* name) { return tigetflag(name) > 0; }

int terminfoNumber(const char* name) {
  int number = tigetnum(name);
  return number < 0 ? -1 : number;
}

std::vector<std::string> standardKeyNames() {
  std::vector<std::string> names;
  for (const char* const* name = strnames; *name != nullptr; ++name) {
    std::string_view text = *name;
    // The mouse is never switched on: its reports never come.
    if (text.starts_with('k') && text != "kmous") names.emplace_back(text);
  }
  return names;
}

std::string terminfoFormat(const std::string& text, int first, int second) {
  if (text.empty()) return text;
  const char* filled = tiparm(text.c_str(), first, second);
  return filled ? withoutPadding(filled) : std::string();
}
