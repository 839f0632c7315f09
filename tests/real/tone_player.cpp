// Plays the window backend's sounds and waits until they have sounded, for the sound test:
// the beep, a rest, 440 Hz for 9.1 ticks (0.5 s), a rest, 1000 Hz for 3.64 ticks (0.2 s).
//   lumivar-tonecheck
// With --idle it reports instead whether the device is paused, and how many threads the process
// has: once the device sleeps before a tone, once it wakes for a tone of 2 s, and once it sleeps
// again after the tone has sounded (each waited for up to the tests' deadline): "paused P threads T"
// three times.
//   lumivar-tonecheck --idle
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>

#include "platform/real/glut_backend.hpp"
#include "tests/real/deadline.hpp"

namespace {

struct DeviceState {
    bool paused = false;
    long threads = 0;
};

DeviceState deviceState(lum::GlutBackend& backend) {
    auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return {backend.soundPaused(),
            static_cast<long>(std::distance(tasks, std::filesystem::directory_iterator()))};
}

// Waits until `wanted` holds (or the deadline passes) and reports the state then.
DeviceState reportWhen(lum::GlutBackend& backend, const std::function<bool(const DeviceState&)>& wanted) {
    DeviceState now;
    lum::realtest::pollUntil([&] {
        now = deviceState(backend);
        return wanted(now);
    });
    std::printf("paused %d threads %ld\n", now.paused ? 1 : 0, now.threads);
    return now;
}

}  // namespace

int main(int argc, char** argv) {
    lum::GlutBackend backend{lum::ScreenFonts{}};
    if (backend.soundSilent()) {
        std::fprintf(stderr, "lumivar-tonecheck: no sound device\n");
        return 3;
    }
    if (argc == 2 && std::strcmp(argv[1], "--idle") == 0) {
        // The sound thread pauses the device once it has started.
        reportWhen(backend, [](const DeviceState& s) { return s.paused; });
        backend.playTone(440, 2 * 18.2);
        DeviceState sounding = reportWhen(backend, [](const DeviceState& s) { return !s.paused; });
        backend.drainSound();
        // The pause comes 1 s after the queue empties, and the mixing thread ends with it (a thread
        // that has ended can stay listed a moment longer).
        reportWhen(backend,
                   [&sounding](const DeviceState& s) { return s.paused && s.threads < sounding.threads; });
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
