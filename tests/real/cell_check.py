"""What the real-window tests that compare every cell with the headless driver share: a run of the
program in its own folder under a private Xvfb, the driver's expected cells, and the list of cells
a screenshot shows otherwise."""
import os
import re
import shutil
import subprocess
import tempfile
import time

import xtest
from xtest import check

CELLS_LINE = re.compile(r"(\d+/\d+/\d+b? ?)+")


def parse_cells(line):
    """The (char, attribute) of each "char/fg/bg" item of a driver's cells line ("b" behind: blinking)."""
    row = []
    for item in line.split():
        ch, fg, bg = item.rstrip("b").split("/")
        row.append((int(ch), int(fg) | int(bg) << 4 | (0x80 if item.endswith("b") else 0)))
    return row


def expected(headless_bin, folder, keys, rows, cols):
    """(cursor, visible, cells) as the headless driver shows them after the keys (script lines):
    the cursor cell (row, col from 0), whether it shows, and the (char, attribute) of each cell of
    rows 1 to rows, columns 1 to cols."""
    script = keys + "screen\n" + "".join("cells %d 1 %d\n" % (r, cols) for r in range(1, rows + 1))
    out = subprocess.run([headless_bin, folder], input=script.encode(), stdout=subprocess.PIPE).stdout.decode()
    lines = out.splitlines()
    at = next((i for i, line in enumerate(lines) if line.startswith("--- screen")), None)
    if at is None:
        return None, False, []
    words = lines[at].split()
    row, col = words[4].split(",")
    text_rows = int(words[2].split("x")[0])
    cells = [parse_cells(line) for line in lines[at + 1 + text_rows:] if CELLS_LINE.fullmatch(line)]
    return (int(row) - 1, int(col) - 1), words[5] == "visible", cells


def wrong_cells(want, mismatch, cursor=None):
    """(row, col), from 1, of every cell of want that a screenshot shows otherwise, where
    mismatch(r, c, ch, attr, glyph_on=..., cursor=...) counts the wrong pixels of cell (r, c from 0).
    A blinking cell may be in either phase; the cursor cell may also show the cursor."""
    bad = []
    for r, row in enumerate(want):
        for c, (ch, attr) in enumerate(row):
            tries = [dict(glyph_on=True), dict(glyph_on=False)] if attr & 0x80 else [dict(glyph_on=True)]
            if cursor == (r, c):
                tries += [dict(t, cursor=True) for t in tries]
            if all(mismatch(r, c, ch, attr, **t) for t in tries):
                bad.append((r + 1, c + 1))
    return bad


def font_cells(s, font, sx=1):
    """A mismatch for wrong_cells: the screenshot's cells drawn with the font's glyphs at their
    size, each glyph pixel sx window pixels wide."""
    def mismatch(r, c, ch, attr, **how):
        return xtest.cell_mismatch(s, font, c * 8 * sx, r * font["height"], sx, 1, ch, attr, **how)
    return mismatch


def wait_for_cells(env, wid, want, cells_of, cursor=None, timeout=xtest.DEADLINE):
    """(shot, wrong cells): screenshots until every cell of want shows (cells_of(shot) gives
    wrong_cells' mismatch) or the timeout passes; a screen takes a moment to draw, longer on a
    loaded machine."""
    deadline = time.time() + timeout
    while True:
        s = xtest.shot(env, wid)
        bad = wrong_cells(want, cells_of(s), cursor)
        if not bad or time.time() > deadline:
            return s, bad
        time.sleep(0.2)


class WindowRun:
    """A temporary folder, a private Xvfb (env: its display, with the null sound output) and the
    program started in the folder. Used in a with statement: on leaving, the program is killed,
    the display closed and the folder removed, or kept with its screenshots when a check failed."""

    def __init__(self, prefix):
        self.root = tempfile.mkdtemp(prefix=prefix)
        self.xvfb = xtest.Xvfb()
        self.env = dict(self.xvfb.env, ALSOFT_DRIVERS="null")
        self.prog = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.prog:
            self.prog.kill()
        self.xvfb.close()
        if not xtest.failures:
            shutil.rmtree(self.root, ignore_errors=True)
        else:
            print("screenshots and folders kept in " + self.root)
        return False

    def folder(self, lumivar_bin, headless_bin, data=None):
        """The working folder, set up by the driver's --init, with a copy of lumivar; with data
        (bytes), also the data folder named in lumpath.cfg, holding LUM.DAT with those bytes."""
        folder = os.path.join(self.root, "w")
        subprocess.run([headless_bin, "--init", folder], check=True, stdout=subprocess.DEVNULL)
        shutil.copy(lumivar_bin, os.path.join(folder, "lumivar"))
        if data is not None:
            os.makedirs(os.path.join(folder, "data"))
            with open(os.path.join(folder, "lumpath.cfg"), "wb") as f:
                f.write(b"\r\ndata\\\r\n")
            with open(os.path.join(folder, "data", "LUM.DAT"), "wb") as f:
                f.write(data)
        return folder

    def start(self, folder):
        """Starts the folder's lumivar and finds the launcher's window, then focuses it: its id,
        or None."""
        self.prog = xtest.Program([os.path.join(folder, "lumivar")], self.env, folder)
        wid = xtest.find_window(self.env, "^Lumivar$")
        check(wid is not None, "the launcher's window shows")
        if wid:
            time.sleep(0.8)
            xtest.focus(self.env, wid)
        return wid

    def save(self, s, name):
        s.save_png(os.path.join(self.root, name))
