/*
 * Maps a code page 437 byte to the character to draw, through the Unicode code page or a 256-entry
 * ASCII table, and encodes characters as UTF-8. The functions share no mutable state.
 */
#include "console/curses/cell_glyph.h"

#include <string_view>

#include "console/cp437.h"

namespace {

// Sixteen bytes a row, like the code page itself.
constexpr std::string_view standIns =
    " oo*****#o#mfdd*"
    "><|!PS-|^v><L-^v"
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
// With exactly 256 entries, every uint8_t is a valid index, so the lookup needs no range check.
static_assert(standIns.size() == 256);

}  // namespace

char asciiStandIn(uint8_t code) { return standIns[code]; }

char32_t cellGlyph(uint8_t code, bool unicode) {
  return unicode ? cp437ToUnicode(code) : static_cast<char32_t>(asciiStandIn(code));
}

std::string utf8Of(char32_t character) {
  auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  std::string bytes;
  if (character < 0x80) {
    bytes += byte(character);
  } else if (character < 0x800) {
    bytes += byte(0xC0 | (character >> 6));
    bytes += byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+2554 becomes E2 95 94. Each continuation byte is 0x80
    // plus six bits.
    bytes += byte(0xE0 | (character >> 12));
    bytes += byte(0x80 | ((character >> 6) & 0x3F));
    bytes += byte(0x80 | (character & 0x3F));
  } else {
    bytes += byte(0xF0 | (character >> 18));
    bytes += byte(0x80 | ((character >> 12) & 0x3F));
    bytes += byte(0x80 | ((character >> 6) & 0x3F));
    bytes += byte(0x80 | (character & 0x3F));
  }
  return bytes;
}
