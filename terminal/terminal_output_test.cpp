/*
 * Compares, byte for byte, what the drawing functions gather in `pending` for a terminal whose
 * state is set by hand. Each test takes an output from outputAt, adjusts the capabilities or state
 * it is about, calls the functions and checks the bytes, often with the remembered cursor or
 * style. Nothing is flushed, so no test writes to the real terminal.
 */
#include "terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/xterm_like_capabilities.h"

namespace {

// cursorShown stays unknown, so the first showCursor in a test sends its bytes whichever way it is
// called.
TerminalOutput outputAt(TerminalPlace cursor, CellStyle style) {
  TerminalOutput out;
  out.can = xtermLike();
  out.rows = 25;
  out.columns = 80;
  out.cursor = cursor;
  out.style = style;
  return out;
}

constexpr CellStyle yellow{3, 0, true, false};
constexpr CellStyle grey{7, 0, false, false};

TEST(TerminalOutput, CharacterWhereTheCursorStandsInTheColoursInForceCostsOnlyItsBytes) {
  TerminalOutput out = outputAt({4, 40}, yellow);
  writeGlyph(out, {4, 40}, {yellow, "A"}, {yellow, "?"});
  // Three bytes of UTF-8 but one column: the cursor goes from 41 to 42, not to 44.
  writeGlyph(out, {4, 41}, {yellow, "\xE2\x95\x90"}, {yellow, "A"});
  EXPECT_EQ(out.pending, "A\xE2\x95\x90");
  EXPECT_EQ(out.cursor, (TerminalPlace{4, 42}));
}

TEST(TerminalOutput, ColoursChangeOnlyInWhatDiffers) {
  struct Case {
    const char* what;
    std::optional<CellStyle> from;
    CellStyle to;
    std::string bytes;
  };
  // Where bold goes, background 0 is sent again although both styles have it: the reset has put it
  // back to -1.
  const Case cases[] = {
      {"same", yellow, yellow, ""},
      {"foreground only", CellStyle{3, 0, false, false}, grey, "\033[37m"},
      {"bold taken away starts afresh", yellow, grey, "\033[m\033[37m\033[40m"},
      {"bold added", grey, CellStyle{7, 0, true, false}, "\033[1m"},
      {"blink added", grey, CellStyle{7, 4, false, true}, "\033[5m\033[44m"},
      {"not known starts afresh", std::nullopt, grey, "\033[m\033[37m\033[40m"},
      {"the terminal's own colours", grey, normalStyle, "\033[m"},
  };
  for (const Case& c : cases) {
    TerminalOutput out = outputAt({0, 0}, grey);
    out.style = c.from;
    setStyle(out, c.to);
    EXPECT_EQ(out.pending, c.bytes) << c.what;
    EXPECT_EQ(out.style, c.to) << c.what;
  }
}

TEST(TerminalOutput, AfterTheLastColumnTheCursorIsPlacedAnew) {
  TerminalOutput out = outputAt({3, 79}, grey);
  writeGlyph(out, {3, 79}, {grey, "x"}, {grey, "w"});
  EXPECT_FALSE(out.cursor.has_value());
  writeGlyph(out, {4, 0}, {grey, "y"}, {grey, "y"});
  // The first character left the cursor unknown, so the move is absolute; row 4, column 0 goes out
  // counted from one, as 5;1.
  EXPECT_EQ(out.pending, "x\033[5;1Hy");
}

TEST(TerminalOutput, BottomRightCellNeverScrollsTheScreen) {
  struct Case {
    const char* what;
    bool wrapPending;
    bool margins;
    bool insertMode;
    std::string bytes;
  };
  // The first two cases also offer the means that later ones rely on, so they check the order of
  // preference as well. In the third, Z is written in column 78, a backspace returns there, and
  // the inserted Y pushes Z into column 79.
  const Case cases[] = {
      {"the cursor waits to wrap", true, true, true, "\033[25;80HZ"},
      {"margins switched off", false, true, true, "\033[25;80H\033[?7lZ\033[?7h"},
      {"written early, pushed by an insert", false, false, true, "\033[25;79HZ\b\033[4hY\033[4l"},
      {"left as it was", false, false, false, ""},
  };
  for (const Case& c : cases) {
    TerminalOutput out = outputAt({10, 10}, grey);
    out.can.wrapPending = c.wrapPending;
    if (c.margins) out.can.marginsOff = "\033[?7l", out.can.marginsOn = "\033[?7h";
    if (c.insertMode) out.can.insertOn = "\033[4h", out.can.insertOff = "\033[4l";
    writeGlyph(out, {24, 79}, {grey, "Z"}, {grey, "Y"});
    EXPECT_EQ(out.pending, c.bytes) << c.what;
    EXPECT_FALSE(out.cursor.has_value()) << c.what;
  }
}

TEST(TerminalOutput, ErasingTakesTheBackgroundOnlyWhereTheTerminalErasesInIt) {
  TerminalOutput plain = outputAt({2, 5}, grey);
  EXPECT_FALSE(eraseRowEnd(plain, {2, 5}, grey));
  EXPECT_TRUE(eraseRowEnd(plain, {2, 5}, normalStyle));
  // The refused call must leave nothing behind: these bytes are the second call's alone.
  EXPECT_EQ(plain.pending, "\033[m\033[K");

  TerminalOutput coloured = outputAt({2, 5}, grey);
  coloured.can.backgroundErase = true;
  EXPECT_TRUE(eraseRowEnd(coloured, {2, 9}, grey));
  // From column 5 to 9 is four to the right, and no style bytes follow because grey is already in
  // force.
  EXPECT_EQ(coloured.pending, "\033[4C\033[K");
  EXPECT_EQ(coloured.cursor, (TerminalPlace{2, 9}));
}

TEST(TerminalOutput, CursorVisibilityAndShapeAreSentOnlyWhenTheyChange) {
  TerminalOutput out = outputAt({0, 0}, grey);
  showCursor(out, true);
  showCursor(out, true);
  shapeCursor(out, 4);
  shapeCursor(out, 4);
  showCursor(out, false);
  shapeCursor(out, 0);
  EXPECT_EQ(out.pending, "\033[?25h\033[4 q\033[?25l\033[0 q");
  forgetTerminalState(out);
  out.pending.clear();
  // The cursor was already hidden, but once forgotten that has to be sent again.
  showCursor(out, false);
  EXPECT_EQ(out.pending, "\033[?25l");
}

}  // namespace
