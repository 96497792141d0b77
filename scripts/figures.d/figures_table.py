#!/usr/bin/env python3
"""Writes the figures of pty_probe.py and of the headless-day benchmark as a markdown page."""

import argparse
import ast
import json
import sys

KIB_PER_MIB = 1024.0


def read_probe(path):
    figures = {}
    with open(path) as probe:
        for line in probe:
            name, subject, value = line.rstrip("\n").split("\t", 2)
            figures[(name, subject)] = value
    return figures


def headless_day(path):
    """The median real time of each benchmark in ms, or None when it did not run."""
    if not path:
        return None
    try:
        with open(path) as report:
            benchmarks = json.load(report)["benchmarks"]
    except (OSError, ValueError, KeyError):
        return None
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    days = {}
    for benchmark in benchmarks:
        if benchmark.get("aggregate_name", "median") != "median":
            continue
        name = benchmark.get("run_name", benchmark["name"])
        days[name] = benchmark["real_time"] * scale[benchmark["time_unit"]]
    return days or None


def card_figures(path):
    """The day's card benchmarks in ms, with the number of answers, or None."""
    figures = headless_day(path)
    if figures is None:
        return None
    try:
        with open(path) as report:
            for benchmark in json.load(report)["benchmarks"]:
                if "answers" in benchmark:
                    figures["answers"] = "{:,}".format(int(benchmark["answers"]))
                    break
    except (OSError, ValueError, KeyError):
        pass
    return figures


class Page:
    def __init__(self, figures):
        self.figures = figures
        self.rows = []

    def value(self, name, subject):
        text = self.figures.get((name, subject))
        return None if text is None else float(text)

    def row(self, label, program, vim, aim="—", met=None, ratio=None):
        if ratio is None:
            ratio = "—"
        verdict = "—" if met is None else ("yes" if met else "**no**")
        self.rows.append("| %s | %s | %s | %s | %s | %s |" % (label, program, vim, ratio, aim,
                                                            verdict))


def ratio_of(program, vim):
    if program is None or vim is None or vim == 0:
        return None
    return "%.2f" % (program / vim)


def milliseconds(seconds):
    return "—" if seconds is None else "%.2f ms" % (seconds * 1000)


def cpu_cell(page, name, subject):
    per_second = page.value(name + "_cpu_per_s", subject)
    if per_second is None:
        return "—"
    return "%.7f s/s (ticks %d, wake-ups %d, over %.1f s)" % (
        per_second, page.value(name + "_ticks", subject), page.value(name + "_wakes", subject),
        page.value(name + "_seconds", subject))


def with_minimum(page, name, subject):
    return "%s (min %s)" % (milliseconds(page.value(name, subject)),
                            milliseconds(page.value(name + "_min", subject)))


def startup_rows(page, aim_ratio):
    program, vim = page.value("startup", "program"), page.value("startup", "vim")
    ratio = ratio_of(program, vim)
    met = None if ratio is None else program <= aim_ratio * vim
    page.row("Start-up to the first screen (median)", with_minimum(page, "startup", "program"),
             with_minimum(page, "startup", "vim"), "≤ %g × vim" % aim_ratio, met, ratio)
    floor = page.value("startup", "floor")
    if floor is not None:
        net = ratio_of(program - floor, vim - floor)
        page.row("Start-up less spawning `printf` of the same text (%s)" % milliseconds(floor),
                 milliseconds(program - floor), milliseconds(vim - floor),
                 "≤ %g × vim" % aim_ratio, program - floor <= aim_ratio * (vim - floor), net)
    program, vim = page.value("startup_cpu", "program"), page.value("startup_cpu", "vim")
    page.row("CPU used up to the first screen (median)", milliseconds(program), milliseconds(vim),
             ratio=ratio_of(program, vim))


