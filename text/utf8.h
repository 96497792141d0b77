#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes of a character in UTF-8, as the terminal and the print spooler take them.
std::string utf8Of(char32_t character);

// Code page 437 text (what was typed, as the program keeps it) in UTF-8, for lines on standard
// output and standard error: each byte as the glyph it shows on the screen.
std::string utf8OfCp437(std::string_view cp437);

// What UTF-8 bytes begin with: a character and the bytes it takes; bytes that begin none (a
// continuation byte, a form longer than the shortest, a surrogate, past U+10FFFF); or the start
// of a character that more bytes may finish, every byte of it there so far being of it.
struct Utf8Start {
  enum Kind { character, notUtf8, cutShort } kind = notUtf8;
  char32_t code = 0;
  std::size_t length = 0;  // the character's bytes
};

// The character `bytes` (not empty) begin with. A reader of a stream reads on while it is cut
// short; a reader of a whole text takes that as bytes that are not UTF-8.
Utf8Start utf8Start(std::string_view bytes);
