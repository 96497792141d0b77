#!/usr/bin/env python3
"""Measures a full-screen program and vim in a pseudo-terminal of 80 x 25.

Prints one figure a line: name, subject (program or vim), value, all separated by tabs.
Byte samples are printed escaped (Python's repr of the bytes) as evidence.

Start-up: from just before posix_spawn() to the last byte of the first burst of output that
holds the last text of the first screen, a burst ending when the output has been quiet for
QUIET seconds.
Keys: the bytes written to the terminal after one key until QUIET, and the time from writing
the key to the last of those bytes. CPU: utime+stime from /proc/<pid>/stat (clock ticks) and
the run time in nanoseconds from /proc/<pid>/task/*/schedstat, before and after the wait.
"""

import argparse
import collections
import fcntl
import os
import re
import select
import signal
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET = 0.05
PAUSE_WATCHED = 1.75  # of a 2-s pause (36 PC clock ticks, 1.977 s), from QUIET after its start
ROWS, COLUMNS = 25, 80
TICKS = os.sysconf("SC_CLK_TCK")
ESCAPES = re.compile(rb"\x1b(\[[0-?]*[ -/]*[@-~]|\][^\x07]*\x07|P.*?\x1b\\|[()][0-9A-Za-z]|.)")
HOME_KEY = b"\x1bOH"  # xterm-256color's khome, in the keypad mode both programs set
BACKSPACE_KEY = b"\x7f"

PROGRAM_TITLE = "Press any key when you are ready to continue..."
PROGRAM_TRACK = "Track where today's race is being run?"
VIM_INTRO_END = "for version info"
TYPED = b"Aqueduct"
FLOOR = ["/usr/bin/printf"]


def squeezed(data):
    """The text of terminal output, without escape sequences, white space or cursor moves."""
    text = ESCAPES.sub(b"", data)
    return re.sub(rb"[\s\x08]", b"", text).decode("utf-8", "replace")


class Session:
    def __init__(self, argv, directory):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        env = {
            "TERM": "xterm-256color",
            "LANG": "C.UTF-8",
            "HOME": directory,
            "PATH": "/usr/local/bin:/usr/bin:/bin",
        }
        # posix_spawn (a vfork in glibc) copies no page tables, so the start is the exec's.
        # Opening the terminal by name in a new session makes it the controlling terminal.
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
            (os.POSIX_SPAWN_DUP2, 0, 1),
            (os.POSIX_SPAWN_DUP2, 0, 2),
            (os.POSIX_SPAWN_CLOSE, master),
            (os.POSIX_SPAWN_CLOSE, slave),
        ]
        previous = os.getcwd()
        os.chdir(directory)  # posix_spawn has no working directory of its own
        self.started = time.monotonic()
        pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
        os.chdir(previous)
        os.close(slave)
        self.pid, self.fd = pid, master
        self.output = b""
        self.last_byte = None

    def read_some(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:
            data = b""
        if not data:
            raise RuntimeError("the terminal closed; output so far: %r" % self.output[-400:])
        self.output += data
        self.last_byte = time.monotonic()
        return True

    def settle(self, quiet=QUIET, limit=10.0):
        end = time.monotonic() + limit
        while time.monotonic() < end and self.read_some(quiet):
            pass

    def wait_for(self, text, limit=10.0):
        """Reads until the output since the last send shows the text, then until quiet."""
        wanted = re.sub(r"\s", "", text)
        end = time.monotonic() + limit
        while wanted not in squeezed(self.output):
            if time.monotonic() > end:
                raise RuntimeError("never showed %r; output: %r" % (text, self.output[-600:]))
            self.read_some(0.5)
        self.settle()

    def send(self, data):
        self.output = b""
        self.last_byte = None
        sent = time.monotonic()
        os.write(self.fd, data)
        return sent

    def key(self, data):
        """The bytes the key made the program write, and the time to the last of them."""
        sent = self.send(data)
        self.settle()
        drawn = self.last_byte - sent if self.last_byte else 0.0
        return self.output, drawn

    def answer(self, prompt, text):
        self.wait_for(prompt)
        self.send(text.encode() + b"\r")

    def cpu(self):
        with open("/proc/%d/stat" % self.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])  # utime, stime
        nanoseconds = 0
        for task in os.listdir("/proc/%d/task" % self.pid):
            with open("/proc/%d/task/%s/schedstat" % (self.pid, task)) as schedstat:
                nanoseconds += int(schedstat.read().split()[0])
        return ticks, nanoseconds, self.status("voluntary_ctxt_switches")

    def status(self, field):
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def close(self):
        for sent in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.kill(self.pid, sent)
            except ProcessLookupError:
                break
            deadline = time.monotonic() + 1.0
            while time.monotonic() < deadline:
                if os.waitpid(self.pid, os.WNOHANG)[0]:
                    os.close(self.fd)
                    return
                try:
                    self.read_some(0.02)
                except RuntimeError:
                    pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def report(name, subject, value):
    print("%s\t%s\t%s" % (name, subject, value), flush=True)


