#include "console/curses/terminal_locale.h"

#include <langinfo.h>

#include <clocale>
#include <string_view>

namespace {

bool codesetIsUtf8() {
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace

bool chooseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  if (codesetIsUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8"}) {
    if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return true;
  }
  return false;
}
