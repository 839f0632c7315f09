"""The real lumivar under Xvfb, started in a fresh working folder: the launcher's screen against its
screen image and legend, the title, class, process and icon properties, close requests, full
screen, the help keys (through a stand-in xdg-open), the exit code, the error box of a missing icon
(only Yes or No answer it; Tab and the arrows move its focus frame), the module change's title and
icon, the blinking cursor of a line entry, window sizes that are no whole multiple of the screen
(no seams in box lines and block letters), and the window destroyed or the display lost (exit code
1 and one line on standard error).

    window_test.py LUMIVAR LUMIVAR_HEADLESS LUMIVAR_SENDCLOSE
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

xtest.need("Xvfb", "xdotool", "xwd", "xprop", "xwininfo")
lumivar_bin, headless_bin, sendclose = sys.argv[1], sys.argv[2], sys.argv[3]

LEGEND = "[F1] Menu Explanations        [F10] Lumivar Theory"


def make_folder(root, name):
    folder = os.path.join(root, name)
    subprocess.run([headless_bin, "--init", folder], check=True, stdout=subprocess.DEVNULL)
    shutil.copy(lumivar_bin, os.path.join(folder, "lumivar"))
    return folder


def icon_values(env, wid):
    out = xtest.x(env, "xprop", "-id", str(wid), "-notype", "-f", "_NET_WM_ICON", "32c", "=$0+\\n",
                  "_NET_WM_ICON", check_rc=False).decode()
    m = re.match(r"_NET_WM_ICON=(.*)", out.strip())
    return [int(v) for v in m.group(1).split(",")] if m else None


def bmp_argb(path):
    """width, height and the ARGB numbers of an uncompressed 24/32-bit BMP, rows from the top."""
    b = open(path, "rb").read()
    off, w, h, bpp = (int.from_bytes(b[10:14], "little"), int.from_bytes(b[18:22], "little", signed=True),
                      int.from_bytes(b[22:26], "little", signed=True), int.from_bytes(b[28:30], "little"))
    stride = (w * bpp + 31) // 32 * 4
    rows = range(abs(h)) if h < 0 else range(h - 1, -1, -1)
    px = []
    for r in rows:
        for c in range(w):
            p = b[off + r * stride + c * bpp // 8:off + r * stride + (c + 1) * bpp // 8]
            a = p[3] if bpp == 32 else 255
            px.append(a << 24 | p[2] << 16 | p[1] << 8 | p[0])
    if bpp == 32 and all(v >> 24 == 0 for v in px):
        px = [v | 0xFF000000 for v in px]
    return w, abs(h), px


def wait_for_legend(env, wid, font, ocr):
    """The first shot that shows the launcher's legend, or None."""
    def legend():
        s = xtest.shot(env, wid)
        return s if LEGEND in xtest.read_row(s, font, ocr, 21, 80) else None
    return xtest.poll(legend, interval=0.2)


HORIZONTAL, VERTICAL = {0xCD, 0xC4, 0xDB, 0xDC, 0xDF}, {0xBA, 0xB3, 0xDB}


def settles(read, wanted):
    """Whether read() gives `wanted` within the tests' deadline (a redraw may take a moment)."""
    return xtest.poll(lambda: read() == wanted)


def line_runs(image):
    """Runs of two or more cells of one line or block character in one colour, across a row
    ("h") or down a column ("v"), from the screen image's 80 x 25 cells: (kind, row, col, length, attr)."""
    cell = lambda r, c: (image[(r * 80 + c) * 2], image[(r * 80 + c) * 2 + 1])  # noqa: E731
    runs = []
    for kind, outer, inner, chars in (("h", 25, 80, HORIZONTAL), ("v", 80, 25, VERTICAL)):
        for a in range(outer):
            b = 0
            while b < inner:
                rc = (a, b) if kind == "h" else (b, a)
                ch, attr = cell(*rc)
                n = 1
                while b + n < inner and cell(*((a, b + n) if kind == "h" else (b + n, a))) == (ch, attr):
                    n += 1
                if ch in chars and n >= 2 and not attr & 0x80:
                    runs.append((kind, rc[0], rc[1], n, attr))
                b += n
    return runs


