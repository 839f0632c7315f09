// Every statement number of the program is written once, and they increase down each source
// file, so an error-report line names exactly one statement.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

TEST(StatementNumbers, UniqueAndIncreasingWithinEachFile) {
    const std::regex statement(R"(\b(?:S|IF|WHILE)\((\d+),)");
    std::map<long, std::string> seen;
    int files = 0;
    for (const char* folder : {"flows", "model"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(LUM_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            ++files;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            long last = 0;
            for (std::sregex_iterator it(source.begin(), source.end(), statement), end; it != end; ++it) {
                const long n = std::stol((*it)[1]);
                const std::string where = entry.path().filename().string() + ":" + std::to_string(n);
                EXPECT_GT(n, last) << where << " does not increase";
                auto [pos, fresh] = seen.emplace(n, where);
                EXPECT_TRUE(fresh) << where << " repeats " << pos->second;
                last = n;
            }
        }
    }
    EXPECT_GT(files, 5);
    EXPECT_GT(seen.size(), 100u);
}
