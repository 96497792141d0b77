#!/usr/bin/env python3
"""Times the real program on a day's card kept in a journal: --resume and --resume --change 1 to
their screens in a pseudo-terminal, and --answers to its last line printed.

Prints one tab-separated line per figure (name, subject, value) in pty_probe.py's form."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pty_probe import PROGRAM_TRACK, Session, report  # noqa: E402

LAST_QUESTION = "Do you want to handicap another race on today's card (y/n)?"


def fresh_journal(journal, home):
    """The day's journal alone in the program's folder under `home`."""
    folder = os.path.join(home, ".local", "state", "gallopometer")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder, mode=0o700)
    shutil.copyfile(journal, os.path.join(folder, "day.journal"))
    os.chmod(os.path.join(folder, "day.journal"), 0o600)


def resumed(program, journal, home):
    fresh_journal(journal, home)
    session = Session([program, "--resume"], home)
    session.wait_for(LAST_QUESTION)
    drawn = session.last_byte - session.started
    session.close()
    return drawn


def changed(program, journal, home):
    """The time to the first answer's question, and from its Enter to the card's last screen."""
    fresh_journal(journal, home)
    session = Session([program, "--resume", "--change", "1"], home)
    session.wait_for(PROGRAM_TRACK)
    to_question = session.last_byte - session.started
    sent = session.send(b"Belmont\r")
    session.wait_for(LAST_QUESTION)
    to_screen = session.last_byte - sent
    session.close()
    return to_question, to_screen


def listed(program, journal, home):
    fresh_journal(journal, home)
    environment = {"HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}
    started = time.monotonic()
    result = subprocess.run([program, "--answers"], env=environment, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, check=True)
    ended = time.monotonic()
    return ended - started, result.stdout.count(b"\n") - 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--journal", required=True)
    parser.add_argument("--runs", type=int, default=11)
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    samples = {"resumed": [], "listed": [], "change_question": [], "change_screen": []}
    with tempfile.TemporaryDirectory(prefix="figures-card-") as home:
        for _ in range(arguments.runs):
            samples["resumed"].append(resumed(program, arguments.journal, home))
            seconds, answers = listed(program, arguments.journal, home)
            samples["listed"].append(seconds)
            to_question, to_screen = changed(program, arguments.journal, home)
            samples["change_question"].append(to_question)
            samples["change_screen"].append(to_screen)
    for name, values in samples.items():
        report("card_" + name, "program", statistics.median(values))
    report("card_answers", "program", answers)
    report("card_runs", "program", arguments.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
