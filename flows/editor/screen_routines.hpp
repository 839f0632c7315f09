// The data editor's screen routines: the menu bar, the title bar, the key wait and the date entry
// field. All of them work on the 80 x 25 text screen with the text window on rows 1-25.
#pragma once

#include <string>
#include <string_view>

#include "flows/program.hpp"

namespace lum {

// The menu bar, rows 14-25 on blue; leaves the colours light green (10) on blue (1).
void LEMENU(Program& p);

// The title bar: double lines on rows 11 and 13 and MESSAGE_s centred on row 12, in the caller's
// foreground on black. A message of 79 characters or more cannot be placed (run-time error 5).
void LECENTERBAR(Program& p, const std::string& MESSAGE_s);

// Waits for one key (an extended key is taken whole) and throws it away.
void WAITFORIT(Program& p);

// What an operation that could not be finished says: `text` at `row`, `column` in light red (12) on
// blue (1), then WAITFORIT (statements first .. first + 2). The menu restart that follows clears it.
void notDoneLine(Program& p, int row, int column, std::string_view text, int first);

// The date entry field at CURSORLINE, CURSORPOS: reads key presses and keeps digits, ".", "/" and
// "-" in ENTRY_s (Backspace steps back); Enter or an 11th character ends the entry. Returns at
// most 10 characters unless a dash was typed as the 11th.
void LEKEYBOARDENTRIES(Program& p, std::string& ENTRY_s, float CURSORLINE, float CURSORPOS);

}  // namespace lum
