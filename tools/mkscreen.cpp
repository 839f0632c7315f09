// mkscreen: compiles a screen source (resources/overlays/*.txt) into a screen-image file (.bsv),
// or shows an existing screen image as text for review.
//
//   mkscreen SOURCE OUTPUT        compile
//   mkscreen --show IMAGE         print the 25 rows of characters as UTF-8
//   mkscreen --show-ansi IMAGE    the same with the colours as terminal escape sequences
#include <cstdio>
#include <string>

#include "resource_formats.hpp"
#include "tool_io.hpp"

namespace {

using namespace lum::res;

int usage() {
    std::fprintf(stderr,
                 "usage: mkscreen SOURCE OUTPUT\n"
                 "       mkscreen --show IMAGE | --show-ansi IMAGE\n");
    return 2;
}

int show(const std::string& path, bool ansi) {
    const auto data = readWholeFile(path);
    if (!data) {
        std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
        return 1;
    }
    if (data->size() != kScreenHeader + kScreenBytes || static_cast<uint8_t>((*data)[0]) != 0xFD) {
        std::fprintf(stderr, "%s: not an 80 x 25 screen image\n", path.c_str());
        return 1;
    }
    // Terminal colour of each text colour number (black, blue, green, cyan, red, magenta, brown, grey).
    static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string out;
    for (int r = 0; r < kScreenRows; ++r) {
        int lastAttr = -1;
        for (int c = 0; c < kScreenCols; ++c) {
            const size_t at = kScreenHeader + static_cast<size_t>(r * kScreenCols + c) * 2;
            const auto ch = static_cast<uint8_t>((*data)[at]);
            const auto attr = static_cast<uint8_t>((*data)[at + 1]);
            if (ansi && attr != lastAttr) {
                const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
                out += "\x1b[0;" + std::to_string((fg & 8 ? 90 : 30) + kAnsi[fg & 7]) + ";" +
                       std::to_string(40 + kAnsi[bg]) + (attr & 0x80 ? ";5" : "") + "m";
                lastAttr = attr;
            }
            appendUtf8(out, ch == 0 ? U' ' : cp437ToUnicode(ch));
        }
        if (ansi) out += "\x1b[0m";
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string first = argv[1];
    if (first == "--show") return show(argv[2], false);
    if (first == "--show-ansi") return show(argv[2], true);
    if (!first.empty() && first[0] == '-') return usage();

    const auto source = readWholeFile(first);
    if (!source) {
        std::fprintf(stderr, "%s: cannot read the file\n", first.c_str());
        return 1;
    }
    std::vector<uint8_t> image;
    try {
        image = compileScreen(*source);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s:%d: error: %s\n", first.c_str(), e.line(), e.what());
        return 1;
    }
    if (!writeWholeFile(argv[2], image)) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[2]);
        return 1;
    }
    return 0;
}
