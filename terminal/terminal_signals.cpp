/*
 * Turns signals into flags and wake-up bytes, leaving the real work to ordinary code that calls
 * the take functions. installSignalHandlers comes first: it makes the pipe and fills the crash
 * buffers before any handler that uses them is in place. The handlers set their flag before
 * writing to the pipe, so whoever is woken finds it set. Only a crash is dealt with inside its
 * handler, from static buffers.
 */
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int endingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

int wakeRead = -1;
int wakeWrite = -1;

// What a crash needs, prepared before it happens: a handler may not allocate or format.
char crashBytes[256];
size_t crashByteCount = 0;
termios crashModes{};
volatile sig_atomic_t crashRestoreArmed = 0;
char crashNotice[512];
volatile sig_atomic_t crashNoticeLength = 0;

void wake(int signal) {
  // The handler may interrupt code that is about to look at errno, so write must not leave its own
  // value there.
  int savedErrno = errno;
  unsigned char byte = static_cast<unsigned char>(signal);
  [[maybe_unused]] ssize_t written = write(wakeWrite, &byte, 1);
  errno = savedErrno;
}

// Noted apart from the pipe too, so that not even a full pipe loses it.
volatile sig_atomic_t endingSignal = 0;

void onEndingSignal(int signal) {
  endingSignal = signal;
  wake(signal);
}

volatile sig_atomic_t stopRequested = 0;

void onStop(int signal) {
  stopRequested = 1;
  wake(signal);
}

volatile sig_atomic_t resized = 0;

void onResize(int signal) {
  resized = 1;
  wake(signal);
}

void onCrash(int signal) {
  if (crashRestoreArmed) {
    // Disarmed first, so that a second crash signal during the restore does not start it again.
    crashRestoreArmed = 0;
    [[maybe_unused]] ssize_t written = write(STDOUT_FILENO, crashBytes, crashByteCount);
    // TCSADRAIN lets the bytes just written go out before the modes change.
    tcsetattr(STDIN_FILENO, TCSADRAIN, &crashModes);
  }
  if (crashNoticeLength > 0) {
    [[maybe_unused]] ssize_t written =
        write(STDERR_FILENO, crashNotice, static_cast<size_t>(crashNoticeLength));
  }
  std::signal(signal, SIG_DFL);
  // The signal is blocked while its own handler runs, so this one stays pending and takes the
  // default action when the handler returns.
  std::raise(signal);
}

void handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

}  // namespace

int installSignalHandlers(std::string_view restoreBytes, const termios& modes) {
  int ends[2];
  // Without O_NONBLOCK a full pipe would hang a handler, and takeEndingSignal would hang on an
  // empty one.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  wakeRead = ends[0];
  wakeWrite = ends[1];
  crashByteCount = std::min(restoreBytes.size(), sizeof crashBytes - 1);
  std::memcpy(crashBytes, restoreBytes.data(), crashByteCount);
  crashModes = modes;
  crashRestoreArmed = 1;
  for (int signal : endingSignals) handle(signal, onEndingSignal);
  for (int signal : crashSignals) handle(signal, onCrash);
  struct sigaction stop {};
  // An ignored signal stays ignored across exec, so a choice made by whatever started the program
  // is kept.
  if (sigaction(SIGTSTP, nullptr, &stop) == 0 && stop.sa_handler != SIG_IGN) {
    handle(SIGTSTP, onStop);
  }
  handle(SIGWINCH, onResize);
  return wakeRead;
}

void setCrashNotice(std::string_view line) {
  // The length is 0 during the copy and set last, so that onCrash skips a half-replaced notice. A
  // line of 600 bytes keeps 511 and, with its newline, gives 512.
  crashNoticeLength = 0;
  if (line.empty()) return;
  std::size_t length = std::min(line.size(), sizeof crashNotice - 1);
  std::memcpy(crashNotice, line.data(), length);
  crashNotice[length] = '\n';
  crashNoticeLength = static_cast<sig_atomic_t>(length + 1);
}

void disarmCrashRestore() { crashRestoreArmed = 0; }

int takeEndingSignal() {
  unsigned char byte;
  // The bytes of stops and resizes are dropped here too; their flags still tell of them.
  while (read(wakeRead, &byte, 1) == 1) {
  }
  return endingSignal;
}

bool takeStopRequest() {
  if (!stopRequested) return false;
  stopRequested = 0;
  return true;
}

// Several resizes between two calls count as one. The flag is cleared before the caller acts, so a
// resize during that work is reported next time.
bool takeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

void stopAsAsked() {
  struct sigaction ours {};
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  // A blocked SIGTSTP would only stay pending, and the job would run on.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  // Process 0 means the whole process group, this process included; the next line runs once it is
  // continued.
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
}

[[noreturn]] void dieBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  // Reached only if the signal did not end the process; the status follows the shells' convention,
  // 143 for SIGTERM (15).
  _exit(128 + signal);
}