class Subject:
    """How one subject reaches its first screen and a prompt with an empty answer."""

    def __init__(self, name, argv, title, to_prompt):
        self.name, self.argv, self.title, self.to_prompt = name, argv, title, to_prompt

    def start(self, directory):
        session = Session(self.argv, directory)
        session.wait_for(self.title)
        return session


def program_to_prompt(session):
    session.send(b" ")
    session.wait_for(PROGRAM_TRACK)


def vim_to_prompt(session):
    session.send(b"i")
    session.settle()


def one_run(subject, directory, samples):
    session = subject.start(directory)
    samples["startup"].append(session.last_byte - session.started)
    samples["startup_cpu"].append(session.cpu()[1] / 1e9)
    subject.to_prompt(session)
    typed = []
    for character in TYPED:
        typed.append(session.key(bytes([character])))
    # The first character may also clear a start screen (vim's intro): the others show the echo.
    samples["char_bytes"] += [len(output) for output, _ in typed[1:]]
    samples["char_time"] += [drawn for _, drawn in typed[1:]]
    samples["char_sample"] = typed[-1][0]
    for name, data in (("backspace", BACKSPACE_KEY), ("home", HOME_KEY)):
        output, drawn = session.key(data)
        samples[name + "_bytes"].append(len(output))
        samples[name + "_time"].append(drawn)
        samples[name + "_sample"] = output
    samples["hwm_typing"].append(session.status("VmHWM"))
    session.close()


def floor_run(directory, samples):
    """printf writing the program's last title text: what spawning and reading cost alone."""
    session = Session([FLOOR[0], PROGRAM_TITLE], directory)
    try:
        session.wait_for(PROGRAM_TITLE)
    except RuntimeError:  # the terminal closes as printf ends; its bytes have been read
        pass
    if PROGRAM_TITLE.replace(" ", "") not in squeezed(session.output):
        raise RuntimeError("%s wrote %r" % (FLOOR[0], session.output))
    samples["startup"].append(session.last_byte - session.started)
    os.waitpid(session.pid, 0)
    os.close(session.fd)


def startup_and_keys(subjects, runs, directory):
    samples = {subject.name: collections.defaultdict(list) for subject in subjects}
    samples["floor"] = collections.defaultdict(list)
    for _ in range(runs):
        for subject in subjects:  # alternated, so both meet the same load on the machine
            one_run(subject, directory, samples[subject.name])
        floor_run(directory, samples["floor"])
    floor = samples.pop("floor")["startup"]
    report("startup", "floor", statistics.median(floor))
    report("startup_min", "floor", min(floor))
    for subject in subjects:
        for name, values in samples[subject.name].items():
            if name.endswith("_sample"):
                report(name, subject.name, repr(values))
            elif name == "hwm_typing":
                report(name, subject.name, max(values))
            else:
                if name.startswith("startup"):
                    report(name + "_min", subject.name, min(values))
                report(name, subject.name, statistics.median(values))
        report("runs", subject.name, runs)


