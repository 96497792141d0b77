/*
 * Splits a PC attribute byte into foreground, background and blink, and gives the colours their
 * ANSI numbers.
 */
#include "terminal/terminal_colours.h"

CellStyle cellStyle(uint8_t attribute, int colours) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  style.background = ansiColourOfPc[background];
  if (colours >= 16) {
    style.foreground = ansiColourOfPc[foreground];
  } else {
    // Attribute 0x0E: 14 & 7 is 6, which is ANSI 3, in bold.
    style.foreground = ansiColourOfPc[foreground & 7];
    style.bold = foreground >= 8;
  }
  return style;
}
