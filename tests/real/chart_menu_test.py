"""The chart screen module's menu in the real window under Xvfb: launcher key 2 shows the title
"Lumivar Graph Screen" and the chart menu's texts over the screen image lumgraph.bsv. Every one of
the 2000 cells is compared with what the headless driver shows for the same keys.

    chart_menu_test.py LUMIVAR LUMIVAR_HEADLESS
"""
import os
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

KEYS = "type 2\nrun 1\n"
MENU_ROW = "<1>  Single person chart"


def expected_cells(folder):
    """(char, attribute) of every cell of the chart menu, as the headless driver shows it."""
    script = KEYS + "".join("cells %d 1 80\n" % r for r in range(1, 26))
    out = subprocess.run([headless_bin, folder], input=script.encode(), stdout=subprocess.PIPE).stdout.decode()
    rows = [line.split() for line in out.splitlines() if "/" in line]
    cells = []
    for row in rows:
        line = []
        for item in row:
            ch, fg, bg = item.rstrip("b").split("/")
            line.append((int(ch), int(fg) | int(bg) << 4 | (0x80 if item.endswith("b") else 0)))
        cells.append(line)
    return cells


root = tempfile.mkdtemp(prefix="lumivar-chartmenu-")
xvfb = xtest.Xvfb()
prog = None
try:
    env = dict(xvfb.env, ALSOFT_DRIVERS="null")
    font16 = xtest.load_font(xtest.FONT16)
    ocr = xtest.build_ocr(font16)
    folder = os.path.join(root, "w")
    subprocess.run([headless_bin, "--init", folder], check=True, stdout=subprocess.DEVNULL)
    shutil.copy(lumivar_bin, os.path.join(folder, "lumivar"))
    want = expected_cells(folder)
    check(len(want) == 25 and all(len(r) == 80 for r in want), "the headless driver gives 25 rows of 80 cells")
    check(any(MENU_ROW in "".join(chr(c) for c, _ in r) for r in want), "the expected screen holds the menu")

    prog = xtest.Program([os.path.join(folder, "lumivar")], env, folder)
    wid = xtest.find_window(env, "^Lumivar$")
    check(wid is not None, "the launcher's window shows")
    time.sleep(0.8)
    xtest.focus(env, wid)
    xtest.keys(env, "2")
    s = None
    deadline = time.time() + 10
    while time.time() < deadline:
        if xtest.window_name(env, wid) == "Lumivar Graph Screen":
            s = xtest.shot(env, wid)
            if xtest.read_row(s, font16, ocr, 18, 80).startswith(MENU_ROW):
                break
        s = None
        time.sleep(0.2)
    check(s is not None, "key 2 shows the chart menu under the title 'Lumivar Graph Screen'")
    if s:
        time.sleep(0.3)
        s = xtest.shot(env, wid)
        bad = []
        for r in range(25):
            for c in range(80):
                ch, attr = want[r][c]
                wrong = xtest.cell_mismatch(s, font16, c * 8, r * 16, 1, 1, ch, attr)
                if wrong and attr & 0x80:  # a blinking cell may be in its hidden phase
                    wrong = xtest.cell_mismatch(s, font16, c * 8, r * 16, 1, 1, ch, attr, False)
                if wrong:
                    bad.append((r + 1, c + 1))
        if bad:
            s.save_png(os.path.join(root, "chartmenu.png"))
        check(not bad, "all 2000 cells show the screen image with the menu texts (wrong: %s)" % bad[:8])
        for row, text in ((19, MENU_ROW), (23, "<5>  OOPs, Wanted Printer Verson"), (25, "----SCREEN VERSION----")):
            read = xtest.read_row(s, font16, ocr, row - 1, 80)
            check(text in read, "row %d reads %r" % (row, text))
    xtest.keys(env, "Escape")
    check(prog.wait(5) == 0, "Esc at the chart menu ends the program with exit code 0")
finally:
    if prog:
        prog.kill()
    xvfb.close()
    if not xtest.failures:
        shutil.rmtree(root, ignore_errors=True)
    else:
        print("screenshots and folders kept in " + root)
xtest.finish()
