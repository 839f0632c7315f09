// What the window loop draws again at a look, and when it looks next: the screen shown, the
// program's latest screen and the clock in, the cells to draw and the seconds to sleep out. No
// OpenGL, X or freeglut here; GlutBackend::tick feeds these and acts on their answers.
#pragma once

#include "platform/real/screen_picture.hpp"
#include "platform/screen.hpp"

namespace lum {

constexpr double kBlinkSeconds = 0.228;   // blinking text: one phase
constexpr double kCursorSeconds = 0.114;  // blinking cursor: one phase
// While the program thread runs, the loop looks for its screen changes once a frame.
constexpr double kFrameSeconds = 0.016;
// How often the loop looks while a print command's outcome is awaited, and while whole-window
// redraws are still due after a size change.
constexpr double kPrintLookSeconds = 0.1;
constexpr double kSettleLookSeconds = 0.05;

// The phases (0 or 1) of blinking text and of the cursor.
struct BlinkPhases {
    int text = 0, cursor = 0;
    bool operator==(const BlinkPhases&) const = default;
};
// The phases at `seconds` on the steady clock.
BlinkPhases blinkPhasesAt(double seconds);

// The cell (0-based column and row, one cell) of the screen's cursor, kept inside the screen.
PixelRect cursorCell(const ScreenSnapshot& screen);

// What a look draws again.
struct Redraw {
    bool whole = false;  // the whole window
    PixelRect cells;     // otherwise these cells (empty: nothing)
    bool operator==(const Redraw&) const = default;
};

// The redraw of a look. The window shows `shown` in the blink phases `shownPhases`; `next` is the
// program's screen when it has changed since (nullptr when not), `blinking` the blinking cells of
// the screen shown from now on (next's when it has changed), `phases` the blink phases now.
// A change of the screen's size redraws the whole window; otherwise the changed cells, the
// cursor's old and new cell when it moved or was shown or hidden, the blinking cells when the text
// phase turns, and the cursor's cell when its phase turns while it shows.
Redraw redrawAtLook(const ScreenSnapshot& shown, const ScreenSnapshot* next, PixelRect blinking,
                    BlinkPhases shownPhases, BlinkPhases phases);

// What decides when the loop looks next.
struct LookState {
    double now = 0;               // steady clock seconds
    bool programWaiting = false;  // the program thread waits (for input, an answer, the viewer)
    bool blinking = false;        // some text on the screen blinks
    bool cursorVisible = false;
    bool printing = false;  // a print command's outcome is awaited
    bool settling = false;  // whole-window redraws are still due after a size change
};
// Seconds until the next look (< 0: none, sleep until woken): a frame while the program runs, the
// next turn of a blink phase that shows (text that blinks, the visible cursor), and the print and
// settle intervals while those last; the soonest of them.
double secondsUntilNextLook(const LookState& state);

}  // namespace lum