def seams(s, runs, frame):
    """The runs that a window picture breaks: along a run every pixel row (across) or column (down)
    that lies inside the cells, away from their edges, must be one colour, and the line must show."""
    fx, fy, fw, fh = frame
    sx, sy = fw / 640, fh / 400
    broken = []
    for kind, r, c, n, attr in runs:
        fg, bg = xtest.PALETTE[attr & 15], xtest.PALETTE[(attr >> 4) & 7]
        # Window pixels whose centres lie at least one picture pixel inside the run's cells.
        x0, x1 = (c * 8 + 1, (c + n) * 8 - 1) if kind == "h" else (c * 8 + 1, c * 8 + 7)
        y0, y1 = (r * 16 + 1, r * 16 + 15) if kind == "h" else (r * 16 + 1, (r + n) * 16 - 1)
        xs = [x for x in range(fx, fx + fw) if x0 <= (x + 0.5 - fx) / sx <= x1]
        ys = [y for y in range(fy, fy + fh) if y0 <= (y + 0.5 - fy) / sy <= y1]
        shown, ok = False, True
        if kind == "h":
            for y in ys:
                row = s.row_bytes(y, xs[0], xs[-1] + 1)
                ok = ok and row == row[:s.bytes_pp] * len(xs)
                p = s.px(xs[0], y)
                shown = shown or xtest.distance(p, fg) < xtest.distance(p, bg)
        else:
            for x in xs:
                column = {s.px(x, y) for y in ys}
                ok = ok and len(column) == 1
                p = next(iter(column))
                shown = shown or xtest.distance(p, fg) < xtest.distance(p, bg)
        if not (ok and shown):
            broken.append((kind, r + 1, c + 1, n))
    return broken


