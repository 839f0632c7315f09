// The layers include one way only: the platform includes nothing above it, the model nothing of
// the flows, and only the program's entries in app/ include the flows from outside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

TEST(Layers, NothingIncludesUpward) {
    // What each layer's files may include, by top folder.
    const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {"platform"}},
        {"model", {"platform", "model"}},
        {"flows", {"platform", "model", "flows"}},
    };
    const std::regex include(R"re(#include\s+"([a-z_]+)/)re");
    int files = 0;
    for (const auto& [layer, may] : allowed) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(LUM_SOURCE_DIR) / layer)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".hpp") continue;
            ++files;
            std::ifstream in(entry.path());
            int lineNumber = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNumber;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                EXPECT_TRUE(may.count(m[1].str())) << fs::relative(entry.path(), LUM_SOURCE_DIR).string()
                                                   << ":" << lineNumber << " includes " << m[1].str() << "/";
            }
        }
    }
    EXPECT_GT(files, 50);
}
