#pragma once

#include <cstdint>
#include <string>

// The character drawn for a code page 437 byte: its Unicode glyph where the terminal's locale
// can show Unicode, otherwise a plain ASCII stand-in (box lines as + - | =, shades as #).
char32_t cellGlyph(uint8_t code, bool unicode);

char asciiStandIn(uint8_t code);

// The bytes of a character in UTF-8, as the terminal takes them.
std::string utf8Of(char32_t character);
