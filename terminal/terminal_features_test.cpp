/*
 * Compares the whole set of features found for an answer with the one expected, so a feature set
 * wrongly fails just as a missing one does.
 */
#include "terminal/terminal_features.h"

#include <gtest/gtest.h>

#include <ostream>

// Found by gtest beside the type, to say which features differ.
void PrintTo(const TerminalFeatures& features, std::ostream* out) {
  *out << "{ctrlArrowsInOtherMode " << features.ctrlArrowsInOtherMode << ", ownCursorUnseen "
       << features.ownCursorUnseen << "}";
}

namespace {

constexpr TerminalFeatures none{};
constexpr TerminalFeatures putty{.ctrlArrowsInOtherMode = true};
constexpr TerminalFeatures rxvtUnicode{.ownCursorUnseen = true};

// Terminals' answers to the secondary device-attributes question, between CSI > and c.
TEST(TerminalFeatures, ATerminalIsToldByItsAnswer) {
  // "0;136" and the empty answer both give kind 0, PuTTY's, but its entry asks for the whole
  // answer, so they get no features. "850;1;0" is read as the number 850, not as 85 with something
  // after it.
  const struct {
    const char* what;
    std::string_view answer;
    TerminalFeatures features;
  } cases[] = {
      {"PuTTY", "0;136;0", putty},
      {"another terminal answering as a VT100", "0;115;0", none},
      {"a VT100's answer cut short", "0;136", none},
      {"rxvt-unicode", "85;95;0", rxvtUnicode},
      {"rxvt-unicode of another version", "85;100;0", rxvtUnicode},
      {"xterm", "41;379;0", none},
      {"a kind beginning as rxvt-unicode's", "850;1;0", none},
      {"tmux", "84;0;0", none},
      {"no parameters", "", none},
  };
  for (const auto& c : cases) EXPECT_EQ(featuresOfAnswer(c.answer), c.features) << c.what;
}

}  // namespace
