#!/usr/bin/env python3
"""Times the real program on a day's card kept in a journal: --resume and --resume --change 1 to
their screens in a pseudo-terminal, --answers to its last line printed, the listing (with the
card's last answer) run with --card --batch to its exit, and many such runs at once, one a core,
as cards per second.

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
    return ended - started, result.stdout


def batch_environment(home):
    return {"HOME": home, "PATH": "/usr/bin:/bin", "LANG": "C.UTF-8"}


def batch(program, card, home):
    """--card CARD --batch, from the spawn to its exit, which must be 0."""
    started = time.monotonic()
    subprocess.run([program, "--card", card, "--batch"], env=batch_environment(home),
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
    return time.monotonic() - started


def cards_per_second(program, card, home, cards):
    """`cards` runs of --card --batch by xargs -P $(nproc), as a script rating a day's cards."""
    names = "\n".join([card] * cards) + "\n"
    started = time.monotonic()
    subprocess.run(["sh", "-c", 'xargs -P "$(nproc)" -n 1 "$0" --batch --card >/dev/null',
                    program], input=names.encode(), env=batch_environment(home), check=True)
    return cards / (time.monotonic() - started)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--journal", required=True)
    parser.add_argument("--runs", type=int, default=11)
    arguments = parser.parse_args()
    program = os.path.abspath(arguments.program)
    samples = {"resumed": [], "listed": [], "change_question": [], "change_screen": [],
               "batch": []}
    with tempfile.TemporaryDirectory(prefix="figures-card-") as home:
        for _ in range(arguments.runs):
            samples["resumed"].append(resumed(program, arguments.journal, home))
            seconds, listing = listed(program, arguments.journal, home)
            samples["listed"].append(seconds)
            answers = listing.count(b"\n") - 2
            to_question, to_screen = changed(program, arguments.journal, home)
            samples["change_question"].append(to_question)
            samples["change_screen"].append(to_screen)
        # The journal stops at the card's last question: its answer ends the card.
        card = os.path.join(home, "day-card.txt")
        with open(card, "wb") as out:
            out.write(listing)
            out.write(b"%d\t\t\t%s\t\"n\"\n" % (answers + 1, LAST_QUESTION.encode()))
        for _ in range(arguments.runs):
            samples["batch"].append(batch(program, card, home))
        rate = cards_per_second(program, card, home, 40 * os.cpu_count())
    report("card_batch_rate", "program", "%.0f" % rate)
    report("card_batch_cores", "program", os.cpu_count())
    for name, values in samples.items():
        report("card_" + name, "program", statistics.median(values))
    report("card_answers", "program", answers)
    report("card_runs", "program", arguments.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
