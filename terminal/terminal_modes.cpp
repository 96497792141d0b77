#include "terminal/terminal_modes.h"

#include "terminal/terminfo.h"

namespace {

std::string filledIn(const char* name, int first, int second) {
  const char* text = terminfoString(name);
  return text ? terminfoFormat(text, first, second) : std::string();
}

}  // namespace

termios programModes(const termios& shell) {
  termios modes = shell;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ISIG | IEXTEN | ECHO | ECHONL);
  modes.c_lflag |= NOFLSH;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | BRKINT | PARMRK | ICRNL | INLCR | IGNCR);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

std::string enterScreenBytes(int rows) {
  return terminfoBytes("smcup") + filledIn("csr", 0, rows - 1) + terminfoBytes("sgr0") +
         terminfoBytes("rmir") + terminfoBytes("smam") + terminfoBytes("smkx") +
         terminfoBytes("civis") + terminfoBytes("clear");
}

std::string leaveScreenBytes(int rows) {
  return terminfoBytes("cnorm") + filledIn("cup", rows - 1, 0) + terminfoBytes("rmcup") +
         terminfoBytes("cr") + terminfoBytes("rmkx");
}
