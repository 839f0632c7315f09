// The layers include one way only: the platform includes nothing above it, the model nothing of
// the flows, and only the program's entries in app/ include the flows from outside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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
                // #include "FOLDER/...": the folder is the layer included.
                static const std::string kInclude = "#include \"";
                if (line.rfind(kInclude, 0) != 0) continue;
                const size_t slash = line.find('/', kInclude.size());
                if (slash == std::string::npos) continue;
                const std::string folder = line.substr(kInclude.size(), slash - kInclude.size());
                EXPECT_TRUE(may.count(folder)) << fs::relative(entry.path(), LUM_SOURCE_DIR).string() << ":"
                                               << lineNumber << " includes " << folder << "/";
            }
        }
    }
    EXPECT_GT(files, 50);
}
