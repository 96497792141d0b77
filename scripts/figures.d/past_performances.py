#!/usr/bin/env python3
"""Prints the figures of a day's card made from its past-performance file, as markdown rows.

Each measured run is a whole process, run side by side in one run of this script (alternated,
the median of RUNS): the program making the day's listing (--pp FILE), the program rating it
(--pp FILE --batch), and a Python script that only reads the same file's fields with the csv
module. Also the keys a user types for that card: 0, against the keys of its answers typed.

Usage: past_performances.py --program GALLOPOMETER --maker MAKE_PAST_PERFORMANCES [--runs N]
"""
import argparse
import csv
import os
import statistics
import subprocess
import sys
import tempfile
import time

READER = r"""
import csv, sys
with open(sys.argv[1], newline="", encoding="ascii") as f:
    fields = sum(len(row) for row in csv.reader(f))
"""


def timed(command, env):
    started = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   env=env)
    return (time.perf_counter() - started) * 1000


def typed_keys(listing):
    """The keys of the card's answers typed: each answer's characters and its Enter."""
    keys = 0
    rows = [line for line in listing.splitlines() if line and not line.startswith("#")]
    for row in csv.reader(rows[1:], delimiter="\t", quotechar='"'):
        keys += len(row[4]) + 1
    return keys, len(rows) - 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--maker", required=True)
    parser.add_argument("--runs", type=int, default=31)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        day = os.path.join(work, "AQU1228.DRF")
        with open(day, "wb") as out:
            subprocess.run([args.maker, "10", "10", "--full"], stdout=out, check=True)
        reader = os.path.join(work, "read_fields.py")
        with open(reader, "w", encoding="ascii") as out:
            out.write(READER)
        env = dict(os.environ, XDG_STATE_HOME=os.path.join(work, "state"))
        commands = {
            "listing": [args.program, "--pp", day],
            "batch": [args.program, "--pp", day, "--batch"],
            "python": [sys.executable, reader, day],
        }
        times = {name: [] for name in commands}
        for _ in range(args.runs):
            for name, command in commands.items():
                times[name].append(timed(command, env))
        median = {name: statistics.median(values) for name, values in times.items()}
        listing = subprocess.run(commands["listing"], capture_output=True, text=True, env=env,
                                 check=True).stdout
        keys, answers = typed_keys(listing)
        size = os.path.getsize(day)
    print("## A day's card from its past-performance file")
    print()
    print("Measured by `scripts/figures.d/past_performances.py` (run by `scripts/figures`): a day's")
    print("file made by the tests' fixture builder (`make_past_performances 10 10 --full`: 100")
    print("horses, every field a figure), each run a whole process started from Python, the three")
    print(f"alternated {args.runs} times and the medians shown; the Python script only reads the")
    print("file's fields with the csv module (interpreter start-up included, as the program's own).")
    print()
    print("| Figure | Gallopometer | Python csv reader | Ratio | Aim | Met |")
    print("|---|---|---|---|---|---|")
    day_text = f"a day's file of 10 races × 10 horses ({size / 1000:.0f} KB)"
    python = median["python"]
    for name, what in (("listing", "--pp FILE to its listing"),
                       ("batch", "--pp FILE --batch to its ten tables")):
        ratio = median[name] / python
        print(f"| {day_text}: {what}, the whole process (median of {args.runs}) | "
              f"{median[name]:.2f} ms | {python:.2f} ms | {ratio:.2f} | ≤ 1.00 | "
              f"{'yes' if ratio <= 1 else 'no'} |")
    print(f"| Keys typed for that card ({answers:,} answers; typed by hand, their characters and "
          f"Enter alone are {keys:,} keys, the key waits aside) | 0 | — | — | 0 | yes |")


if __name__ == "__main__":
    main()
