// What the program needs from the outside world. Two implementations: the real window
// (platform/real: freeglut, OpenGL, OpenAL) and the headless backend (platform/headless) that the
// end-to-end tests drive by script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input.hpp"
#include "platform/screen.hpp"

namespace lum {

// A local date and time.
struct LocalTime {
    int year = 2025, month = 1, day = 1, hour = 12, minute = 0, second = 0;
};

// A decoded window icon, 32-bit RGBA, rows from the top.
struct IconImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

class Backend {
public:
    virtual ~Backend() = default;

    // The screen and keyboard the program works on; the backend shows the one and fills the other.
    virtual TextScreen& screen() = 0;
    virtual Input& input() = 0;

    // --- time ---
    // Seconds on a clock that only moves forward (virtual in the headless backend).
    virtual double now() = 0;
    virtual LocalTime localTime() = 0;
    // Blocks until the keyboard has changed since input().changes() returned `seen` (a press, a
    // trapped press, a wake) or until `deadline` on now()'s clock (< 0: no limit). Never
    // busy-waits. The headless backend answers it by running the script (an input wait) or by
    // moving its virtual clock to the deadline (a timed wait).
    virtual void waitForInput(uint64_t seen, double deadline) = 0;

    // --- sound ---
    // Queues one tone behind those still sounding (frequency 0 is a rest). The hold rules are the
    // caller's (platform/sound.hpp); this only makes the sound.
    virtual void playTone(double frequency, double ticks) = 0;
    virtual void playBeep() = 0;

    // --- commands ---
    // Every hidden command and Notepad call, exactly as the program gave it (before it runs).
    virtual void commandStarted(const std::string& commandLine) = 0;
    // Shows an HTML page in the desktop's viewer without waiting for it.
    virtual void openHelpPage(const std::string& path) = 0;
    // Shows a text file in the viewer and returns when the user has closed it.
    virtual void showTextFile(const std::string& path) = 0;

    // --- window ---
    virtual void setTitle(const std::string& title) = 0;
    virtual void setIcon(const std::string& programPath, const IconImage& image) = 0;
    virtual void hideMousePointer() = 0;
    virtual void allowFullScreen() = 0;
    virtual void takeOverCloseRequest() = 0;
    // The unhandled-error box: true for Yes, false for No.
    virtual bool errorBox(const std::string& title, const std::string& text, int code, int statement) = 0;

    // The program has ended with this exit code.
    virtual void programEnded(int code) = 0;
};

}  // namespace lum
