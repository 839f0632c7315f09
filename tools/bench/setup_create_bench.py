#!/usr/bin/env python3
"""Benchmark of the setup module's data-file creation (a number, not pass/fail).

Runs lumivar-headless through the setup module many times, alternately with an empty data folder
(the data file is created: 262 block writes with the count-down) and with a current data file
there (only the version check), and reports the median CPU time (user + system) of each and the
difference, which is what the creation costs.

    tools/bench/setup_create_bench.py BUILD_DIR [RUNS]
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bench_common import build_and_runs, fresh_folder, run_cpu  # noqa: E402

SCRIPT = b"burst 6\nkey ENTER\ntype x\nkey ESC\n"


def run_once(headless, root, with_file):
    folder = fresh_folder(headless, root)
    if with_file:
        shutil.copy(os.path.join(root, "LUM.DAT"), os.path.join(folder, "data", "LUM.DAT"))
    cpu = run_cpu(headless, folder, SCRIPT)
    if not with_file:
        created = os.path.join(folder, "data", "LUM.DAT")
        if os.path.getsize(created) != 157200:
            sys.exit("the data file was not created in full")
        shutil.copy(created, os.path.join(root, "LUM.DAT"))
    return cpu


def main():
    headless, runs = build_and_runs()
    root = tempfile.mkdtemp(prefix="lum-bench-")
    try:
        run_once(headless, root, False)  # warm-up; leaves a created file to copy
        create, check = [], []
        for _ in range(runs):
            create.append(run_once(headless, root, False))
            check.append(run_once(headless, root, True))
        a, b = statistics.median(create), statistics.median(check)
        print(f"runs: {runs} of each")
        print(f"CPU of a run that creates the data file: {a * 1000:.1f} ms (median)")
        print(f"CPU of a run that only checks it:        {b * 1000:.1f} ms (median)")
        print(f"the data-file creation:                  {(a - b) * 1000:.1f} ms of CPU")
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
