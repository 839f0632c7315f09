// mkicon: compiles an icon source (resources/icons/*.txt, a pixel map with a palette) into a
// 32-bit BMP file.
//
//   mkicon SOURCE OUTPUT
#include <cstdio>
#include <string>

#include "resource_formats.hpp"
#include "tool_io.hpp"

int main(int argc, char** argv) {
    using namespace lum::res;
    if (argc != 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mkicon SOURCE OUTPUT\n");
        return 2;
    }
    const auto source = readWholeFile(argv[1]);
    if (!source) {
        std::fprintf(stderr, "%s: cannot read the file\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> bmp;
    try {
        bmp = compileIcon(*source);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s:%d: error: %s\n", argv[1], e.line(), e.what());
        return 1;
    }
    if (!writeWholeFile(argv[2], bmp)) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[2]);
        return 1;
    }
    return 0;
}
