/*
 * Feeds bursts of raw terminal input to decodeKeys and compares the PC keys and the number of
 * refused characters with a table of expectations. Small helpers build the inputs, and one test
 * walks the table with a fresh decoder state for each row, so no row depends on the one before.
 */
#include "console/curses/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// ncurses codes as a terminal would report them; the values are arbitrary here.
constexpr int upCode = 259;
constexpr int ctrlLeftCode = 560;
constexpr int mouseCode = 409;
// mouseCode has no entry here, which lets a row feed a function-key code that the table does not
// name.
const KeyTable table = {{upCode, specialKey(scan::up)}, {ctrlLeftCode, specialKey(scan::ctrlLeft)}};

constexpr Key other = specialKey(scan::otherKey);

RawInput ch(int value) { return RawInput{false, value}; }
RawInput fkey(int code) { return RawInput{true, code}; }

// Makes one character input per code point, so \x1b becomes an Escape with the next character
// right behind it. Literals passed in must be split after \x1b when a hex digit follows, or the
// escape would swallow that digit.
std::vector<RawInput> typed(std::u32string_view text) {
  std::vector<RawInput> inputs;
  for (char32_t c : text) inputs.push_back(ch(static_cast<int>(c)));
  return inputs;
}

struct Case {
  const char* what;
  std::vector<RawInput> inputs;
  std::vector<Key> keys;
  // Rows that leave this out expect no refusals; the last row expects 3, for U+20AC, U+263A and
  // U+2302.
  int refused = 0;
};

// The Alt rows check both ends of each run of scan codes: Q and P give 16 and 25, A and L 30 and
// 38, Z and M 44 and 50.
const Case cases[] = {
    {"Enter and Ctrl+J stay apart", {ch(13), ch(10)}, {charKey(13), charKey(10)}},
    {"every Backspace is 8", {ch(127), ch(8)}, {charKey(8), charKey(8)}},
    {"control letters are their codes",
     {ch(3), ch(28), ch(29), ch(26)},
     {charKey(3), charKey(28), charKey(29), charKey(26)}},
    {"Ctrl+@ is the PC's 0;3", {ch(0)}, {specialKey(3)}},
    {"a lone Escape", {ch(27)}, {charKey(27)}},
    {"two Escapes at once are Alt+Esc", {ch(27), ch(27)}, {other}},
    {"Alt with letters along the rows",
     typed(U"\x1bq\x1bp\x1b"
           "a\x1bl\x1bz\x1bm"),
     {specialKey(16), specialKey(25), specialKey(30), specialKey(38), specialKey(44),
      specialKey(50)}},
    {"Alt with a capital is Alt with the letter", typed(U"\x1bQ"), {specialKey(16)}},
    {"Alt with digits",
     typed(U"\x1b"
           "1\x1b"
           "9\x1b"
           "0"),
     {specialKey(120), specialKey(128), specialKey(129)}},
    {"Alt with punctuation is one key that has no use", typed(U"\x1b-"), {other}},
    {"Alt+Enter does not enter", {ch(27), ch(13)}, {other}},
    {"Alt with a function key", {ch(27), fkey(upCode)}, {other}},
    {"an unnamed CSI sequence is one key",
     typed(U"a\x1b[1;2Ab"),
     {charKey('a'), other, charKey('b')}},
    {"an unnamed SS3 sequence is one key", typed(U"\x1bOxy"), {other, charKey('y')}},
    {"Escape and [ with nothing after is Alt+[", typed(U"\x1b["), {other}},
    {"Alt+O alone is Alt+O", typed(U"\x1bO"), {specialKey(24)}},
    {"function keys by the table",
     {fkey(upCode), ch('x'), fkey(ctrlLeftCode)},
     {specialKey(scan::up), charKey('x'), specialKey(scan::ctrlLeft)}},
    {"codes without a PC key are keys that have no use",
     {fkey(mouseCode), ch('x')},
     {other, charKey('x')}},
    {"typed Unicode as code page 437",
     typed(U"\u00e9\u00bd\u2591\u00a0"),
     {charKey(130), charKey(171), charKey(176), charKey(255)}},
    {"characters code page 437 lacks are refused",
     typed(U"a\u20ac\u263a\u2302b"),
     {charKey('a'), charKey('b')},
     3},
};

}  // namespace

TEST(KeyDecoder, TurnsTerminalInputIntoPcKeysInOrder) {
  for (const Case& c : cases) {
    KeyDecoderState state;
    DecodedKeys decoded = decodeKeys(c.inputs, table, state);
    // EXPECT lets the remaining rows run after a mismatch, and the row's text tells which one
    // failed.
    EXPECT_EQ(decoded.keys, c.keys) << c.what;
    EXPECT_EQ(decoded.refused, c.refused) << c.what;
  }
}
