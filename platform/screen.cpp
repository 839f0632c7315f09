/*
 * Implements the TextScreen declared in screen.hpp: two pages of cells, a cursor, a text window
 * and the print rules that wrap and scroll inside it. Public methods take mutex_ themselves; the
 * private helpers (putChar, newLineLocked, scrollUp, blankRow, at) expect the caller to hold it
 * already. printItem, tabTo and nextZone read the cursor under the lock, let it go, and then call
 * newLine or printChars, which lock again. Each change to what is shown calls touched(), which
 * bumps generation() so the window backend knows to redraw.
 */
#include "platform/screen.hpp"

#include "platform/errors.hpp"

namespace lum {

namespace {
// Only three sizes pass: 80x25, 80x43 and 40x25.
bool validSize(int cols, int rows) {
    return (cols == 80 && (rows == 25 || rows == 43)) || (cols == 40 && rows == 25);
}
}  // namespace

TextScreen::TextScreen() {
    reset();
}

void TextScreen::reset() {
    std::lock_guard lock(mutex_);
    rows_ = 25;
    cols_ = 80;
    for (auto& page : pages_) page.assign(rows_ * cols_, Cell{});
    top_ = 1;
    bottom_ = rows_;
    row_ = col_ = 1;
    fg_ = 7;
    bg_ = 0;
    cursorVisible_ = true;
    touched();
}

void TextScreen::setSize(int cols, int rows) {
    // The check runs before any state is touched, so a refused size leaves the screen as it was.
    if (!validSize(cols, rows)) raise(err::IllegalFunctionCall);
    std::lock_guard lock(mutex_);
    // Asking for the current size returns here, keeping the page contents, the window and the
    // cursor.
    if (cols == cols_ && rows == rows_) return;
    cols_ = cols;
    rows_ = rows;
    for (auto& page : pages_) page.assign(rows_ * cols_, Cell{});
    top_ = 1;
    bottom_ = rows_;
    row_ = col_ = 1;
    touched();
}

void TextScreen::setWindow(int top, int bottom) {
    std::lock_guard lock(mutex_);
    // Checked against the current row count: with 25 rows, (3, 25) passes, while (0, 10) and (5,
    // 4) raise.
    if (top < 1 || bottom > rows_ || top > bottom) raise(err::IllegalFunctionCall);
    top_ = top;
    bottom_ = bottom;
    row_ = top_;
    col_ = 1;
    touched();
}

void TextScreen::setColor(int fg, int bg) {
    if (fg < 0 || fg > 31 || bg < 0 || bg > 15) raise(err::IllegalFunctionCall);
    fg_ = fg;
    bg_ = bg;
}

void TextScreen::setForeground(int fg) {
    setColor(fg, bg_);
}
void TextScreen::setBackground(int bg) {
    setColor(fg_, bg);
}

void TextScreen::locate(int row, int col) {
    std::lock_guard lock(mutex_);
    // A negative value keeps that coordinate. The column may be cols_ + 1 (a pending wrap), so it
    // is clamped: with 80 columns and col_ 81, locate(5, -1) puts the cursor at column 80.
    int r = row < 0 ? row_ : row;
    int c = col < 0 ? (col_ > cols_ ? cols_ : col_) : col;
    // The screen's last row is accepted even outside the window: with window 1..20 on 25 rows, row
    // 25 passes and row 22 raises.
    bool rowOk = (r >= top_ && r <= bottom_) || r == rows_;
    if (!rowOk || c < 1 || c > cols_) raise(err::IllegalFunctionCall);
    row_ = r;
    col_ = c;
    touched();
}

void TextScreen::setCursorVisible(bool visible) {
    std::lock_guard lock(mutex_);
    if (cursorVisible_ != visible) touched();
    cursorVisible_ = visible;
}

void TextScreen::moveCursor(int row, int col) {
    std::lock_guard lock(mutex_);
    // Out-of-range places are dropped silently rather than raising.
    if (row < 1 || row > rows_ || col < 1 || col > cols_) return;
    row_ = row;
    col_ = col;
    touched();
}

std::pair<int, int> TextScreen::outputPlace() const {
    std::lock_guard lock(mutex_);
    if (col_ <= cols_) return {row_, col_};
    // A pending wrap prints on the next row, but from the window's bottom row (or below it) the
    // window scrolls, so the place is bottom_.
    return {row_ >= bottom_ ? bottom_ : row_ + 1, 1};
}

int TextScreen::cursorRow() const {
    std::lock_guard lock(mutex_);
    return row_;
}

int TextScreen::cursorCol() const {
    std::lock_guard lock(mutex_);
    return col_ > cols_ ? cols_ : col_;
}

// 1-based, with no bounds check; the caller holds the lock.
Cell& TextScreen::at(int page, int row, int col) {
    return pages_[page][(row - 1) * cols_ + (col - 1)];
}

void TextScreen::blankRow(int page, int row, uint8_t a) {
    for (int c = 1; c <= cols_; ++c) at(page, row, c) = Cell{' ', a};
}

void TextScreen::scrollUp() {
    // Works on page 0 only and moves just the window's rows up by one; the freed bottom row takes
    // the current colours.
    for (int r = top_; r < bottom_; ++r)
        for (int c = 1; c <= cols_; ++c) at(0, r, c) = at(0, r + 1, c);
    blankRow(0, bottom_, attr());
}

void TextScreen::newLine() {
    std::lock_guard lock(mutex_);
    newLineLocked();
}

void TextScreen::newLineLocked() {
    col_ = 1;
    // row_ can be below the window when locate used the last screen row. With window 1..20 and the
    // cursor on row 25, a new line scrolls the window and leaves the cursor on row 20.
    if (row_ == bottom_ || row_ > bottom_) {
        scrollUp();
        row_ = bottom_;
    } else {
        ++row_;
    }
    touched();
}

void TextScreen::putChar(uint8_t c) {
    // Wrapping is deferred: writing column 80 leaves col_ at 81, and only the next character moves
    // to a new line. A row filled exactly therefore does not scroll yet.
    if (col_ > cols_) newLineLocked();
    at(0, row_, col_) = Cell{c, attr()};
    ++col_;
}

void TextScreen::printChars(std::string_view text) {
    // Empty text returns before locking, so it causes no redraw.
    if (text.empty()) return;
    std::lock_guard lock(mutex_);
    for (char ch : text) putChar(static_cast<uint8_t>(ch));
    touched();
}

void TextScreen::printItem(std::string_view text) {
    if (text.empty()) return;
    bool wrapFirst;
    {
        std::lock_guard lock(mutex_);
        // With 80 columns, col_ 75 and a 10-character item, 74 + 10 = 84 > 80, so the item starts
        // on a new row. From column 1 it never wraps first; longer text wraps in putChar.
        wrapFirst = col_ > 1 && col_ - 1 + static_cast<int>(text.size()) > cols_;
    }
    // The lock is released above because newLine takes the same non-recursive mutex.
    if (wrapFirst) newLine();
    printChars(text);
}

void TextScreen::tabTo(int n) {
    int col;
    {
        std::lock_guard lock(mutex_);
        if (n < 1) n = 1;
        // A column past the row folds back: with 80 columns, 85 becomes 5.
        if (n > cols_) n = ((n - 1) % cols_) + 1;
        col = col_;
    }
    // Past the target means a new line and blanks from column 1. When already at the target, the
    // empty string prints nothing.
    if (col > n) {
        newLine();
        col = 1;
    }
    printChars(std::string(n - col, ' '));
}

void TextScreen::nextZone() {
    int col, cols;
    {
        std::lock_guard lock(mutex_);
        col = col_;
        cols = cols_;
    }
    // Zones start at columns 1, 15, 29, 43, 57 and 71. From column 20: (19 / 14 + 1) * 14 + 1 =
    // 29. From column 71 the next zone would be 85 > 80, so a new line.
    int next = ((col - 1) / 14 + 1) * 14 + 1;
    if (next > cols) {
        newLine();
        return;
    }
    printChars(std::string(next - col, ' '));
}

void TextScreen::clear() {
    std::lock_guard lock(mutex_);
    uint8_t a = attr();
    for (int r = top_; r <= bottom_; ++r) blankRow(0, r, a);
    // The last screen row is blanked even when it lies outside the window.
    blankRow(0, rows_, a);
    row_ = top_;
    col_ = 1;
    touched();
}

void TextScreen::copyPage(int from, int to) {
    if (from < 0 || from >= kPages || to < 0 || to >= kPages) raise(err::IllegalFunctionCall);
    std::lock_guard lock(mutex_);
    pages_[to] = pages_[from];
    touched();
}

void TextScreen::writeVideoMemory(long offset, const uint8_t* bytes, size_t count) {
    std::lock_guard lock(mutex_);
    // Each page occupies its cell bytes rounded up to 4 KiB. At 80x25, 4000 bytes becomes 4096; at
    // 80x43, 6880 becomes 8192. Bytes in the gap after `used` fall on no cell and are skipped.
    const long stride = ((static_cast<long>(rows_) * cols_ * 2 + 4095) / 4096) * 4096;
    const long used = static_cast<long>(rows_) * cols_ * 2;
    for (size_t i = 0; i < count; ++i) {
        long a = offset + static_cast<long>(i);
        if (a < 0) continue;
        long page = a / stride, within = a % stride;
        if (page >= kPages || within >= used) continue;
        Cell& cell = pages_[page][within / 2];
        // Even bytes set the character and odd bytes the attribute of the same cell.
        if (within % 2 == 0)
            cell.ch = bytes[i];
        else
            cell.attr = bytes[i];
    }
    touched();
}

Cell TextScreen::cell(int row, int col) const {
    std::lock_guard lock(mutex_);
    return pages_[0][(row - 1) * cols_ + (col - 1)];
}

ScreenSnapshot TextScreen::snapshot() const {
    std::lock_guard lock(mutex_);
    ScreenSnapshot s;
    s.rows = rows_;
    s.cols = cols_;
    s.cursorRow = row_;
    s.cursorCol = col_ > cols_ ? cols_ : col_;
    s.cursorVisible = cursorVisible_;
    s.cells = pages_[0];
    return s;
}

void applyScreenImage(TextScreen& screen, const std::vector<uint8_t>& bytes) {
    // The header is 7 bytes: a 0xFD mark, then three little-endian 16-bit words.
    if (bytes.size() < 7 || bytes[0] != 0xFD) raise(err::BadFileMode);
    auto word = [&](size_t i) { return static_cast<long>(bytes[i] | (bytes[i + 1] << 8)); };
    long segment = word(1), offset = word(3), length = word(5);
    size_t rest = bytes.size() - 7;
    if (length == 0) {
        if (rest <= 65535) return;
        length = static_cast<long>(rest);
    }
    if (static_cast<size_t>(length) > rest) raise(err::BadFileMode);
    // segment * 16 + offset is the linear address; subtracting 0xB8000 makes it relative to video
    // memory. Segment 0xB800 with offset 0 gives 0, and lower addresses go negative and are
    // skipped.
    long address = segment * 16 + offset - 0xB8000L;
    screen.writeVideoMemory(address, bytes.data() + 7, static_cast<size_t>(length));
}

}  // namespace lum
