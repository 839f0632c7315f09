// The layers include one way only: the platform includes nothing above it, the model nothing of
// the flows, and only the program's entries in app/ include the flows from outside them; the
// resource tools build on the platform and the model alone. Inside flows/, a module's folder
// includes no other module's: what modules share lives in the flows' top files, errors/ and, for
// the two chart modules, charts/, which includes no module folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Include {
    std::string where;  // file:line
    std::string path;   // as written between the quotes
};

// The #include "..." lines of the .cpp and .hpp files below `folder`.
std::vector<Include> includesBelow(const fs::path& folder) {
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path());
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            static const std::string kInclude = "#include \"";
            if (line.rfind(kInclude, 0) != 0) continue;
            const size_t end = line.find('"', kInclude.size());
            if (end == std::string::npos) continue;
            found.push_back(
                {fs::relative(entry.path(), LUM_SOURCE_DIR).string() + ":" + std::to_string(lineNumber),
                 line.substr(kInclude.size(), end - kInclude.size())});
        }
    }
    return found;
}

// The first folder of a path, or "" for a file that stands alone.
std::string firstFolder(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

TEST(Layers, NothingIncludesUpward) {
    // What each layer's files may include, by top folder ("" is a file beside the includer).
    const std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {"platform"}},
        {"model", {"platform", "model"}},
        {"flows", {"platform", "model", "flows"}},
        {"app", {"platform", "model", "flows"}},
        {"tools", {"platform", "model", ""}},
    };
    size_t includes = 0;
    for (const auto& [layer, may] : allowed) {
        for (const Include& inc : includesBelow(fs::path(LUM_SOURCE_DIR) / layer)) {
            ++includes;
            EXPECT_TRUE(may.count(firstFolder(inc.path))) << inc.where << " includes " << inc.path;
        }
    }
    EXPECT_GT(includes, 200u);
}

TEST(Layers, NoModuleIncludesAnother) {
    // flows/FOLDER/...: a folder may include its own files and those of the folders listed.
    const std::set<std::string> shared = {"", "errors", "charts"};
    const std::map<std::string, std::set<std::string>> sharedMayInclude = {
        {"", {""}}, {"errors", {""}}, {"charts", {"", "errors"}}};
    size_t checked = 0;
    for (const Include& inc : includesBelow(fs::path(LUM_SOURCE_DIR) / "flows")) {
        if (firstFolder(inc.path) != "flows") continue;
        ++checked;
        // The folders below flows/ of the includer and of the included file.
        const std::string from = firstFolder(inc.where.substr(std::string("flows/").size()));
        const std::string to = firstFolder(inc.path.substr(std::string("flows/").size()));
        if (from == to) continue;
        const bool ok = shared.count(from) ? sharedMayInclude.at(from).count(to) > 0 : shared.count(to) > 0;
        EXPECT_TRUE(ok) << inc.where << " includes " << inc.path;
    }
    EXPECT_GT(checked, 50u);
}
