#include "terminal/terminal_locale.h"

#include <langinfo.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

bool codesetIsUtf8() {
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

// The locale the C library would take for characters: LC_ALL, LC_CTYPE, then LANG.
std::string_view usersCharacterLocale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

bool namesUtf8(std::string_view locale) {
  if (locale.find('/') != std::string_view::npos) return false;  // a path names a file, not a set
  size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = locale.substr(dot + 1, locale.find('@', dot) - dot - 1);
  // Compared as the C library does: case and punctuation aside.
  std::string plain;
  for (char c : codeset) {
    if (std::isalnum(static_cast<unsigned char>(c))) plain += static_cast<char>(std::tolower(c));
  }
  return plain == "utf8";
}

LocaleChoice chooseUtf8Locale() {
  if (namesUtf8(usersCharacterLocale())) return LocaleChoice::usersUtf8;
  std::setlocale(LC_CTYPE, "");
  if (codesetIsUtf8()) return LocaleChoice::usersUtf8;
  for (const char* name : {"C.UTF-8", "C.utf8"}) {
    if (std::setlocale(LC_CTYPE, name) && codesetIsUtf8()) return LocaleChoice::switchedUtf8;
  }
  return LocaleChoice::noUtf8;
}

void takeUsersCharacters() { std::setlocale(LC_CTYPE, ""); }
