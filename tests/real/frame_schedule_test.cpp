/*
 * Tests the helpers that decide when the real window looks at the screen again and what it
 * repaints then. Each redraw case starts from a blank 80 by 25 screen and may apply an edit that
 * stands for the running program's change. It then compares redrawAtLook's result with the
 * expected one, which is either the whole-screen flag or one bounding cell rectangle. The other
 * tests cover the clamped one-cell cursor rectangle, the two blink phases at given times and the
 * delay secondsUntilNextLook picks.
 */
#include "platform/real/frame_schedule.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace lum {
namespace {

// The cursor at row 10, column 20 is expected below as the cell rectangle {19, 9, 1, 1}, because
// cursor positions count from one and rectangles from zero.
ScreenSnapshot blankScreen(int cols, int rows) {
    ScreenSnapshot s;
    s.cols = cols;
    s.rows = rows;
    s.cursorRow = 10;
    s.cursorCol = 20;
    s.cells.assign(static_cast<size_t>(cols) * rows, Cell{' ', 0x07});
    return s;
}

TEST(RealFrameSchedule, RedrawsWhatChangedSinceTheLastLook) {
    using Edit = std::function<void(ScreenSnapshot&)>;
    // Each pair is {text phase, cursor phase}. Every look passes still as the old phases, so
    // textTurned and cursorTurned each flip exactly one of them.
    const BlinkPhases still{0, 0}, textTurned{1, 0}, cursorTurned{0, 1};
    const PixelRect blinking{2, 3, 5, 1};
    const PixelRect cursor{19, 9, 1, 1};  // row 10, column 20
    struct Case {
        const char* what;
        Edit edit;  // the program's change (none: the screen is as shown)
        PixelRect blinking;
        BlinkPhases phases;
        Redraw want;
    };
    const Case cases[] = {
        {"nothing", nullptr, blinking, still, {}},
        {"one cell",
         [](ScreenSnapshot& s) { s.cells[3 * 80 + 7].ch = 'x'; },
         {},
         still,
         {false, {7, 3, 1, 1}}},
        {"cells apart: the rectangle holding them",
         [](ScreenSnapshot& s) {
             // Cells at column 70 of row 1 and column 4 of row 20 span x 4 to 70 (width 67) and y
             // 1 to 20 (height 20).
             s.cells[1 * 80 + 70].attr = 0x1F;
             s.cells[20 * 80 + 4].ch = 'y';
         },
         {},
         still,
         {false, {4, 1, 67, 20}}},
        {"the cursor moved: its old and new cell",
         [](ScreenSnapshot& s) {
             // The old cursor cell (19, 9) and the new one (4, 11) span x 4 to 19 and y 9 to 11,
             // hence {4, 9, 16, 3}.
             s.cursorRow = 12;
             s.cursorCol = 5;
         },
         {},
         still,
         {false, {4, 9, 16, 3}}},
        {"the cursor hidden", [](ScreenSnapshot& s) { s.cursorVisible = false; }, {}, still, {false, cursor}},
        {"another size: all",
         [](ScreenSnapshot& s) { s = blankScreen(80, 43); },
         blinking,
         textTurned,
         {true, {}}},
        {"40 columns: all", [](ScreenSnapshot& s) { s = blankScreen(40, 25); }, {}, still, {true, {}}},
        {"text phase turned: the blinking cells", nullptr, blinking, textTurned, {false, blinking}},
        {"text phase turned, nothing blinks", nullptr, {}, textTurned, {}},
        {"cursor phase turned: its cell", nullptr, blinking, cursorTurned, {false, cursor}},
        {"cursor phase turned while hidden",
         [](ScreenSnapshot& s) { s.cursorVisible = false; },
         {},
         cursorTurned,
         {false, cursor}},
        {"a change and both phases",
         [](ScreenSnapshot& s) { s.cells[24 * 80 + 79].ch = 'z'; },
         blinking,
         {1, 1},
         {false, {2, 3, 78, 22}}},
    };
    const ScreenSnapshot shown = blankScreen(80, 25);
    for (const Case& c : cases) {
        ScreenSnapshot next = shown;
        if (c.edit) c.edit(next);
        // A null second snapshot means the program produced no new screen, so only the phase turns
        // can call for a redraw. The last case joins cell (79, 24), the blinking rectangle and the
        // cursor cell into {2, 3, 78, 22}.
        const Redraw got = redrawAtLook(shown, c.edit ? &next : nullptr, c.blinking, still, c.phases);
        EXPECT_EQ(got.whole, c.want.whole) << c.what;
        // The rectangle is compared only when the whole screen is not redrawn.
        if (!c.want.whole) {
            EXPECT_EQ(got.cells, c.want.cells) << c.what;
        }
    }
    // A hidden cursor's phase draws nothing.
    ScreenSnapshot hidden = shown;
    hidden.cursorVisible = false;
    EXPECT_EQ(redrawAtLook(hidden, nullptr, {}, still, cursorTurned), Redraw{});
}

TEST(RealFrameSchedule, CursorCellStaysOnTheScreen) {
    struct Case {
        int cols, rows, row, col;
        PixelRect want;
    };
    // A row or column past the screen clamps to the last cell, so 30, 90 on 80 by 25 gives {79,
    // 24}. A row or column of 0, and a 0 by 0 screen, give the first cell.
    const Case cases[] = {
        {80, 25, 10, 20, {19, 9, 1, 1}}, {80, 25, 1, 1, {0, 0, 1, 1}},     {80, 25, 30, 90, {79, 24, 1, 1}},
        {40, 25, 0, 0, {0, 0, 1, 1}},    {80, 43, 43, 80, {79, 42, 1, 1}}, {0, 0, 5, 5, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        ScreenSnapshot s;
        s.cols = c.cols;
        s.rows = c.rows;
        s.cursorRow = c.row;
        s.cursorCol = c.col;
        EXPECT_EQ(cursorCell(s), c.want) << c.cols << "x" << c.rows << " at " << c.row << "," << c.col;
    }
}

TEST(RealFrameSchedule, BlinkPhasesFollowTheClock) {
    struct Case {
        double t;
        BlinkPhases want;
    };
    // The cases fit a text phase that turns every 0.228 s and a cursor phase that turns every
    // 0.114 s. At 0.12 one cursor turn has passed, at 0.23 one text turn and two cursor turns, at
    // 0.35 three cursor turns, and at 0.46 two text turns and four cursor turns.
    const Case cases[] = {
        {0.0, {0, 0}}, {0.1, {0, 0}}, {0.12, {0, 1}}, {0.23, {1, 0}}, {0.35, {1, 1}}, {0.46, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(blinkPhasesAt(c.t), c.want) << c.t;
}

TEST(RealFrameSchedule, NextLookIsTheSoonestThatIsDue) {
    // At 1 s the text phase turns in 0.14 s (5 x 0.228), the cursor's in 0.026 s (9 x 0.114).
    struct Case {
        const char* what;
        LookState state;
        double want;
    };
    // A running program gets kFrameSeconds even when text and cursor blink. A waiting one gets its
    // nearest phase turn, or -1 when nothing is due. As these cases expect, a pending print look
    // comes before the 0.14 s text turn, and settling comes before printing.
    const Case cases[] = {
        {"the program runs: a frame", {.now = 1.0}, kFrameSeconds},
        {"it waits: only when woken", {.now = 1.0, .programWaiting = true}, -1},
        {"blinking text", {.now = 1.0, .programWaiting = true, .blinking = true}, 0.14},
        {"the cursor", {.now = 1.0, .programWaiting = true, .cursorVisible = true}, 0.026},
        {"both phases", {.now = 1.0, .programWaiting = true, .blinking = true, .cursorVisible = true}, 0.026},
        {"a frame comes first", {.now = 1.0, .blinking = true, .cursorVisible = true}, kFrameSeconds},
        {"a print awaited", {.now = 1.0, .programWaiting = true, .printing = true}, kPrintLookSeconds},
        {"a print before the text phase",
         {.now = 1.0, .programWaiting = true, .blinking = true, .printing = true},
         kPrintLookSeconds},
        {"settling after a size change",
         {.now = 1.0, .programWaiting = true, .settling = true},
         kSettleLookSeconds},
        {"settling and a print",
         {.now = 1.0, .programWaiting = true, .printing = true, .settling = true},
         kSettleLookSeconds},
    };
    for (const Case& c : cases) EXPECT_NEAR(secondsUntilNextLook(c.state), c.want, 1e-9) << c.what;
}

}  // namespace
}  // namespace lum
