#pragma once

#include <cstdint>
#include <string>

#include "terminal/terminal_capabilities.h"

// The bytes drawn for a code page 437 byte on an 8-bit terminal, which takes the bytes
// 0x80-0x9F as control codes and never gets one: box lines and shades in the terminal's
// alternate character set (the double lines as the single ones it has, the shades as its
// checkerboard), other characters in the locale's own character set where it has them, and
// "?" where it has not. Box lines the terminal has no alternate characters for are drawn as
// + - | =. Reads the locale in force for characters.
std::string eightBitGlyph(uint8_t code, const TerminalCapabilities& can);
