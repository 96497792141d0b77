/*
 * Puts a UTF-8 character locale in force where one can be had, trying the user's own first.
 */
#include "console/curses/terminal_locale.h"

#include <langinfo.h>

#include <clocale>
#include <string_view>

namespace {

// Reads the locale in force, so setlocale has to come first.
bool codesetIsUtf8() {
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace

LocaleChoice chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (codesetIsUtf8()) return LocaleChoice::usersUtf8;
  for (const char* name : {"C.UTF-8", "C.utf8"}) {
    if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return LocaleChoice::switchedUtf8;
  }
  return LocaleChoice::noUtf8;
}

void takeUsersCharacters() { std::setlocale(LC_CTYPE, ""); }
