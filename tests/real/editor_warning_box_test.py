"""The data editor's record deletion in the real window under Xvfb: the warning box on the 40 x 25
screen fills the window (each cell twice as wide), then "N" brings back the 80 x 25 editor menu.
Every cell is compared with what the headless driver shows for the same keys.

    editor_warning_box_test.py LUMIVAR LUMIVAR_HEADLESS
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xtest  # noqa: E402
from xtest import check  # noqa: E402

xtest.need("Xvfb", "xdotool", "xwd", "xprop")
lumivar_bin, headless_bin = sys.argv[1], sys.argv[2]

TO_BOX = "type 3\ntype s\ntype ann\nkey ENTER\ntype y\ntype d\n"
RECORD = "Ann Lee".ljust(30) + "05-06-1970" + "07-08-2019" + "Female" + "A" + "%%%"


def expected(folder, script, cols):
    """(cursor, cells): the cursor cell (row, col from 0) and the (char, attribute) of every cell,
    as the headless driver shows them after the script."""
    script += "screen\n" + "".join("cells %d 1 %d\n" % (r, cols) for r in range(1, 26))
    out = subprocess.run([headless_bin, folder], input=script.encode(), stdout=subprocess.PIPE).stdout.decode()
    cursor = None
    cells = []
    for line in out.splitlines():
        if line.startswith("--- screen"):
            words = line.split()
            row, col = words[4].split(",")
            cursor = (int(row) - 1, int(col) - 1) if words[5] == "visible" else None
        elif re.fullmatch(r"(\d+/\d+/\d+b? ?)+", line):
            row = []
            for item in line.split():
                ch, fg, bg = item.rstrip("b").split("/")
                row.append((int(ch), int(fg) | int(bg) << 4 | (0x80 if item.endswith("b") else 0)))
            cells.append(row)
    return cursor, cells


def wrong_cells(s, font, want, cursor, sx):
    bad = []
    for r, row in enumerate(want):
        for c, (ch, attr) in enumerate(row):
            x0, y0 = c * 8 * sx, r * 16
            tries = [dict(), dict(glyph_on=False)] if attr & 0x80 else [dict()]  # blinking: either phase
            if cursor == (r, c):
                tries += [dict(t, cursor=True) for t in tries]
            if all(xtest.cell_mismatch(s, font, x0, y0, sx, 1, ch, attr, **t) for t in tries):
                bad.append((r + 1, c + 1))
    return bad


def wait_for(env, wid, font, want, cursor, sx, timeout=10):
    deadline = time.time() + timeout
    bad = None
    while time.time() < deadline:
        s = xtest.shot(env, wid)
        bad = wrong_cells(s, font, want, cursor, sx)
        if not bad:
            return s, bad
        time.sleep(0.2)
    return s, bad


root = tempfile.mkdtemp(prefix="lumivar-editorbox-")
xvfb = xtest.Xvfb()
prog = None
try:
    env = dict(xvfb.env, ALSOFT_DRIVERS="null")
    font16 = xtest.load_font(xtest.FONT16)
    folder = os.path.join(root, "w")
    subprocess.run([headless_bin, "--init", folder], check=True, stdout=subprocess.DEVNULL)
    shutil.copy(lumivar_bin, os.path.join(folder, "lumivar"))
    with open(os.path.join(folder, "lumpath.cfg"), "wb") as f:
        f.write(b"\r\ndata\\\r\n")
    os.makedirs(os.path.join(folder, "data"))
    data = ("v.4.3" + "%" * 55 + RECORD + "%" * 60).encode()
    with open(os.path.join(folder, "data", "LUM.DAT"), "wb") as f:
        f.write(data)
    box_cursor, box = expected(folder, TO_BOX, 40)
    menu_cursor, menu = expected(folder, TO_BOX + "type n\n", 80)
    check(len(box) == 25 and all(len(r) == 40 for r in box), "the headless driver gives the 40 x 25 box")
    check(len(menu) == 25 and all(len(r) == 80 for r in menu), "and the 80 x 25 menu after N")

    prog = xtest.Program([os.path.join(folder, "lumivar")], env, folder)
    wid = xtest.find_window(env, "^Lumivar$")
    check(wid is not None, "the launcher's window shows")
    time.sleep(0.8)
    xtest.focus(env, wid)
    xtest.keys(env, "3")
    deadline = time.time() + 10
    while time.time() < deadline and xtest.window_name(env, wid) != "Lumivar Data Editor":
        time.sleep(0.2)
    check(xtest.window_name(env, wid) == "Lumivar Data Editor", "key 3 enters the data editor")
    xtest.keys(env, "s", "a", "n", "n", "Return", "y", "d")
    s, bad = wait_for(env, wid, font16, box, box_cursor, 2)
    if bad:
        s.save_png(os.path.join(root, "box.png"))
    check(not bad, "the warning box's 1000 cells fill the window, each 16 x 16 pixels (wrong: %s)" % bad[:8])
    check(xtest.window_size(env, wid) == (640, 400), "the window keeps its size")
    xtest.keys(env, "n")
    s, bad = wait_for(env, wid, font16, menu, menu_cursor, 1)
    if bad:
        s.save_png(os.path.join(root, "menu.png"))
    check(not bad, "N shows the editor menu's 2000 cells at 8 x 16 pixels (wrong: %s)" % bad[:8])
    with open(os.path.join(folder, "data", "LUM.DAT"), "rb") as f:
        check(f.read() == data, "N writes nothing")
    xtest.keys(env, "Escape")
    deadline = time.time() + 10
    while time.time() < deadline and xtest.window_name(env, wid) != "Lumivar":
        time.sleep(0.2)
    xtest.keys(env, "4")
    check(prog.wait(5) == 0, "Esc at the editor menu and 4 at the launcher end the program with exit code 0")
finally:
    if prog:
        prog.kill()
    xvfb.close()
    if not xtest.failures:
        shutil.rmtree(root, ignore_errors=True)
    else:
        print("screenshots and folders kept in " + root)
xtest.finish()
