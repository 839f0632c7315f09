"""The data editor's record deletion in the real window under Xvfb: the warning box on the 40 x 25
screen fills the window (each cell twice as wide), then "N" brings back the 80 x 25 editor menu.
Every cell is compared with what the headless driver shows for the same keys.

    editor_warning_box_test.py LUMIVAR LUMIVAR_HEADLESS
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xtest  # noqa: E402
from xtest import check  # noqa: E402
from cell_check import WindowRun, expected, font_cells, wait_for_cells  # noqa: E402

xtest.need("Xvfb", "xdotool", "xwd", "xprop")
lumivar_bin, headless_bin = sys.argv[1], sys.argv[2]

TO_BOX = "type 3\ntype s\ntype ann\nkey ENTER\ntype y\ntype d\n"
RECORD = "Ann Lee".ljust(30) + "05-06-1970" + "07-08-2019" + "Female" + "A" + "%%%"


def expected_screen(folder, script, cols):
    """(cursor, cells): the cursor cell (row, col from 0), None when hidden, and the (char,
    attribute) of every cell, as the headless driver shows them after the script."""
    cursor, visible, cells = expected(headless_bin, folder, script, 25, cols)
    return cursor if visible else None, cells


def wait_for(env, wid, font, want, cursor, sx):
    return wait_for_cells(env, wid, want, lambda s_: font_cells(s_, font, sx), cursor)


with WindowRun("lumivar-editorbox-") as run:
    env = run.env
    font16 = xtest.load_font(xtest.FONT16)
    data = ("v.4.3" + "%" * 55 + RECORD + "%" * 60).encode()
    folder = run.folder(lumivar_bin, headless_bin, data)
    box_cursor, box = expected_screen(folder, TO_BOX, 40)
    menu_cursor, menu = expected_screen(folder, TO_BOX + "type n\n", 80)
    check(len(box) == 25 and all(len(r) == 40 for r in box), "the headless driver gives the 40 x 25 box")
    check(len(menu) == 25 and all(len(r) == 80 for r in menu), "and the 80 x 25 menu after N")

    wid = run.start(folder)
    xtest.keys(env, "3")
    check(xtest.poll(lambda: xtest.window_name(env, wid) == "Lumivar Data Editor", interval=0.2),
          "key 3 enters the data editor")
    xtest.keys(env, "s", "a", "n", "n", "Return", "y", "d")
    s, bad = wait_for(env, wid, font16, box, box_cursor, 2)
    if bad:
        run.save(s, "box.png")
    check(not bad, "the warning box's 1000 cells fill the window, each 16 x 16 pixels (wrong: %s)" % bad[:8])
    check(xtest.window_size(env, wid) == (640, 400), "the window keeps its size")
    xtest.keys(env, "n")
    s, bad = wait_for(env, wid, font16, menu, menu_cursor, 1)
    if bad:
        run.save(s, "menu.png")
    check(not bad, "N shows the editor menu's 2000 cells at 8 x 16 pixels (wrong: %s)" % bad[:8])
    with open(os.path.join(folder, "data", "LUM.DAT"), "rb") as f:
        check(f.read() == data, "N writes nothing")
    xtest.keys(env, "Escape")
    xtest.poll(lambda: xtest.window_name(env, wid) == "Lumivar", interval=0.2)
    xtest.keys(env, "4")
    check(run.prog.wait() == 0, "Esc at the editor menu and 4 at the launcher end the program with exit code 0")
xtest.finish()
