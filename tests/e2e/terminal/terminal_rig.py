#!/usr/bin/env python3
"""A terminal of the test's own for the program: a pseudo-terminal of 80 x 25 that answers the
cursor-position question (ESC [ 6 n) as a UTF-8 terminal or as an 8-bit one would, and, as an
8-bit xterm does, answers a DECID (byte 0x9A) with its device attributes.

Usage: terminal_rig.py PROGRAM {utf8|8bit|none|sigterm} LANG OUTPUT
Runs PROGRAM until its first title screen has been shown for half a second, then writes all it
wrote to OUTPUT, then presses a key and notes whether the next screen came. With sigterm it
answers nothing, sends SIGTERM as soon as the question comes, writes what was written to
OUTPUT and says how the program ended and whether the terminal's modes are the shell's again.
"""

import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

program, answers, lang, output = sys.argv[1:5]
TITLE = b"Press any key when you are ready to continue..."
NEXT = b"Track where today's race is being run?"


def read_for(fd, seconds, written):
    """Reads what the program writes for the given time, answering its questions."""
    deadline = time.monotonic() + seconds
    while (left := deadline - time.monotonic()) > 0:
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return
        if not chunk:
            return
        before = len(written)
        written += chunk
        fresh = written[max(0, before - 3):]
        if b"\x1b[6n" in fresh and answers in ("utf8", "8bit"):
            # The probe puts a two-byte character in the first column of row 10.
            column = 2 if answers == "utf8" else 3
            os.write(fd, b"\x1b[10;%dR" % column)
        if answers == "8bit" and b"\x9a" in chunk:
            os.write(fd, b"\x1b[?63;1;2c")


def end_by_sigterm():
    """SIGTERM while the program waits for the terminal's answer."""
    modes = termios.tcgetattr(fd)
    written = bytearray()
    started = time.monotonic()
    while b"\x1b[6n" not in written and time.monotonic() - started < 10:
        read_for(fd, 0.01, written)
    os.kill(pid, signal.SIGTERM)
    read_for(fd, 1, written)
    _, status = os.waitpid(pid, 0)
    with open(output, "wb") as out:
        out.write(written)
    ended = "signal %d" % os.WTERMSIG(status) if os.WIFSIGNALED(status) else "status %d" % (
        os.WEXITSTATUS(status))
    print(ended, "modes back" if termios.tcgetattr(fd) == modes else "modes left changed")


pid, fd = pty.fork()
if pid == 0:
    env = {"PATH": "/usr/bin:/bin", "HOME": os.environ["HOME"], "TERM": "xterm",
           "XDG_STATE_HOME": os.environ["XDG_STATE_HOME"]}
    if lang:
        env["LANG"] = lang
    os.execve(program, [program], env)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
if answers == "sigterm":
    end_by_sigterm()
    sys.exit(0)
written = bytearray()
started = time.monotonic()
while TITLE not in written and time.monotonic() - started < 10:
    read_for(fd, 0.05, written)
read_for(fd, 0.5, written)
with open(output, "wb") as out:
    out.write(written)
os.write(fd, b" ")
after = bytearray()
read_for(fd, 0.5, after)
print("next screen" if NEXT in after else "no next screen")
os.kill(pid, signal.SIGTERM)
os.waitpid(pid, 0)
