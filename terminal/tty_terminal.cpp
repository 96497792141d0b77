#include "terminal/tty_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/status_line.h"
#include "terminal/answers_due.h"
#include "terminal/key_admission.h"
#include "terminal/key_bindings.h"
#include "terminal/screen_painter.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_locale.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_output.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminfo.h"
#include "terminal/utf8_probe.h"

namespace {

// How long the start of a key's sequence (a lone Escape) waits for the rest before it counts
// as the Esc key: over a slow remote link the bytes of one arrow key can arrive 30 ms apart.
// ESCDELAY (milliseconds) sets another wait.
int sequenceWaitMs() {
  const char* set = std::getenv("ESCDELAY");
  if (set == nullptr || *set == '\0') return 100;
  char* end = nullptr;
  long wait = std::strtol(set, &end, 10);
  return *end == '\0' && wait >= 0 && wait <= 60000 ? static_cast<int>(wait) : 100;
}

// The terminal's size; where it cannot say, the description's, else 80 x 24.
TerminalSize readSize(const TerminalCapabilities& can) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    return TerminalSize{size.ws_row, size.ws_col};
  }
  return TerminalSize{can.describedRows > 0 ? can.describedRows : 24,
                      can.describedColumns > 0 ? can.describedColumns : 80};
}

std::string refusal(const std::string& why) { return "gallopometer: " + why; }

// Why the program cannot have the terminal, or the empty text.
std::string terminalMissing() {
  bool input = isatty(STDIN_FILENO);
  bool output = isatty(STDOUT_FILENO);
  if (!input && !output) return refusal("standard input and output are not a terminal");
  if (!input) return refusal("standard input is not a terminal");
  if (!output) return refusal("standard output is not a terminal");
  return {};
}

// What a crash writes to give the terminal back: normal colours, the cursor, the cursor keys'
// normal mode, the normal screen.
std::string crashRestoreBytes(const TerminalCapabilities& can) {
  return can.normal + can.showCursor + can.keypadOff + can.leaveScreen + cursorShapeReset(can);
}

// The character set while the terminal has not said whether it takes UTF-8: the one it gets
// should it not say in time, by the locale.
struct CharsetPending {
  bool pending = false;
  Charset unanswered = Charset::unicode;
  int64_t deadlineMs = 0;
  bool usersLocale = true;  // false: the program switched to C.UTF-8 itself
};

class TtyTerminal final : public Terminal {
 public:
  TtyTerminal(Clock& clock, const termios& modes, ScreenPainter painter, Charset charset,
              KeyDecoderState decoding, CharsetPending pending, int wakeFd)
      : clock_(clock),
        modes_(modes),
        painter_(std::move(painter)),
        decoding_(decoding),
        pending_(pending),
        wakeFd_(wakeFd) {
    input_.sequenceWaitMs = sequenceWaitMs();
    input_.utf8 = charset == Charset::unicode;
    size_ = readSize(can_);  // read once the resize handler is in place, so no resize is missed
  }
  ~TtyTerminal() override { restore(); }

  void present(const Screen& screen, CursorView cursor) override {
    actOnSignals();
    paintScreen(painter_, withStatusLine(screen, statusLine_), cursor, currentSize());
    flushOutput(painter_.output);
    noteAsked();
  }
  bool waitForKey(int64_t timeoutMs) override;
  std::optional<Key> readKey() override;
  void waitAside(int64_t timeoutMs) override;
  void bell() override { writeToTerminal(can_.bellOrFlash); }
  std::optional<int> endedRun() const override {
    return interrupted_ ? std::optional<int>(1) : std::nullopt;
  }
  void setOwnEndLines(std::string_view lines) override;
  void setStatusLine(const StatusLine& line) override { statusLine_ = line; }
  void setCtrlCLeaves(std::string_view text) override { painter_.ctrlCLeaves = text; }

