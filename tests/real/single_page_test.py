"""The chart page in the real window under Xvfb: 80 x 43 cells with the 8 x 9 font stretched to
the window's 400 pixel rows. A chart of Ann Moor (born 05-15-1980) from 12-01-2024 is typed
through the keyboard; every one of the 3440 cells is compared with what the headless driver shows
for the same keys (the marks in their colours, the blinking star and banners, all 43 rows).

    single_page_test.py LUMIVAR LUMIVAR_HEADLESS
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xtest  # noqa: E402
from xtest import check  # noqa: E402
from cell_check import WindowRun, expected, wait_for_cells  # noqa: E402

xtest.need("Xvfb", "xdotool", "xwd", "xprop")
lumivar_bin, headless_bin = sys.argv[1], sys.argv[2]

# The keys: launcher 2, menu 1, the name, the start date, "n" (not filed), the birth date, Enter.
TYPED = "21Ann Moor\r12012024n05151980\r"
ROWS, COLS, GLYPH_H = 43, 80, 9


def headless_keys():
    lines = []
    for ch in TYPED:
        lines.append("key ENTER" if ch == "\r" else "key SPACE" if ch == " " else "type " + ch)
    return "\n".join(lines) + "\n"


def page_cells(s, font):
    """A mismatch for wrong_cells: glyph pixels of cell (r, c) nearer to the wrong colour; each
    glyph row is sampled at the window row whose centre falls nearest to it (387 pixel rows
    stretched to 400, so a sampled row may take a little of the neighbouring cell's edge: up to two
    pixels are let pass). The blinking cursor may cover its cell: that one is not compared."""
    def mismatch(r, c, ch, attr, glyph_on=True, cursor=False):
        if cursor:
            return 0
        fg, bg = xtest.PALETTE[attr & 15], xtest.PALETTE[(attr >> 4) & 7]
        bad = 0
        for gy in range(GLYPH_H):
            y = int((r * GLYPH_H + gy + 0.5) * 400 / (ROWS * GLYPH_H))
            for gx in range(8):
                on = glyph_on and xtest.glyph_bit(font, ch, gx, gy)
                want, other = (fg, bg) if on else (bg, fg)
                px = s.px(c * 8 + gx, y)
                if fg != bg and xtest.distance(px, want) >= xtest.distance(px, other):
                    bad += 1
        return bad if bad > 2 else 0
    return mismatch


with WindowRun("lumivar-chartpage-") as run:
    env = run.env
    font9 = xtest.load_font(xtest.FONT9)
    folder = run.folder(lumivar_bin, headless_bin, b"")
    cursor, _, want = expected(headless_bin, folder, headless_keys(), ROWS, COLS)
    check(len(want) == ROWS and all(len(r) == COLS for r in want), "the headless driver gives 43 rows of 80 cells")
    check(any(ch == 3 and attr & 15 == 12 for row in want[7:40] for ch, attr in row),
          "the expected page holds light red physical marks")

    wid = run.start(folder)
    if wid:
        names = {"\r": "Return", " ": "space"}
        for ch in TYPED:
            xtest.keys(env, names.get(ch, ch), delay=40)
            time.sleep(0.15 if ch in "\r21n" else 0.03)
        s, bad = wait_for_cells(env, wid, want, lambda s_: page_cells(s_, font9), cursor)
        if bad:
            run.save(s, "chartpage.png")
        check(not bad, "all 3440 cells of the 80 x 43 chart page match (wrong: %s)" % bad[:8])
    xtest.keys(env, "n")
    time.sleep(0.5)
    xtest.keys(env, "Escape")
    check(run.prog.wait() == 0, "\"n\" at the closing prompt leads to the launcher, where Esc ends the program")
xtest.finish()
