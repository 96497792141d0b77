#pragma once

#include <cstdint>
#include <optional>

// Code page 437, the PC's character set, against Unicode. Every byte has a glyph, also the
// control codes 1..31 and 127 (the smiling faces, card suits, arrows and the house); 0 is a blank.
char32_t cp437ToUnicode(uint8_t code);

// The byte whose glyph is `codePoint`, if code page 437 has one. The blank is 32, never 0.
std::optional<uint8_t> unicodeToCp437(char32_t codePoint);
