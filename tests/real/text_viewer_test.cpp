/*
 * Tests TextViewer, a whole-window view of a text file with a title row, scrolling text rows and a
 * status bar that holds [Print] and [Close] buttons. Keys arrive as KeyAction presses and clicks
 * as a column and a row, and both return a Command for the caller to act on. render returns the
 * cells row after row, cols() wide, at the size last given to resize.
 */
#include "platform/real/text_viewer.hpp"

#include <gtest/gtest.h>

namespace lum {
namespace {

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}
// A scan-code-only press, as sent for keys that have no character.
KeyAction ext(uint8_t scanCode) {
    return {KeyAction::Kind::Press, Key{0, scanCode}};
}
KeyAction chr(uint8_t ch) {
    return {KeyAction::Kind::Press, Key{ch, 0}};
}

// Reads cols() characters from the start of the given row.
std::string rowText(const TextViewer& v, const std::vector<Cell>& cells, int row) {
    std::string s;
    for (int c = 0; c < v.cols(); ++c) s += static_cast<char>(cells[row * v.cols() + c].ch);
    return s;
}

TEST(RealTextViewer, SplitsLinesOfEveryEnding) {
    // CR LF, LF and a lone CR each end a line, and a final ending adds no empty line. Tabs expand
    // to stops every 8 columns, so "ab" pads to 8 and "c" to 16. Other bytes pass through
    // unchanged.
    EXPECT_EQ(splitTextLines(bytes("a\r\nb\nc\rd")), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(splitTextLines(bytes("a\r\n")), (std::vector<std::string>{"a"}));
    EXPECT_EQ(splitTextLines(bytes("\r\n\r\n")), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(splitTextLines(bytes("")), (std::vector<std::string>{}));
    EXPECT_EQ(splitTextLines(bytes("ab\tc\t")), (std::vector<std::string>{"ab      c       "}));
    EXPECT_EQ(splitTextLines(bytes("\xC9\xCD\x1A")), (std::vector<std::string>{"\xC9\xCD\x1A"}));
}

TEST(RealTextViewer, ScrollsWithinTheText) {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + "\r\n";
    TextViewer v("graphs\\R.TXT", bytes(text), false);
    v.resize(80, 25);  // 23 text rows
    EXPECT_EQ(v.key(ext(scan::Down)), TextViewer::Command::None);
    EXPECT_EQ(v.topLine(), 1);
    // A page moves 22 lines, one fewer than the text rows, so the top goes from 1 to 23. One wheel
    // step moves 3 lines, and Space also pages down, from 0 to 22.
    v.key(ext(scan::PgDn));
    EXPECT_EQ(v.topLine(), 23);
    v.wheel(1);
    EXPECT_EQ(v.topLine(), 26);
    v.key(ext(scan::End));
    EXPECT_EQ(v.topLine(), 60 - 23);
    v.key(ext(scan::Down));
    EXPECT_EQ(v.topLine(), 60 - 23);  // the last line stays at the bottom
    v.wheel(-100);
    EXPECT_EQ(v.topLine(), 0);
    v.key(ext(scan::Up));
    EXPECT_EQ(v.topLine(), 0);
    v.key(chr(' '));
    EXPECT_EQ(v.topLine(), 22);
    v.key(ext(scan::Home));
    EXPECT_EQ(v.topLine(), 0);
    v.key(ext(scan::Right));
    EXPECT_EQ(v.leftColumn(), 0);  // nothing is wider than the window
    std::vector<Cell> cells = v.render();
    EXPECT_EQ(rowText(v, cells, 1).substr(0, 7), "Line 1 ");
    EXPECT_NE(rowText(v, cells, 0).find("graphs\\R.TXT"), std::string::npos);
    EXPECT_NE(rowText(v, cells, 0).find("Lines 1-23 of 60"), std::string::npos);
}

TEST(RealTextViewer, ScrollsWideLinesSideways) {
    TextViewer v("w", bytes(std::string(100, 'x') + "END"), false);
    v.resize(80, 25);
    v.key(ext(scan::Right));
    // Sideways steps are 8 columns, clamped so the widest line's end meets the right edge: 103 -
    // 80 = 23 rather than 88.
    EXPECT_EQ(v.leftColumn(), 8);
    for (int i = 0; i < 10; ++i) v.key(ext(scan::Right));
    EXPECT_EQ(v.leftColumn(), 23);
    EXPECT_EQ(rowText(v, v.render(), 1).substr(77, 3), "END");
}

TEST(RealTextViewer, CommandsAndClicks) {
    TextViewer v("f.txt", bytes("x"), false);
    v.resize(80, 25);
    EXPECT_EQ(v.key(chr(27)), TextViewer::Command::Close);
    EXPECT_EQ(v.key(chr('p')), TextViewer::Command::Print);
    EXPECT_EQ(v.key(chr(16)), TextViewer::Command::Print);  // Ctrl+P
    // Clicks take the column first, then the row. The labels start at columns 1 and 9 of the
    // status row.
    EXPECT_EQ(v.click(1, 24), TextViewer::Command::Print);
    EXPECT_EQ(v.click(9, 24), TextViewer::Command::Close);
    EXPECT_EQ(v.click(9, 23), TextViewer::Command::None);
    std::string status = rowText(v, v.render(), 24);
    EXPECT_EQ(status.substr(1, 7), TextViewer::kPrintLabel);
    EXPECT_EQ(status.substr(9, 7), TextViewer::kCloseLabel);
    v.setStatus("Sent to the printer with lp.");
    EXPECT_NE(rowText(v, v.render(), 24).find("Sent to the printer with lp."), std::string::npos);
}

TEST(RealTextViewer, StatusMessagesShowWholeOnMoreLines) {
    // The default viewer is 80 columns wide: a message starts at column 18, behind the buttons, and
    // runs on below where it does not fit.
    const std::string lp = "Printing with lp failed: lp: Error - No default destinations added.";
    const std::string path = "/home/someone/with/a/long/folder/name/and/further/down/the/tree/R.TXT";
    struct Case {
        std::string message;
        std::vector<std::string> rows;  // the status rows from column 18, blanks at the end cut
    } cases[] = {
        {"Sent to the printer with lp.", {"Sent to the printer with lp."}},
        {"No print command (lp or lpr) is installed: the file cannot be printed.",
         {"No print command (lp or lpr) is installed: the file cannot be", "printed."}},
        {lp, {"Printing with lp failed: lp: Error - No default destinations", "added."}},
        {"Printing failed: " + path, {"Printing failed:", path.substr(0, 62), path.substr(62)}},
    };
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "Line " + std::to_string(i) + "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TextViewer v("R.TXT", bytes(text), false);
        v.resize(80, 25);
        v.key(ext(scan::End));
        v.setStatus(c.message);
        // A message of n rows fills the window's last n rows, leaving 24 - n text rows under the
        // title. Rows after the first hold no buttons.
        const int n = static_cast<int>(c.rows.size()), first = 25 - n;
        EXPECT_EQ(v.textRows(), 24 - n);
        std::vector<Cell> cells = v.render();
        for (int i = 0; i < n; ++i) {
            std::string row = rowText(v, cells, first + i);
            EXPECT_EQ(row.substr(0, 17), i == 0 ? " [Print] [Close] " : std::string(17, ' '));
            // The substring stops at the last non-blank character. A path too long for one row is
            // broken after 62 characters.
            EXPECT_EQ(row.substr(17, row.find_last_not_of(' ') + 1 - 17), c.rows[i]);
            EXPECT_EQ(cells[(first + i) * 80 + 40].attr, cells[24 * 80 + 79].attr);  // status colours
        }
        // The buttons stand on the status bar's first row; the text keeps its last line in view.
        EXPECT_EQ(v.click(1, first), TextViewer::Command::Print);
        EXPECT_EQ(v.click(9, first), TextViewer::Command::Close);
        if (n > 1) {
            EXPECT_EQ(v.click(1, 24), TextViewer::Command::None);
        }
        EXPECT_EQ(rowText(v, cells, first - 1).substr(0, 8), "Line 60 ");
        EXPECT_NE(rowText(v, cells, 0).find("of 60"), std::string::npos);
    }
}

TEST(RealTextViewer, SaysWhenTheFileIsMissing) {
    // With no contents, a true flag reports a missing file, and a false flag, as in unreadable
    // below, reports that the file cannot be read.
    TextViewer v("graphs\\gone.txt", std::nullopt, true);
    v.resize(80, 25);
    EXPECT_FALSE(v.readable());
    std::vector<Cell> cells = v.render();
    EXPECT_NE(rowText(v, cells, 2).find("The file \"graphs\\gone.txt\" does not exist."), std::string::npos);
    EXPECT_EQ(v.key(chr('p')), TextViewer::Command::None);  // nothing to print
    EXPECT_EQ(v.click(1, 24), TextViewer::Command::None);
    EXPECT_EQ(v.key(chr(27)), TextViewer::Command::Close);
    TextViewer unreadable("d", std::nullopt, false);
    unreadable.resize(80, 25);
    EXPECT_NE(rowText(unreadable, unreadable.render(), 2).find("cannot be read"), std::string::npos);
}

TEST(RealTextViewer, TinyWindowsStayUsable) {
    TextViewer v("f", bytes("a\nb\nc"), false);
    v.resize(1, 1);
    // Sizes below 20 by 4 are raised to 20 by 4, so render gives 20 * 4 = 80 cells.
    EXPECT_EQ(v.cols(), 20);
    EXPECT_EQ(v.rows(), 4);
    EXPECT_EQ(v.render().size(), 80u);
}

}  // namespace
}  // namespace lum
