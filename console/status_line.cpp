#include "console/status_line.h"

#include <algorithm>

Screen withStatusLine(const Screen& screen, std::string_view line) {
  Screen shown = screen;
  std::string_view text = line.substr(0, std::min<std::size_t>(line.size(), screenColumns));
  auto column = static_cast<std::size_t>(screenColumns - text.size()) / 2;
  for (char character : text) {
    shown.cells[screenRows - 1][column++].character = static_cast<uint8_t>(character);
  }
  return shown;
}
