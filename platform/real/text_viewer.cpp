#include "platform/real/text_viewer.hpp"

#include <algorithm>

namespace lum {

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
            cur.append(8 - cur.size() % 8, ' ');
        } else {
            cur.push_back(static_cast<char>(b));
        }
    }
    if (open) lines.push_back(cur);
    return lines;
}

namespace {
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
        lines_ = splitTextLines(*contents);
        for (const std::string& l : lines_) widest_ = std::max(widest_, static_cast<int>(l.size()));
    } else {
        lines_.push_back("");
        lines_.push_back(missing ? "  The file \"" + name_ + "\" does not exist."
                                 : "  The file \"" + name_ + "\" cannot be read.");
    }
}

void TextViewer::resize(int cols, int rows) {
    cols_ = std::max(cols, 20);
    rows_ = std::max(rows, 4);
    scrollTo(top_, left_);
}

void TextViewer::scrollTo(int top, int left) {
    int maxTop = std::max(0, static_cast<int>(lines_.size()) - textRows());
    int maxLeft = std::max(0, widest_ - cols_);
    top_ = std::clamp(top, 0, maxTop);
    left_ = std::clamp(left, 0, maxLeft);
}

TextViewer::Command TextViewer::key(const KeyAction& k) {
    if (k.kind != KeyAction::Kind::Press) return Command::None;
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
    if (row != rows_ - 1) return Command::None;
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
    // Status bar: buttons, keys, message.
    int last = rows_ - 1;
    put(0, last, std::string(cols_, ' '), kStatusAttr);
    if (readable_) put(1, last, kPrintLabel, kButtonAttr);
    put(9, last, kCloseLabel, kButtonAttr);
    std::string help =
        status_.empty()
            ? (readable_ ? "Esc: close  P: print  Arrows, PgUp, PgDn, wheel: scroll" : "Esc: close")
            : status_;
    put(17, last, help, kStatusAttr);
    return cells;
}

}  // namespace lum