def cpu_while_waiting(session, seconds):
    session.output = b""
    before, start = session.cpu(), time.monotonic()
    session.settle(quiet=seconds, limit=seconds)  # reads anything written meanwhile
    time.sleep(max(0.0, start + seconds - time.monotonic()))
    after, elapsed = session.cpu(), time.monotonic() - start
    return [a - b for a, b in zip(after, before)] + [elapsed, len(session.output)]


def report_cpu(name, subject, figures):
    ticks, nanoseconds, wakes, elapsed, written = figures
    report(name + "_cpu_per_s", subject, nanoseconds / 1e9 / elapsed)
    report(name + "_ticks", subject, ticks)
    report(name + "_tick_cpu_per_s", subject, ticks / TICKS / elapsed)
    report(name + "_wakes", subject, wakes)
    report(name + "_seconds", subject, elapsed)
    report(name + "_bytes_written", subject, written)


def program_to_pause(session):
    session.send(b" ")
    session.answer(PROGRAM_TRACK, "Aqueduct")
    session.answer("Today's date?", "Jan 5")
    session.answer("Race number being handicapped?", "1")
    session.answer("Length of the race being Handicapped?", "8")
    session.answer("Name of Horse?", "Dobbin")
    session.answer("Has this horse raced within the past 28 days (y/n)?", "n")
    session.answer("allowance horse (y/n)?", "n")


def program_pauses(session, passes):
    """The 2-s pauses after "Ability Points for ...", each watched for PAUSE_WATCHED seconds.

    The watch starts once the text has been drawn and ends before the pause does, so the
    drawing around the pause is left out; the figures of the passes are summed.
    """
    total = [0, 0, 0, 0.0, 0]
    for number in range(passes):
        session.answer("Length of race for which Ability Speed is being computed?", "4")
        session.answer("Time after 4 furlongs (in seconds and fifths)?", "46.2")
        session.answer("Time at end of race (in seconds and fifths)?", "70.1")
        session.answer("Lengths behind leader after 4 furlongs?", "3")
        session.answer("Lengths behind leader at end of race?", "1")
        session.wait_for("Ability Points for Dobbin for that race =")
        session.output = b""
        figures = cpu_while_waiting(session, PAUSE_WATCHED)
        if figures[4]:
            raise RuntimeError("the pause ended early: %r" % session.output)
        total = [t + f for t, f in zip(total, figures)]
        session.answer("Do you want to rate another race for this horse (y/n)?",
                       "y" if number + 1 < passes else "n")
    return total


def waiting(program, vim, seconds, passes, directory):
    session = program.start(directory)
    report_cpu("title_wait", "program", cpu_while_waiting(session, seconds))
    program_to_prompt(session)
    report_cpu("prompt_wait", "program", cpu_while_waiting(session, seconds))
    session.close()
    session = program.start(directory)
    program_to_pause(session)
    report_cpu("pause_wait", "program", program_pauses(session, passes))
    session.wait_for(PROGRAM_TITLE)
    session.send(b" ")
    session.wait_for("Do you want to rate another horse in today's race (y/n)?")
    report("hwm_session", "program", session.status("VmHWM"))
    session.close()

    session = vim.start(directory)
    report_cpu("title_wait", "vim", cpu_while_waiting(session, seconds))
    vim_to_prompt(session)
    for character in TYPED:
        session.key(bytes([character]))
    report_cpu("prompt_wait", "vim", cpu_while_waiting(session, seconds))
    report("hwm_session", "vim", session.status("VmHWM"))
    session.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--vim", required=True)
    parser.add_argument("--runs", type=int, default=31)
    parser.add_argument("--wait", type=float, default=10.0)
    parser.add_argument("--pauses", type=int, default=5)
    arguments = parser.parse_args()
    arguments.program = os.path.abspath(arguments.program)
    program = Subject("program", [arguments.program], PROGRAM_TITLE, program_to_prompt)
    vim = Subject("vim", [arguments.vim, "-u", "NONE", "-N"], VIM_INTRO_END, vim_to_prompt)
    with tempfile.TemporaryDirectory(prefix="figures-") as directory:
        startup_and_keys([program, vim], arguments.runs, directory)
        waiting(program, vim, arguments.wait, arguments.pauses, directory)
    return 0


if __name__ == "__main__":
    sys.exit(main())
