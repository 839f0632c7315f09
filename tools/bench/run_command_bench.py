#!/usr/bin/env python3
"""Benchmark of the run command (numbers, not pass/fail): the time from `bash scripts/run.sh` to
the program's window shown under Xvfb (OpenAL Soft's null sound output), on a first run (a fresh
copy of the checkout: no build folder, no working folder; the packages are already installed) and
on later runs (nothing to build, the working folder there).

    tools/bench/run_command_bench.py [LATER_RUNS]        (default 5; needs Xvfb, xdotool, git)
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
source = os.path.abspath(os.path.join(here, "..", ".."))
sys.path.insert(0, os.path.join(source, "tests", "real"))
import xtest  # noqa: E402


def time_to_window(checkout, env, limit):
    """Seconds from the run command's start to the visible window named Lumivar; then the program
    is ended."""
    start = time.monotonic()
    run = subprocess.Popen(["bash", "scripts/run.sh"], cwd=checkout, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        while time.monotonic() - start < limit:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lumivar$"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
            if found:
                return time.monotonic() - start
            if run.poll() is not None:
                sys.exit("the run command ended with exit code %d before its window showed" % run.returncode)
            time.sleep(0.02)
        sys.exit("no window within %d s" % limit)
    finally:
        os.killpg(run.pid, signal.SIGKILL)
        run.wait()


def main():
    later_runs = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    xtest.need("Xvfb", "xdotool", "git")
    work = tempfile.mkdtemp(prefix="lumivar-run-bench-")
    xvfb = xtest.Xvfb()
    try:
        # A checkout of the tracked files as they are now, and a home of its own.
        checkout = os.path.join(work, "lumivar")
        files = subprocess.run(["git", "ls-files", "-z"], cwd=source, check=True,
                               stdout=subprocess.PIPE).stdout.decode().split("\0")
        for name in filter(None, files):
            os.makedirs(os.path.dirname(os.path.join(checkout, name)), exist_ok=True)
            shutil.copy2(os.path.join(source, name), os.path.join(checkout, name), follow_symlinks=False)
        env = dict(xvfb.env, HOME=os.path.join(work, "home"), ALSOFT_DRIVERS="null")
        os.makedirs(env["HOME"])
        first = time_to_window(checkout, env, 1800)
        later = [time_to_window(checkout, env, 120) for _ in range(later_runs)]
        print("run command to the window, first run (build included): %.1f s" % first)
        print("run command to the window, later runs (nothing to build): median %.2f s, %.2f to %.2f s (%d runs)"
              % (statistics.median(later), min(later), max(later), len(later)))
    finally:
        xvfb.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
