/*
 * Pure functions that tell the window loop which cells to draw again at a look and how long to
 * sleep before the next one, working from snapshots, blink phases and a LookState.
 */
#include "platform/real/frame_schedule.hpp"

#include <algorithm>
#include <cmath>

namespace lum {

BlinkPhases blinkPhasesAt(double seconds) {
    // A phase is the parity of the whole periods elapsed: at 0.3 s, text is in period 1 (phase 1)
    // and the cursor in period 2 (phase 0).
    return BlinkPhases{static_cast<int>(static_cast<long long>(seconds / kBlinkSeconds) & 1),
                       static_cast<int>(static_cast<long long>(seconds / kCursorSeconds) & 1)};
}

PixelRect cursorCell(const ScreenSnapshot& screen) {
    // max(…, 1) keeps the clamp's upper bound valid on a screen of zero size.
    return PixelRect{std::clamp(screen.cursorCol, 1, std::max(screen.cols, 1)) - 1,
                     std::clamp(screen.cursorRow, 1, std::max(screen.rows, 1)) - 1, 1, 1};
}

Redraw redrawAtLook(const ScreenSnapshot& shown, const ScreenSnapshot* next, PixelRect blinking,
                    BlinkPhases shownPhases, BlinkPhases phases) {
    Redraw redraw;
    if (next) {
        // A size change returns at once, because old cell positions no longer match.
        if (next->cols != shown.cols || next->rows != shown.rows) return Redraw{true, {}};
        redraw.cells = changedCells(shown.cells, next->cells, next->cols, next->rows);
        if (next->cursorVisible != shown.cursorVisible || next->cursorRow != shown.cursorRow ||
            next->cursorCol != shown.cursorCol)
            redraw.cells = unite(unite(redraw.cells, cursorCell(shown)), cursorCell(*next));
    }
    const ScreenSnapshot& screen = next ? *next : shown;
    if (phases.text != shownPhases.text) redraw.cells = unite(redraw.cells, blinking);
    if (phases.cursor != shownPhases.cursor && screen.cursorVisible)
        redraw.cells = unite(redraw.cells, cursorCell(screen));
    return redraw;
}

double secondsUntilNextLook(const LookState& state) {
    // A waiting program needs no frame looks; -1 means no look until sooner sets a wait.
    double wait = state.programWaiting ? -1 : kFrameSeconds;
    auto sooner = [&wait](double w) { wait = wait < 0 ? w : std::min(wait, w); };
    const double t = state.now;
    // Example: t = 1.0 and phase 0.228 give 5 × 0.228 − 1.0 = 0.14 s.
    auto untilNextPhase = [t](double phase) { return (std::floor(t / phase) + 1) * phase - t; };
    if (state.blinking) sooner(untilNextPhase(kBlinkSeconds));
    if (state.cursorVisible) sooner(untilNextPhase(kCursorSeconds));
    if (state.printing) sooner(kPrintLookSeconds);
    if (state.settling) sooner(kSettleLookSeconds);
    return wait;
}

}  // namespace lum
