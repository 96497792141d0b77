#pragma once

#include <termios.h>

#include <string_view>

// Signals while the program owns the terminal. The handlers of the ending signals (SIGTERM,
// SIGHUP, SIGINT, SIGQUIT), of a stop (SIGTSTP) and of a resize only write to a pipe that the
// waiting terminal watches; the terminal then acts. A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT) is the one exception: its handler puts the terminal back with bytes prepared in advance
// and the saved modes, then lets the crash take its course.

// Installs the handlers. Returns the read end of the pipe. `restoreBytes` (at most 255 bytes are
// kept) are what a crash writes to standard output; `modes` the terminal modes it puts back on
// standard input.
int installSignalHandlers(std::string_view restoreBytes, const termios& modes);

// The line a crash writes to standard error once the terminal is back (at most 511 bytes are
// kept); the empty text writes nothing.
void setCrashNotice(std::string_view line);

// From now on a crash has no terminal to put back.
void disarmCrashRestore();

// Empties the pipe; returns the ending signal among what arrived, or 0.
int takeEndingSignal();

// A stop asked for from outside (SIGTSTP; Ctrl+Z typed is a key) is only noted, like the
// ending signals, unless the program was started with stops ignored. Returns whether one came.
bool takeStopRequest();

// Returns whether the terminal's size may have changed since the last call.
bool takeResize();

// Stops the program's whole job as SIGTSTP would without a handler; returns once continued.
void stopAsAsked();

// Ends the process as the signal would have without a handler.
[[noreturn]] void dieBySignal(int signal);
