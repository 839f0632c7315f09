// Readable sources of Lumivar's resource files and their compilers: screen images (.bsv) from a text
// layer plus a colour layer, window icons (32-bit BMP) from a pixel map with a palette, and help
// pages (HTML) from the shared page template and each page's title line and main content.
// The formats are described in resources/README.md. Header-only so that the build tools and the
// unit tests share one implementation.
#pragma once

#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.hpp"

namespace lum::res {

// A fault in a source file, with the 1-based line it was found on (0 when it concerns no line).
class SourceError : public std::runtime_error {
public:
    SourceError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// ---------------------------------------------------------------------------------------------
// Code page 437

using lum::cp437ToUnicode;

// The code page 437 byte that shows the code point, or nullopt when the code page has none.
// U+0000 is refused: a screen cell is written as a blank, not as a NUL.
inline std::optional<uint8_t> unicodeToCp437(char32_t cp) {
    if (auto byte = lum::unicodeToCp437(cp)) return byte;
    static const std::map<char32_t, uint8_t> table = [] {
        std::map<char32_t, uint8_t> m;
        // Look-alikes that editors and keyboards tend to produce for the Greek and maths signs.
        m.emplace(U'\u03B2', 0xE1);  // beta for sharp s
        m.emplace(U'\u03BC', 0xE6);  // micro sign as Greek mu
        m.emplace(U'\u2126', 0xEA);  // ohm sign
        m.emplace(U'\u2208', 0xEE);  // element-of for epsilon
        m.emplace(U'\u2205', 0xED);  // empty set for phi
        return m;
    }();
    if (cp == 0) return std::nullopt;
    auto it = table.find(cp);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

inline void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one line of UTF-8; a malformed sequence is a SourceError on that line.
inline std::u32string decodeUtf8(std::string_view text, int line) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            cp = b0;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            throw SourceError(line, "invalid UTF-8 byte at byte " + std::to_string(i + 1));
        }
        if (extra > 0 && i + static_cast<size_t>(extra) >= text.size())
            throw SourceError(line, "truncated UTF-8 sequence at byte " + std::to_string(i + 1));
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((b & 0xC0) != 0x80)
                throw SourceError(line, "invalid UTF-8 sequence at byte " + std::to_string(i + 1));
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw SourceError(line, "invalid UTF-8 sequence at byte " + std::to_string(i + 1));
        out += cp;
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

inline std::string hexCodePoint(char32_t cp) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) s += digits[(cp >> shift) & 0xF];
    return "U+" + s;
}

// ---------------------------------------------------------------------------------------------
// Source lines and the shared layout of both source kinds

