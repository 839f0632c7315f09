// The unhandled-error box drawn over the window: a framed box of text cells with the title, the
// text lines and the buttons Yes and No, laid out on an 80 x 25 grid of its own. It takes only Yes
// or No: Y, N, a click on a button, or Enter on the button that has the focus (Yes at first; Tab
// and the arrow keys move it). Esc answers nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/real/keymap.hpp"
#include "platform/screen.hpp"

namespace lum {

class ErrorBox {
public:
    static constexpr int kCols = 80, kRows = 25;
    enum class Answer { None, Yes, No };

    // Lines of `text` are separated by '\n'; lines too long for the box are wrapped at blanks.
    ErrorBox(const std::string& title, const std::string& text);

    // The cells to draw over the window (kCols x kRows) and which of them belong to the box.
    const std::vector<Cell>& cells() const { return cells_; }
    const std::vector<uint8_t>& opaque() const { return opaque_; }

    // Y and N answer, Enter answers the focused button; Tab, Shift+Tab and the arrow keys move the
    // focus and give None, as does every other key.
    Answer key(const KeyAction& key);
    // The button with the focus (Yes or No); its cells are outlined by a focus frame.
    Answer focus() const { return focus_; }
    int focusColumn() const { return focus_ == Answer::Yes ? yesCol_ : noCol_; }
    // A click on a cell of the grid (0-based column and row).
    Answer click(int col, int row) const;

    // Where the box and its buttons lie (0-based cells).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int buttonRow() const { return top_ + height_ - 2; }
    int yesColumn() const { return yesCol_; }
    int noColumn() const { return noCol_; }
    static constexpr int kButtonWidth = 7;  // "[ Yes ]", "[ No  ]"

private:
    void put(int col, int row, const std::string& text, uint8_t attr);

    std::vector<Cell> cells_;
    std::vector<uint8_t> opaque_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0, yesCol_ = 0, noCol_ = 0;
    Answer focus_ = Answer::Yes;
};

// Splits text into lines of at most `width` characters: at '\n', then at the last blank that fits
// (a word longer than the width is cut).
std::vector<std::string> wrapText(const std::string& text, int width);

}  // namespace lum
