"""The real window driven from outside with a test program body (lumivar-windowcheck): screen
pixels against the cells the program drew (colours, glyphs, blinking, cursor, the three screen
sizes), keys as the program receives them, the close request, full screen, the text viewer with
scrolling and printing, and the error box answered by mouse and by key (Esc answers nothing).

    window_check.py LUMIVAR_WINDOWCHECK LUMIVAR_SENDCLOSE
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xtest  # noqa: E402
from xtest import check  # noqa: E402

xtest.need("Xvfb", "xdotool", "xwd", "xprop", "xwininfo")
driver_bin, sendclose = sys.argv[1], sys.argv[2]

work = tempfile.mkdtemp(prefix="lumivar-window-")
xvfb = xtest.Xvfb()
env = xvfb.env
prog = None
try:
    # A working folder with the program, a report with a blank in its name, and a print command
    # that notes what it was given, and fails as lp_failure says while that file exists.
    shutil.copy(driver_bin, os.path.join(work, "lumivar-windowcheck"))
    os.makedirs(os.path.join(work, "notes"))
    report = os.path.join(work, "notes", "My Report.txt")
    with open(report, "wb") as f:
        for i in range(1, 61):
            f.write(b"Line %02d of the report\r\n" % i)
    lp_args = os.path.join(work, "lp.args")
    lp_failure = os.path.join(work, "lp.failure")
    env = xtest.with_stand_in(env, os.path.join(work, "bin"), "lp", lp_args, lp_failure)

    font16 = xtest.load_font(xtest.FONT16)
    font9 = xtest.load_font(xtest.FONT9)
    ocr = xtest.build_ocr(font16)

    # Started from another folder: the program makes its own folder the working folder.
    prog = xtest.Program([os.path.join(work, "lumivar-windowcheck"), "NOTES\\my report.TXT"], env, "/")
    wid = xtest.find_window(env, "^Lumivar window check$")
    check(wid is not None, "a window titled 'Lumivar window check' (WM_NAME)")
    # An error box before the close request is taken over: the close button and Alt+F4 leave it.
    xtest.focus(env, wid)
    time.sleep(0.5)
    xtest.x(env, sendclose, str(wid), check_rc=False)
    xtest.keys(env, "alt+F4")
    time.sleep(0.5)
    check(prog.alive() and prog.next_line(0.2) is None, "close requests do not answer the error box")
    xtest.keys(env, "y")
    check(prog.wait_line("box yes"), "Y answers Yes")
    check(prog.wait_line("ready colours"), "the program draws its first screen")
    check(xtest.window_size(env, wid) == (640, 400), "the window is 640 x 400")

    # --- colours, glyphs, blinking and the cursor, on several shots over two blink phases
    rows, cols, crow, ccol, vis, cells = xtest.read_cells(os.path.join(work, "colours.cells"))
    # The shots start once a steady cell of the last row shows what the program drew.
    last = [(c, cells[rows - 1][c]) for c in range(cols) if not cells[rows - 1][c][1] & 0x80]
    xtest.poll(lambda: all(xtest.cell_mismatch(s_, font16, c * 8, (rows - 1) * 16, 1, 1, ch, attr) == 0
                           for s_ in [xtest.shot(env, wid)] for c, (ch, attr) in last))
    def examine(s):
        """What one shot shows: the blinking cells' phases, the cursor's phases, the wrong cells."""
        blink, cursor, bad = set(), set(), set()
        for r in range(rows):
            for c in range(cols):
                ch, attr = cells[r][c]
                x0, y0 = c * 8, r * 16
                is_cursor = vis and (r + 1, c + 1) == (crow, ccol)
                if attr & 0x80:
                    on = xtest.cell_mismatch(s, font16, x0, y0, 1, 1, ch, attr, True) == 0
                    off = xtest.cell_mismatch(s, font16, x0, y0, 1, 1, ch, attr, False) == 0
                    if on or off:
                        blink.add(on)
                    else:
                        bad.add((r + 1, c + 1))
                elif is_cursor:
                    with_cursor = xtest.cell_mismatch(s, font16, x0, y0, 1, 1, ch, attr, cursor=True) == 0
                    without = xtest.cell_mismatch(s, font16, x0, y0, 1, 1, ch, attr) == 0
                    if with_cursor or without:
                        cursor.add(with_cursor)
                    else:
                        bad.add((r + 1, c + 1))
                elif xtest.cell_mismatch(s, font16, x0, y0, 1, 1, ch, attr) != 0:
                    bad.add((r + 1, c + 1))
        return blink, cursor, bad

    seen = []  # what each shot showed, examined as the shots come in

    def both_phases(shots_):
        seen.extend(examine(s_) for s_ in shots_[len(seen):])
        return {b for x in seen for b in x[0]} == {True, False} and {c for x in seen for c in x[1]} == {True, False}

    # Several shots over a second or more, until the blinking cell and the cursor have shown both phases.
    shots = xtest.shots_until(env, wid, both_phases, least=12)
    both_phases(shots)
    shots[0].save_png(os.path.join(work, "colours.png"))
    blink_seen = {b for x in seen for b in x[0]}
    cursor_seen = {c for x in seen for c in x[1]}
    bad_cells = {cell for x in seen for cell in x[2]}
    check(not bad_cells, "every cell shows its glyph in its colours (wrong: %s)" % sorted(bad_cells)[:8])
    check(blink_seen == {True, False}, "the blinking cell shows and hides its glyph")
    check(cursor_seen == {True, False}, "the underline cursor blinks at row 10, column 20")
    s = xtest.shot(env, wid)
    brown = {s.px(12 * 8 + gx, 2 * 16 + gy) for gx in range(8) for gy in range(16)}
    check(xtest.PALETTE[6] == (0xAA, 0x55, 0x00) and (0xAA, 0x55, 0x00) in brown, "colour 6 is brown AA5500")
    check(s.px(2 * 8 + 3, 3 * 16 + 8) == (0, 0, 0xAA), "background 1 is blue 0000AA")

    # --- close requests after the take-over, full screen, keys
    x = lambda *a: xtest.x(env, *a, check_rc=False)  # noqa: E731
    x(sendclose, str(wid))
    xtest.keys(env, "alt+F4", "ctrl+Pause")
    time.sleep(0.5)
    check(prog.alive() and xtest.window_exists(env, wid),
          "the window survives the close button, Alt+F4, Ctrl+Break")

    xtest.keys(env, "alt+Return")
    check(xtest.poll(lambda: xtest.window_size(env, wid) == (1024, 768)), "Alt+Enter makes the window full screen")
    # The screen keeps its shape: 1024 x 640 between black bars of 64 rows, cells of 12.8 x 25.6.
    fx, fy, fw, fh = xtest.frame_rect(1024, 768)
    check((fx, fy, fw, fh) == (0, 64, 1024, 640), "the full-screen frame is 1024 x 640 at row 64")

    def scaled():
        s_ = xtest.shot(env, wid)
        red = {s_.px(x_, fy + y_) for x_ in range(0, 250) for y_ in range(0, 25)}
        return s_ if xtest.PALETTE[4] in red and xtest.PALETTE[15] in red else None

    s = xtest.poll(scaled)
    check(s is not None, "the screen is scaled to the full-screen window")
    s = s or xtest.shot(env, wid)
    check(s.px(int(2 * 12.8 + 6), fy + int(3 * 25.6 + 12)) == (0, 0, 0xAA), "a scaled cell keeps its colour")
    bars = {s.px(x_, y_) for x_ in range(0, 1024, 7) for y_ in list(range(0, 64, 3)) + list(range(704, 768, 3))}
    check(bars == {(0, 0, 0)}, "black bars above and below the screen")
    xtest.keys(env, "alt+Return")
    check(xtest.poll(lambda: xtest.window_size(env, wid) == (640, 400)),
          "Alt+Enter again gives the 640 x 400 window back")
    xtest.focus(env, wid)

    sequence = [
        ("a", ["key 97 0"]), ("shift+a", ["shift", "key 65 0"]), ("F1", ["key 0 59"]),
        ("F10", ["key 0 68"]), ("F12", ["key 0 134"]), ("shift+F1", ["shift", "key 0 84"]),
        ("Delete", ["key 0 83"]), ("Insert", ["key 0 82"]), ("alt+x", ["key 0 45"]), ("ctrl+a", ["key 1 0"]),
        ("Up", ["key 0 72"]), ("Next", ["key 0 81"]), ("ctrl+Left", ["key 0 115"]), ("Home", ["key 0 71"]),
        ("Shift_L", ["shift"]), ("eacute", ["key 130 0"]), ("Return", ["key 13 0"]),
        ("BackSpace", ["key 8 0"]), ("Tab", ["key 9 0"]), ("Escape", ["key 27 0"]),
    ]
    # One key's lines in any order: the driver says "shift" for the presses it counts after the keys
    # it took, so a Shift press and its letter taken in one wake-up (a busy machine) come out
    # letter first.
    got, want = [], []
    for name, lines in sequence:
        xtest.keys(env, name)
        want.append(sorted(lines))
        taken = []
        for _ in lines:
            line = prog.next_line()
            taken.append(line)
            if line is None:
                break
        got.append(sorted(taken, key=str))
        time.sleep(0.05)
    check(got == want, "keys reach the program as PC keys" + ("" if got == want else
                                                              "\n     got  %s\n     want %s" % (got, want)))

    # --- 80 x 43 with the 8 x 9 font, one background per row
    check(prog.wait_line("ready rows43"), "the program switches to 80 x 43")
    cell_h = 400 / 43

    def rows43():
        s_ = xtest.shot(env, wid)
        ok = all(s_.px(60 * 8 + 4, int((r + 0.5) * cell_h)) == xtest.PALETTE[(r + 1) % 8] for r in range(43))
        return s_ if ok else None

    s = xtest.poll(rows43)
    check(s is not None, "43 rows, each in its background colour")
    s = s or xtest.shot(env, wid)
    s.save_png(os.path.join(work, "rows43.png"))
    glyph_bad = 0
    # 43 rows of 9 pixels (387) are stretched to the 400 of the frame: each glyph pixel row is
    # sampled at the window row whose centre falls nearest to it, where it outweighs its neighbours.
    for r in (0, 20, 42):
        for gy in range(9):
            y_ = int((r * 9 + gy + 0.5) * 400 / 387)
            for gx in range(8):
                on = xtest.glyph_bit(font9, ord("R"), gx, gy)
                fg, bg = xtest.PALETTE[15], xtest.PALETTE[(r + 1) % 8]
                want_px, other = (fg, bg) if on else (bg, fg)
                glyph_bad += xtest.distance(s.px(gx, y_), want_px) >= xtest.distance(s.px(gx, y_), other)
    check(glyph_bad == 0, "the 'R' of 'Row' is the 8 x 9 font's glyph scaled to the row height")
    xtest.keys(env, "space")

    # --- 40 x 25: cells twice as wide
    check(prog.wait_line("ready cols40"), "the program switches to 40 x 25")

    def wide_bad():
        s_ = xtest.shot(env, wid)
        return sum(xtest.cell_mismatch(s_, font16, (1 + i) * 16, 16, 2, 1, ord(c), 0x1A)
                   for i, c in enumerate("Wide"))

    check(xtest.poll(lambda: wide_bad() == 0), "40 x 25 draws each glyph twice as wide")
    xtest.keys(env, "space")

    # --- the viewer
    vid = xtest.find_window(env, "^My Report.txt - Lumivar Viewer$")
    check(vid is not None, "the viewer opens the file named with a blank, any letter case")
    if vid:
        xtest.focus(env, vid)
        viewer_row = lambda row, cols=30: xtest.read_row(xtest.shot(env, vid), font16, ocr, row, cols)  # noqa: E731
        xtest.poll(lambda: viewer_row(1).startswith("Line 01"))
        s = xtest.shot(env, vid)
        s.save_png(os.path.join(work, "viewer.png"))
        title = xtest.read_row(s, font16, ocr, 0, 80)
        check("NOTES\\my report.TXT" in title and "Lines 1-23 of 60" in title, "viewer title bar: %r" % title)
        check(xtest.read_row(s, font16, ocr, 1, 30).startswith("Line 01 of the report"),
              "viewer shows line 1")
        xtest.keys(env, "Down", "Down")
        check(xtest.poll(lambda: viewer_row(1).startswith("Line 03")), "Down scrolls by a line")
        x("xdotool", "mousemove", "--window", str(vid), "100", "100", "click", "5")
        check(xtest.poll(lambda: viewer_row(1).startswith("Line 06")), "the wheel scrolls by three lines")
        xtest.keys(env, "Next")
        check(xtest.poll(lambda: viewer_row(1).startswith("Line 28")), "PgDn scrolls by a page")
        xtest.keys(env, "p")
        xtest.poll(lambda: os.path.exists(lp_args))
        printed = open(lp_args).read().split("\n")[0] if os.path.exists(lp_args) else None
        check(printed == os.path.realpath(report), "P prints the file with lp (%r)" % printed)
        check(xtest.poll(lambda: "Sent to the printer with lp." in viewer_row(24, 80)),
              "the viewer says it printed")
        # lp fails: its own last words show in the viewer, on a second status line where the
        # message is longer than the first.
        with open(lp_failure, "w") as f:
            f.write("1\nlp: looking for the default destination\nlp: Error - No default destinations added.\n\n")
        xtest.keys(env, "p")
        status = ["Printing with lp failed: lp: Error - No default destinations", "added."]
        status_rows = lambda: [viewer_row(r, 80)[17:].rstrip() for r in (23, 24)]  # noqa: E731
        xtest.poll(lambda: status_rows() == status)
        shown = status_rows()
        check(shown == status, "the viewer says why lp failed, on two lines: %s" % shown)
        os.remove(lp_failure)
        check(prog.next_line(0.2) is None, "the program waits while the viewer is open")
        x(sendclose, str(vid))
        check(prog.wait_line("viewer closed"), "the viewer's close button closes it and the program goes on")

    vid = xtest.find_window(env, "^missing file.txt - Lumivar Viewer$")
    check(vid is not None, "the viewer opens for a missing file")
    if vid:
        xtest.focus(env, vid)
        check(xtest.poll(lambda: "does not exist" in xtest.read_row(xtest.shot(env, vid), font16, ocr, 2, 80)),
              "the viewer says the file does not exist")
        xtest.keys(env, "Escape")
        check(prog.wait_line("viewer closed"), "Esc closes the viewer")

    # --- the error box: No by mouse, then Yes by Enter
    xtest.focus(env, wid)

    def box_shot():
        s_ = xtest.shot(env, wid)
        return s_ if any("Unhandled Error #5" in xtest.read_row(s_, font16, ocr, r, 80) for r in range(25)) else None

    s = xtest.poll(box_shot) or xtest.shot(env, wid)
    s.save_png(os.path.join(work, "box.png"))
    texts = [xtest.read_row(s, font16, ocr, r, 80) for r in range(25)]
    check(any("Unhandled Error #5" in t for t in texts), "the error box shows its title")
    check(any("Illegal function call" in t for t in texts), "the error box shows its text")
    no_at = [(r, t.find("[ No")) for r, t in enumerate(texts) if "[ No" in t]
    check(bool(no_at), "the error box shows the No button")
    if no_at:
        r, c = no_at[0]
        x("xdotool", "mousemove", "--window", str(wid), str(c * 8 + 20), str(r * 16 + 8), "click", "1")
        check(prog.wait_line("box no"), "a click on No answers No")
    time.sleep(0.5)
    xtest.keys(env, "Escape")
    check(prog.next_line(0.5) is None, "Esc does not answer the box")
    xtest.keys(env, "Tab", "Return")
    check(prog.wait_line("box no"), "Tab moves the focus to No and Enter answers it")
    check(prog.wait() == 7, "the program's exit code is the process's exit code")
finally:
    if prog:
        prog.kill()
        if prog.err and xtest.failures:
            print("program stderr:\n  " + "\n  ".join(prog.err[-10:]))
    xvfb.close()
    if not xtest.failures:
        shutil.rmtree(work, ignore_errors=True)
    else:
        print("screenshots kept in " + work)
xtest.finish()