namespace detail {

struct Line {
    int number;
    std::string text;  // without the line end
};

inline std::vector<Line> splitLines(std::string_view source) {
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(start, end - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({++number, std::string(text)});
        start = end + 1;
    }
    return lines;
}

inline std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

inline std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

inline std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// A source parsed into its sections. Comment lines ('#' in column 1) and blank lines are dropped
// everywhere; every other line belongs to the section whose "[name]" header came last.
struct Sections {
    Line magic;
    std::vector<Line> header;  // lines between the magic line and the first section
    std::map<std::string, std::vector<Line>> body;
    std::map<std::string, int> headerLine;
    int lastLine = 0;
};

inline Sections splitSections(std::string_view source, std::string_view magic,
                              const std::vector<std::string>& order) {
    Sections s;
    bool haveMagic = false;
    std::string current;
    size_t nextSection = 0;
    for (Line& line : splitLines(source)) {
        s.lastLine = line.number;
        if (!line.text.empty() && line.text[0] == '#') continue;
        const std::string t = trim(line.text);
        if (t.empty()) continue;
        if (!haveMagic) {
            if (t != magic)
                throw SourceError(line.number, "the first line must be \"" + std::string(magic) + "\"");
            s.magic = line;
            haveMagic = true;
            continue;
        }
        if (t.size() > 2 && t.front() == '[' && t.back() == ']' && line.text[0] == '[') {
            const std::string name = t.substr(1, t.size() - 2);
            size_t k = 0;
            while (k < order.size() && order[k] != name) ++k;
            if (k == order.size()) throw SourceError(line.number, "unknown section [" + name + "]");
            if (s.headerLine.count(name)) throw SourceError(line.number, "section [" + name + "] repeated");
            if (k < nextSection)
                throw SourceError(line.number,
                                  "section [" + name + "] must come before [" + order[nextSection - 1] + "]");
            nextSection = k + 1;
            current = name;
            s.headerLine[name] = line.number;
            s.body[name];
            continue;
        }
        if (current.empty())
            s.header.push_back(line);
        else
            s.body[current].push_back(line);
    }
    if (!haveMagic)
        throw SourceError(s.lastLine, "empty source: the first line must be \"" + std::string(magic) + "\"");
    for (const std::string& name : order)
        if (!s.headerLine.count(name)) throw SourceError(s.lastLine, "section [" + name + "] is missing");
    return s;
}

// The cells of a row line "|....|": exactly `width` code points between the two bars; blanks and
// tabs after the closing bar are allowed, nothing else.
inline std::u32string rowCells(const Line& line, size_t width, const char* what) {
    const std::u32string cps = decodeUtf8(line.text, line.number);
    if (cps.empty() || cps[0] != U'|')
        throw SourceError(line.number, std::string(what) + " row must begin with '|'");
    size_t end = cps.size();
    while (end > 1 && (cps[end - 1] == U' ' || cps[end - 1] == U'\t')) --end;
    if (end < 2 || cps[end - 1] != U'|')
        throw SourceError(line.number, std::string(what) + " row must end with '|'");
    const size_t n = end - 2;
    if (n != width)
        throw SourceError(line.number, std::string(what) + " row is " + std::to_string(n) +
                                           " characters wide between the bars, expected " +
                                           std::to_string(width));
    return cps.substr(1, n);
}

// Drops a trailing comment: a '#' after a blank and followed by a blank or the end of the line
// (so that a colour such as "#FF8000" is not taken for one).
inline std::string withoutComment(const std::string& text) {
    for (size_t i = 1; i < text.size(); ++i)
        if (text[i] == '#' && (text[i - 1] == ' ' || text[i - 1] == '\t') &&
            (i + 1 == text.size() || text[i + 1] == ' ' || text[i + 1] == '\t'))
            return text.substr(0, i);
    return text;
}

// A legend or palette line "K = ...": the key and the text after '=', without a trailing comment.
inline std::pair<char, std::string> keyLine(const Line& line, const char* what) {
    const std::string t = trim(withoutComment(line.text));
    const size_t eq = t.find('=');
    if (eq == std::string::npos)
        throw SourceError(line.number, std::string(what) + " line must read \"KEY = ...\"");
    const std::string key = trim(t.substr(0, eq));
    if (key.size() != 1 || !std::isgraph(static_cast<unsigned char>(key[0])) || key[0] == '|' ||
        key[0] == '#' || key[0] == '=')
        throw SourceError(line.number,
                          std::string(what) + " key must be one printable ASCII character other than | # =");
    return {key[0], trim(t.substr(eq + 1))};
}

inline std::optional<int> parseNumber(const std::string& s, int lo, int hi) {
    if (s.empty() || s.size() > 3) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Screen images

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenCols = 80;
inline constexpr size_t kScreenBytes = kScreenRows * kScreenCols * 2;  // 4000
inline constexpr size_t kScreenHeader = 7;

// Text colour number of a name or of a number 0-15; nullopt when it is neither.
inline std::optional<int> colourNumber(const std::string& word) {
    static const std::map<std::string, int> names = {
        {"black", 0},      {"blue", 1},      {"green", 2},         {"cyan", 3},      {"red", 4},
        {"magenta", 5},    {"brown", 6},     {"grey", 7},          {"gray", 7},      {"lightgrey", 7},
        {"lightgray", 7},  {"darkgrey", 8},  {"darkgray", 8},      {"lightblue", 9}, {"lightgreen", 10},
        {"lightcyan", 11}, {"lightred", 12}, {"lightmagenta", 13}, {"yellow", 14},   {"white", 15},
    };
    if (auto n = detail::parseNumber(word, 0, 15)) return n;
    auto it = names.find(detail::lower(word));
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// The attribute byte of a legend entry "FG on BG" or "FG on BG blink".
inline uint8_t parseAttribute(const std::string& text, int line) {
    const std::vector<std::string> w = detail::words(text);
    if ((w.size() != 3 && w.size() != 4) || detail::lower(w[1]) != "on" ||
        (w.size() == 4 && detail::lower(w[3]) != "blink"))
        throw SourceError(line, "colour must read \"FG on BG\" or \"FG on BG blink\", got \"" + text + "\"");
    const auto fg = colourNumber(w[0]);
    if (!fg) throw SourceError(line, "unknown foreground colour \"" + w[0] + "\" (0-15 or a colour name)");
    const auto bg = colourNumber(w[2]);
    if (!bg) throw SourceError(line, "unknown background colour \"" + w[2] + "\" (0-7 or a colour name)");
    if (*bg > 7) throw SourceError(line, "background colour \"" + w[2] + "\" must be one of 0-7");
    return static_cast<uint8_t>(*fg | (*bg << 4) | (w.size() == 4 ? 0x80 : 0));
}

// The 2000 character/attribute pairs of a screen source, without the file header.
inline std::vector<uint8_t> screenCells(std::string_view source) {
    const detail::Sections s =
        detail::splitSections(source, "lumivar-screen 1", {"legend", "text", "colours"});
    if (!s.header.empty())
        throw SourceError(s.header.front().number, "unexpected line before the first section");

    std::map<char, uint8_t> legend;
    for (const detail::Line& line : s.body.at("legend")) {
        auto [key, text] = detail::keyLine(line, "legend");
        if (legend.count(key))
            throw SourceError(line.number, std::string("legend key '") + key + "' repeated");
        legend[key] = parseAttribute(text, line.number);
    }
    if (legend.empty()) throw SourceError(s.headerLine.at("legend"), "the legend is empty");

    auto rows = [&](const char* name, const char* what) {
        const std::vector<detail::Line>& lines = s.body.at(name);
        if (lines.size() != kScreenRows)
            throw SourceError(
                lines.size() > kScreenRows ? lines[kScreenRows].number : s.headerLine.at(name),
                std::string("[") + name + "] has " + std::to_string(lines.size()) + " rows, expected 25");
        std::vector<std::u32string> out;
        for (const detail::Line& line : lines) out.push_back(detail::rowCells(line, kScreenCols, what));
        return out;
    };
    const std::vector<std::u32string> text = rows("text", "text");
    const std::vector<std::u32string> colours = rows("colours", "colour");

    std::vector<uint8_t> cells(kScreenBytes);
    for (int r = 0; r < kScreenRows; ++r) {
        const int textLine = s.body.at("text")[static_cast<size_t>(r)].number;
        const int colourLine = s.body.at("colours")[static_cast<size_t>(r)].number;
        for (int c = 0; c < kScreenCols; ++c) {
            const char32_t ch = text[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const auto byte = unicodeToCp437(ch);
            if (!byte || ch < 0x20)
                throw SourceError(textLine, "column " + std::to_string(c + 1) + ": " + hexCodePoint(ch) +
                                                " has no code page 437 character");
            const char32_t key = colours[static_cast<size_t>(r)][static_cast<size_t>(c)];
            auto it = key < 0x80 ? legend.find(static_cast<char>(key)) : legend.end();
            if (it == legend.end())
                throw SourceError(colourLine,
                                  "column " + std::to_string(c + 1) + ": colour key not in the legend");
            const size_t at = static_cast<size_t>(r * kScreenCols + c) * 2;
            cells[at] = *byte;
            cells[at + 1] = it->second;
        }
    }
    return cells;
}

// The screen-image file: 0xFD, segment 0xB800, offset 0, length 4000, then the cells.
inline std::vector<uint8_t> compileScreen(std::string_view source) {
    std::vector<uint8_t> out = {0xFD, 0x00, 0xB8, 0x00, 0x00};  // mark, segment 0xB800, offset 0
    out.push_back(static_cast<uint8_t>(kScreenBytes & 0xFF));
    out.push_back(static_cast<uint8_t>(kScreenBytes >> 8));
    const std::vector<uint8_t> cells = screenCells(source);
    out.insert(out.end(), cells.begin(), cells.end());
    return out;
}

// ---------------------------------------------------------------------------------------------
// Icons

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline std::optional<Rgba> parseColourValue(const std::string& text) {
    if (detail::lower(text) == "transparent") return Rgba{};
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hex(text[i + 1]), lo = i + 2 < text.size() ? hex(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba{v[0], v[1], v[2], v[3]};
}

struct Icon {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // row-major, top row first
};

inline Icon parseIcon(std::string_view source) {
    const detail::Sections s = detail::splitSections(source, "lumivar-icon 1", {"palette", "pixels"});
    Icon icon;
    bool haveSize = false;
    for (const detail::Line& line : s.header) {
        const std::vector<std::string> w = detail::words(line.text);
        if (w.size() != 2 || w[0] != "size" || haveSize)
            throw SourceError(line.number, "expected one line \"size WIDTHxHEIGHT\" before [palette]");
        const size_t x = w[1].find('x');
        const auto width =
            x == std::string::npos ? std::nullopt : detail::parseNumber(w[1].substr(0, x), 1, 256);
        const auto height =
            x == std::string::npos ? std::nullopt : detail::parseNumber(w[1].substr(x + 1), 1, 256);
        if (!width || !height) throw SourceError(line.number, "size must be WIDTHxHEIGHT, each 1 to 256");
        icon.width = *width;
        icon.height = *height;
        haveSize = true;
    }
    if (!haveSize) throw SourceError(s.headerLine.at("palette"), "the line \"size WIDTHxHEIGHT\" is missing");

    std::map<char, Rgba> palette;
    for (const detail::Line& line : s.body.at("palette")) {
        auto [key, text] = detail::keyLine(line, "palette");
        if (palette.count(key))
            throw SourceError(line.number, std::string("palette key '") + key + "' repeated");
        const auto colour = parseColourValue(text);
        if (!colour)
            throw SourceError(line.number,
                              "colour must be #RRGGBB, #RRGGBBAA or transparent, got \"" + text + "\"");
        palette[key] = *colour;
    }

    const std::vector<detail::Line>& rows = s.body.at("pixels");
    if (rows.size() != static_cast<size_t>(icon.height))
        throw SourceError(
            rows.size() > static_cast<size_t>(icon.height) ? rows[static_cast<size_t>(icon.height)].number
                                                           : s.headerLine.at("pixels"),
            "[pixels] has " + std::to_string(rows.size()) + " rows, expected " + std::to_string(icon.height));
    for (const detail::Line& line : rows) {
        const std::u32string cells = detail::rowCells(line, static_cast<size_t>(icon.width), "pixel");
        for (size_t c = 0; c < cells.size(); ++c) {
            auto it = cells[c] < 0x80 ? palette.find(static_cast<char>(cells[c])) : palette.end();
            if (it == palette.end())
                throw SourceError(line.number,
                                  "column " + std::to_string(c + 1) + ": pixel key not in the palette");
            icon.pixels.push_back(it->second);
        }
    }
    return icon;
}

// A 32-bit bottom-up BMP (BITMAPINFOHEADER, BI_RGB, blue-green-red-alpha pixels).
inline std::vector<uint8_t> encodeBmp(const Icon& icon) {
    const uint32_t imageSize = static_cast<uint32_t>(icon.width) * static_cast<uint32_t>(icon.height) * 4;
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    out.push_back('B');
    out.push_back('M');
    put(14 + 40 + imageSize, 4);  // file size
    put(0, 4);                    // reserved
    put(14 + 40, 4);              // pixel data offset
    put(40, 4);                   // BITMAPINFOHEADER
    put(static_cast<uint32_t>(icon.width), 4);
    put(static_cast<uint32_t>(icon.height), 4);  // positive: bottom-up
    put(1, 2);                                   // planes
    put(32, 2);                                  // bits per pixel
    put(0, 4);                                   // BI_RGB
    put(imageSize, 4);
    put(2835, 4);  // 72 dpi
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = icon.height - 1; y >= 0; --y)
        for (int x = 0; x < icon.width; ++x) {
            const Rgba& p = icon.pixels[static_cast<size_t>(y * icon.width + x)];
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
            out.push_back(p.a);
        }
    return out;
}

inline std::vector<uint8_t> compileIcon(std::string_view source) {
    return encodeBmp(parseIcon(source));
}

// ---------------------------------------------------------------------------------------------
// Help pages

// Builds a help page from the shared page template and one page's source. The source's first line
// is "<!-- title: TITLE -->"; the rest is the page's main content. The template's @TITLE@ marks
// take the title, @MAIN@ the content, and the navigation link to `pageName` is marked current.
inline std::string assembleHelpPage(const std::string& pageTemplate, const std::string& source,
                                    const std::string& pageName) {
    static constexpr std::string_view kOpen = "<!-- title: ", kClose = " -->";
    const size_t lineEnd = source.find('\n');
    const std::string first = source.substr(0, lineEnd);
    if (first.rfind(kOpen, 0) != 0 || first.size() <= kOpen.size() + kClose.size() ||
        first.compare(first.size() - kClose.size(), kClose.size(), kClose) != 0)
        throw SourceError(1, "the first line must be <!-- title: TITLE -->");
    const std::string title = first.substr(kOpen.size(), first.size() - kOpen.size() - kClose.size());
    const std::string body = lineEnd == std::string::npos ? "" : source.substr(lineEnd);

    std::string page = pageTemplate;
    const std::string link = "href=\"" + pageName + "\"";
    const size_t at = page.find(link);
    if (at == std::string::npos) throw SourceError(0, "the template has no link to " + pageName);
    page.insert(at + link.size(), " class=\"current\"");
    auto replaceAll = [&page](std::string_view mark, const std::string& text) {
        int count = 0;
        for (size_t p = page.find(mark); p != std::string::npos; p = page.find(mark, p + text.size())) {
            page.replace(p, mark.size(), text);
            ++count;
        }
        return count;
    };
    if (replaceAll("@MAIN@", body) != 1) throw SourceError(0, "the template needs exactly one @MAIN@");
    if (replaceAll("@TITLE@", title) == 0) throw SourceError(0, "the template has no @TITLE@");
    return page;
}

}  // namespace lum::res