def key_rows(page, aim_bytes):
    for key, label in (("char", "one typed character"), ("backspace", "one Backspace"),
                       ("home", "one Home")):
        program, vim = page.value(key + "_bytes", "program"), page.value(key + "_bytes", "vim")
        aim, met = ("—", None)
        if key == "char":
            aim, met = "≤ %d bytes" % aim_bytes, program <= aim_bytes
        page.row("Bytes sent for %s" % label, "%g" % program, "%g" % vim, aim, met,
                 ratio_of(program, vim))
        program, vim = page.value(key + "_time", "program"), page.value(key + "_time", "vim")
        page.row("Time to draw %s (median)" % label, milliseconds(program), milliseconds(vim),
                 ratio=ratio_of(program, vim))


def cpu_rows(page, aim_cpu):
    for name, label, vim_label in (("prompt_wait", "at a prompt", "insert mode"),
                                   ("title_wait", "at \"Press any key\"", "intro screen"),
                                   ("pause_wait", "in a pause", None)):
        program = page.value(name + "_cpu_per_s", "program")
        if vim_label:
            vim = "%s: %s" % (vim_label, cpu_cell(page, name, "vim"))
            ratio = ratio_of(program, page.value(name + "_cpu_per_s", "vim"))
        else:
            vim, ratio = "(vim has no pause)", None
        met = None if program is None else program <= aim_cpu
        page.row("CPU per second of waiting %s" % label, cpu_cell(page, name, "program"), vim,
                 "≤ %g s/s" % aim_cpu, met, ratio)


def memory_row(page, aim_mib):
    def peak(subject):
        values = [page.value(name, subject) for name in ("hwm_typing", "hwm_session")]
        values = [v for v in values if v is not None]
        return max(values) / KIB_PER_MIB if values else None

    program, vim = peak("program"), peak("vim")
    page.row("Peak memory (VmHWM)", "%.2f MiB" % program, "%.2f MiB" % vim,
             "< %g MiB" % aim_mib, program < aim_mib, ratio_of(program, vim))


def day_row(page, days, aim_ms):
    if days is None:
        page.row("Headless day: 10 races × 15 horses × 3 past races",
                 "not built (`tests/benchmarks/headless_day_benchmark`)", "—", "< %g ms" % aim_ms)
        return
    for name, ms in sorted(days.items()):
        page.row("Headless day: 10 races × 15 horses × 3 past races (%s, median)" % name,
                 "%.2f ms" % ms, "—",
                 "< %g ms" % aim_ms, ms < aim_ms)


CARD_FIGURES = (
    ("CardResumed", "resumed (--resume) to its screen"),
    ("CardListed", "listed (--answers) to its last line"),
    ("CardChangedAtTheFirstAnswer",
     "changed at its first answer (--resume --change 1), every later answer fitting, to its screen"),
)


def card_rows(page, cards, aim_ms):
    if cards is None:
        page.row("A day's card taken up from its journal",
                 "not built (`tests/benchmarks/card_change_benchmark`)", "—", "≤ %g ms" % aim_ms)
        return
    for name, what in CARD_FIGURES:
        if name in cards:
            page.row("A day's card (10 races × 12 horses × 3 past races, %s answers) %s (median)"
                     % (cards.get("answers", "about 3,000"), what), "%.2f ms" % cards[name], "—",
                     "≤ %g ms" % aim_ms, cards[name] <= aim_ms)


CARD_PROBES = (
    ("card_resumed", "--resume, from the start to its screen", 20),
    ("card_listed", "--answers, from the start to its last line printed", 10),
    ("card_change_question", "--resume --change 1, from the start to the first answer's question",
     20),
    ("card_change_screen",
     "--resume --change 1, from the first answer's Enter to the screen where the journal ended",
     20),
    ("card_batch", "its listing run with --card --batch, from the start to its exit", 10),
)


