// Plays the window backend's sounds and waits until they have sounded, for the sound test:
// the beep, a rest, 440 Hz for 9.1 ticks (0.5 s), a rest, 1000 Hz for 3.64 ticks (0.2 s).
//   lumivar-tonecheck
// With --idle it reports instead whether the device is paused, and how many threads the process
// has, before a tone, while it sounds and 1.6 s after it: "paused P threads T" three times.
//   lumivar-tonecheck --idle
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <thread>

#include "platform/real/glut_backend.hpp"

namespace {

void report(lum::GlutBackend& backend) {
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    std::printf("paused %d threads %ld\n", backend.soundPaused() ? 1 : 0,
                static_cast<long>(std::distance(tasks, std::filesystem::directory_iterator())));
}

}  // namespace

int main(int argc, char** argv) {
    lum::GlutBackend backend{lum::ScreenFonts{}};
    if (backend.soundSilent()) {
        std::fprintf(stderr, "lumivar-tonecheck: no sound device\n");
        return 3;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0) {
        using std::chrono::milliseconds;
        std::this_thread::sleep_for(milliseconds(300));
        report(backend);
        backend.playTone(440, 9.1);
        std::this_thread::sleep_for(milliseconds(100));
        report(backend);
        backend.drainSound();
        // The pause comes 1 s after the queue empties; the rest is slack for a loaded machine.
        std::this_thread::sleep_for(milliseconds(2500));
        report(backend);
        backend.stopSound();
        return 0;
    }
    backend.playBeep();
    backend.playTone(0, 0.3 * 18.2);
    backend.playTone(440, 9.1);
    backend.playTone(0, 0.3 * 18.2);
    backend.playTone(1000, 3.64);
    backend.drainSound();
    backend.stopSound();
    return 0;
}
