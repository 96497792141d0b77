#pragma once

#include <optional>
#include <span>
#include <vector>

#include "console/key.h"
#include "terminal/terminal_features.h"

// One input event as the terminal's input gives it: a typed character (a code point) or the
// code of a key's sequence.
struct RawInput {
  bool functionKey = false;
  int value = 0;
  friend bool operator==(const RawInput&, const RawInput&) = default;
};

// Which of the two cursor-key modes a binding's sequence belongs to. The program puts the
// terminal's keypad in its application mode; PuTTY then sends the other mode's arrows for Ctrl
// with an arrow, and a terminal that ignores the mode sends them for every arrow.
enum class ArrowMode { none, set, other };

// Which key's code stands for which PC key.
struct KeyBinding {
  int code;
  Key key;
  ArrowMode arrowMode = ArrowMode::none;
};
using KeyTable = std::vector<KeyBinding>;

// What decoding carries from one key to the next.
struct KeyDecoderState {
  int suspendCharacter = -1;  // the terminal's suspend character (Ctrl+Z); -1 for none
  // The mode of the first Left or Right that arrived. When it was the mode the program set, the
  // terminal honours the mode, and the other mode's Left and Right are Ctrl+Left and Ctrl+Right
  // (PuTTY); when it was the other one, the terminal ignores the mode and sends it for Left and
  // Right themselves. A terminal whose answer to the device-attributes question tells that it
  // sends the other mode's arrows for Ctrl (PuTTY) honours the mode whatever arrow comes first.
  ArrowMode firstArrowMode = ArrowMode::none;
  // The terminal was asked where its cursor is and has not answered yet: its answer (a
  // sequence ending in R) is no key.
  bool positionReportDue = false;
  // The terminal was asked its secondary device attributes and has not answered yet.
  bool attributesDue = false;
};

struct DecodedKeys {
  std::vector<Key> keys;
  int refused = 0;         // characters code page 437 cannot hold; each sounds the bell
  bool suspend = false;    // the suspend character came: it is no key
  int reportedColumn = 0;  // the column of the terminal's answer to where its cursor is; 0: none
  // What the terminal's secondary device attributes tell of it; none: they did not come.
  std::optional<TerminalFeatures> features;
};

// Turns one burst of input (what arrived together) into PC keys, in order. Escape followed at
// once by a letter or digit is Alt with that key, and by any other key Alt with a key the
// program has no use for; an escape sequence or function key the terminal's description does
// not name is such a key too, never typed as text. The terminal's answers to questions (its
// device attributes, CSI ? ... c and CSI > ... c, and a position report due) are no keys.
DecodedKeys decodeKeys(std::span<const RawInput> inputs, const KeyTable& table,
                       KeyDecoderState& state);

// Whether the inputs are the start of a key that the next inputs may still belong to: an
// Escape, or an escape sequence without its final character. One key is read at a time, so
// that the program never takes input meant for whoever has the terminal after it.
bool keyUnfinished(std::span<const RawInput> inputs);
