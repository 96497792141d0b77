#pragma once

#include <string>
#include <string_view>

// The bytes of a character in UTF-8, as the terminal and the print spooler take them.
std::string utf8Of(char32_t character);

// Code page 437 text (what was typed, as the program keeps it) in UTF-8, for lines on standard
// output and standard error: each byte as the glyph it shows on the screen.
std::string utf8OfCp437(std::string_view cp437);
