// Test rig: the program's runtime on the headless backend with a script, a temporary working
// folder (bare, or laid out as the modules expect it), and whole-file reads and writes.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "flows/program.hpp"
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

// A fresh working folder for one test; the current folder while it lives. `path` is canonical
// and open to every user (0755), so a test that drops root rights can still work in it; the
// folder goes with everything in it, whatever rights a test took from its entries.
struct TempFolder {
    TempFolder() : old(std::filesystem::current_path()) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lum-test-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a folder from " + tmpl);
        path = std::filesystem::canonical(tmpl);
        std::filesystem::permissions(path, std::filesystem::perms(0755));
        std::filesystem::current_path(path);
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::current_path(old, ec);
        for (auto& e : fs::recursive_directory_iterator(path, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::filesystem::path old, path;
};

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A window icon as the modules load it: a 1 x 1 pixel, 32-bit bitmap.
inline void writeIcon(const std::filesystem::path& p) {
    static const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0, 0,  1, 0,
                                        0,   0,   1,  0, 0, 0, 1, 0, 32, 0, 0,  0, 0, 0, 4,  0, 0, 0,  0, 0,
                                        0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 1,  2, 3, 255};
    writeFile(p, std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
}

// A working folder the modules can run in: the launcher's and the modules' window icons
// (icons\lum.bmp, icons\lumivar.bmp) and the error-report folder.
struct ModuleFolder : TempFolder {
    ModuleFolder() {
        std::filesystem::create_directory("icons");
        std::filesystem::create_directory("error_reports");
        writeIcon("icons/lum.bmp");
        writeIcon("icons/lumivar.bmp");
    }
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

}  // namespace lum::test
