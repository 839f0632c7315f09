// Test rig: the program's runtime on the headless backend with a script, and a temporary
// working folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "main/program.hpp"
#include "platform/headless/headless_backend.hpp"

namespace lum::test {

struct ProgramRig {
    explicit ProgramRig(const std::string& text = "", LocalTime start = LocalTime{2026, 12, 13, 15, 17, 11})
        : script(text), be(script, out, start), rt(be), p(rt) {}
    std::istringstream script;
    std::ostringstream out;
    HeadlessBackend be;
    Runtime rt;
    Program p;

    // Row r of the screen without its trailing blanks.
    std::string row(int r) {
        std::string s;
        for (int c = 1; c <= rt.screen().cols(); ++c) s += static_cast<char>(rt.screen().cell(r, c).ch);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
};

// A fresh working folder for one test; the current folder while it lives.
struct TempFolder {
    TempFolder() : old(std::filesystem::current_path()) {
        char tmpl[] = "/tmp/lum-test-XXXXXX";
        path = mkdtemp(tmpl);
        std::filesystem::current_path(path);
    }
    ~TempFolder() {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(path);
    }
    std::filesystem::path old, path;
};

// Drops root rights while it lives (root may read and write any file), to meet refused accesses.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() : root_(::geteuid() == 0) {
        if (root_) ok_ = ::seteuid(65534) == 0;
    }
    ~AsOrdinaryUser() {
        if (root_ && ok_ && ::seteuid(0) != 0) std::abort();
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    bool ok() const { return !root_ || ok_; }

private:
    bool root_;
    bool ok_ = true;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace lum::test
