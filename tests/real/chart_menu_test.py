"""The chart screen module's menu in the real window under Xvfb: launcher key 2 shows the title
"Lumivar Graph Screen" and the chart menu's texts over the screen image lumgraph.bsv. Every one of
the 2000 cells is compared with what the headless driver shows for the same keys.

    chart_menu_test.py LUMIVAR LUMIVAR_HEADLESS
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xtest  # noqa: E402
from xtest import check  # noqa: E402
from cell_check import WindowRun, expected, font_cells, wait_for_cells  # noqa: E402

xtest.need("Xvfb", "xdotool", "xwd", "xprop")
lumivar_bin, headless_bin = sys.argv[1], sys.argv[2]

KEYS = "type 2\nrun 1\n"
MENU_ROW = "<1>  Single person chart"


with WindowRun("lumivar-chartmenu-") as run:
    env = run.env
    font16 = xtest.load_font(xtest.FONT16)
    ocr = xtest.build_ocr(font16)
    folder = run.folder(lumivar_bin, headless_bin)
    _, _, want = expected(headless_bin, folder, KEYS, 25, 80)
    check(len(want) == 25 and all(len(r) == 80 for r in want), "the headless driver gives 25 rows of 80 cells")
    check(any(MENU_ROW in "".join(chr(c) for c, _ in r) for r in want), "the expected screen holds the menu")

    wid = run.start(folder)
    xtest.keys(env, "2")

    def menu_shot():
        if xtest.window_name(env, wid) != "Lumivar Graph Screen":
            return None
        s_ = xtest.shot(env, wid)
        return s_ if xtest.read_row(s_, font16, ocr, 18, 80).startswith(MENU_ROW) else None

    s = xtest.poll(menu_shot, interval=0.2)
    check(s is not None, "key 2 shows the chart menu under the title 'Lumivar Graph Screen'")
    if s:
        s, bad = wait_for_cells(env, wid, want, lambda s_: font_cells(s_, font16))
        if bad:
            run.save(s, "chartmenu.png")
        check(not bad, "all 2000 cells show the screen image with the menu texts (wrong: %s)" % bad[:8])
        for row, text in ((19, MENU_ROW), (23, "<5>  OOPs, Wanted Printer Verson"), (25, "----SCREEN VERSION----")):
            read = xtest.read_row(s, font16, ocr, row - 1, 80)
            check(text in read, "row %d reads %r" % (row, text))
    xtest.keys(env, "Escape")
    check(run.prog.wait() == 0, "Esc at the chart menu ends the program with exit code 0")
xtest.finish()
