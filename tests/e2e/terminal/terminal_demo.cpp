// Shows the real terminal on its own: a frame, all 256 glyphs, the sixteen colours, and each
// key as it is decoded ("13" for a character code, "0;115" for a scan code). Printable keys
// are typed into a line with a visible cursor; Ins switches its shape.
// q ends normally, x ends with a report, ! crashes with SIGSEGV, @ aborts.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/system_clock.h"
#include "terminal/tty_terminal.h"

namespace {

constexpr uint8_t frameColour = 11;
constexpr int keyRow = 17;
constexpr int lineRow = 19;
constexpr int statusRow = 25;

void put(Screen& screen, int row, int column, std::string_view text, uint8_t attribute = 7) {
  for (char c : text) {
    if (column > screenColumns) return;
    screen.cells[row - 1][column - 1] = Cell{static_cast<uint8_t>(c), attribute};
    ++column;
  }
}

void blankRow(Screen& screen, int row) { screen.cells[row - 1].fill(Cell{}); }

void drawFrame(Screen& screen) {
  std::string top(80, '\xCD'), bottom(80, '\xCD');
  top.front() = '\xC9';
  top.back() = '\xBB';
  bottom.front() = '\xC8';
  bottom.back() = '\xBC';
  put(screen, 1, 1, top, frameColour);
  put(screen, 2, 1, "\xBA", frameColour);
  put(screen, 2, 3, "TERMINAL DEMO: q quits, x reports, ! crashes, @ aborts", 15);
  put(screen, 2, 80, "\xBA", frameColour);
  put(screen, 3, 1, bottom, frameColour);
}

void drawGlyphs(Screen& screen) {
  for (int code = 0; code < 256; ++code) {
    Cell& cell = screen.cells[4 + code / 32][8 + 2 * (code % 32)];
    cell = Cell{static_cast<uint8_t>(code), 7};
  }
}

void drawColours(Screen& screen) {
  for (int colour = 0; colour < 16; ++colour) {
    std::string label = " " + std::to_string(colour) + "\xDB";
    put(screen, 14, 4 + 4 * colour, label, static_cast<uint8_t>(colour == 0 ? 0x70 : colour));
  }
}

std::string keyText(Key key) {
  if (isSpecial(key)) return "0;" + std::to_string(key.scan);
  return std::to_string(key.code);
}

struct Demo {
  Screen screen;
  CursorView cursor{lineRow, 7, true, false};
  std::deque<std::string> keys;
  std::string line;
  std::optional<int> status;  // the demo ends with it
  std::string report;
};

void showKeys(Demo& demo) {
  std::string text = "Keys:";
  for (const std::string& key : demo.keys) text += " " + key;
  blankRow(demo.screen, keyRow);
  put(demo.screen, keyRow, 1, text);
}

void showLine(Demo& demo) {
  blankRow(demo.screen, lineRow);
  put(demo.screen, lineRow, 1, "Line: " + demo.line, 14);
  demo.cursor.column = std::min<int>(7 + demo.line.size(), screenColumns);
}

void handleKey(Demo& demo, Key key) {
  if (key == charKey('q')) demo.status = 0;
  if (key == charKey('x')) {
    demo.status = 1;
    demo.report = "Demo report: ended with x\n";
  }
  if (demo.status) return;
  if (key == charKey('!')) std::raise(SIGSEGV);
  if (key == charKey('@')) std::abort();
  demo.keys.push_back(keyText(key));
  if (demo.keys.size() > 12) demo.keys.pop_front();
  if (key == specialKey(scan::insert)) demo.cursor.insertShape = !demo.cursor.insertShape;
  if (key == charKey(keycode::backspace) && !demo.line.empty()) demo.line.pop_back();
  if (!isSpecial(key) && key.code >= 32 && demo.line.size() < 70) demo.line += char(key.code);
  showKeys(demo);
  showLine(demo);
}

}  // namespace

int main() {
  SystemClock clock;
  OpenedTerminal opened = openTerminal(clock);
  if (!opened.terminal) {
    std::fprintf(stderr, "%s\n", opened.refusal.c_str());
    return 2;
  }
  std::unique_ptr<Terminal>& terminal = opened.terminal;
  Demo demo;
  drawFrame(demo.screen);
  drawGlyphs(demo.screen);
  drawColours(demo.screen);
  showKeys(demo);
  showLine(demo);
  put(demo.screen, statusRow, 1, "Waiting in timed waits of 250 ms");
  put(demo.screen, statusRow, screenColumns, "\xFE");  // the bottom-right cell
  while (!demo.status) {
    // Timed waits, as the program's own key loops make them; the screen is presented before
    // each even when nothing changed.
    terminal->present(demo.screen, demo.cursor);
    terminal->waitForKey(250);
    demo.status = terminal->endedRun();
    while (!demo.status) {
      std::optional<Key> key = terminal->readKey();
      if (!key) break;
      handleKey(demo, *key);
    }
  }
  terminal.reset();  // given back before the report is said
  std::fputs(demo.report.c_str(), stderr);
  return *demo.status;
}
