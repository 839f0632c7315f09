// The frame both chart modules put around their charts: the entry steps they share and the
// pieces of their chart menus.
#pragma once

#include "flows/charts/chart_vars.hpp"

namespace lum {

// The entry steps from the colour variables on: the letter-block table, the module's error
// handler, the screen cleared (with a short pause in the chart screen module), the menu's screen
// image and the calendar tables.
void chartEntrySteps(Program& p, ChartVars& v);

// The four menu lines on rows 19 to 22 in yellow on black.
void chartMenuLines(Program& p);
// A menu item "<n>" at row, column: the brackets in yellow, the digit in `digitColour`, then
// `text` in `textColour` with a line end.
void chartMenuItem(Program& p, int row, int col, const char* digit, int digitColour, const char* text,
                   int textColour);
// The module's version line at row 25, column 29 in light green.
void chartMenuVersion(Program& p, const char* text);

// The menu keys 3 to 6 that leave the module, from the module's transfer table: all files
// closed, the "Loading ..." message where the module shows one, then the other module's entry.
// Returns only for a key the module does not take.
void chartTransfer(Program& p, ChartVars& v);

}  // namespace lum
