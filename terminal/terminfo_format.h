#pragma once

#include <array>
#include <string>
#include <string_view>

// A parameterised capability filled in, as terminfo's % language says (terminfo(5),
// "Parameterized Strings"): %p1 pushes the first parameter, %d pops and writes a number, %i
// counts the first two from 1, %? ... %t ... %e ... %; chooses... Padding marks ($<5>) are
// left as they are. Any text at all gives some output: a malformed one never fails.
std::string formatCapability(std::string_view text, const std::array<int, 9>& parameters);
