/*
 * Turns a file's bytes into display lines and keeps a scroll position over them, then paints a
 * fixed grid of cells: a title row, the text rows, and a status bar at the bottom. The status
 * bar's height decides how many text rows there are, so every change of size or message goes back
 * through scrollTo to keep the top and left offsets in range. key, wheel and click change only the
 * scroll position or return a Command; render reads the state and changes nothing.
 */
#include "platform/real/text_viewer.hpp"

#include <algorithm>

namespace lum {

// Example: "a\r\nb" gives {"a","b"}; "a\n" gives {"a"}; "a\n\n" gives {"a",""}; no bytes give no
// lines.
std::vector<std::string> splitTextLines(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    bool open = false;  // characters since the last line end
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t b = bytes[i];
        if (b == '\r' || b == '\n') {
            lines.push_back(cur);
            cur.clear();
            open = false;
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            continue;
        }
        open = true;
        if (b == '\t') {
            // The tab stop counts from the start of the line: with 3 characters so far, 5 blanks
            // are added to reach column 8.
            cur.append(8 - cur.size() % 8, ' ');
        } else {
            cur.push_back(static_cast<char>(b));
        }
    }
    if (open) lines.push_back(cur);
    return lines;
}

namespace {

// Breaks `text` into lines of at most `width` characters at blanks; a word longer than a line is
// cut where the line ends.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    // Example with width 8 and "hello world foo": the search from index 8 finds the blank at 5,
    // giving "hello"; the next search finds the blank at 11, giving "world"; the 3 left over fit,
    // giving "foo". Text with only blanks gives no lines.
    const size_t w = static_cast<size_t>(std::max(width, 1));
    auto trimmed = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    };
    std::vector<std::string> lines;
    size_t at = text.find_first_not_of(' ');
    while (at != std::string::npos) {
        if (text.size() - at <= w) {
            lines.push_back(trimmed(text.substr(at)));
            break;
        }
        // The last blank that lets the line end within the width; none: the word is cut.
        size_t blank = text.rfind(' ', at + w);
        // The search starts at at + w, so a blank right after a full line of w characters still
        // counts; a blank at `at` itself would make an empty line, so the word is cut instead.
        size_t end = blank != std::string::npos && blank > at ? blank : at + w;
        lines.push_back(trimmed(text.substr(at, end - at)));
        at = text.find_first_not_of(' ', end);
    }
    return lines;
}

constexpr uint8_t kTitleAttr = 0x1F;   // bright white on blue
constexpr uint8_t kTextAttr = 0x70;    // black on grey
constexpr uint8_t kNoteAttr = 0x74;    // red on grey
constexpr uint8_t kStatusAttr = 0x30;  // black on cyan
constexpr uint8_t kButtonAttr = 0x1F;
}  // namespace

TextViewer::TextViewer(std::string name, std::optional<std::vector<uint8_t>> contents, bool missing)
    : name_(std::move(name)) {
    if (contents) {
        readable_ = true;
        // widest_ limits horizontal scrolling; for the two note lines it stays 0, so they never
        // scroll sideways.
        lines_ = splitTextLines(*contents);
        for (const std::string& l : lines_) widest_ = std::max(widest_, static_cast<int>(l.size()));
    } else {
        // The blank first line puts the note one row below the title.
        lines_.push_back("");
        lines_.push_back(missing ? "  The file \"" + name_ + "\" does not exist."
                                 : "  The file \"" + name_ + "\" cannot be read.");
    }
}

void TextViewer::resize(int cols, int rows) {
    cols_ = std::max(cols, 20);
    rows_ = std::max(rows, 4);
    // A new size changes textRows and the widest allowed offset, so the current position is
    // clamped again.
    scrollTo(top_, left_);
}

int TextViewer::maxTop() const {
    // Example: 100 lines, 25 rows and a one-row status bar give 23 text rows, so the top line goes
    // up to 77.
    return std::max(0, static_cast<int>(lines_.size()) - textRows());
}

void TextViewer::scrollTo(int top, int left) {
    int maxLeft = std::max(0, widest_ - cols_);
    top_ = std::clamp(top, 0, maxTop());
    left_ = std::clamp(left, 0, maxLeft);
}

void TextViewer::setStatus(std::string message) {
    // The end is measured before the message changes: a message wrapped onto two rows cuts the
    // text to 22 rows and raises maxTop from 77 to 78, and a view that was at 77 moves to 78 so
    // the last line stays in sight.
    const bool atEnd = top_ >= maxTop();
    status_ = std::move(message);
    scrollTo(atEnd ? maxTop() : top_, left_);
}

