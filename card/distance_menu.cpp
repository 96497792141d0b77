#include "card/distance_menu.h"

#include <array>
#include <string_view>

#include "console/console.h"

namespace {
// Codes 1-6 on the left, 7-12 on the right; the two-digit codes take one column more so the
// ">" signs line up.
constexpr std::array<std::string_view, 6> menuLines = {
    "1>  4 1/2 furlongs        7>  1 mile",       "2>  5 furlongs            8>  1 mile 70 yds.",
    "3>  5 1/2 furlongs        9>  1 1/16 miles", "4>  6 furlongs           10>  1 1/8 miles",
    "5>  6 1/2 furlongs       11>  1 1/4 miles",  "6>  7 furlongs           12>  1 1/2 miles",
};
}  // namespace

void showDistanceMenu(Console& console) {
  for (std::string_view line : menuLines) {
    tabTo(console, 20);
    printText(console, line);
    console.newLine();
  }
}
