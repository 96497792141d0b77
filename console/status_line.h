#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/screen.h"

// A line said at once on the screen's last row, below the frames, where no question is ever
// asked: its text and its PC attribute. The empty text says nothing.
struct StatusLine {
  std::string text;
  uint8_t attribute = 7;
};

// The screen as a terminal shows it with the status line centred on its last row, cut to the
// row, over what the screen holds there.
Screen withStatusLine(const Screen& screen, const StatusLine& line);
