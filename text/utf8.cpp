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
