/*
 * Picks the character to draw for a code page 437 byte, either from the Unicode mapping or from a
 * 256-character ASCII table indexed by the byte itself.
 */
#include "terminal/cell_glyph.h"

#include <string_view>

#include "text/cp437.h"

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
// With exactly 256 entries no uint8_t can index outside the table: 205 is row 12, column 13, the
// '='.
static_assert(standIns.size() == 256);

}  // namespace

char asciiStandIn(uint8_t code) { return standIns[code]; }

char32_t cellGlyph(uint8_t code, bool unicode) {
  return unicode ? cp437ToUnicode(code) : static_cast<char32_t>(asciiStandIn(code));
}
