// lumivar-headless: the whole program on the headless backend, driven by a script on standard
// input (see README.md, "The headless driver").
//
//   lumivar-headless --init DIR
//   lumivar-headless [--date MM-DD-YYYY] [--time HH:MM:SS] DIR
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "flows/program.hpp"
#include "platform/clock.hpp"
#include "platform/headless/headless_backend.hpp"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::cerr << "usage: lumivar-headless --init DIR\n"
                 "       lumivar-headless [--date MM-DD-YYYY] [--time HH:MM:SS] DIR < script\n";
    return 2;
}

// The resource folders an installation has, copied from the build's resources beside this
// program, and an empty folder for the error reports.
int initFolder(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "lumivar-headless: cannot create " << dir << ": " << ec.message() << '\n';
        return 2;
    }
    const fs::path resources = fs::canonical("/proc/self/exe", ec).parent_path() / "resources";
    for (const char* name : {"overlays", "icons", "help_files"}) {
        fs::create_directories(dir / name, ec);
        if (fs::is_directory(resources / name))
            fs::copy(resources / name, dir / name,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "lumivar-headless: cannot copy " << name << ": " << ec.message() << '\n';
            return 2;
        }
    }
    fs::create_directories(dir / "error_reports", ec);
    return ec ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--init") return initFolder(args[1]);

    lum::LocalTime start;  // 01-01-2025 12:00:00
    size_t i = 0;
    for (; i + 1 < args.size(); i += 2) {
        if (args[i] == "--date") {
            if (!lum::parseDateText(args[i + 1], start)) return usage();
        } else if (args[i] == "--time") {
            if (!lum::parseTimeText(args[i + 1], start)) return usage();
        } else {
            break;
        }
    }
    if (i + 1 != args.size()) return usage();
    if (chdir(args[i].c_str()) != 0) {
        std::cerr << "lumivar-headless: cannot enter " << args[i] << '\n';
        return 2;
    }

    lum::HeadlessBackend backend(std::cin, std::cout, start);
    try {
        lum::runProgram(backend);
        backend.finishScript();
    } catch (const lum::ScriptEnded&) {
    } catch (const lum::ScriptError& e) {
        std::cout << std::flush;
        std::cerr << "lumivar-headless: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
