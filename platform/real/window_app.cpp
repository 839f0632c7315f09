#include "platform/real/window_app.hpp"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <thread>

#include "platform/errors.hpp"
#include "platform/real/glut_backend.hpp"
#include "platform/real/x11_window.hpp"

namespace lum {

namespace {

// The program's own folder becomes the working folder: every relative path resolves against it.
void enterProgramFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.parent_path().empty()) return;
    if (chdir(exe.parent_path().c_str()) != 0)
        std::fprintf(stderr, "lumivar: cannot enter the program folder %s\n", exe.parent_path().c_str());
}

bool loadFonts(ScreenFonts& fonts) {
    auto font16 = loadPsfFile(kFont16Path);
    if (!font16 || font16->width != 8) {
        std::fprintf(stderr, "lumivar: cannot read the screen font %s (package console-data)\n", kFont16Path);
        return false;
    }
    fonts.font16 = std::move(*font16);
    fonts.font9 = loadPsfFile(kFont9Path);
    return true;
}

}  // namespace

int runInWindow(int argc, char** argv, const std::function<int(Backend&)>& program) {
    enterProgramFolder();
    // glutInit would end the process with a cryptic line of its own.
    if (!x11::displayAvailable()) {
        std::fprintf(stderr, "lumivar: no display available (DISPLAY is not set or cannot be opened)\n");
        return 1;
    }
    ScreenFonts fonts;
    if (!loadFonts(fonts)) return 1;

    // Mesa's software rasterizer otherwise wakes a thread per processor for every drawing, which
    // costs more than it saves for a text screen that redraws a few cells at a blink phase. A value
    // already in the environment is kept.
    setenv("LP_NUM_THREADS", "0", 0);

    GlutBackend backend(std::move(fonts));
    glutInit(&argc, argv);
    if (!backend.openWindow()) return 1;

    std::thread worker([&backend, &program] {
        int code = 1;
        try {
            code = program(backend);
        } catch (const ExitRequest& e) {  // a body without the module loop, when the window is lost
            code = e.code;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "lumivar: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "lumivar: the program stopped on an unexpected error\n");
        }
        backend.programEnded(code);
    });

    backend.runLoop();

    if (backend.endedByCloseRequest()) {
        // The window was closed before the program took the close request over: the program
        // thread may be waiting anywhere, so the process ends here.
        backend.stopSound();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    worker.join();
    backend.stopSound();
    return backend.exitCode();
}

}  // namespace lum
