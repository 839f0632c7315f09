// mkhelp: builds one help page from the shared page template and the page's source
// (resources/help_files/pages/*.html: a title line, then the page's main content).
//
//   mkhelp TEMPLATE SOURCE OUTPUT
#include <cstdio>
#include <filesystem>
#include <string>

#include "resource_formats.hpp"
#include "tool_io.hpp"

int main(int argc, char** argv) {
    using namespace lum::res;
    if (argc != 4 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mkhelp TEMPLATE SOURCE OUTPUT\n");
        return 2;
    }
    const auto pageTemplate = readWholeFile(argv[1]);
    const auto source = readWholeFile(argv[2]);
    if (!pageTemplate || !source) {
        std::fprintf(stderr, "%s: cannot read the file\n", pageTemplate ? argv[2] : argv[1]);
        return 1;
    }
    std::string page;
    try {
        page = assembleHelpPage(*pageTemplate, *source, std::filesystem::path(argv[2]).filename().string());
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s:%d: error: %s\n", e.line() > 0 ? argv[2] : argv[1], e.line(), e.what());
        return 1;
    }
    if (!writeWholeFile(argv[3], std::vector<uint8_t>(page.begin(), page.end()))) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[3]);
        return 1;
    }
    return 0;
}