 private:
  void sayOwnEndLines() const;
  void settle(Charset charset);
  void drawCursorCell();
  void settleIfLate();
  // The questions asked as the program starts go out with the first screen: their answers are
  // waited for from then on.
  void noteAsked() {
    if (answersUntilMs_) return;
    answersUntilMs_ = clock_.nowMs() + utf8AnswerWaitMs;
  }
  TerminalSize currentSize() const { return size_; }
  // The whole screen drawn again, the terminal cleared first.
  void repaint() {
    repaintScreen(painter_, currentSize());
    flushOutput(painter_.output);
  }
  void enterScreen() const;
  void leaveScreen();
  void actOnSignals();
  void bindKeys();
  bool readOneKey(std::vector<InputRun>& burst);
  // Takes what has arrived as keys: the next key, or every key there is (`all`).
  void takeInput(bool all = false);
  void waitForInput(int64_t timeoutMs);
  void restore();
  void stop();
  [[noreturn]] void endBySignal(int signal);

  Clock& clock_;
  termios modes_;
  ScreenPainter painter_;
  const TerminalCapabilities& can_ = painter_.output.can;
  KeyTable keys_;
  bool keysBound_ = false;
  KeyDecoderState decoding_;
  CharsetPending pending_;
  TerminalInput input_;
  TerminalSize size_;
  int wakeFd_;
  std::deque<Key> queue_;
  int emptyWakes_ = 0;
  bool restored_ = false;
  bool interrupted_ = false;  // Ctrl+C while too small, or while waiting aside, ended the run
  std::string ownEndLines_;
  StatusLine statusLine_;
  std::optional<int64_t> answersUntilMs_;  // until when the answers are waited for
};

void TtyTerminal::setOwnEndLines(std::string_view lines) {
  ownEndLines_ = lines;
  setCrashNotice(lines);
}

