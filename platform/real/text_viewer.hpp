// The text-file viewer shown in a window of the program's own: the file's lines in code page 437,
// a title bar, scrolling by keys and the mouse wheel, and a status bar with Print and Close and a
// message beside them, which runs on to more rows of the bar where it is longer than the space.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/real/keymap.hpp"
#include "platform/screen.hpp"

namespace lum {

class TextViewer {
public:
    enum class Command { None, Close, Print };

    // `name` is the file name as the program gave it; `contents` is nullopt when the file could
    // not be read (`missing` tells whether it does not exist at all).
    TextViewer(std::string name, std::optional<std::vector<uint8_t>> contents, bool missing);

    // Size of the viewer in cells (at least 20 x 4).
    void resize(int cols, int rows);
    int cols() const { return cols_; }
    int rows() const { return rows_; }

    Command key(const KeyAction& key);
    // Wheel notches: positive scrolls towards the end.
    void wheel(int notches);
    // A click on a cell (0-based).
    Command click(int col, int row) const;
    // The status bar's message (empty: the keys' help). A view at the end of the text stays there
    // when the bar grows.
    void setStatus(std::string message);

    bool readable() const { return readable_; }
    const std::vector<std::string>& lines() const { return lines_; }
    int topLine() const { return top_; }
    int leftColumn() const { return left_; }
    int textRows() const { return rows_ - 1 - statusRows(); }
    // The status bar's rows, at the bottom; the buttons are on the first of them.
    int statusRows() const;

    // The window's cells, cols() x rows().
    std::vector<Cell> render() const;

    static constexpr const char* kPrintLabel = "[Print]";
    static constexpr const char* kCloseLabel = "[Close]";
    static constexpr int kMessageColumn = 17;  // where the status message starts (0-based)

private:
    void scrollTo(int top, int left);
    int maxTop() const;
    // The status bar's text in rows of the space beside the buttons.
    std::vector<std::string> statusLines() const;

    std::string name_;
    std::vector<std::string> lines_;
    bool readable_ = false;
    int widest_ = 0;
    int cols_ = 80, rows_ = 25;
    int top_ = 0, left_ = 0;
    std::string status_;
};

// Splits file bytes into lines (CR LF, LF or CR end a line; a last line end adds no empty line) and
// expands tabs to the next multiple of 8.
std::vector<std::string> splitTextLines(const std::vector<uint8_t>& bytes);

}  // namespace lum
