#!/usr/bin/env python3
"""Benchmarks of the single-chart report (numbers, not pass/fail):
  - the process CPU time (user + system, from wait4) of lumivar-headless writing a 1,200-month
    single-chart report (36,600 rows, about 3 MB; the birthday tune plays 100 times on the
    driver's virtual clock, so it costs nothing), the median of five runs; beside it the same
    keys for a one-month report, and the time of writing the report's bytes in one go (one
    write, fsync and close, as the program's file layer ends a file);
  - under Xvfb (when Xvfb, xdotool and xwd are there and lumivar is built): the time from the
    choice key of the report-file print module to the viewer window showing that 3 MB report,
    the window's creation seen by polling (every 10 ms) and its first drawn title bar by
    screenshots (an upper bound); beside it the same for a one-line report.

    tools/bench/single_report_bench.py BUILD_DIR        (after building lumivar-headless and lumivar)
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "real"))
sys.path.insert(0, here)
from bench_common import fresh_folder, run_cpu  # noqa: E402

REPORT = "graphs/2025-01-01_SC Ann Moor.TXT"


def keys_for(months):
    return "".join(line + "\n" for line in [
        "type 1", "key ENTER", "type 1", "type Ann Moor", "key ENTER", "type 01", "type 01", "type 2025",
        "type %d" % months, "key ENTER", "type n", "type 05", "type 15", "type 1980", "key ENTER"])


def cpu_ms(headless, folder, months):
    return run_cpu(headless, folder, keys_for(months).encode(), must_succeed=False) * 1000


def one_go_ms(data, path):
    cpu, wall = time.process_time(), time.perf_counter()
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o666)
    os.write(fd, data)
    os.fsync(fd)
    os.close(fd)
    return (time.process_time() - cpu) * 1000, (time.perf_counter() - wall) * 1000


def viewer_seconds(build, report_bytes, root):
    import xtest
    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            return None
    lumivar = os.path.join(build, "lumivar")
    if not os.path.exists(lumivar):
        return None
    folder = fresh_folder(os.path.join(build, "lumivar-headless"), os.path.join(root, "real"), True)
    os.makedirs(os.path.join(folder, "graphs"), exist_ok=True)
    with open(os.path.join(folder, REPORT), "wb") as f:
        f.write(report_bytes)
    lines = report_bytes.count(b"\r\n")
    shutil.copy(lumivar, os.path.join(folder, "lumivar"))
    xvfb = xtest.Xvfb()
    prog = None
    try:
        env = dict(xvfb.env, ALSOFT_DRIVERS="null")
        font16 = xtest.load_font(xtest.FONT16)
        ocr = xtest.build_ocr(font16)
        prog = xtest.Program([os.path.join(folder, "lumivar")], env, folder)
        wid = xtest.find_window(env, "^Lumivar$")
        time.sleep(0.8)
        xtest.focus(env, wid)
        for key in ("1", "x", "6", "x"):  # chart print, its intro, the report-file print module, its instructions
            xtest.keys(env, key)
            time.sleep(1.0)
        xtest.keys(env, "1")
        time.sleep(0.3)
        start = time.perf_counter()
        xtest.keys(env, "Return")
        created = drawn = None
        last_title = ""
        while time.perf_counter() - start < 10 and created is None:
            out = subprocess.run(["xdotool", "search", "--name", "Lumivar Viewer$"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
            if out:
                created = time.perf_counter() - start
                vid = int(out[0])
                # Without a window manager the window may start partly off the screen.
                subprocess.run(["xdotool", "windowmove", out[0], "0", "0"], env=env, stderr=subprocess.DEVNULL)
                break
            time.sleep(0.01)
        while created is not None and time.perf_counter() - start < 10:
            try:
                title = xtest.read_row(xtest.shot(env, vid), font16, ocr, 0, 80)
            except Exception:
                title = ""
            if ("of %d" % lines) in title:
                drawn = time.perf_counter() - start
                break
            last_title = title
        if created is not None and drawn is None:
            print("viewer title bar last read: %r" % last_title)
        return created, drawn
    finally:
        if prog:
            prog.kill()
        xvfb.close()


def main():
    build = sys.argv[1]
    headless = os.path.join(build, "lumivar-headless")
    root = tempfile.mkdtemp(prefix="lumivar-report-bench-")
    try:
        runs, small = [], []
        for _ in range(5):
            folder = fresh_folder(headless, root, True)
            small.append(cpu_ms(headless, folder, 1))
            folder = fresh_folder(headless, root, True)
            runs.append(cpu_ms(headless, folder, 1200))
        with open(os.path.join(folder, REPORT), "rb") as f:
            data = f.read()
        print("1,200-month report, %d bytes, %d lines: process CPU %.0f ms (median of 5; runs %s)" %
              (len(data), data.count(b"\r\n"), statistics.median(runs), ", ".join("%.0f" % r for r in runs)))
        print("one-month report, same keys: process CPU %.0f ms (median of 5)" % statistics.median(small))
        cpu, wall = one_go_ms(data, os.path.join(root, "one-go.txt"))
        print("the same bytes written in one go (write, fsync, close): CPU %.1f ms, wall %.1f ms" % (cpu, wall))
        for what, bytes_ in (("that report", data), ("a one-line report, for comparison", b"one line\r\n")):
            shown = viewer_seconds(build, bytes_, root)
            if shown is None:
                print("viewer: skipped (Xvfb, xdotool, xwd or lumivar missing)")
                break
            created, drawn = shown
            print("viewer on %s: window created %s, title bar drawn %s after the choice key" %
                  (what, "%.2f s" % created if created is not None else "not seen",
                   "%.2f s" % drawn if drawn is not None else "not seen"))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
