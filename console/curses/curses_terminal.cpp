#include "console/curses/curses_terminal.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "console/curses/key_admission.h"
#include "console/curses/key_bindings.h"
#include "console/curses/screen_painter.h"
#include "console/curses/terminal_locale.h"
#include "console/curses/terminal_signals.h"
#include "console/curses/terminfo.h"
#include "console/curses/utf8_probe.h"

namespace {

// How long a lone Escape waits for the rest of a key's sequence before it counts as the Esc
// key: over a slow remote link the bytes of one arrow key can arrive 30 ms apart. Only a lone
// Escape waits; every other key is taken as soon as it arrives.
constexpr int escapeDelayMs = 100;

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "gallopometer: %s\n", why.c_str());
  std::exit(2);
}

void requireTerminal() {
  bool input = isatty(STDIN_FILENO);
  bool output = isatty(STDOUT_FILENO);
  if (!input && !output) refuse("standard input and output are not a terminal");
  if (!input) refuse("standard input is not a terminal");
  if (!output) refuse("standard output is not a terminal");
}

// What a crash writes to give the terminal back: normal colours, the cursor, the cursor keys'
// normal mode, the normal screen.
std::string crashRestoreBytes(const ScreenPainter& painter) {
  return terminfoBytes("sgr0") + terminfoBytes("cnorm") + terminfoBytes("rmkx") +
         terminfoBytes("rmcup") + cursorShapeReset(painter.output.can);
}

class CursesTerminal final : public Terminal {
 public:
  CursesTerminal(Clock& clock, const termios& modes, ScreenPainter painter, KeyTable keys,
                 KeyDecoderState decoding, int wakeFd)
      : clock(clock),
        modes(modes),
        painter(std::move(painter)),
        keys(std::move(keys)),
        decoding(decoding),
        wakeFd(wakeFd) {}
  ~CursesTerminal() override { restore(); }

  void present(const Screen& screen, CursorView cursor) override {
    actOnSignals();
    paintScreen(painter, screen, cursor, currentSize());
    flushOutput(painter.output);
  }
  bool waitForKey(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void bell() override { beep(); }
  [[noreturn]] void endProgram(int status, std::string_view report) override;
  void setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo) override;

 private:
  void sayNotice(bool normalEnd) const;
  // The size ncurses has taken for the terminal, last resize included.
  static TerminalSize currentSize() { return TerminalSize{LINES, COLS}; }
  // The whole screen drawn again, after ncurses has cleared the terminal.
  void repaint() {
    repaintScreen(painter, currentSize());
    flushOutput(painter.output);
  }
  void actOnSignals();
  bool readOneKey(std::vector<InputRun>& burst);
  void takeInput();
  void waitForInput(int64_t timeoutMs);
  void restore();
  void stop();
  [[noreturn]] void endBySignal(int signal);

  Clock& clock;
  termios modes;
  ScreenPainter painter;
  KeyTable keys;
  KeyDecoderState decoding;
  int wakeFd;
  std::deque<Key> queue;
  int emptyWakes = 0;
  bool restored = false;
  struct Notice {
    std::string line;
    bool atNormalEnd = false;
  };
  std::array<Notice, exitNoticeCount> notices;
};

void CursesTerminal::setExitNotice(ExitNotice which, std::string_view line, bool atNormalEndToo) {
  notices[static_cast<std::size_t>(which)] = {std::string(line), atNormalEndToo};
  // A crash is never the normal end: it says every line.
  std::string all;
  for (const Notice& notice : notices) {
    if (!notice.line.empty()) all += (all.empty() ? "" : "\n") + notice.line;
  }
  setCrashNotice(all);
}

