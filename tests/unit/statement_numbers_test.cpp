// Every statement number of the program is written once, and they increase down each source
// file, so an error-report line names exactly one statement.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The numbers of the statements in a source text, in order: S(n, IF(n, and WHILE(n, each
// standing as a word of its own.
std::vector<long> statementNumbers(const std::string& source) {
    std::vector<long> numbers;
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i < source.size(); ++i) {
        if (i > 0 && wordChar(source[i - 1])) continue;
        for (const std::string word : {"S(", "IF(", "WHILE("}) {
            if (source.compare(i, word.size(), word) != 0) continue;
            const size_t first = i + word.size();
            size_t end = first;
            while (end < source.size() && std::isdigit(static_cast<unsigned char>(source[end]))) ++end;
            if (end > first && end < source.size() && source[end] == ',')
                numbers.push_back(std::stol(source.substr(first, end - first)));
        }
    }
    return numbers;
}

}  // namespace

TEST(StatementNumbers, UniqueAndIncreasingWithinEachFile) {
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
            for (const long n : statementNumbers(source)) {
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
