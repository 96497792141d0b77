#include "terminal/eight_bit_glyphs.h"

#include <climits>
#include <cwchar>
#include <string_view>
#include <utility>

#include "terminal/cell_glyph.h"
#include "text/cp437.h"

namespace {

// The VT100's line-drawing characters (the terminfo acsc names) for code page 437's box
// lines, shades, block and the few signs it has, from code 176 on; a blank where it has none.
constexpr std::string_view boxes =
    "aaaxuuukkuxkjjjk"   // 176-191
    "mvwtqnttmlvwtqnv"   // 192-207
    "vwwmmllnnjl0    ";  // 208-223
// Outside the box range: code, VT100 character.
constexpr std::pair<uint8_t, char> signs[] = {{156, '}'}, {227, '{'}, {241, 'g'}, {242, 'z'},
                                              {243, 'y'}, {248, 'f'}, {249, '~'}, {250, '~'}};

char lineDrawing(uint8_t code) {
  if (code >= 176 && code < 176 + boxes.size()) return boxes[code - 176];
  for (auto [sign, character] : signs) {
    if (sign == code) return character;
  }
  return ' ';
}

bool isC1(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

bool freeOfC1(std::string_view bytes) {
  for (char byte : bytes) {
    if (isC1(static_cast<unsigned char>(byte))) return false;
  }
  return true;
}

// The terminal's own character for a VT100 line-drawing character, within smacs and rmacs.
std::string alternateCharacter(char vt100, const TerminalCapabilities& can) {
  if (vt100 == ' ' || can.alternateOn.empty()) return {};
  const std::string& pairs = can.alternateCharacters;
  for (size_t at = 0; at + 1 < pairs.size(); at += 2) {
    if (pairs[at] != vt100) continue;
    std::string bytes = can.alternateOn + pairs[at + 1] + can.alternateOff;
    return freeOfC1(bytes) ? bytes : std::string();
  }
  return {};
}

// The locale's one byte for the character, where it has one.
std::string localeCharacter(char32_t character) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  if (length != 1 || isC1(static_cast<unsigned char>(bytes[0]))) return {};
  return std::string(1, bytes[0]);
}

}  // namespace

std::string eightBitGlyph(uint8_t code, const TerminalCapabilities& can) {
  char vt100 = lineDrawing(code);
  if (std::string bytes = alternateCharacter(vt100, can); !bytes.empty()) return bytes;
  if (vt100 != ' ' && code >= 176 && code <= 223) return std::string(1, asciiStandIn(code));
  char32_t character = cp437ToUnicode(code);
  if (character >= 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
  std::string bytes = localeCharacter(character);
  return bytes.empty() || static_cast<unsigned char>(bytes[0]) < 0x20 ? "?" : bytes;
}