std::vector<std::string> TextViewer::statusLines() const {
    // The keys' help keeps to one row (cut in a narrow window); a message is shown whole, one
    // blank left free at the right edge.
    if (status_.empty())
        return {readable_ ? "Esc: close  P: print  Arrows, PgUp, PgDn, wheel: scroll" : "Esc: close"};
    // At 80 columns the message gets 62 characters per row; at the smallest width of 20 it gets 2.
    return wrapWords(status_, cols_ - kMessageColumn - 1);
}

int TextViewer::statusRows() const {
    // The title and one row of text always show.
    return std::clamp(static_cast<int>(statusLines().size()), 1, rows_ - 2);
}

TextViewer::Command TextViewer::key(const KeyAction& k) {
    if (k.kind != KeyAction::Kind::Press) return Command::None;
    // A page is one row less than the text area, so one line of the old page stays in view.
    const int page = std::max(1, textRows() - 1);
    if (k.key.ch != 0) {
        switch (k.key.ch) {
        case 27: return Command::Close;
        case 'p':
        case 'P':
        case 16: return readable_ ? Command::Print : Command::None;
        case ' ': scrollTo(top_ + page, left_); break;
        default: break;
        }
        return Command::None;
    }
    switch (k.key.scan) {
    case scan::Up: scrollTo(top_ - 1, left_); break;
    case scan::Down: scrollTo(top_ + 1, left_); break;
    case scan::PgUp: scrollTo(top_ - page, left_); break;
    case scan::PgDn: scrollTo(top_ + page, left_); break;
    case scan::Home:
    case 119: scrollTo(0, 0); break;
    case scan::End:
    // Scrolling to the line count is clamped down to maxTop, so the last page is shown.
    case 117: scrollTo(static_cast<int>(lines_.size()), 0); break;
    case scan::Left: scrollTo(top_, left_ - 8); break;
    case scan::Right: scrollTo(top_, left_ + 8); break;
    default: break;
    }
    return Command::None;
}

void TextViewer::wheel(int notches) {
    scrollTo(top_ + 3 * notches, left_);
}

TextViewer::Command TextViewer::click(int col, int row) const {
    // Only the bar's first row holds the buttons. The column ranges match where render puts the
    // 7-character labels, at columns 1 and 9.
    if (row != rows_ - statusRows()) return Command::None;
    int printCol = 1, closeCol = printCol + 8;
    if (readable_ && col >= printCol && col < printCol + 7) return Command::Print;
    if (col >= closeCol && col < closeCol + 7) return Command::Close;
    return Command::None;
}

std::vector<Cell> TextViewer::render() const {
    std::vector<Cell> cells(static_cast<size_t>(cols_) * rows_, Cell{' ', kTextAttr});
    auto put = [&](int col, int row, const std::string& text, uint8_t attr) {
        for (size_t i = 0; i < text.size(); ++i) {
            int c = col + static_cast<int>(i);
            // Text is clipped at the right edge and never wraps onto the next row.
            if (c < 0 || c >= cols_) break;
            cells[static_cast<size_t>(row) * cols_ + c] = Cell{static_cast<uint8_t>(text[i]), attr};
        }
    };
    // Title bar: the file name and where the view stands.
    put(0, 0, std::string(cols_, ' '), kTitleAttr);
    put(1, 0, name_, kTitleAttr);
    if (readable_) {
        int total = static_cast<int>(lines_.size());
        std::string where = total == 0 ? "(empty)"
                                       : "Lines " + std::to_string(top_ + 1) + "-" +
                                             std::to_string(std::min(total, top_ + textRows())) + " of " +
                                             std::to_string(total);
        int at = cols_ - 1 - static_cast<int>(where.size());
        // The position text is shown only if it leaves at least two blanks after the name, which
        // starts at column 1.
        if (at > static_cast<int>(name_.size()) + 2) put(at, 0, where, kTitleAttr);
    }
    // The text.
    for (int r = 0; r < textRows(); ++r) {
        size_t line = static_cast<size_t>(top_ + r);
        if (line >= lines_.size()) break;
        const std::string& l = lines_[line];
        if (static_cast<int>(l.size()) > left_)
            put(0, r + 1, l.substr(left_, cols_), readable_ ? kTextAttr : kNoteAttr);
    }
    // Status bar: the buttons, then the keys' help or the message on as many rows as it takes.
    const int first = rows_ - statusRows();
    for (int r = first; r < rows_; ++r) put(0, r, std::string(cols_, ' '), kStatusAttr);
    if (readable_) put(1, first, kPrintLabel, kButtonAttr);
    put(9, first, kCloseLabel, kButtonAttr);
    std::vector<std::string> message = statusLines();
    // A long message can have more lines than statusRows allows, so the loop also stops at the
    // last row.
    for (int i = 0; i < static_cast<int>(message.size()) && first + i < rows_; ++i)
        put(kMessageColumn, first + i, message[i], kStatusAttr);
    return cells;
}

}  // namespace lum
