#!/usr/bin/env python3
"""Benchmarks of the real window under Xvfb (numbers, not pass/fail):
  - start-up: from the process start to the window being mapped, and to the launcher's first
    drawn frame (its legend seen in a screenshot; screenshots are polled, so this is an upper bound);
  - CPU time (user + system, from /proc) while the program waits 10 s at the launcher's key prompt
    (cursor hidden) and 10 s at the setup module's key prompt (cursor shown and blinking);
  - peak memory (VmHWM) of the process.

    tools/bench/real_window_bench.py BUILD_DIR        (after building lumivar, lumivar-headless and resources)
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "real"))
import xtest  # noqa: E402

LEGEND = "[F1] Menu Explanations        [F10] Lumivar Theory"


def cpu_seconds(pid):
    fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    lumivar = os.path.join(build, "lumivar")
    headless = os.path.join(build, "lumivar-headless")
    xtest.need("Xvfb", "xdotool", "xwd")
    work = tempfile.mkdtemp(prefix="lumivar-bench-")
    xvfb = xtest.Xvfb()
    env = xvfb.env
    prog = None
    try:
        subprocess.run([headless, "--init", os.path.join(work, "wd")], check=True, stdout=subprocess.DEVNULL)
        shutil.copy(lumivar, os.path.join(work, "wd", "lumivar"))
        font = xtest.load_font(xtest.FONT16)
        ocr = xtest.build_ocr(font)

        start = time.monotonic()
        prog = subprocess.Popen([os.path.join(work, "wd", "lumivar")], env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        wid = None
        while wid is None and time.monotonic() - start < 20:
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Lumivar$"], env=env,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
            wid = int(out[0]) if out else None
        mapped = time.monotonic() - start
        subprocess.run(["xdotool", "windowmove", str(wid), "0", "0"], env=env)
        frame = None
        while frame is None and time.monotonic() - start < 20:
            s = xtest.shot(env, wid)
            if LEGEND in xtest.read_row(s, font, ocr, 21, 80):
                frame = time.monotonic() - start
        print("start-up to the window mapped:       %.3f s" % mapped)
        print("start-up to the first drawn frame:   %.3f s (screenshot polling, upper bound)" % frame)

        time.sleep(1)
        c0 = cpu_seconds(prog.pid)
        time.sleep(10)
        c1 = cpu_seconds(prog.pid)
        print("CPU at the launcher's key prompt:    %.2f s in 10 s (%.2f %%)" % (c1 - c0, (c1 - c0) * 10))

        xtest.focus(env, wid)
        xtest.keys(env, "6")
        time.sleep(1.5)
        c0 = cpu_seconds(prog.pid)
        time.sleep(10)
        c1 = cpu_seconds(prog.pid)
        print("CPU at a prompt with blinking cursor: %.2f s in 10 s (%.2f %%)" % (c1 - c0, (c1 - c0) * 10))
        print("peak memory (VmHWM):                 %.1f MiB" % (peak_kib(prog.pid) / 1024))
    finally:
        if prog and prog.poll() is None:
            prog.kill()
            prog.wait()
        xvfb.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
