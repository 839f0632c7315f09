// The character screen: code page 437 cells with colour attributes, a text window that wraps and
// scrolls, the cursor, two pages and screen images.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lum {

struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
    bool operator==(const Cell&) const = default;
};

inline uint8_t makeAttr(int fg, int bg) {
    return static_cast<uint8_t>((fg & 15) | ((bg & 7) << 4) | ((fg & 16) ? 0x80 : 0));
}

// A copy of what the screen shows, for drawing and for tests.
struct ScreenSnapshot {
    int rows = 25, cols = 80;
    int cursorRow = 1, cursorCol = 1;
    bool cursorVisible = true;
    std::vector<Cell> cells;  // page 0, row-major
    const Cell& at(int row, int col) const { return cells[(row - 1) * cols + (col - 1)]; }
};

// All operations are called from the program thread; a drawing thread may take snapshots at any
// time (the internal lock guards only the cell memory and the cursor).
class TextScreen {
public:
    static constexpr int kPages = 2;

    TextScreen();

    // Switches to cols x rows (80x25, 80x43, 40x25; anything else raises error 5). The same size
    // changes nothing; a real change blanks every page, resets the text window to the whole screen,
    // and puts the cursor at row 1, column 1.
    void setSize(int cols, int rows);
    // A fresh 80x25 screen in grey on black with the default text window (used by the restart).
    void reset();
    int rows() const { return rows_; }
    int cols() const { return cols_; }

    // The text window: rows top..bottom (error 5 outside the screen or top > bottom). The cursor
    // goes to the window's first row, column 1.
    void setWindow(int top, int bottom);
    int windowBottom() const { return bottom_; }

    // Current colours: foreground 0-31 (16 and above blink), background 0-15 (only 0-7 shown).
    void setColor(int fg, int bg);
    void setForeground(int fg);
    void setBackground(int bg);
    int foreground() const { return fg_; }
    int background() const { return bg_; }

    // Places the cursor. The screen's last row is always allowed; any other row outside the text
    // window or a column outside 1..cols raises error 5 and the cursor stays. A value < 0 keeps
    // that coordinate.
    void locate(int row, int col);
    void setCursorVisible(bool visible);
    bool cursorVisible() const { return cursorVisible_; }
    // Places the cursor without any check (line entry editing).
    void moveCursor(int row, int col);
    // Where the next printed character will stand (after a pending wrap).
    std::pair<int, int> outputPlace() const;
    // Cursor row and column as the program reads them.
    int cursorRow() const;
    int cursorCol() const;

    // One printed item: when it does not fit into the rest of the row (and the cursor is not at
    // column 1) it starts at column 1 of the next row; longer text wraps.
    void printItem(std::string_view text);
    // Raw characters at the cursor with wrapping, without the fitting rule.
    void printChars(std::string_view text);
    // Ends the line: column 1 of the next row, scrolling the text window at its bottom row.
    void newLine();
    // Blanks up to column n of the current row; when the cursor is beyond it, a new line first.
    void tabTo(int n);
    // Blanks to the next 14-column print zone (a new line when no zone is left on the row).
    void nextZone();

    // Clears the text window and the screen's last row in the current background; the cursor goes
    // to the window's first row, column 1.
    void clear();

    // Copies page `from` to page `to` (0 or 1; other values raise error 5).
    void copyPage(int from, int to);

    // Writes bytes into video memory at a byte offset from segment 0xB800 (character and attribute
    // bytes alternate; page 1 follows page 0 at the next 4 KiB boundary). Bytes beyond the pages
    // are dropped.
    void writeVideoMemory(long offset, const uint8_t* bytes, size_t count);

    // Reads a cell of page 0 (1-based); for tests and the driver.
    Cell cell(int row, int col) const;
    ScreenSnapshot snapshot() const;
    // Changes every time the shown picture changes; the window backend redraws only then.
    uint64_t generation() const { return generation_.load(); }

private:
    void putChar(uint8_t c);
    void newLineLocked();
    void scrollUp();
    void blankRow(int page, int row, uint8_t attr);
    Cell& at(int page, int row, int col);
    void touched() { generation_.fetch_add(1); }
    uint8_t attr() const { return makeAttr(fg_, bg_); }

    mutable std::mutex mutex_;
    int rows_ = 25, cols_ = 80;
    int top_ = 1, bottom_ = 25;
    int row_ = 1, col_ = 1;  // col_ == cols_ + 1: the row is full, the next output wraps first
    bool cursorVisible_ = true;
    int fg_ = 7, bg_ = 0;
    std::vector<Cell> pages_[kPages];
    std::atomic<uint64_t> generation_{1};
};

// Reads a screen-image file (7-byte header 0xFD, segment, offset, length) and copies it onto the
// screen. A missing file raises 53; a file that does not begin with 0xFD or is shorter than its
// length field raises 54. A length of 0 stands for the rest of the file only when that rest is
// larger than 65,535 bytes; otherwise nothing is copied.
void applyScreenImage(TextScreen& screen, const std::vector<uint8_t>& bytes);

}  // namespace lum
