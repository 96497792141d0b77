#pragma once

#include <string_view>

// Where the characters' locale comes from.
enum class LocaleChoice {
  usersUtf8,     // the user's locale is UTF-8
  switchedUtf8,  // the user's is not; C.UTF-8 is in force, for a terminal that takes UTF-8
  noUtf8,        // neither: only ASCII can be drawn and typed
};

// Whether a locale's name (language_territory.codeset@modifier) says its characters are UTF-8.
bool namesUtf8(std::string_view locale);

// The user's locale for characters: UTF-8 where its name says so (no locale need be loaded for
// that: the program reads and writes UTF-8 itself), else the one it names, switching to C.UTF-8
// when that one is not UTF-8. Only characters are taken from the locale: numbers keep the C
// locale's decimal point whatever the user has.
LocaleChoice chooseUtf8Locale();

// Back to the user's own locale for characters, for a terminal that does not take UTF-8.
void takeUsersCharacters();