root = tempfile.mkdtemp(prefix="lumivar-real-")
xvfb = xtest.Xvfb()
procs = []
displays = [xvfb]
try:
    opened = os.path.join(root, "xdg-open.args")
    env = xtest.with_stand_in(xvfb.env, os.path.join(root, "bin"), "xdg-open", opened)
    font16 = xtest.load_font(xtest.FONT16)
    ocr = xtest.build_ocr(font16)

    # ---------------------------------------------------------------- first run: the launcher
    folder = make_folder(root, "first")
    prog = xtest.Program([os.path.join(folder, "lumivar")], env, "/")  # it finds its own folder
    procs.append(prog)
    wid = xtest.find_window(env, "^Lumivar$")
    check(wid is not None, "the window is titled 'Lumivar' (WM_NAME)")
    s = wait_for_legend(env, wid, font16, ocr)
    check(s is not None, "the launcher shows its legend at row 22, column 16")
    if s:
        s.save_png(os.path.join(root, "launcher.png"))
        # The whole screen: the menu image with the legend printed over it in bright white on red.
        image = open(os.path.join(folder, "overlays", "lumlogo.bsv"), "rb").read()[7:]
        bad = []
        for r in range(25):
            for c in range(80):
                ch, attr = image[(r * 80 + c) * 2], image[(r * 80 + c) * 2 + 1]
                if r == 21 and 15 <= c < 15 + len(LEGEND):
                    ch, attr = ord(LEGEND[c - 15]), 0x4F
                wrong = xtest.cell_mismatch(s, font16, c * 8, r * 16, 1, 1, ch, attr)
                if wrong and attr & 0x80:  # a blinking cell may be in its hidden phase
                    wrong = xtest.cell_mismatch(s, font16, c * 8, r * 16, 1, 1, ch, attr, False)
                if wrong:
                    bad.append((r + 1, c + 1))
        check(not bad, "all 2000 cells match the screen image and legend (wrong: %s)" % bad[:8])
        legend_cell = {s.px(15 * 8 + gx, 21 * 16 + gy) for gx in range(8) for gy in range(16)}
        check(legend_cell == {xtest.PALETTE[4], xtest.PALETTE[15]}, "the legend's '[' is bright white on red")

    props = xtest.x(env, "xprop", "-id", str(wid), "WM_CLASS", "_NET_WM_NAME", "_NET_WM_PID").decode()
    check('WM_CLASS(STRING) = "lumivar", "Lumivar"' in props, "WM_CLASS is lumivar, Lumivar")
    check('_NET_WM_NAME(UTF8_STRING) = "Lumivar"' in props, "_NET_WM_NAME holds the title in UTF-8")
    check("_NET_WM_PID(CARDINAL) = %d" % prog.proc.pid in props, "_NET_WM_PID is the process id")

    values = icon_values(env, wid)
    w, h, px = bmp_argb(os.path.join(folder, "icons", "lum.bmp"))
    check(values is not None and values[:2] == [w, h] and values[2:] == px,
          "_NET_WM_ICON holds icons\\lum.bmp (%d x %d, ARGB)" % (w, h))

    xtest.focus(env, wid)
    xtest.x(env, sendclose, str(wid))
    xtest.keys(env, "alt+F4", "ctrl+Pause")
    time.sleep(0.7)
    check(prog.alive() and xtest.window_exists(env, wid),
          "the close button, Alt+F4 and Ctrl+Break are ignored")
    s = xtest.shot(env, wid)
    check(LEGEND in xtest.read_row(s, font16, ocr, 21, 80), "the launcher still waits for its key")

    xtest.keys(env, "alt+Return")
    check(xtest.poll(lambda: xtest.window_size(env, wid) == (1024, 768)), "Alt+Enter switches to full screen")
    fy = xtest.frame_rect(1024, 768)[1]

    def legend_scaled():
        s_ = xtest.shot(env, wid)
        cell = {s_.px(int(15 * 12.8 + dx), fy + int(21 * 25.6 + dy)) for dx in range(12) for dy in range(25)}
        return xtest.PALETTE[4] in cell and xtest.PALETTE[15] in cell

    check(xtest.poll(legend_scaled), "the legend is scaled with the window")
    xtest.keys(env, "alt+Return")
    check(xtest.poll(lambda: xtest.window_size(env, wid) == (640, 400)), "Alt+Enter switches back")
    xtest.focus(env, wid)

    # Each key's help command is seen to run before the next key: two started a moment apart may
    # run in either order.
    def pages_opened():
        return open(opened).read().split() if os.path.exists(opened) else []

    want = [os.path.join(os.path.realpath(folder), "help_files", p)
            for p in ("lumivarmain.html", "theory.html")]
    xtest.keys(env, "F1")
    xtest.poll(lambda: len(pages_opened()) >= 1)
    xtest.keys(env, "F10")
    pages = xtest.poll(lambda: pages_opened() if len(pages_opened()) >= 2 else None) or pages_opened()
    check(pages == want, "F1 and F10 open their help pages through xdg-open: %s" % pages)
    said = [line for line in prog.err if line.startswith("lumivar")]
    check(said == [], "opened help pages leave nothing of lumivar's on standard error: %s" % said)

    xtest.keys(env, "4")
    check(prog.wait() == 0, "key 4 ends the program with exit code 0")

    # ---------------------------------------------------------------- second run: no launcher icon
    folder = make_folder(root, "second")
    os.remove(os.path.join(folder, "icons", "lum.bmp"))
    prog = xtest.Program([os.path.join(folder, "lumivar")], env, folder)
    procs.append(prog)
    wid = xtest.find_window(env, "^Lumivar$")

    def box_texts():
        shot_ = xtest.shot(env, wid)
        texts_ = [xtest.read_row(shot_, font16, ocr, r, 80) for r in range(25)]
        shows = any("Unhandled Error #" in t for t in texts_) and any("Continue?" in t for t in texts_)
        return texts_ if shows else None

    texts = xtest.poll(box_texts) if wid else None
    check(texts is not None, "a missing icon shows the unhandled-error box")
    texts = texts or []
    check(icon_values(env, wid) is None, "no icon was set")
    # The box takes only Yes or No: Esc and close requests do nothing; Tab and the arrows move the
    # focus frame (a bright white line just inside the button's cells), Enter answers it.
    xtest.focus(env, wid)
    # The focused button's frame hides it from the glyph reader: Yes stands 4 cells left of No.
    no_at = [(r, t.find("[ No  ]")) for r, t in enumerate(texts) if "[ No  ]" in t]
    yes_at = [(r, c - 11) for r, c in no_at]
    check(bool(no_at), "the box shows its buttons")

    def focus_frames():
        shot_ = xtest.shot(env, wid)
        on = lambda r, c: all(shot_.px(x_, y_) == xtest.PALETTE[15]  # noqa: E731
                              for x_, y_ in ((c * 8 + 20, r * 16), (c * 8 + 20, r * 16 + 15), (c * 8, r * 16 + 8),
                                             (c * 8 + 55, r * 16 + 8)))
        return [on(*yes_at[0]), on(*no_at[0])]

    if yes_at and no_at:
        check(settles(focus_frames, [True, False]), "the focus frame is on Yes at first")
        xtest.keys(env, "Escape")
        xtest.x(env, sendclose, str(wid))
        xtest.keys(env, "alt+F4")
        time.sleep(0.6)
        texts = [xtest.read_row(xtest.shot(env, wid), font16, ocr, r, 80) for r in range(25)]
        check(prog.alive() and any("Continue?" in t for t in texts),
              "Esc, the close button and Alt+F4 leave the box showing")
        xtest.keys(env, "Tab")
        check(settles(focus_frames, [False, True]), "Tab moves the focus frame to No")
        xtest.keys(env, "Right")
        check(settles(focus_frames, [True, False]), "Right moves it back to Yes")
    xtest.keys(env, "Return")
    check(wait_for_legend(env, wid, font16, ocr) is not None, "Enter on Yes goes on to the launcher's menu")

    # The setup module: its title and icon, and the blinking cursor of its line entry.
    xtest.keys(env, "6")
    check(xtest.poll(lambda: xtest.window_name(env, wid) == "Lumivar Setup"), "the setup module sets its title")
    values = icon_values(env, wid)
    w, h, px = bmp_argb(os.path.join(folder, "icons", "lumivar.bmp"))
    check(values is not None and values[2:] == px, "the setup module sets icons\\lumivar.bmp")
    # Once the module's screen is drawn (on a loaded machine a while after the title changes), shots
    # until the cursor's cell has shown both phases.
    def cursor_cell(shot_):
        return [shot_.px(96 + x_, 80 + y_) for y_ in range(16) for x_ in range(8)]

    xtest.poll(lambda: xtest.read_row(xtest.shot(env, wid), font16, ocr, 5, 12).startswith("Input Path:"))
    shots = xtest.shots_until(env, wid, lambda ss: len({tuple(cursor_cell(s_)) for s_ in ss}) > 1)
    changed = set()
    for s in shots[1:]:
        for y in range(400):
            for x_ in range(0, 640, 2):
                if s.px(x_, y) != shots[0].px(x_, y):
                    changed.add((x_ // 8, y // 16, y % 16))
    cursor = {(c, r) for c, r, line in changed if (c, r) == (12, 5)}
    others = {(c, r) for c, r, _ in changed} - cursor
    lines = {line for c, r, line in changed if (c, r) == (12, 5)}
    if not check(cursor and lines <= {13, 14}, "the cursor at row 6, column 13 blinks on its underline rows only: %s"
                 % sorted(lines)):
        shots[0].save_png(os.path.join(root, "setup-first.png"))
        shots[-1].save_png(os.path.join(root, "setup-last.png"))
        print("     alive %s, size %s, screen:" % (prog.alive(), xtest.window_size(env, wid)))
        for r in range(25):
            print("     |" + xtest.read_row(shots[-1], font16, ocr, r, 80))
    # Every other cell that changed is one the program made blink.
    probe = os.path.join(root, "probe")
    subprocess.run([headless_bin, "--init", probe], check=True, stdout=subprocess.DEVNULL)
    script = "type 6\n" + "".join("cells %d %d 1\n" % (r + 1, c + 1) for c, r in sorted(others))
    out = subprocess.run([headless_bin, probe], input=script.encode(), stdout=subprocess.PIPE).stdout.decode()
    steady = [line for line in out.splitlines() if "/" in line and not line.endswith("b")]
    check(not steady, "only blinking text and the cursor change between frames (steady: %s)" % steady[:4])

    # Sizes that are no whole multiple of 640 x 400: the screen keeps its shape between black bars,
    # and no seam breaks a box line or a block letter.
    # (A display of its own, large enough for the largest window.)
    big = xtest.Xvfb(1280, 1024)
    displays.append(big)
    benv = dict(env, DISPLAY=big.env["DISPLAY"], ALSOFT_DRIVERS="null")
    folder = make_folder(root, "sizes")
    prog = xtest.Program([os.path.join(folder, "lumivar")], benv, folder)
    procs.append(prog)
    wid = xtest.find_window(benv, "^Lumivar$")
    check(wid is not None and wait_for_legend(benv, wid, font16, ocr) is not None, "sizes: the launcher shows")
    image = open(os.path.join(folder, "overlays", "lumlogo.bsv"), "rb").read()[7:]
    runs = line_runs(image)
    check(len([r for r in runs if r[0] == "h"]) >= 10 and len([r for r in runs if r[0] == "v"]) >= 10,
          "the menu image has box lines and block letters to look at (%d runs)" % len(runs))
    for size in ((1000, 700), (800, 600), (1279, 1023)):
        xtest.x(benv, "xdotool", "windowsize", str(wid), str(size[0]), str(size[1]))
        xtest.poll(lambda: xtest.window_size(benv, wid) == size)
        frame = xtest.frame_rect(*size)

        last = []  # the last shot and the runs it breaks

        def unbroken():  # the redraw after the size change may take a while on a busy machine
            last[:] = [xtest.shot(benv, wid)]
            last.append(seams(last[0], runs, frame))
            return not last[1]

        xtest.poll(unbroken, interval=0.3)
        s, broken = last
        if broken:
            s.save_png(os.path.join(root, "launcher-%dx%d.png" % size))
        check(not broken, "%d x %d: every box line and block letter unbroken (broken: %s)" % (size + (broken[:6],)))
        fx, fy, fw, fh = frame
        bars = {s.px(x_, y_) for x_ in range(0, size[0], 5) for y_ in list(range(0, fy)) + list(range(fy + fh, size[1]))}
        bars |= {s.px(x_, y_) for y_ in range(0, size[1], 5) for x_ in list(range(0, fx)) + list(range(fx + fw, size[0]))}
        check(bars <= {(0, 0, 0)}, "%d x %d: black bars around the %d x %d screen" % (size + (fw, fh)))
    prog.kill()

    quiet = dict(env, ALSOFT_DRIVERS="null")

    # ------------------------------------------------- help commands that fail
    # The screen stays as it is; standard error says in one line why the page did not open.
    empty_bin = os.path.join(root, "empty-bin")
    os.makedirs(empty_bin)
    for how, failure, reason in (("no-opener", None, "xdg-open is not installed"),
                                 ("opener-fails", "3\n", "xdg-open ended with status 3")):
        folder = make_folder(root, how)
        if failure is None:
            henv = dict(quiet, PATH=empty_bin)
        else:
            with open(os.path.join(root, how + ".failure"), "w") as f:
                f.write(failure)
            henv = xtest.with_stand_in(quiet, os.path.join(root, how + "-bin"), "xdg-open",
                                       os.path.join(root, how + ".args"), os.path.join(root, how + ".failure"))
        prog = xtest.Program([os.path.join(folder, "lumivar")], henv, folder)
        procs.append(prog)
        wid = xtest.find_window(env, "^Lumivar$")
        check(wid is not None and wait_for_legend(env, wid, font16, ocr) is not None, "%s: the launcher shows" % how)
        xtest.focus(env, wid)
        xtest.keys(env, "F1")
        page = os.path.join(os.path.realpath(folder), "help_files", "lumivarmain.html")
        line = "lumivar: help page %s not opened: %s" % (page, reason)
        xtest.poll(lambda: prog.err)
        check(wait_for_legend(env, wid, font16, ocr) is not None, "%s: F1 leaves the launcher's screen" % how)
        xtest.keys(env, "4")
        check(prog.wait() == 0, "%s: key 4 ends the program with exit code 0" % how)
        check(prog.err == [line], "%s: one line on standard error: %s" % (how, prog.err))

    # ------------------------------------------------- the window destroyed, the display lost
    for how, line in (("destroy", "lumivar: the window was destroyed; the program ends"),
                      ("windowkill", "lumivar: the connection to the display was lost; the program ends")):
        folder = make_folder(root, how)
        prog = xtest.Program([os.path.join(folder, "lumivar")], quiet, folder)
        procs.append(prog)
        wid = xtest.find_window(env, "^Lumivar$")
        check(wid is not None and wait_for_legend(env, wid, font16, ocr) is not None, "%s: the launcher shows" % how)
        if how == "destroy":
            xtest.x(env, sendclose, "--destroy", str(wid))
        else:
            xtest.x(env, "xdotool", "windowkill", str(wid))
        code = prog.wait()
        check(code == 1, "%s: the program ends with exit code 1 (%s)" % (how, code))
        check(prog.err == [line], "%s: one line on standard error: %s" % (how, prog.err))
finally:
    for p in procs:
        p.kill()
    for d in displays:
        d.close()
    if not xtest.failures:
        shutil.rmtree(root, ignore_errors=True)
    else:
        print("screenshots and folders kept in " + root)
xtest.finish()
