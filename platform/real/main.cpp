// lumivar: the program in its desktop window.
#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

#include "main/program.hpp"
#include "platform/real/glut_backend.hpp"
#include "platform/real/x11_window.hpp"

namespace {

// The program's own folder becomes the working folder: every relative path resolves against it.
void enterProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.parent_path().empty()) return;
    if (chdir(exe.parent_path().c_str()) != 0)
        std::fprintf(stderr, "lumivar: cannot enter the program folder %s\n", exe.parent_path().c_str());
}

bool loadFonts(lum::ScreenFonts& fonts) {
    auto font16 = lum::loadPsfFile(lum::kFont16Path);
    if (!font16 || font16->width != 8) {
        std::fprintf(stderr, "lumivar: cannot read the screen font %s (package console-data)\n", lum::kFont16Path);
        return false;
    }
    fonts.font16 = std::move(*font16);
    fonts.font9 = lum::loadPsfFile(lum::kFont9Path);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    enterProgramFolder();
    // glutInit would end the process with a cryptic line of its own.
    if (!lum::x11::displayAvailable()) {
        std::fprintf(stderr, "lumivar: no display available (DISPLAY is not set or cannot be opened)\n");
        return 1;
    }
    lum::ScreenFonts fonts;
    if (!loadFonts(fonts)) return 1;

    lum::GlutBackend backend(std::move(fonts));
    glutInit(&argc, argv);
    if (!backend.openWindow()) return 1;

    std::thread program([&backend] {
        int code = 1;
        try {
            code = lum::runProgram(backend);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lumivar: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "lumivar: the program stopped on an unexpected error\n");
        }
        backend.programEnded(code);
    });

    glutMainLoop();

    if (backend.endedByCloseRequest()) {
        // The window was closed before the program took the close request over: the program
        // thread may be waiting anywhere, so the process ends here.
        backend.stopSound();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    program.join();
    backend.stopSound();
    return backend.exitCode();
}
