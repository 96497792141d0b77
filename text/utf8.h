#pragma once

#include <string>
#include <string_view>

// The bytes of a character in UTF-8, as the terminal and the print spooler take them.
std::string utf8Of(char32_t character);

// Code page 437 text in UTF-8: each byte's glyph, printable ASCII as it is.
std::string utf8OfCp437(std::string_view cp437);
