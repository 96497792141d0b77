#pragma once

#include <span>
#include <vector>

#include "console/key.h"

// One input event as ncurses reports it: a typed character (a Unicode code point) or one of
// ncurses' function-key codes.
struct RawInput {
  bool functionKey = false;
  int value = 0;
};

// Which ncurses function-key code stands for which PC key.
struct KeyBinding {
  int code;
  Key key;
};
using KeyTable = std::vector<KeyBinding>;

struct DecodedKeys {
  std::vector<Key> keys;
  int refused = 0;  // characters code page 437 cannot hold; each sounds the bell
};

// Turns one burst of input (what arrived together) into PC keys, in order. Escape followed at
// once by a letter or digit is Alt with that key, and by any other key Alt with a key the
// program has no use for; an escape sequence or function key the terminal's description does
// not name is such a key too, never typed as text.
DecodedKeys decodeKeys(std::span<const RawInput> inputs, const KeyTable& table);
