// Plays the window backend's sounds and waits until they have sounded, for the sound test:
// the beep, a rest, 440 Hz for 9.1 ticks (0.5 s), a rest, 1000 Hz for 3.64 ticks (0.2 s).
//   lumivar-tonecheck
#include <cstdio>

#include "platform/real/glut_backend.hpp"

int main() {
    lum::GlutBackend backend{lum::ScreenFonts{}};
    if (backend.soundSilent()) {
        std::fprintf(stderr, "lumivar-tonecheck: no sound device\n");
        return 3;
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
