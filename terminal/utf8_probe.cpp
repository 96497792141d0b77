#include "terminal/utf8_probe.h"

#include <string_view>

#include "terminal/terminfo.h"

namespace {

// A row whose answers (ESC [ 10 ; 2 R and ESC [ 10 ; 3 R) no terminal description names as a
// key, so that the answer reaches the key decoder as a sequence it can recognise.
constexpr int probeRow = 9;
constexpr std::string_view twoByteCharacter = "\xC3\xA9";  // é
constexpr std::string_view whereIsTheCursor = "\033[6n";
constexpr std::string_view secondaryAttributes = "\033[>c";

}  // namespace

std::string terminalQuestions(const std::string& cursorAddress, bool askUtf8) {
  if (!askUtf8) return std::string(secondaryAttributes);
  std::string place = terminfoFormat(cursorAddress, probeRow, 0);
  // The two blanks cover the one cell a UTF-8 terminal used, or the two an 8-bit one did.
  return place + std::string(twoByteCharacter) + std::string(whereIsTheCursor) + place + "  " +
         std::string(secondaryAttributes);
}

bool answerSaysUtf8(int column) { return column == 2; }
