#!/usr/bin/env python3
"""Benchmarks of the real window under Xvfb (numbers, not pass/fail), with OpenAL Soft's null
sound output (a sound device that exists but plays nowhere):
  - start-up: from the process start to the window being mapped, and to the launcher's first
    drawn frame (its legend seen in a screenshot; screenshots are polled, so this is an upper bound);
  - CPU time (user + system, from /proc) while the program waits 10 s at the launcher's key prompt
    (cursor hidden), 10 s on the first information page (blinking text) and 10 s at the setup
    module's prompt (cursor and text blinking);
  - key press to changed frame after 5 s without activity: the key is sent through XTEST, the X
    server has taken it when XSync returns (the server's own delay), and the frame has changed when
    the server reports the new page drawn (DAMAGE); six presses through the information pages;
  - peak memory (VmHWM) of the process.

    tools/bench/real_window_bench.py BUILD_DIR        (after building lumivar, lumivar-headless and resources)
"""
import ctypes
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


class DamageNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong),
                ("level", ctypes.c_int), ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong),
                ("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort), ("height", ctypes.c_ushort)]


class KeyLatency:
    """Key presses through XTEST, and the window's drawing seen as X damage events (ctypes, no
    polling): the frame has changed when the server reports a drawn rectangle of at least half the
    window (blink phases and the cursor draw only a few cells)."""

    def __init__(self, display, wid):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.xd = ctypes.CDLL("libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XStringToKeysym.restype = ctypes.c_ulong
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
        self.xd.XDamageCreate.restype = ctypes.c_ulong
        self.xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open " + display)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.xd.XDamageQueryExtension(self.dpy, ctypes.byref(event_base), ctypes.byref(error_base)):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.damage_event = event_base.value  # XDamageNotify
        self.xd.XDamageCreate(self.dpy, wid, 0)  # raw rectangles
        self.x.XSync(self.dpy, 0)
        self.fd = self.x.XConnectionNumber(self.dpy)
        self.buf = ctypes.create_string_buffer(192)

    def drain(self):
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, self.buf)

    def press(self, key, timeout=3.0):
        """(server delay, key taken to changed frame) in seconds, or None when nothing changed."""
        import select
        code = self.x.XKeysymToKeycode(self.dpy, self.x.XStringToKeysym(key.encode()))
        self.drain()
        sent = time.monotonic()
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 0, 0)
        self.x.XSync(self.dpy, 0)
        taken = time.monotonic()
        while time.monotonic() - taken < timeout:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, self.buf)
                ev = DamageNotify.from_buffer(self.buf)
                if ev.type == self.damage_event and ev.width * ev.height >= 640 * 400 // 2:
                    return taken - sent, time.monotonic() - taken
            select.select([self.fd], [], [], 0.05)
        return None


def cpu_percent(pid, seconds=10):
    c0 = cpu_seconds(pid)
    time.sleep(seconds)
    return (cpu_seconds(pid) - c0) * 100 / seconds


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
        prog = subprocess.Popen([os.path.join(work, "wd", "lumivar")], env=dict(env, ALSOFT_DRIVERS="null"),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        print("start-up to the window mapped:        %.3f s" % mapped)
        print("start-up to the first drawn frame:    %.3f s (screenshot polling, upper bound)" % frame)

        time.sleep(1)
        print("CPU at the launcher's key prompt:     %.2f %% of 10 s" % cpu_percent(prog.pid))

        # Six presses, each after 5 s without activity: "5" opens information page 1, each further key
        # the next page, and the key after page 5 the menu again.
        xtest.focus(env, wid)
        time.sleep(0.5)
        probe = KeyLatency(env["DISPLAY"], wid)
        server, frames = [], []
        for key in ["5"] + ["space"] * 5:
            time.sleep(5)
            got = probe.press(key)
            if got:
                server.append(got[0] * 1000)
                frames.append(got[1] * 1000)
        if frames:
            print("key press to changed frame, after 5 s idle (%d presses): median %.1f ms, max %.1f ms "
                  "beyond the X server's own %.1f ms" % (len(frames), sorted(frames)[len(frames) // 2], max(frames),
                                                         sorted(server)[len(server) // 2]))
        else:
            print("key press to changed frame: no change seen")

        xtest.keys(env, "5")
        time.sleep(1.5)
        print("CPU on information page 1 (blinking): %.2f %% of 10 s" % cpu_percent(prog.pid))
        xtest.keys(env, "space", "space", "space", "space", "space")
        time.sleep(1)
        xtest.keys(env, "6")
        time.sleep(1.5)
        print("CPU at the setup prompt (blinking):   %.2f %% of 10 s" % cpu_percent(prog.pid))
        print("peak memory (VmHWM):                  %.1f MiB" % (peak_kib(prog.pid) / 1024))
    finally:
        if prog and prog.poll() is None:
            prog.kill()
            prog.wait()
        xvfb.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