void TtyTerminal::sayOwnEndLines() const {
  if (ownEndLines_.empty()) return;
  std::string text = ownEndLines_ + '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// The terminal said whether it takes UTF-8, or did not in time: the screen gets its glyphs.
void TtyTerminal::settle(Charset charset) {
  pending_.pending = false;
  if (charset != Charset::unicode && !pending_.usersLocale) takeUsersCharacters();
  input_.utf8 = charset == Charset::unicode;
  settleCharset(painter_, charset, currentSize());
  flushOutput(painter_.output);
}

// The terminal said its own cursor is unseen on the screen: the cell under it is drawn instead.
void TtyTerminal::drawCursorCell() {
  if (painter_.features.ownCursorUnseen) return;
  painter_.features.ownCursorUnseen = true;
  if (painter_.shown != ScreenPainter::Shown::screen) return;
  Screen screen = painter_.presented;
  paintScreen(painter_, screen, painter_.cursor, currentSize());
  flushOutput(painter_.output);
}

void TtyTerminal::settleIfLate() {
  if (pending_.pending && clock_.nowMs() >= pending_.deadlineMs) settle(pending_.unanswered);
}

bool TtyTerminal::waitForKey(int64_t timeoutMs) {
  int64_t deadline = clock_.nowMs() + timeoutMs;
  for (;;) {
    actOnSignals();
    takeInput();
    if (interrupted_) return false;
    settleIfLate();
    if (!queue_.empty()) return true;
    int64_t left = timeoutMs < 0 ? -1 : deadline - clock_.nowMs();
    if (timeoutMs >= 0 && left <= 0) return false;
    // The answer's wait ends the wait for input, not the wait for a key.
    if (pending_.pending) {
      int64_t answer = std::max<int64_t>(0, pending_.deadlineMs - clock_.nowMs());
      left = left < 0 ? answer : std::min(left, answer);
    }
    waitForInput(left);
  }
}

// Every key typed meanwhile is taken into the queue, to look for Ctrl+C among them.
void TtyTerminal::waitAside(int64_t timeoutMs) {
  int64_t deadline = clock_.nowMs() + timeoutMs;
  for (;;) {
    actOnSignals();
    takeInput(true);
    if (std::find(queue_.begin(), queue_.end(), charKey(keycode::ctrlC)) != queue_.end() ||
        std::find(queue_.begin(), queue_.end(), ctrlBreakKey) != queue_.end()) {
      interrupted_ = true;
      queue_.clear();
    }
    if (interrupted_) return;
    settleIfLate();
    int64_t left = deadline - clock_.nowMs();
    if (left <= 0) return;
    waitForInput(left);
  }
}

std::optional<Key> TtyTerminal::readKey() {
  if (interrupted_) return std::nullopt;
  if (queue_.empty()) {
    actOnSignals();
    takeInput();
  }
  if (interrupted_ || queue_.empty()) return std::nullopt;
  Key key = queue_.front();
  queue_.pop_front();
  return key;
}

void TtyTerminal::actOnSignals() {
  if (int signal = takeEndingSignal()) endBySignal(signal);
  if (takeStopRequest()) stop();
}

// The terminal's keys are learnt when the first key comes: the first screen need not wait.
void TtyTerminal::bindKeys() {
  if (keysBound_) return;
  keysBound_ = true;
  TerminalKeys bound = bindTerminalKeys(can_);
  keys_ = std::move(bound.table);
  input_.sequences = std::move(bound.sequences);
}

// The inputs of one key, each under the terminal size in force when it came, and the resizes
// before it. Returns whether a key came.
bool TtyTerminal::readOneKey(std::vector<InputRun>& burst) {
  for (;;) {
    if (takeResize()) {
      TerminalSize now = readSize(can_);
      if (now.rows != size_.rows || now.columns != size_.columns) {
        size_ = now;
        burst.push_back({size_, {}});
      }
    }
    if (!keysBound_ && !inputWaiting(input_)) return false;
    bindKeys();
    std::optional<RawInput> next = nextInput(input_);
    if (!next) return !burst.back().inputs.empty();
    burst.back().inputs.push_back(*next);
    if (!keyUnfinished(burst.back().inputs)) return true;
  }
}

// The next key that has arrived; what comes after it stays with the terminal, for the shell
// should the program end with this key. A resize draws the screen again for the new size. The
// suspend character suspends the program; Ctrl+C while the terminal is too small ends the run,
// and nothing of the burst is taken.
void TtyTerminal::takeInput(bool all) {
  for (bool more = true; more && (all || queue_.empty()) && !interrupted_;) {
    std::vector<InputRun> burst{{currentSize(), {}}};
    more = readOneKey(burst);
    if (burst.size() > 1) repaint();  // drawn whole, from a cleared terminal
    AdmittedKeys admitted = admitKeys(burst, keys_, decoding_);
    if (admitted.decoded.features && admitted.decoded.features->ownCursorUnseen) drawCursorCell();
    if (admitted.decoded.reportedColumn > 0 && pending_.pending) {
      settle(answerSaysUtf8(admitted.decoded.reportedColumn) ? Charset::unicode
                                                             : Charset::eightBit);
    }
    queue_.insert(queue_.end(), admitted.decoded.keys.begin(), admitted.decoded.keys.end());
    for (int n = 0; n < admitted.decoded.refused; ++n) bell();
    if (admitted.interrupted) {
      interrupted_ = true;
      queue_.clear();
      return;
    }
    if (admitted.decoded.suspend) stop();
  }
}

// Blocks in the kernel until input, a signal or the timeout (negative: none).
void TtyTerminal::waitForInput(int64_t timeoutMs) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  int limit = timeoutMs < 0 ? -1 : static_cast<int>(std::min<int64_t>(timeoutMs, INT_MAX));
  if (poll(watched, 2, limit) <= 0) return;  // a timeout, or a signal's interruption
  short events = watched[0].revents;
  int waiting = 0;
  bool readableButEmpty =
      (events & POLLIN) && ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0;
  // At the end of input the terminal reads as ready with nothing in it, again and again; once
  // could be another process taking the bytes first.
  emptyWakes_ = readableButEmpty ? emptyWakes_ + 1 : 0;
  // The terminal is gone: nothing will ever arrive again.
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) || emptyWakes_ >= 3) endBySignal(SIGHUP);
}

void TtyTerminal::restore() {
  if (restored_) return;
  restored_ = true;
  disarmCrashRestore();
  leaveScreen();
}

