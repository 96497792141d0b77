#include "flow/keeping_notice.h"

#include <algorithm>
#include <string>

#include "console/screen.h"

void showKeepingStopped(Console& console, std::string_view why) {
  std::string text = "The card is no longer kept (" + std::string(why) + ")";
  text.resize(std::min<std::size_t>(text.size(), screenColumns));
  int column = 1 + static_cast<int>(screenColumns - text.size()) / 2;
  for (char character : text) {
    console.putCell(screenRows, column++, static_cast<uint8_t>(character));
  }
}
