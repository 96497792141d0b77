#pragma once

#include <array>
#include <string>

#include "console/screen.h"
#include "console/terminal.h"
#include "terminal/screen_placement.h"
#include "terminal/terminal_features.h"
#include "terminal/terminal_output.h"

// Draws the screen model, sending only the cells that changed since the last time and only the
// moves and colours the terminal lacks. A larger terminal shows the screen in its middle and
// the rest blank in the screen's background. A terminal smaller than the screen shows a notice
// instead, saying so and how to go on; the screen is kept and drawn whole once the terminal is
// large enough again.
struct ScreenPainter {
  enum class Shown { unknown, blank, screen, notice };

  std::array<std::string, 256> glyphs;  // the bytes drawn for each code page byte
  std::array<CellStyle, 256> styles;    // how each attribute is drawn
  TerminalOutput output;
  Screen screen;     // what the terminal shows of the last screen presented
  Screen presented;  // the last screen presented
  CursorView cursor;
  Shown shown = Shown::unknown;  // what the terminal shows
  ScreenPlacement placement;     // where the screen stands on the terminal
  std::string ctrlCLeaves;       // what the size notice says Ctrl+C would leave
  // Codes whose glyphs wait for the terminal to say whether it takes UTF-8: drawn blank
  // meanwhile, as an 8-bit terminal would take some of their bytes for control codes.
  std::array<bool, 256> deferred{};
  // What the terminal told of itself. Where its own cursor is unseen, the cell under the cursor
  // is drawn in its colours swapped, and the terminal's own cursor kept hidden.
  TerminalFeatures features;
};

// What the terminal can show of code page 437: Unicode, ASCII alone, or the 8-bit characters
// of the locale and the terminal's alternate character set.
enum class Charset { unicode, ascii, eightBit };

// For a terminal just cleared, with these capabilities and this many colours (0 for none).
ScreenPainter makeScreenPainter(const TerminalCapabilities& can, int colours, Charset charset);

// Until settleCharset, every glyph beyond ASCII is drawn blank.
void deferCharset(ScreenPainter& painter);
// The terminal's character set is known: the glyphs are made for it, and the cells drawn blank
// meanwhile drawn as they are.
void settleCharset(ScreenPainter& painter, Charset charset, TerminalSize size);

// Gathers in painter.output what brings a terminal of this size to show the screen and the
// cursor; flushOutput writes it.
void paintScreen(ScreenPainter& painter, const Screen& screen, CursorView cursor,
                 TerminalSize size);

// After someone else drew on the terminal or its size changed: everything is drawn again.
void repaintScreen(ScreenPainter& painter, TerminalSize size);

// Gives the terminal its own colours and cursor shape back, before the program lets it go.
void releaseTerminal(ScreenPainter& painter);