// The shell's screen and modes back; nothing typed ahead is lost. The terminal's answers still
// to come are taken first, while it does not echo them.
void TtyTerminal::leaveScreen() {
  releaseTerminal(painter_);
  noteAsked();
  writeToTerminal(leaveScreenBytes(can_, size_.rows));
  takeAnswersDue(input_, decoding_, clock_, *answersUntilMs_);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &modes_);
}

void TtyTerminal::enterScreen() const {
  termios working = programModes(modes_);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &working);
  writeToTerminal(enterScreenBytes(can_, size_.rows));
}

// The shell has the terminal while the program is stopped; afterwards the screen is drawn again.
void TtyTerminal::stop() {
  leaveScreen();
  stopAsAsked();
  size_ = readSize(can_);  // the shell's window may have changed meanwhile
  enterScreen();
  repaint();
}

void TtyTerminal::endBySignal(int signal) {
  restore();
  sayOwnEndLines();
  std::fflush(stderr);
  dieBySignal(signal);
}

// A UTF-8 locale does not prove a UTF-8 terminal (PuTTY translating to Latin-1, xterm +u8), nor
// does the lack of one prove an 8-bit terminal: the terminal is asked, and says. Meanwhile the
// screen is drawn in ASCII: nothing an 8-bit terminal would take for a control code. Should it
// not answer in time, the user's UTF-8 locale is taken at its word, and without one the terminal
// counts as 8-bit.
CharsetPending chooseCharset(LocaleChoice locale, Clock& clock) {
  CharsetPending pending;
  if (locale == LocaleChoice::noUtf8) return pending;
  pending.pending = true;
  pending.usersLocale = locale == LocaleChoice::usersUtf8;
  pending.unanswered = pending.usersLocale ? Charset::unicode : Charset::eightBit;
  pending.deadlineMs = clock.nowMs() + utf8AnswerWaitMs;
  return pending;
}

// The suspend character of the terminal's modes, as the shell had them.
int suspendCharacter(const termios& modes) {
  cc_t character = modes.c_cc[VSUSP];
  return character == _POSIX_VDISABLE ? -1 : character;
}

// The description of the terminal's type, or why the program cannot draw on it.
struct Description {
  std::optional<TerminalCapabilities> can;
  std::string refusal;
};

Description readDescription() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    return {std::nullopt, refusal("TERM is not set: the terminal type is not known")};
  }
  std::optional<TerminalCapabilities> can = readTerminalDescription(type);
  if (!can)
    return {std::nullopt, refusal(std::string("the terminal type \"") + type + "\" is not known")};
  if (can->cursorAddress.empty()) {
    return {std::nullopt, refusal("this terminal cannot move its cursor to draw the screen")};
  }
  return {std::move(can), {}};
}

}  // namespace

OpenedTerminal openTerminal(Clock& clock) {
  if (std::string missing = terminalMissing(); !missing.empty()) return {nullptr, missing};
  termios modes{};
  tcgetattr(STDIN_FILENO, &modes);
  LocaleChoice locale = chooseUtf8Locale();
  Description description = readDescription();
  if (!description.can) return {nullptr, description.refusal};
  TerminalCapabilities can = std::move(*description.can);
  // From here on the terminal is the program's: a signal or a crash gives it back.
  int wakeFd = installSignalHandlers(crashRestoreBytes(can), modes);
  termios working = programModes(modes);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &working);
  KeyDecoderState decoding;
  decoding.suspendCharacter = suspendCharacter(modes);
  CharsetPending pending = chooseCharset(locale, clock);
  decoding.positionReportDue = pending.pending;
  decoding.attributesDue = true;
  Charset charset = pending.pending ? Charset::unicode : Charset::ascii;
  ScreenPainter painter = makeScreenPainter(can, readTerminalColours(can), charset);
  if (pending.pending) deferCharset(painter);
  // The terminal is asked on the program's screen; the first screen follows in the same write.
  painter.output.pending = enterScreenBytes(can, readSize(can).rows) +
                           terminalQuestions(can.cursorAddress, pending.pending);
  return {std::make_unique<TtyTerminal>(clock, modes, std::move(painter), charset, decoding,
                                        pending, wakeFd),
          {}};
}
