// A program body for the window test: it runs in the real window (runInWindow) and walks through
// stages that the test script checks from outside, reporting on standard output:
//   "ready NAME" when a stage is drawn (the screen's cells are written to DIR/NAME.cells first),
//   "key CH SCAN" for each key taken, "shift" for a press without a key, "viewer closed",
//   "box yes" / "box no".
// Stages: an error box before the close request is taken over, colours (80 x 25, a blinking cell,
// the cursor at row 10 column 20), keys (until Esc), rows43 (80 x 43), cols40 (40 x 25), the
// viewer on FILE, the viewer on a missing file, two error boxes, then the exit with code 7.
//   lumivar-windowcheck FILE
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/real/window_app.hpp"

namespace {

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The cells as text: a line "ROWS COLS CURSOR_ROW CURSOR_COL VISIBLE", then one line per row of
// "CH:ATTR" pairs in hexadecimal.
void dump(lum::TextScreen& s, const std::string& name) {
    lum::ScreenSnapshot snap = s.snapshot();
    std::ofstream out(name + ".cells");
    out << snap.rows << ' ' << snap.cols << ' ' << snap.cursorRow << ' ' << snap.cursorCol << ' '
        << (snap.cursorVisible ? 1 : 0) << '\n';
    char buf[8];
    for (int r = 1; r <= snap.rows; ++r) {
        for (int c = 1; c <= snap.cols; ++c) {
            std::snprintf(buf, sizeof buf, "%02x:%02x ", snap.at(r, c).ch, snap.at(r, c).attr);
            out << buf;
        }
        out << '\n';
    }
    out.close();
    say("ready " + name);
}

lum::Key waitKey(lum::Backend& b) {
    for (;;) {
        uint64_t seen = b.input().changes();
        if (auto k = b.input().take()) return *k;
        b.waitForInput(seen, -1);
    }
}

void text(lum::TextScreen& s, int row, int col, int fg, int bg, const std::string& t) {
    s.setColor(fg, bg);
    s.locate(row, col);
    s.printChars(t);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lumivar-windowcheck FILE\n");
        return 2;
    }
    std::string file = argv[1];
    return lum::runInWindow(argc, argv, [file](lum::Backend& b) {
        lum::TextScreen& s = b.screen();
        b.setTitle("Lumivar window check");
        b.hideMousePointer();
        b.allowFullScreen();
        say(b.errorBox("Unhandled Error #52", "Line: 11 (in main module)\nBad file name or number\nContinue?",
                       52, 11)
                ? "box yes"
                : "box no");
        b.takeOverCloseRequest();

        // Colours: every foreground on black, every background, a blinking cell, line graphics.
        s.setSize(80, 25);
        for (int i = 0; i < 16; ++i)
            text(s, 3, 1 + 2 * i, i == 0 ? 0 : i, i == 0 ? 7 : 0, std::string(1, 'A' + i));
        for (int i = 0; i < 8; ++i) text(s, 4, 1 + 2 * i, 15, i, "  ");
        text(s, 6, 3, 14, 1, "The quick brown fox jumps over the lazy dog 0123456789");
        text(s, 8, 5, 16 + 12, 0, "B");
        text(s, 12, 3, 11, 0, "\xC9\xCD\xBB\xB0\xB1\xB2\xDB\x01\x03");
        text(s, 1, 1, 15, 4, "Lumivar window check");
        s.setColor(7, 0);
        s.locate(10, 20);
        s.setCursorVisible(true);
        dump(s, "colours");

        // Keys until Esc.
        uint64_t presses = b.input().presses();
        for (;;) {
            uint64_t seen = b.input().changes();
            int taken = 0;
            bool esc = false;
            while (auto k = b.input().take()) {
                say("key " + std::to_string(k->ch) + " " + std::to_string(k->scan));
                ++taken;
                esc = esc || k->ch == 27;
            }
            uint64_t now = b.input().presses();
            for (long n = static_cast<long>(now - presses) - taken; n > 0; --n) say("shift");
            presses = now;
            if (esc) break;
            b.waitForInput(seen, -1);
        }

        // 80 x 43: one background colour per row.
        s.setSize(80, 43);
        for (int r = 1; r <= 43; ++r) {
            char label[16];
            std::snprintf(label, sizeof label, "Row %02d", r);
            text(s, r, 1, 15, r % 8, std::string(label) + std::string(74, ' '));
        }
        s.setCursorVisible(false);
        dump(s, "rows43");
        waitKey(b);

        // 40 x 25.
        s.setSize(40, 25);
        text(s, 2, 2, 10, 1, "Wide cells");
        s.setCursorVisible(false);
        dump(s, "cols40");
        waitKey(b);

        b.showTextFile(file);
        say("viewer closed");
        b.showTextFile("no such folder\\missing file.txt");
        say("viewer closed");
        say(b.errorBox("Unhandled Error #5", "Line: 12 (in main module)\nIllegal function call\nContinue?", 5,
                       12)
                ? "box yes"
                : "box no");
        say(b.errorBox("Unhandled Error #53", "Line: 13 (in main module)\nFile not found\nContinue?", 53, 13)
                ? "box yes"
                : "box no");
        b.playBeep();
        return 7;
    });
}