void CursesTerminal::sayNotice(bool normalEnd) const {
  for (const Notice& notice : notices) {
    if (notice.line.empty() || (normalEnd && !notice.atNormalEnd)) continue;
    std::string line = notice.line + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
}

bool CursesTerminal::waitForKey(int64_t timeoutMs) {
  int64_t deadline = clock.nowMs() + timeoutMs;
  for (;;) {
    actOnSignals();
    takeInput();
    if (!queue.empty()) return true;
    int64_t left = timeoutMs < 0 ? -1 : deadline - clock.nowMs();
    if (timeoutMs >= 0 && left <= 0) return false;
    waitForInput(left);
  }
}

std::optional<Key> CursesTerminal::readKey() {
  if (queue.empty()) {
    actOnSignals();
    takeInput();
  }
  if (queue.empty()) return std::nullopt;
  Key key = queue.front();
  queue.pop_front();
  return key;
}

void CursesTerminal::endProgram(int status, std::string_view report) {
  restore();
  if (!report.empty()) {
    std::string line(report);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  sayNotice(status == 0);
  std::exit(status);
}

void CursesTerminal::actOnSignals() {
  if (int signal = takeEndingSignal()) endBySignal(signal);
  if (takeStopRequest()) stop();
}

// The inputs of one key as ncurses decodes them, each under the terminal size in force when it
// came, and the resizes before it. Returns whether a key came.
bool CursesTerminal::readOneKey(std::vector<InputRun>& burst) {
  wint_t value;
  for (int kind; (kind = get_wch(&value)) != ERR;) {
    if (kind == KEY_CODE_YES && value == KEY_RESIZE) {
      burst.push_back({currentSize(), {}});  // ncurses has taken the new size
      continue;
    }
    burst.back().inputs.push_back({kind == KEY_CODE_YES, static_cast<int>(value)});
    if (!keyUnfinished(burst.back().inputs)) return true;
  }
  return !burst.back().inputs.empty();
}

// The next key that has arrived; what comes after it stays with the terminal, for the shell
// should the program end with this key. A resize redraws the screen, once ncurses has cleared
// it for the new size. The suspend character suspends the program; Ctrl+C while the terminal is
// too small ends it.
void CursesTerminal::takeInput() {
  for (bool more = true; more && queue.empty();) {
    std::vector<InputRun> burst{{currentSize(), {}}};
    more = readOneKey(burst);
    if (burst.size() > 1) {
      refresh();
      repaint();
    }
    AdmittedKeys admitted = admitKeys(burst, keys, decoding);
    queue.insert(queue.end(), admitted.decoded.keys.begin(), admitted.decoded.keys.end());
    for (int n = 0; n < admitted.decoded.refused; ++n) beep();
    if (admitted.interrupted) endProgram(1, {});
    if (admitted.decoded.suspend) stop();
  }
}

// Blocks in the kernel until input, a signal or the timeout (negative: none).
void CursesTerminal::waitForInput(int64_t timeoutMs) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  int limit = timeoutMs < 0 ? -1 : static_cast<int>(std::min<int64_t>(timeoutMs, INT_MAX));
  if (poll(watched, 2, limit) <= 0) return;  // a timeout, or a signal's interruption
  short events = watched[0].revents;
  int waiting = 0;
  bool readableButEmpty =
      (events & POLLIN) && ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
  // At the end of input the terminal reads as ready with nothing in it, again and again; once
  // could be another process taking the bytes first.
  emptyWakes = readableButEmpty ? emptyWakes + 1 : 0;
  // The terminal is gone: nothing will ever arrive again.
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) || emptyWakes >= 3) endBySignal(SIGHUP);
}

void CursesTerminal::restore() {
  if (restored) return;
  restored = true;
  disarmCrashRestore();
  releaseTerminal(painter);
  curs_set(1);
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes);
}

// The shell has the terminal while the program is stopped; afterwards the screen is drawn again.
void CursesTerminal::stop() {
  releaseTerminal(painter);
  endwin();
  stopAsAsked();
  refresh();  // ncurses puts its modes and the alternate screen back, and clears it
  repaint();
}

void CursesTerminal::endBySignal(int signal) {
  restore();
  sayNotice(false);
  std::fflush(stderr);
  dieBySignal(signal);
}

void setUpCurses() {
  raw();  // Ctrl+C, Ctrl+\ and Ctrl+Z are keys, not signals
  noecho();
  nonl();  // Enter stays 13 and Ctrl+J 10
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  typeahead(-1);  // finish every update even while keys are waiting
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(escapeDelayMs);
  curs_set(0);
  // ncurses draws nothing after its one clear of the screen, made now: the screen painter
  // writes to the terminal itself, and nothing is ever drawn in stdscr.
  leaveok(stdscr, TRUE);
  refresh();
}

// A resize between ncurses reading the terminal's size and the resize handlers being in place
// signalled nobody: the size is read again once they are. ncurses then reports the change as
// a resize.
void catchUpWithSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != LINES || size.ws_col != COLS) resizeterm(size.ws_row, size.ws_col);
}

}  // namespace

// Without a UTF-8 locale of the user's the terminal may still take UTF-8; asked, it says.
Charset chooseCharset(LocaleChoice locale, Clock& clock, const TerminalCapabilities& can,
                      KeyDecoderState& decoding) {
  if (locale == LocaleChoice::usersUtf8) return Charset::unicode;
  if (locale == LocaleChoice::noUtf8) return Charset::ascii;
  Utf8ProbeResult probe = probeUtf8(clock, can.cursorAddress);
  decoding.positionReportDue = !probe.answered;
  if (probe.utf8) return Charset::unicode;
  takeUsersCharacters();
  return Charset::eightBit;
}

// The suspend character of the terminal's modes, as the shell had them.
int suspendCharacter(const termios& modes) {
  cc_t character = modes.c_cc[VSUSP];
  return character == _POSIX_VDISABLE ? -1 : character;
}

std::unique_ptr<Terminal> openTerminal(Clock& clock) {
  requireTerminal();
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  LocaleChoice locale = chooseUtf8Locale();
  if (newterm(nullptr, stdout, stdin) == nullptr) {
    const char* type = std::getenv("TERM");
    refuse(std::string("the terminal type \"") + (type ? type : "") + "\" is not known");
  }
  if (terminfoBytes("cup").empty()) {
    endwin();
    refuse("this terminal cannot move its cursor to draw the screen");
  }
  setUpCurses();
  TerminalCapabilities can = readTerminalCapabilities();
  KeyDecoderState decoding;
  decoding.suspendCharacter = suspendCharacter(modes);
  Charset charset = chooseCharset(locale, clock, can, decoding);
  ScreenPainter painter = makeScreenPainter(can, readTerminalColours(can), charset);
  KeyTable keys = bindTerminalKeys();
  int wakeFd = installSignalHandlers(crashRestoreBytes(painter), modes);
  catchUpWithSize();
  return std::make_unique<CursesTerminal>(clock, modes, std::move(painter), std::move(keys),
                                          decoding, wakeFd);
}
