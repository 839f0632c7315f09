// Small chart routines: the keyboard date entry, the cursor step and the title column.
#pragma once

#include "flows/program.hpp"

namespace lum {

// Reads a date typed as MM-DD-YYYY digit by digit at the cursor; both chart modules enter birth
// dates through it. Returns after eight digits, the cursor right after the fourth year digit.
void DOBLP(Program& p, float& MONIN, float& DAYIN, float& YEARIN);

// Moves the cursor one column to the left (column 1 gives error 5, reported by the handler).
void PLACECURSOR(Program& p);

// The column at which the compatibility report's title begins.
float CENTERLP();

}  // namespace lum
