#include "console/curses/terminfo.h"

#include <curses.h>

#include <cstdint>

const char* terminfoString(const char* name) {
  const char* text = tigetstr(name);
  // tigetstr answers -1 for names it does not know as string capabilities.
  if (text == nullptr || reinterpret_cast<intptr_t>(text) == -1) return nullptr;
  return text;
}

std::string terminfoBytes(const char* name) {
  std::string bytes;
  const char* text = terminfoString(name);
  if (text == nullptr) return bytes;
  for (const char* at = text; *at; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      while (*at && *at != '>') ++at;
      if (!*at) break;
    } else {
      bytes += *at;
    }
  }
  return bytes;
}
