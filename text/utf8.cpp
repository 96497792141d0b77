#include "text/utf8.h"

#include <cstdint>

#include "text/cp437.h"

std::string utf8Of(char32_t character) {
  auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  std::string bytes;
  if (character < 0x80) {
    bytes += byte(character);
  } else if (character < 0x800) {
    bytes += byte(0xC0 | (character >> 6));
    bytes += byte(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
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

std::string utf8OfCp437(std::string_view cp437) {
  std::string text;
  text.reserve(cp437.size());
  for (char byte : cp437) {
    auto code = static_cast<uint8_t>(byte);
    if (code >= ' ' && code < 0x7f) {
      text += byte;  // printable ASCII is the same in both
    } else {
      text += utf8Of(cp437ToUnicode(code));
    }
  }
  return text;
}

namespace {

// How many bytes follow a character's first byte, and the bits the first holds; none follow a
// byte that begins no character (C0 and C1 begin only overlong forms, F5 on only what is past
// U+10FFFF).
struct FirstByte {
  std::size_t following;
  char32_t bits;
};

FirstByte firstByte(uint8_t first) {
  if (first >= 0xC2 && first <= 0xDF) return {1, first & 0x1Fu};
  if (first >= 0xE0 && first <= 0xEF) return {2, first & 0x0Fu};
  if (first >= 0xF0 && first <= 0xF4) return {3, first & 0x07u};
  return {0, 0};
}

// The shortest form only, and no surrogate: anything else is no character.
bool wellFormed(char32_t code, std::size_t following) {
  constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  return code >= least[following] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

}  // namespace

Utf8Start utf8Start(std::string_view bytes) {
  auto first = static_cast<uint8_t>(bytes.front());
  if (first < 0x80) return {Utf8Start::character, first, 1};
  FirstByte start = firstByte(first);
  if (start.following == 0) return {};
  char32_t code = start.bits;
  for (std::size_t i = 1; i <= start.following; ++i) {
    if (i == bytes.size()) return {Utf8Start::cutShort, 0, 0};
    auto next = static_cast<uint8_t>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {};
    code = (code << 6) | (next & 0x3Fu);
  }
  if (!wellFormed(code, start.following)) return {};
  return {Utf8Start::character, code, start.following + 1};
}
