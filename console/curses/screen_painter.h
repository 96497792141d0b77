#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"

// Draws the screen model at the terminal's top-left through ncurses, sending only the cells
// that changed since the last time. A terminal smaller than the screen shows one line saying
// so instead; the screen is kept and drawn whole once the terminal is large enough again.
struct ScreenPainter {
  bool unicode = true;                // whether the locale can show the code page's glyphs
  int colours = 0;                    // what the terminal offers; 0 without colours
  const char* cursorShape = nullptr;  // terminfo Ss, where the terminal has it

  Screen screen;  // the last screen presented
  CursorView cursor;
  bool onTerminal = false;  // whether the terminal shows `screen` as it is
  int shapeSent = 0;        // the Ss parameter last sent, 0 for none
  std::array<int16_t, 256> pairOfStyle{};
  int16_t pairsUsed = 0;
};

// Needs an ncurses screen; sets up colours and learns what the terminal can do.
ScreenPainter makeScreenPainter(bool unicode);

void paintScreen(ScreenPainter& painter, const Screen& screen, CursorView cursor);

// After the terminal's size changed: everything is drawn again.
void repaintScreen(ScreenPainter& painter);

// Gives the user's cursor shape back if it was changed.
void restoreCursorShape(ScreenPainter& painter);

// What the terminal needs to hear at the end to give the user's cursor shape back; empty
// where the shape cannot be changed.
const char* cursorShapeReset(const ScreenPainter& painter);
