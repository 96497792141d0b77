#pragma once

#include <cstdint>

// One key press as a PC keyboard reports it: a character code 1..255, or code 0 and the
// scan code of a special key (arrows, Home, F1 and the like).
struct Key {
  uint8_t code = 0;
  uint8_t scan = 0;
  friend constexpr bool operator==(Key, Key) = default;
};

constexpr Key charKey(uint8_t code) { return Key{code, 0}; }
constexpr Key specialKey(uint8_t scan) { return Key{0, scan}; }
constexpr bool isSpecial(Key key) { return key.code == 0; }

// PC scan codes of the special keys the program tells apart.
namespace scan {
constexpr uint8_t shiftTab = 15;
constexpr uint8_t altQ = 16;  // Alt+Q..P are 16..25, Alt+A..L 30..38, Alt+Z..M 44..50
constexpr uint8_t f1 = 59;    // F1..F10 are 59..68
constexpr uint8_t f10 = 68;
constexpr uint8_t home = 71;
constexpr uint8_t up = 72;
constexpr uint8_t pageUp = 73;
constexpr uint8_t left = 75;
constexpr uint8_t right = 77;
constexpr uint8_t end = 79;
constexpr uint8_t down = 80;
constexpr uint8_t pageDown = 81;
constexpr uint8_t insert = 82;
constexpr uint8_t del = 83;
constexpr uint8_t ctrlLeft = 115;
constexpr uint8_t ctrlRight = 116;
constexpr uint8_t ctrlEnd = 117;
constexpr uint8_t ctrlPageDown = 118;
constexpr uint8_t ctrlHome = 119;
constexpr uint8_t alt1 = 120;  // Alt+1..9, Alt+0 are 120..129
constexpr uint8_t ctrlPageUp = 132;
constexpr uint8_t f11 = 133;
constexpr uint8_t f12 = 134;
// Not PC scan codes. Ctrl+Break has none, so it gets a value no real key uses; so does any other
// key the program has no use for (Alt with punctuation, Ctrl+Up, a sequence the terminal's
// description does not name), which still counts as a key press and only sounds the bell.
constexpr uint8_t otherKey = 254;
constexpr uint8_t ctrlBreak = 255;
}  // namespace scan

constexpr Key ctrlBreakKey = specialKey(scan::ctrlBreak);

// Where a key was taken: at a key wait, into an answer line, or the key that took the answer.
enum class KeyUse : uint8_t { wait, typed, answered };

struct TakenKey {
  Key key;
  KeyUse use = KeyUse::wait;
  friend bool operator==(const TakenKey&, const TakenKey&) = default;
};

namespace keycode {
constexpr uint8_t ctrlC = 3;
constexpr uint8_t backspace = 8;
constexpr uint8_t tab = 9;
constexpr uint8_t ctrlJ = 10;
constexpr uint8_t enter = 13;
constexpr uint8_t escape = 27;
}  // namespace keycode
