#pragma once

#include <string_view>

// What a terminal does that its description does not say, where the program must know it.
struct TerminalFeatures {
  // With the keypad in its application mode, Ctrl with Left or Right sends the other mode's
  // arrow, and the plain arrows keep to the mode, whichever arrow comes first (PuTTY).
  bool ctrlArrowsInOtherMode = false;
  // Its cursor is drawn in its own foreground colour, black by default and unseen on the
  // screen's black, and that colour can be neither asked nor given back (rxvt-unicode): the
  // program draws the cell under the cursor itself.
  bool ownCursorUnseen = false;
  friend bool operator==(const TerminalFeatures&, const TerminalFeatures&) = default;
};

// The features of the terminal that answers the secondary device-attributes question so:
// `answer` is what comes between CSI > and c, as "0;136;0". None for a terminal not known here.
TerminalFeatures featuresOfAnswer(std::string_view answer);
