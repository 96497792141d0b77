#pragma once

#include <cstdint>

// The character drawn for a code page 437 byte: its Unicode glyph where the terminal's locale
// can show Unicode, otherwise a plain ASCII stand-in (box lines as + - | =, shades as #).
char32_t cellGlyph(uint8_t code, bool unicode);

char asciiStandIn(uint8_t code);
