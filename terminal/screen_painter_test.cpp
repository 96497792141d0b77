/*
 * Paints one screen, then a second that differs from it by a single change, and compares the bytes
 * gathered for the second painting with the exact escape sequences expected. bytesOfUpdate makes a
 * fresh painter for each case and empties its pending output between the two paintings, so that
 * only the update remains. The cases start from the same viewport of text, and a case may first
 * adjust the terminal's description, so that one change can be tried on terminals that differ in a
 * capability.
 */
#include "terminal/screen_painter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "testing/xterm_like_capabilities.h"

namespace {

constexpr TerminalSize standardSize{25, 80};
constexpr uint8_t grey = 0x07;
constexpr uint8_t yellow = 0x0E;
// Blue (1) in the high bits, yellow (14) in the low ones; with eight colours it is drawn as bold,
// 33 and 44.
constexpr uint8_t yellowOnBlue = 0x1E;

// The text must fit in the row from `column` on, as nothing wraps it. Rows and columns count from
// 0 here but from 1 in the escape sequences: a write at 9, 20 is expected at \033[10;21H.
void write(Screen& screen, int row, int column, std::string_view text, uint8_t attribute) {
  for (char c : text) screen.cells[row][column++] = Cell{static_cast<uint8_t>(c), attribute};
}

// 22 characters for rows 5 to 9 and 23 from row 10 on, so a scroll shifts the text after the
// number where row 9 takes over row 10's line.
std::string lineOf(int row) { return "Line " + std::to_string(row) + " of the viewport"; }

// The interview's viewport, rows 5 to 19, with a line of text on each.
Screen interview() {
  Screen screen;
  for (int row = 5; row <= 19; ++row) write(screen, row - 1, 0, lineOf(row), yellow);
  return screen;
}

// For each row of the viewport: the cursor to its start, then what `then` gives; at the end the
// cursor home.
std::string rowByRow(const std::function<std::string(int)>& then) {
  std::string bytes;
  for (int row = 5; row <= 19; ++row) bytes += "\033[" + std::to_string(row) + ";1H" + then(row);
  return bytes + "\033[H";
}

// What the painter sends to bring an 80 x 25 terminal of eight colours from showing `before`
// to showing `after`, the cursor hidden at the top-left both times.
std::string bytesOfUpdate(const TerminalCapabilities& can, const Screen& before,
                          const Screen& after) {
  ScreenPainter painter = makeScreenPainter(can, 8, Charset::ascii);
  paintScreen(painter, before, CursorView{}, standardSize);
  // Only the bytes are dropped: the painter still remembers what it drew, and the next painting is
  // worked out against that. The colours left in force carry over too, which is why a grey Z is
  // expected without any colour sequence.
  painter.output.pending.clear();
  paintScreen(painter, after, CursorView{}, standardSize);
  return painter.output.pending;
}

// Terminal descriptions beside the xterm-like one.
void erasesInBackground(TerminalCapabilities& can) { can.backgroundErase = true; }
void scrollsAfterTheLastCell(TerminalCapabilities& can) {
  // Without the pending wrap, a character in the bottom-right cell would scroll the screen at
  // once, so the margins are expected off around it.
  can.wrapPending = false;
  can.marginsOff = "\033[?7l";
  can.marginsOn = "\033[?7h";
}

// `change` turns the interview's screen into the one to update to; a null `terminal` leaves the
// xterm-like description as it is.
struct UpdateCase {
  const char* what;
  std::function<void(Screen&)> change;
  std::string bytes;
  void (*terminal)(TerminalCapabilities&) = nullptr;
};

TEST(ScreenPainter, SendsOnlyWhatAnUpdateChanges) {
  // In the short gap, writing "in" again takes two bytes where a move would take four; in the far
  // one, \033[15C takes five bytes instead of fifteen.
  const UpdateCase cases[] = {
      {"nothing", [](Screen&) {}, ""},
      {"one character", [](Screen& s) { write(s, 9, 20, "A", yellow); },
       "\033[10;21H\033[1m\033[33mA\033[H"},
      {"two changes a short gap apart: the gap is written again",
       [](Screen& s) { write(s, 4, 0, "X", yellow), write(s, 4, 3, "E", yellow); },
       "\033[5;1H\033[1m\033[33mXinE\033[H"},
      {"two changes far apart: the cursor moves",
       [](Screen& s) { write(s, 4, 0, "X", yellow), write(s, 4, 16, "V", yellow); },
       "\033[5;1H\033[1m\033[33mX\033[15CV\033[H"},
      {"a colour change", [](Screen& s) { write(s, 4, 0, "Line", yellowOnBlue); },
       "\033[5;1H\033[1m\033[33m\033[44mLine\033[H"},
      {"a cleared viewport, where erasing would blank in the terminal's own colours",
       [](Screen& s) {
         for (int row = 4; row < 19; ++row) s.cells[row].fill(Cell{' ', grey});
       },
       rowByRow([](int row) { return std::string(lineOf(row).size(), ' '); })},
      {"a cleared viewport, where erasing blanks in the colours in force",
       [](Screen& s) {
         // The same change as in the case before, but each row now takes the three bytes of \033[K
         // instead of 22 or 23 spaces.
         for (int row = 4; row < 19; ++row) s.cells[row].fill(Cell{' ', grey});
       },
       rowByRow([](int) { return "\033[K"; }), erasesInBackground},
      {"a scroll: only the cells that differ",
       [](Screen& s) {
         // Going downwards, each row is copied before it is overwritten. Row 5 then differs only
         // in its digit, 5 to 6, and row 10 only in its second digit, 0 to 1.
         for (int row = 4; row < 18; ++row) s.cells[row] = s.cells[row + 1];
         s.cells[18].fill(Cell{' ', grey});
       },
       "\033[5;6H\033[1m\033[33m6\033[6;6H7\033[7;6H8\033[8;6H9\033[9;6H10 of the viewport"
       "\033[10;7H1\033[11;7H2\033[12;7H3\033[13;7H4\033[14;7H5\033[15;7H6\033[16;7H7\033[17;7H8"
       "\033[18;7H9\033[19;1H\033[m\033[37m\033[40m                       \033[H"},
      {"the bottom-right cell, where the cursor waits to wrap",
       [](Screen& s) { write(s, 24, 79, "Z", grey); }, "\033[25;80HZ\033[H"},
      {"the bottom-right cell, where writing it would scroll",
       [](Screen& s) { write(s, 24, 79, "Z", grey); }, "\033[25;80H\033[?7lZ\033[?7h\033[H",
       scrollsAfterTheLastCell},
  };
  for (const UpdateCase& c : cases) {
    TerminalCapabilities can = xtermLike();
    if (c.terminal) c.terminal(can);
    Screen after = interview();
    c.change(after);
    EXPECT_EQ(bytesOfUpdate(can, interview(), after), c.bytes) << c.what;
  }
}

}  // namespace
