#include "terminal/terminal_output.h"

#include <unistd.h>

#include <cerrno>

#include "terminal/terminfo.h"

namespace {

bool showsAttributes(const std::optional<CellStyle>& style) {
  return !style || style->bold || style->blink;
}

bool canInsert(const TerminalCapabilities& can) {
  return (!can.insertOn.empty() && !can.insertOff.empty()) || !can.insertOne.empty() ||
         !can.insertSome.empty();
}

void insertGlyph(TerminalOutput& out, Glyph glyph) {
  const TerminalCapabilities& can = out.can;
  setStyle(out, glyph.style);
  if (!can.insertOn.empty() && !can.insertOff.empty()) {
    out.pending += can.insertOn;
    out.pending += glyph.bytes;
    out.pending += can.insertOff;
  } else {
    out.pending += can.insertOne.empty() ? terminfoFormat(can.insertSome, 1) : can.insertOne;
    out.pending += glyph.bytes;
  }
}

// Writing there would scroll the whole screen up a row: the automatic margin is switched off
// for it, or the cell is written one column early and pushed into place. A terminal that can
// do neither keeps the cell as it was.
void writeBottomRight(TerminalOutput& out, TerminalPlace place, Glyph glyph, Glyph before) {
  const TerminalCapabilities& can = out.can;
  if (!can.marginsOff.empty() && !can.marginsOn.empty()) {
    moveCursor(out, place);
    setStyle(out, glyph.style);
    out.pending += can.marginsOff;
    out.pending += glyph.bytes;
    out.pending += can.marginsOn;
  } else if (place.column > 0 && canInsert(can)) {
    TerminalPlace early{place.row, place.column - 1};
    moveCursor(out, early);
    setStyle(out, glyph.style);
    out.pending += glyph.bytes;
    out.cursor = place;
    moveCursor(out, early);
    insertGlyph(out, before);
  }
  out.cursor.reset();
}

}  // namespace

void forgetTerminalState(TerminalOutput& out) {
  out.cursor.reset();
  out.style.reset();
  out.cursorShown.reset();
}

void clearTerminal(TerminalOutput& out) {
  setStyle(out, normalStyle);
  out.pending += out.can.clearScreen;
  out.cursor = TerminalPlace{0, 0};
}

void moveCursor(TerminalOutput& out, TerminalPlace to) {
  if (out.cursor == to) return;
  if (!out.can.moveInAttributes && showsAttributes(out.style)) setStyle(out, normalStyle);
  out.pending += cheapestMove(out.can, out.cursor, to);
  out.cursor = to;
}

size_t moveCost(const TerminalOutput& out, TerminalPlace to) {
  return cheapestMove(out.can, out.cursor, to).size();
}

void setStyle(TerminalOutput& out, CellStyle style) {
  if (out.style == style) return;
  const TerminalCapabilities& can = out.can;
  CellStyle now = out.style.value_or(normalStyle);
  // Attributes and colours are only ever taken away all at once.
  if (!out.style || (now.bold && !style.bold) || (now.blink && !style.blink) ||
      (now.foreground >= 0 && style.foreground < 0) ||
      (now.background >= 0 && style.background < 0)) {
    out.pending += can.normal;
    now = normalStyle;
  }
  if (style.bold && !now.bold) out.pending += can.bold;
  if (style.blink && !now.blink) out.pending += can.blink;
  if (style.foreground != now.foreground) {
    out.pending += terminfoFormat(can.foreground, style.foreground);
  }
  if (style.background != now.background) {
    out.pending += terminfoFormat(can.background, style.background);
  }
  out.style = style;
}

void writeGlyph(TerminalOutput& out, TerminalPlace place, Glyph glyph, Glyph before) {
  bool lastColumn = place.column == out.columns - 1;
  if (lastColumn && place.row == out.rows - 1 && out.can.autoMargin && !out.can.wrapPending) {
    return writeBottomRight(out, place, glyph, before);
  }
  moveCursor(out, place);
  setStyle(out, glyph.style);
  out.pending += glyph.bytes;
  // After the last column the cursor waits to wrap, or has wrapped: it is sent anew.
  if (lastColumn) {
    out.cursor.reset();
  } else {
    out.cursor = TerminalPlace{place.row, place.column + 1};
  }
}

bool eraseRowEnd(TerminalOutput& out, TerminalPlace place, CellStyle style) {
  // Erased cells take the background in force on a terminal with bce, its own on others.
  bool sameBackground = style.background < 0 || out.can.backgroundErase;
  if (out.can.eraseLine.empty() || !sameBackground) return false;
  moveCursor(out, place);
  setStyle(out, style);
  out.pending += out.can.eraseLine;
  return true;
}

void showCursor(TerminalOutput& out, bool shown) {
  if (out.cursorShown == shown) return;
  out.pending += shown ? out.can.showCursor : out.can.hideCursor;
  out.cursorShown = shown;
}

void shapeCursor(TerminalOutput& out, int shape) {
  if (out.can.cursorShape.empty() || shape == out.cursorShape) return;
  out.pending += terminfoFormat(out.can.cursorShape, shape);
  out.cursorShape = shape;
}

std::string cursorShapeReset(const TerminalCapabilities& can) {
  // Shape 0 is the terminal's own default, which the user may have set; Se would force one.
  return terminfoFormat(can.cursorShape, 0);
}

namespace {

// Each line-drawing glyph of an 8-bit terminal comes within smacs and rmacs; between two of
// them the pair is of no use.
void joinAlternateRuns(TerminalOutput& out) {
  if (out.can.alternateOn.empty() || out.can.alternateOff.empty()) return;
  std::string between = out.can.alternateOff + out.can.alternateOn;
  for (size_t at = out.pending.find(between); at != std::string::npos;
       at = out.pending.find(between, at)) {
    out.pending.erase(at, between.size());
  }
}

}  // namespace

void writeToTerminal(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0 && errno != EINTR) break;  // the terminal is gone
    if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
  }
}

void flushOutput(TerminalOutput& out) {
  joinAlternateRuns(out);
  writeToTerminal(out.pending);
  out.pending.clear();
}
