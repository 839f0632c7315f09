/*
 * Builds the error box as an 80 x 25 cell picture with a mask of its own cells, and maps keys and
 * clicks on it to Yes or No. wrapText splits the message, and the constructor sizes and centres
 * the box from the wrapped lines and the title, then writes the frame, title bar, text and buttons
 * through put. The button columns it stores are what click and focusColumn use. key changes the
 * only state left after construction: the focused button.
 */
#include "platform/real/error_box.hpp"

#include <algorithm>

namespace lum {

std::vector<std::string> wrapText(const std::string& text, int width) {
    std::vector<std::string> out;
    // A width below 1 would never shorten a line, so 1 is the least width used.
    width = std::max(width, 1);
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        // On the last line, end is npos and substr takes the rest; an empty text still yields one
        // empty line.
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        while (static_cast<int>(line.size()) > width) {
            // Example: "hello world foo" at width 8 finds the blank at 5 and gives "hello", then
            // "world" and "foo"; the blank at each cut is dropped.
            size_t cut = line.rfind(' ', width);
            // No blank, or only a leading one, means a hard cut at exactly width characters.
            if (cut == std::string::npos || cut == 0) {
                out.push_back(line.substr(0, width));
                line.erase(0, width);
            } else {
                out.push_back(line.substr(0, cut));
                line.erase(0, cut + 1);
            }
        }
        out.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

namespace {
constexpr uint8_t kFrameAttr = 0x70;  // black on grey
constexpr uint8_t kTitleAttr = 0x1F;  // bright white on blue
constexpr uint8_t kYesAttr = 0x2F;    // bright white on green: the default answer
constexpr uint8_t kNoAttr = 0x4F;     // bright white on red
// Text and title are limited to 72 columns, which keeps the widened box inside the 80-column grid.
constexpr int kMaxInner = ErrorBox::kCols - 8;
}  // namespace

void ErrorBox::put(int col, int row, const std::string& text, uint8_t attr) {
    for (size_t i = 0; i < text.size(); ++i) {
        int c = col + static_cast<int>(i);
        // Characters that fall off the grid are dropped, so put never writes outside cells_.
        if (c < 0 || c >= kCols || row < 0 || row >= kRows) continue;
        cells_[row * kCols + c] = Cell{static_cast<uint8_t>(text[i]), attr};
    }
}

ErrorBox::ErrorBox(const std::string& title, const std::string& text)
    : cells_(kCols * kRows), opaque_(kCols * kRows, 0) {
    std::vector<std::string> lines = wrapText(text, kMaxInner);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    // At most 17 text lines are kept, so the height (lines + 6) stays within 23 of the 25 rows.
    if (lines.size() > static_cast<size_t>(kRows - 8)) lines.resize(kRows - 8);
    std::string shownTitle = title.substr(0, kMaxInner);

    // The inner width is at least 18 (both buttons plus gap and margins) and at least the title
    // plus two, then widened to the longest line.
    int inner = std::max<int>(2 * kButtonWidth + 4, static_cast<int>(shownTitle.size()) + 2);
    for (const std::string& l : lines) inner = std::max(inner, static_cast<int>(l.size()));
    width_ = inner + 4;                            // frame and one blank column each side
    height_ = static_cast<int>(lines.size()) + 6;  // frame, title, blank, lines, blank, buttons, frame
    // Example: three lines, the longest of 30 characters, give inner 30 and a 34 x 9 box at left
    // 23, top 8.
    left_ = (kCols - width_) / 2;
    top_ = (kRows - height_) / 2;

    for (int r = top_; r < top_ + height_; ++r)
        for (int c = left_; c < left_ + width_; ++c) {
            // Only the box's cells are flagged, so the renderer leaves the rest of the window
            // showing.
            opaque_[r * kCols + c] = 1;
            cells_[r * kCols + c] = Cell{' ', kFrameAttr};
        }
    // Double-line frame (code page 437).
    const int right = left_ + width_ - 1, bottom = top_ + height_ - 1;
    for (int c = left_ + 1; c < right; ++c) {
        cells_[top_ * kCols + c].ch = 0xCD;
        cells_[bottom * kCols + c].ch = 0xCD;
    }
    for (int r = top_ + 1; r < bottom; ++r) {
        cells_[r * kCols + left_].ch = 0xBA;
        cells_[r * kCols + right].ch = 0xBA;
    }
    cells_[top_ * kCols + left_].ch = 0xC9;
    cells_[top_ * kCols + right].ch = 0xBB;
    cells_[bottom * kCols + left_].ch = 0xC8;
    cells_[bottom * kCols + right].ch = 0xBC;
    // Title bar on the first inner row.
    put(left_ + 1, top_ + 1, std::string(width_ - 2, ' '), kTitleAttr);
    put(left_ + 2, top_ + 1, shownTitle, kTitleAttr);
    for (size_t i = 0; i < lines.size(); ++i)
        put(left_ + 2, top_ + 3 + static_cast<int>(i), lines[i], kFrameAttr);
    // Buttons centred on the row above the bottom frame.
    int gap = 4, total = 2 * kButtonWidth + gap;
    // Continuing the example: total is 18, so Yes goes at column 31 and No at 42, on row 15.
    yesCol_ = left_ + (width_ - total) / 2;
    noCol_ = yesCol_ + kButtonWidth + gap;
    put(yesCol_, buttonRow(), "[ Yes ]", kYesAttr);
    put(noCol_, buttonRow(), "[ No  ]", kNoAttr);
}

ErrorBox::Answer ErrorBox::key(const KeyAction& key) {
    if (key.kind != KeyAction::Kind::Press) return Answer::None;
    switch (key.key.ch) {
    case 'y':
    case 'Y': return Answer::Yes;
    case 'n':
    case 'N': return Answer::No;
    // Enter answers with the focused button, which is Yes unless it was moved.
    case '\r': return focus_;
    case '\t': break;
    case 0:
        // Shift+Tab and the four arrows.
        if (key.key.scan != 15 && key.key.scan != 72 && key.key.scan != 75 && key.key.scan != 77 &&
            key.key.scan != 80)
            return Answer::None;
        break;
    default: return Answer::None;
    }
    // Tab and every accepted scan code toggle between the two buttons; no key moves the focus in a
    // particular direction.
    focus_ = focus_ == Answer::Yes ? Answer::No : Answer::Yes;
    return Answer::None;
}

ErrorBox::Answer ErrorBox::click(int col, int row) const {
    if (row != buttonRow()) return Answer::None;
    // Ranges are half-open: a Yes button at 31 covers columns 31 to 37.
    if (col >= yesCol_ && col < yesCol_ + kButtonWidth) return Answer::Yes;
    if (col >= noCol_ && col < noCol_ + kButtonWidth) return Answer::No;
    return Answer::None;
}

}  // namespace lum
