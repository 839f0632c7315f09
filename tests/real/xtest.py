"""Helpers of the real-window tests: a private Xvfb, windows found by title, screenshots taken with
xwd and read here, the console font, and expected cells compared with what the window shows."""
import gzip
import os
import queue
import random
import re
import select
import shutil
import subprocess
import sys
import threading
import time

SKIP = 77
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
FONT16 = "/usr/share/consolefonts/default8x16.psf.gz"
FONT9 = "/usr/share/consolefonts/default8x9.psf.gz"

failures = []

# How long any wait of these tests lasts at most: for a window, a screen, a line of output, a
# process's end. A wait ends as soon as what it waits for is there, so only a check that fails pays
# for the whole of it; the deadline is generous for a heavily loaded machine, where a screenshot
# alone can take seconds. ctest's TIMEOUT of the real tests leaves room for several of them.
DEADLINE = 60


_T0 = time.time()


def check(ok, what):
    print("%6.2f " % (time.time() - _T0) + ("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)
    return ok


def poll(read, timeout=DEADLINE, interval=0.1):
    """read() again and again until it gives a true value or the timeout passes; its last value.
    A screen takes a moment to follow a key or a change, longer on a loaded machine."""
    deadline = time.time() + timeout
    while True:
        value = read()
        if value or time.time() > deadline:
            return value
        time.sleep(interval)


def shots_until(env, wid, done, least=8, most=40, timeout=DEADLINE):
    """Screenshots at uneven moments until done(shots) holds (and at least `least` are taken), or
    `most` are taken or the timeout passes. A steady pace can meet a blinking cell in the same phase
    at every shot on a loaded machine, where a shot takes about as long as whole blink periods."""
    pace = random.Random(1)  # uneven, yet the same in every run
    shots = []
    deadline = time.time() + timeout
    while len(shots) < most and time.time() < deadline:
        shots.append(shot(env, wid))
        if len(shots) >= least and done(shots):
            break
        time.sleep(pace.uniform(0.01, 0.2))
    return shots


def finish():
    if failures:
        print("%d check(s) failed:" % len(failures))
        for f in failures:
            print("  " + f)
        sys.exit(1)
    print("all checks passed")
    sys.exit(0)


def need(*tools):
    for t in tools:
        if shutil.which(t) is None:
            print("SKIP: %s is not installed" % t)
            sys.exit(SKIP)


class Xvfb:
    def __init__(self, width=1024, height=768):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp",
             "-noreset"], pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        deadline = time.time() + DEADLINE
        while not number.endswith(b"\n") and time.time() < deadline:
            ready, _, _ = select.select([r], [], [], 0.5)
            if ready:
                chunk = os.read(r, 16)
                if not chunk:
                    break
                number += chunk
        os.close(r)
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(DEADLINE)
            except subprocess.TimeoutExpired:
                self.proc.kill()


def x(env, *args, check_rc=True):
    out = subprocess.run(list(args), env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=DEADLINE)
    if check_rc and out.returncode != 0:
        raise RuntimeError("%s failed: %s" % (args[0], out.stderr.decode(errors="replace")))
    return out.stdout


def find_window(env, title_regex, timeout=DEADLINE):
    deadline = time.time() + timeout
    while time.time() < deadline:
        out = subprocess.run(["xdotool", "search", "--name", title_regex], env=env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL).stdout.split()
        if out:
            # Without a window manager a window may start partly off the screen, where xwd cannot
            # see it.
            subprocess.run(["xdotool", "windowmove", out[0], "0", "0"], env=env, stderr=subprocess.DEVNULL)
            time.sleep(0.2)
            return int(out[0])
        time.sleep(0.1)
    return None


def window_exists(env, wid):
    return subprocess.run(["xwininfo", "-id", str(wid)], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def window_name(env, wid):
    out = x(env, "xprop", "-id", str(wid), "WM_NAME").decode(errors="replace")
    m = re.search(r'= "(.*)"', out)
    return m.group(1) if m else None


def window_size(env, wid):
    out = x(env, "xwininfo", "-id", str(wid)).decode()
    w = int(re.search(r"Width: (\d+)", out).group(1))
    h = int(re.search(r"Height: (\d+)", out).group(1))
    return w, h


def focus(env, wid):
    x(env, "xdotool", "mousemove", "--window", str(wid), "5", "5", check_rc=False)
    x(env, "xdotool", "windowfocus", str(wid), check_rc=False)


def keys(env, *names, delay=60):
    x(env, "xdotool", "key", "--delay", str(delay), *names)


class Shot:
    """A screenshot of one window, read from xwd's output (ZPixmap, 24/32 bits per pixel)."""

    def __init__(self, data):
        h = [int.from_bytes(data[i * 4:i * 4 + 4], "big") for i in range(25)]
        header_size, fmt, depth, self.width, self.height = h[0], h[2], h[3], h[4], h[5]
        byte_order, bpp, self.stride = h[7], h[11], h[12]
        masks = h[14:17]
        ncolors = h[19]
        if fmt != 2 or bpp not in (24, 32):
            raise RuntimeError("unexpected xwd image (format %d, %d bits)" % (fmt, bpp))
        # Depth 24 is usually stored in 32-bit pixels whatever the bits-per-pixel field says.
        self.bytes_pp = 4 if self.stride >= self.width * 4 else bpp // 8
        self.order = "little" if byte_order == 0 else "big"
        self.shifts = [(m & -m).bit_length() - 1 for m in masks]
        self.masks = masks
        self.data = data[header_size + ncolors * 12:]
        self.raw = data

    def px(self, x, y):
        at = y * self.stride + x * self.bytes_pp
        v = int.from_bytes(self.data[at:at + self.bytes_pp], self.order)
        return tuple((v & m) >> s for m, s in zip(self.masks, self.shifts))

    def row_bytes(self, y, x0, x1):
        """The raw pixels of row y from x0 up to x1."""
        return self.data[y * self.stride + x0 * self.bytes_pp:y * self.stride + x1 * self.bytes_pp]

    def save_png(self, path):
        if shutil.which("convert"):
            with open(path + ".xwd", "wb") as f:
                f.write(self.raw)
            subprocess.run(["convert", "xwd:" + path + ".xwd", path], stderr=subprocess.DEVNULL)
            os.remove(path + ".xwd")


def frame_rect(win_w, win_h, aspect_w=640, aspect_h=400):
    """Where the screen lies in a window of win_w x win_h: the largest rectangle of its 16:10 shape,
    centred (x, y, w, h)."""
    if win_w * aspect_h <= win_h * aspect_w:
        w, h = win_w, max(1, win_w * aspect_h // aspect_w)
    else:
        w, h = max(1, win_h * aspect_w // aspect_h), win_h
    return (win_w - w) // 2, (win_h - h) // 2, w, h


def distance(p, q):
    return sum(abs(a - b) for a, b in zip(p, q))


def shot(env, wid):
    return Shot(x(env, "xwd", "-silent", "-id", str(wid)))


def load_font(path):
    d = gzip.open(path).read()
    assert d[0] == 0x36 and d[1] == 0x04, "not a PSF1 font"
    height = d[3]
    rows = [list(d[4 + g * height:4 + (g + 1) * height]) for g in range(256)]
    return {"width": 8, "height": height, "rows": rows}


def glyph_bit(font, code, gx, gy):
    return (font["rows"][code][gy] >> (7 - gx)) & 1


def read_cells(path):
    """The driver's dump: (rows, cols, cursor row, cursor col, visible, cells[row][col] = (ch, attr))."""
    with open(path) as f:
        head = f.readline().split()
        rows, cols, crow, ccol, vis = (int(v) for v in head)
        cells = []
        for _ in range(rows):
            cells.append([tuple(int(p, 16) for p in item.split(":")) for item in f.readline().split()])
    return rows, cols, crow, ccol, vis == 1, cells


def cell_mismatch(s, font, x0, y0, sx, sy, ch, attr, glyph_on=True, cursor=False):
    """Pixels of the cell at (x0, y0), font pixels scaled by whole numbers sx, sy, that differ from
    the character drawn in the attribute's colours."""
    fg, bg = PALETTE[attr & 15], PALETTE[(attr >> 4) & 7]
    bad = 0
    h = font["height"]
    for gy in range(h):
        for gx in range(8):
            on = glyph_on and glyph_bit(font, ch, gx, gy)
            if cursor and h - 3 <= gy <= h - 2:
                on = True
            want = fg if on else bg
            for dy in range(sy):
                for dx in range(sx):
                    if s.px(x0 + gx * sx + dx, y0 + gy * sy + dy) != want:
                        bad += 1
    return bad


def build_ocr(font):
    table = {}
    for code in list(range(32, 127)) + list(range(0, 32)) + list(range(127, 256)):
        key = tuple(font["rows"][code])
        table.setdefault(key, chr(code) if 32 <= code < 127 else "?")
    return table


def read_row(s, font, table, row, cols, x0=0, y0=0):
    """The text of one row of 8 x 16 cells (1:1) read back by glyph shape."""
    out = []
    h = font["height"]
    for c in range(cols):
        cx, cy = x0 + c * 8, y0 + row * h
        if cx + 8 > s.width or cy + h > s.height:
            break
        pixels = [[s.px(cx + gx, cy + gy) for gx in range(8)] for gy in range(h)]
        counts = {}
        for line in pixels:
            for p in line:
                counts[p] = counts.get(p, 0) + 1
        bg = max(counts, key=counts.get)
        key = tuple(sum((1 << (7 - gx)) for gx in range(8) if pixels[gy][gx] != bg) for gy in range(h))
        out.append(table.get(key, "?"))
    return "".join(out)


def with_stand_in(env, bindir, name, record, failure=None):
    """The environment with a stand-in program `name` first on the PATH; each run appends its
    arguments, one a line, to the file `record`. While the file `failure` exists, a run then fails
    as it says: its first line is the exit status, the lines after it are written on standard
    error."""
    os.makedirs(bindir, exist_ok=True)
    path = os.path.join(bindir, name)
    with open(path, "w") as f:
        f.write("#!/bin/sh\nprintf '%%s\\n' \"$@\" >> '%s'\n" % record)
        if failure:
            f.write("if [ -f '%s' ]; then\n"
                    "  { read -r status; while IFS= read -r line; do printf '%%s\\n' \"$line\" >&2; done; } < '%s'\n"
                    "  exit \"$status\"\n"
                    "fi\n" % (failure, failure))
    os.chmod(path, 0o755)
    return dict(env, PATH=bindir + ":" + env.get("PATH", os.environ.get("PATH", "/usr/bin:/bin")))


def without_leak_check(env):
    """A sanitized build's windowed program ends with leaks of the OpenGL driver, which is unloaded
    by then and so cannot be told apart: leak checking is off for these processes (the unit tests
    keep it)."""
    options = env.get("ASAN_OPTIONS", "")
    return dict(env, ASAN_OPTIONS=(options + ":" if options else "") + "detect_leaks=0")


class Program:
    """A started program whose standard output lines are collected as they come."""

    def __init__(self, args, env, cwd):
        self.proc = subprocess.Popen(args, env=without_leak_check(env), cwd=cwd, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE)
        self.lines = queue.Queue()
        self.err = []
        threading.Thread(target=self._read, args=(self.proc.stdout, self.lines), daemon=True).start()
        self._collector = threading.Thread(target=self._collect, daemon=True)
        self._collector.start()

    @staticmethod
    def _read(stream, q):
        for line in stream:
            q.put(line.decode(errors="replace").rstrip("\n"))

    def _collect(self):
        for line in self.proc.stderr:
            self.err.append(line.decode(errors="replace").rstrip("\n"))

    def next_line(self, timeout=DEADLINE):
        try:
            return self.lines.get(timeout=timeout)
        except queue.Empty:
            return None

    def wait_line(self, wanted, timeout=DEADLINE):
        deadline = time.time() + timeout
        while time.time() < deadline:
            line = self.next_line(max(0.05, deadline - time.time()))
            if line == wanted:
                return True
        return False

    def alive(self):
        return self.proc.poll() is None

    def wait(self, timeout=DEADLINE):
        """The exit code once the process has ended (and all it wrote on standard error is in
        `err`), or None after the timeout."""
        try:
            code = self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        self._collector.join(timeout)
        return code

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