def card_probe_rows(page):
    answers = page.figures.get(("card_answers", "program"))
    if answers is None:
        return
    for name, what, aim_ms in CARD_PROBES:
        if (name, "program") not in page.figures:
            continue
        ms = page.value(name, "program") * 1000
        page.row("The real program on a day's card of %s answers: %s (median of %s)"
                 % ("{:,}".format(int(answers)), what,
                    page.figures[("card_runs", "program")]),
                 "%.2f ms" % ms, "—", "≤ %g ms" % aim_ms, ms <= aim_ms)
    rate = page.figures.get(("card_batch_rate", "program"))
    if rate is not None:
        page.row("Day's cards rated per second by --card --batch, `xargs -P $(nproc)` (%s cores)"
                 % page.figures[("card_batch_cores", "program")], "%s cards/s" % rate, "—")


def sync_row(page):
    median = page.figures.get(("answer_sync_median_ms", "program"))
    if median is None:
        return
    page.row("Key journal: one answer put on the disk (fdatasync after its Enter; median, p90 "
             "of %s)" % page.figures[("answer_sync_answers", "program")],
             "%s ms (p90 %s ms); the answer's 9 key writes %s ms" % (
                 median, page.figures[("answer_sync_p90_ms", "program")],
                 page.figures[("answer_writes_median_ms", "program")]),
             "—", "< 1 ms", float(median) < 1)


RESULTS_WRITES = (
    ("race_append", "its rows added at the end (opened, locked, checked, written, synced)"),
    ("race_rewrite", "written again in place of its earlier rows (the file written anew, synced, "
                     "renamed over it, its folder synced)"),
    ("race_look", "looked for among the file's rows (a race without a mark in a run taken up)"),
)


def results_rows(page, aim_ms=20):
    rows = page.figures.get(("results_rows", "program"))
    if rows is None:
        return
    for name, what in RESULTS_WRITES:
        median = float(page.figures[(name + "_median_ms", "program")])
        page.row("A race of 12 horses on a results file of %s rows: %s (median, p90 of %s)"
                 % ("{:,}".format(int(rows)), what, page.figures[("results_writes", "program")]),
                 "%.2f ms (p90 %s ms)" % (median, page.figures[(name + "_p90_ms", "program")]),
                 "—", "≤ %g ms" % aim_ms, median <= aim_ms)


def evidence(figures):
    lines = ["", "Bytes written to the terminal for the last of each key (escaped):", ""]
    for key, label in (("char", "typed character"), ("backspace", "Backspace"),
                       ("home", "Home")):
        for subject in ("program", "vim"):
            sample = figures.get((key + "_sample", subject))
            if sample is not None:
                text = repr(ast.literal_eval(sample))[2:-1].replace("`", "\\x60")
                lines.append("- %s, %s: `%s`" % (subject, label, text))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--benchmark")
    parser.add_argument("--card", help="the day's card benchmark's report")
    parser.add_argument("--machine", required=True, help="one line about the machine")
    parser.add_argument("--method", required=True, help="a file with the how-measured text")
    arguments = parser.parse_args()
    figures = read_probe(arguments.probe)
    page = Page(figures)
    startup_rows(page, 0.40)
    key_rows(page, 2)
    cpu_rows(page, 0.0001)
    memory_row(page, 4)
    day_row(page, headless_day(arguments.benchmark), 20)
    card_rows(page, card_figures(arguments.card), 20)
    card_probe_rows(page)
    sync_row(page)
    results_rows(page)
    with open(arguments.method) as method:
        text = method.read().rstrip("\n")
    print("# Figures, side by side with vim")
    print()
    text = text.replace("@RUNS@", "%d" % page.value("runs", "program"))
    print(text.replace("@WAIT@", "%g" % round(page.value("title_wait_seconds", "program"))))
    print()
    print("Machine: %s" % arguments.machine)
    print()
    print("| Figure | Gallopometer | vim -u NONE -N | Ratio | Aim | Met |")
    print("|---|---|---|---|---|---|")
    print("\n".join(page.rows))
    print("\n".join(evidence(figures)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
