/*
 * Checks TextScreen directly: item wrapping, the scroll window and its bottom row, cursor
 * placement limits, clearing, size and color changes, tab zones, page copies and loading screen
 * images. rowText reads a row's characters with trailing blanks trimmed, and errorOf turns a
 * RuntimeError into its code or 0. Each check therefore compares plain strings and error numbers.
 */
#include "platform/screen.hpp"

#include <gtest/gtest.h>

#include "platform/errors.hpp"

using namespace lum;

namespace {

// Builds the row from the cells across the current column count, then trims trailing blanks so an
// untouched row compares equal to "".
std::string rowText(const TextScreen& s, int row) {
    std::string out;
    for (int c = 1; c <= s.cols(); ++c) out += static_cast<char>(s.cell(row, c).ch);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Returns 0 when f completes; other exception types pass through to the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.code;
    }
    return 0;
}

}  // namespace

TEST(Screen, ItemThatDoesNotFitStartsOnTheNextRow) {
    TextScreen s;
    // Ten characters from column 75 would pass column 80, so the item starts on row 4 and row 3
    // stays blank.
    s.locate(3, 75);
    s.printItem("abcdefghij");
    EXPECT_EQ(rowText(s, 3), "");
    EXPECT_EQ(rowText(s, 4), "abcdefghij");
    // At column 1 a long item simply wraps.
    s.locate(6, 1);
    s.printItem(std::string(85, 'x'));
    EXPECT_EQ(rowText(s, 6), std::string(80, 'x'));
    EXPECT_EQ(rowText(s, 7), "xxxxx");
    // An item that ends exactly in column 80 fits.
    s.locate(9, 71);
    s.printItem("0123456789");
    EXPECT_EQ(s.cell(9, 80).ch, '9');
}

TEST(Screen, FullRowsOfBlanksFillTheLastRowWithoutScrolling) {
    TextScreen s;
    s.locate(1, 1);
    s.printItem("top line");
    s.setColor(10, 1);
    s.locate(14, 1);
    // Twelve full rows of blanks from row 14 cover rows 14 to 25, and the last one ends at column
    // 80 of row 25 without scrolling; row 1 keeps its text and row 13 keeps the default 7 on 0.
    for (int i = 0; i < 12; ++i) s.printItem(std::string(80, ' '));
    EXPECT_EQ(rowText(s, 1), "top line");
    for (int r = 14; r <= 25; ++r) EXPECT_EQ(s.cell(r, 40).attr, makeAttr(10, 1)) << r;
    EXPECT_EQ(s.cell(13, 1).attr, makeAttr(7, 0));
}

TEST(Screen, LineEndAfterAFullRowMovesOnOnce) {
    TextScreen s;
    s.locate(2, 1);
    // The full row leaves the cursor at the row's end, and the line end then moves on only once,
    // to row 3 rather than row 4.
    s.printItem(std::string(80, '-'));
    s.newLine();
    s.printItem("next");
    EXPECT_EQ(rowText(s, 3), "next");
}

TEST(Screen, LineEndOnTheWindowsBottomRowScrollsTheWindowOnly) {
    TextScreen s;
    s.locate(25, 1);
    s.printItem("status");
    s.setWindow(1, 3);
    for (int r = 1; r <= 3; ++r) {
        s.locate(r, 1);
        s.printItem("row" + std::to_string(r));
    }
    // A line end on the window's bottom row scrolls only rows 1 to 3 up by one and keeps the
    // cursor on row 3.
    s.newLine();
    EXPECT_EQ(rowText(s, 1), "row2");
    EXPECT_EQ(rowText(s, 2), "row3");
    EXPECT_EQ(rowText(s, 3), "");
    EXPECT_EQ(rowText(s, 25), "status");
    EXPECT_EQ(s.cursorRow(), 3);
}

TEST(Screen, CursorPlacementRules) {
    TextScreen s;
    s.setWindow(5, 20);
    s.locate(10, 10);
    struct Case {
        int row, col, code;
    } cases[] = {{5, 1, 0}, {20, 80, 0}, {25, 1, 0}, {4, 1, 5}, {21, 1, 5}, {10, 0, 5}, {10, 81, 5}};
    for (auto c : cases) {
        s.locate(10, 10);
        EXPECT_EQ(errorOf([&] { s.locate(c.row, c.col); }), c.code) << c.row << "," << c.col;
        if (c.code) {
            // A refused locate leaves the cursor where it was.
            EXPECT_EQ(s.cursorRow(), 10);
            EXPECT_EQ(s.cursorCol(), 10);
        }
    }
}

