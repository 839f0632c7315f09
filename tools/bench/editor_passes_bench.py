#!/usr/bin/env python3
"""Benchmark of the data editor over a full data file (numbers, not pass/fail).

Builds a 2,620-record data file whose records 2 to 2620 all hold persons (every second one
inactive, dates with "/" and "." separators), then runs lumivar-headless many times: into the
editor and straight out again (the baseline), and with one operation in between: a name search
that matches nothing (records 2 to 2619 examined), the removal of inactive records, the record
listing and the date repair. It reports the median CPU time (user + system) of each run and the
difference from the baseline, which is what the operation costs.

    tools/bench/editor_passes_bench.py BUILD_DIR [RUNS]
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_common import build_and_runs, make_folder, run_cpu  # noqa: E402

ENTER, LEAVE = b"type 3\n", b"key ESC\ntype 4\n"
OPERATIONS = [
    ("into the editor and out (baseline)", b""),
    ("name search with no match", b"type s\ntype nobody at all\nkey ENTER\ntype k\n"),
    ("removal of inactive records", b"type i\n"),
    ("record listing", b"type p\n"),
    ("date repair", b"type r\n"),
]


def data_file():
    records = [b"v.4.3" + b"%" * 55]
    for n in range(2, 2621):
        name = b"Person %04d" % n
        records.append(name.ljust(30) + b"12/25/1990" + b"03.04.2005" + b"Female" + (b"I" if n % 2 else b"A") +
                       b"%%%")
    return b"".join(records)


def run_once(headless, root, script):
    folder = os.path.join(root, "w")
    data = os.path.join(folder, "data", "LUM.DAT")
    if not os.path.isdir(folder):
        make_folder(headless, folder)
    shutil.copy(os.path.join(root, "LUM.DAT"), data)
    return run_cpu(headless, folder, ENTER + script + LEAVE)


def main():
    headless, runs = build_and_runs()
    root = tempfile.mkdtemp(prefix="lum-bench-")
    try:
        with open(os.path.join(root, "LUM.DAT"), "wb") as f:
            f.write(data_file())
        run_once(headless, root, b"")  # warm-up
        times = {name: [] for name, _ in OPERATIONS}
        for _ in range(runs):
            for name, script in OPERATIONS:
                times[name].append(run_once(headless, root, script))
        base = statistics.median(times[OPERATIONS[0][0]])
        print(f"runs: {runs} of each, data file of 2,620 records")
        for name, _ in OPERATIONS:
            m = statistics.median(times[name])
            extra = "" if name == OPERATIONS[0][0] else f"  -> {(m - base) * 1000:5.1f} ms of CPU"
            print(f"{name:36} {m * 1000:6.1f} ms (median){extra}")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
