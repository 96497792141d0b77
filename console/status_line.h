#pragma once

#include <string_view>

#include "console/screen.h"

// The screen as a terminal shows it with a status line: `line` centred on the screen's last row,
// below the frames, where no question is ever asked; cut to the row, each cell it covers keeping
// its colours. The empty line leaves the screen as it is.
Screen withStatusLine(const Screen& screen, std::string_view line);