TEST(Screen, ClearFillsWindowAndLastRowInTheBackground) {
    TextScreen s;
    for (int r = 1; r <= 25; ++r) {
        s.locate(r, 1);
        s.printItem("x");
    }
    s.setWindow(3, 10);
    s.setColor(7, 1);
    // Clear blanks window rows 3 to 10 and row 25 in the current background, keeps the rows
    // outside, and homes the cursor to the window's top left.
    s.clear();
    EXPECT_EQ(rowText(s, 2), "x");
    EXPECT_EQ(rowText(s, 3), "");
    EXPECT_EQ(s.cell(3, 1).attr, makeAttr(7, 1));
    EXPECT_EQ(rowText(s, 11), "x");
    EXPECT_EQ(rowText(s, 25), "");
    EXPECT_EQ(s.cell(25, 80).attr, makeAttr(7, 1));
    EXPECT_EQ(s.cursorRow(), 3);
    EXPECT_EQ(s.cursorCol(), 1);
}

TEST(Screen, SizeChanges) {
    TextScreen s;
    s.printItem("keep");
    s.setSize(80, 25);  // the same size changes nothing
    EXPECT_EQ(rowText(s, 1), "keep");
    // A new row count clears the screen and resets the window to the full height; 80 by 50 is
    // refused with code 5, as is color 32.
    s.setSize(80, 43);
    EXPECT_EQ(s.rows(), 43);
    EXPECT_EQ(rowText(s, 1), "");
    EXPECT_EQ(s.windowBottom(), 43);
    s.setSize(40, 25);
    EXPECT_EQ(s.cols(), 40);
    EXPECT_EQ(errorOf([&] { s.setSize(80, 50); }), 5);
    EXPECT_EQ(errorOf([&] { s.setColor(32, 0); }), 5);
}

TEST(Screen, TabAndZones) {
    TextScreen s;
    s.locate(19, 16);
    s.printItem(std::string(27, ' '));
    // 27 blanks from column 16 leave the cursor exactly on column 43; nextZone still advances, to
    // 57, the next column of the form 1 + 14k.
    s.nextZone();
    EXPECT_EQ(s.cursorCol(), 57);
    s.tabTo(60);
    EXPECT_EQ(s.cursorCol(), 60);
    s.tabTo(10);  // already past: next row
    EXPECT_EQ(s.cursorRow(), 20);
    EXPECT_EQ(s.cursorCol(), 10);
}

TEST(Screen, PagesCopy) {
    TextScreen s;
    s.printItem("page zero");
    // copyPage copies from the first page to the second; page 2 is refused with code 5.
    s.copyPage(0, 1);
    s.clear();
    EXPECT_EQ(rowText(s, 1), "");
    s.copyPage(1, 0);
    EXPECT_EQ(rowText(s, 1), "page zero");
    EXPECT_EQ(errorOf([&] { s.copyPage(0, 2); }), 5);
}

TEST(Screen, ScreenImages) {
    // A 7-byte header of a first byte, 0x00, 0xB8, two zeros and the length (low byte first),
    // followed by alternating character and attribute bytes.
    auto image = [](uint16_t length, size_t payload, uint8_t first = 0xFD) {
        std::vector<uint8_t> b = {
            first, 0x00, 0xB8, 0, 0, static_cast<uint8_t>(length & 255), static_cast<uint8_t>(length >> 8)};
        for (size_t i = 0; i < payload; ++i) b.push_back(i % 2 == 0 ? 'A' : 0x1E);
        return b;
    };
    TextScreen s;
    // 4000 bytes are 80 x 25 cells of two bytes each, so the whole screen is filled.
    applyScreenImage(s, image(4000, 4000));
    EXPECT_EQ(s.cell(1, 1).ch, 'A');
    EXPECT_EQ(s.cell(25, 80).attr, 0x1E);

    TextScreen t;
    EXPECT_EQ(errorOf([&] { applyScreenImage(t, image(4000, 3999)); }), 54);  // shorter than its length
    // A first byte other than 0xFD, or a header cut short, also gives code 54.
    EXPECT_EQ(errorOf([&] { applyScreenImage(t, image(4000, 4000, 0xFE)); }), 54);
    EXPECT_EQ(errorOf([&] { applyScreenImage(t, {0xFD, 0, 0xB8}); }), 54);
    applyScreenImage(t, image(0, 4000));  // length 0 with a small rest copies nothing
    EXPECT_EQ(t.cell(1, 1).ch, ' ');
    applyScreenImage(t, image(0, 70000));  // length 0 with a rest above 65,535 copies the rest
    EXPECT_EQ(t.cell(1, 1).ch, 'A');
    applyScreenImage(t, image(2, 2));  // a short image touches only its own cells
    EXPECT_EQ(t.cell(1, 2).ch, 'A');
}
